// Interior painting, step "Paint schedule": ten paint cards, each with what
// it takes and where it goes, and the totals line. Gallons, costs, uses and
// tags come from the core's screen state and follow each keystroke.
import { html } from "../../vendor/lit-html.js";
import { Live } from "../live.js";
import { Trades } from "../../pricing/trades.js";

const SHEENS = ["Flat", "Matte", "Eggshell", "Satin", "Semi-gloss", "Gloss"];

function paintCard({ bind, card, color, i }) {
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
    <div class="grid paint-fields">
      ${bind(at("color"), "Color name", "text", color)} ${bind(at("code"), "Color code")}
      <div class="wide-cell">${bind(at("product"), "Product / line")}</div>
      ${bind(at("sheen"), "Sheen", "select", {
        options: [{ value: "", label: "—" }, ...SHEENS.map((s) => ({ value: s, label: s }))],
      })}
      ${bind(at("price"), "Price per gallon (Better product)", "money")}
      ${bind(at("coverage"), "Coverage (sf/gal)", "num")} ${bind(at("coats"), "Coats", "num")}
    </div>
    ${Live.span("field-note price-note", (c) => {
      const price = c.job.paints?.[i]?.price;
      return price === "" || price == null ? (c.paints?.cards?.[i]?.priceHint ?? "") : "";
    })}
  </details>`;
}

export function paintsStep({ app, job, bind }) {
  const cards = app.live?.paints?.cards ?? [];
  const { colors } = Trades.paintNames(job);
  return html`${Live.div("result-line big paint-totals", (c) => c.paints?.totals ?? "")}
    <div class="paint-cards">
      ${(job.paints ?? []).map((_, i) => (cards[i] ? paintCard({ bind, card: cards[i], color: colors[i], i }) : ""))}
    </div>`;
}
