// Interior painting, step "Paint schedule": ten paint cards, each with what
// it takes and where it goes, and the totals line. Gallons, costs, uses and
// tags come from the core's screen state and follow each keystroke.
import { html } from "../../vendor/lit-html.js";
import { Live } from "../live.js";

const SHEENS = ["Flat", "Matte", "Eggshell", "Satin", "Semi-gloss", "Gloss"];

function paintCard({ bind, card, i }) {
  const at = (key) => `paints.${i}.${key}`;
  const live = (draw) => (c) => draw(c.paints?.cards?.[i] ?? {});
  return html`<details class="paint-card" data-paint=${card.id} ?open=${card.open}>
    <summary>
      <span class="paint-id">${card.id}</span>
      ${Live.span(
        "paint-use",
        live((p) => p.use),
      )}
      ${Live.span(
        "paint-tag",
        live((p) => (p.tag ? html`<span class="tag paint-flag">${p.tag}</span>` : "")),
      )}
      ${Live.span(
        "paint-need",
        live((p) => [p.gal, p.cost].filter(Boolean).join(" · ")),
      )}
    </summary>
    <div class="grid">
      ${bind(at("color"), "Color name")} ${bind(at("code"), "Color code")}
      ${bind(at("product"), "Product / line")}
      ${bind(at("sheen"), "Sheen", "select", {
        options: [{ value: "", label: "—" }, ...SHEENS.map((s) => ({ value: s, label: s }))],
      })}
      <div class="paint-price">
        ${bind(at("price"), "Price per gallon (Better product)", "money")}
        ${Live.span("field-note", (c) => {
          const price = c.job.paints?.[i]?.price;
          return price === "" || price == null ? (c.paints?.cards?.[i]?.priceHint ?? "") : "";
        })}
      </div>
      ${bind(at("coverage"), "Coverage (sf/gal)", "num")} ${bind(at("coats"), "Coats", "num")}
    </div>
  </details>`;
}

export function paintsStep({ app, job, bind }) {
  const cards = app.live?.paints?.cards ?? [];
  return html`${Live.div("result-line big paint-totals", (c) => c.paints?.totals ?? "")}
    <div class="paint-cards">
      ${(job.paints ?? []).map((_, i) => (cards[i] ? paintCard({ bind, card: cards[i], i }) : ""))}
    </div>`;
}
