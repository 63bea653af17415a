// Settings → a room trade's rate book: each line's name, hours per unit or
// the units one worker does in a day, material, sub and equipment, and its
// flags. Hours from a per-day figure are the core's (it refuses 0 or less).
import { html } from "../../vendor/lit-html.js";
import { Collections } from "../../foundation/collections.js";
import { Trades } from "../../pricing/trades.js";
import { Live } from "../live.js";
import { field } from "../fields.js";

function perDayField({ app, key, view, perDayErrors, refresh }, i) {
  const onValue = (v) => {
    if (v === "") return;
    const out = Trades.setPerDay(key, Collections.settings, i, v);
    if (out?.error) {
      perDayErrors.set(i, out.error);
      return refresh();
    }
    perDayErrors.delete(i);
    app.setSettings(() => (Collections.settings = out));
  };
  return html`<div class="per-day">
    ${field({
      key: `settings.trades.${key}.perDay.${i}`,
      label: "Per day",
      kind: "num",
      value: view.items?.[i]?.perDay ?? "",
      onValue,
    })}
    ${Live.span("field-note bad", (c) => c.perDayErrors?.get(i) ?? "")}
  </div>`;
}

export function rateBook(ctx) {
  const { d, t, bind, view } = ctx;
  return html`<h2 class="group">Rate book</h2>
    <p class="hint">
      Per day is what one worker does in a crew-day; typing it sets the hours per unit. Flags: Y or N, in this
      order, for ${(view.flagNames ?? []).join(" · ")}.
    </p>
    <div class="rate-book">
      ${(t.items ?? []).map((item, i) => {
        const offered = d.items?.[i]?.perDay;
        return html`<div class="book-line" data-line=${i}>
          ${bind(`items.${i}.name`, `Line ${i + 1} · ${item.unit}`, "text")}
          <div class="grid tight">
            ${bind(`items.${i}.h`, "Hours per unit")} ${offered ? perDayField(ctx, i) : ""}
            ${bind(`items.${i}.m`, "Material $ per unit", "money")}
            ${"s" in item ? bind(`items.${i}.s`, "Sub $ per unit", "money") : ""}
            ${bind(`items.${i}.e`, "Equipment per job ($)", "money")}
            ${bind(`items.${i}.flags`, "Flags", "text")}
          </div>
        </div>`;
      })}
    </div>`;
}
