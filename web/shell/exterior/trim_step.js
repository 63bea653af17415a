// Exterior painting, step "Trim & extras": the trim and the extras beyond
// the body walls. Trim left empty takes the listing estimate (or the
// measured sides' windows and doors).
import { html } from "../../vendor/lit-html.js";
import { Collections } from "../../foundation/collections.js";
import { Engine } from "../../pricing/engine.js";
import { quantityGroup } from "./quantity_field.js";

export function trimStep({ bind }) {
  const { book } = Engine.screenChoices(Collections.settings);
  return html`<p class="hint">Empty fields use the estimate shown under them. Type 0 to leave a line out.</p>
    ${quantityGroup(bind, book, "Trim", ["soffit", "fascia", "trim", "gutter", "caulk"])}
    ${quantityGroup(bind, book, "Windows and doors", ["wtrim", "shut", "doors", "gdoor"])}
    ${quantityGroup(bind, book, "Decks, fences and foundation", ["deck", "rail", "fence", "found"])}
    ${quantityGroup(bind, book, "Carpentry", ["carp", "carpmat"])}
    ${quantityGroup(bind, book, "Your own items", ["cust0", "cust1", "cust2"])}`;
}
