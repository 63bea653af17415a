// Exterior painting, step "Walk around": the condition picks a contractor
// settles while walking the house. Each can be left on Default, which takes
// the listing's answer or the usual one.
import { html } from "../../vendor/lit-html.js";
import { Collections } from "../../foundation/collections.js";
import { Engine } from "../../pricing/engine.js";

const PICKS = [
  ["stories", "Height"],
  ["substrate", "Siding"],
  ["prep", "Prep (surface condition)"],
  ["access", "Access"],
  ["coats", "Coats"],
  ["color", "Color change"],
  ["season", "Season"],
];

export function walkStep({ bind }) {
  const { picks } = Engine.screenChoices(Collections.settings);
  return html`<p class="hint">Pick what you see. Default takes the listing's answer or the usual one.</p>
    ${PICKS.map(([key, label]) => {
      const options = picks[key] ?? [];
      const shown = (value) => options.find((o) => o.value === value)?.label ?? value;
      return bind(`answers.${key}`, label, "chips", {
        options,
        fallback: (c) => {
          const value = c.texts.blankUses?.[key];
          return value === undefined ? "" : shown(value);
        },
      });
    })}`;
}
