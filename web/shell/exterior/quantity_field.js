// A scope quantity answer of the exterior job, labelled from the rate book:
// its unit makes feet a length and dollars money, and an empty answer shows
// the quantity the estimate falls back to.
import { html } from "../../vendor/lit-html.js";

const KIND_BY_UNIT = { $: "money" };
const SHOWN_UNIT = { sf: "sf", LF: "LF", pair: "pairs", hour: "hours", day: "days" };

export function quantityField(bind, book, key, label) {
  const row = book.find((r) => r.key === key) ?? { name: key, unit: "" };
  const unit = SHOWN_UNIT[row.unit];
  return bind(
    `answers.${key}`,
    label ?? (unit ? `${row.name} · ${unit}` : row.name),
    KIND_BY_UNIT[row.unit] ?? "num",
    {
      unit: row.unit,
      fallback: (c) => c.texts.blankUses?.[key],
    },
  );
}

export function quantityGroup(bind, book, title, keys) {
  return html`<h2 class="group">${title}</h2>
    <div class="grid">${keys.map((key) => quantityField(bind, book, key))}</div>`;
}
