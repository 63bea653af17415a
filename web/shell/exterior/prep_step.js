// Exterior painting, step "Prep & crew": how much of the wall needs
// scraping and priming, the yes/no prep lines, and who does the work.
import { html } from "../../vendor/lit-html.js";
import { Collections } from "../../foundation/collections.js";
import { Engine } from "../../pricing/engine.js";
import { quantityField } from "./quantity_field.js";

const SHARES = [
  ["lscr", "Light scrape / sand (% of wall)"],
  ["hscr", "Heavy scrape / peeling (% of wall)"],
  ["sprime", "Spot prime (% of wall)"],
];
const YES_NO = [
  ["wash", "Pressure wash"],
  ["fprime", "Full prime coat"],
  ["rrp", "Lead-safe (RRP) setup & containment"],
  ["addon", "Add-on to another estimate"],
];

export function prepStep({ bind }) {
  const { crews, book } = Engine.screenChoices(Collections.settings);
  const blankUses = (key) => (c) => c.texts.blankUses?.[key];
  return html`<h2 class="group">Prep</h2>
    <div class="grid">
      ${SHARES.map(([key, label]) => bind(`answers.${key}`, label, "pct", { fallback: blankUses(key) }))}
    </div>
    <div class="grid wide">
      ${YES_NO.map(([key, label]) => bind(`answers.${key}`, label, "yn", { fallback: blankUses(key) }))}
    </div>
    <h2 class="group">Crew</h2>
    <div class="grid">
      ${bind("answers.crew", "Crew", "select", {
        options: [
          { value: "", label: "Primary sub crew (default)" },
          ...crews.map((name) => ({ value: name, label: name })),
        ],
      })}
      ${bind("answers.crewSize", "Crew size (people)", "num", { fallback: blankUses("crewSize") })}
      ${quantityField(bind, book, "travel", "Travel days (outlying areas)")}
      ${quantityField(bind, book, "lift", "Lift / scaffold rental (days)")}
    </div>`;
}
