// Exterior painting, step "Measure": the house side by side. The paintable
// wall comes from a typed total, else the measured sides, else the listing.
import { html } from "../../vendor/lit-html.js";
import { Live } from "../live.js";

export function measureStep({ job, bind }) {
  return html`${Live.div("result-line big", (c) => c.texts.wallLine)}
    <div class="grid">
      ${bind("wallOverride", "Known paintable wall total (sf)", "num", {
        hint: "Leave empty to use the sides below.",
      })}
    </div>
    <div class="sides">
      ${(job.sides ?? []).map(
        (side, i) =>
          html`<fieldset class="side">
            <legend>${side.name} ${Live.span("side-net", (c) => c.texts.sides?.[i] ?? "")}</legend>
            <div class="grid tight">
              ${bind(`sides.${i}.len`, "Length (ft)", "num")}
              ${bind(`sides.${i}.h`, "Wall height (ft)", "num")}
              ${bind(`sides.${i}.gb`, "Gable base (ft)", "num")}
              ${bind(`sides.${i}.gr`, "Gable rise (ft)", "num")} ${bind(`sides.${i}.win`, "Windows", "num")}
              ${bind(`sides.${i}.door`, "Doors", "num")}
            </div>
          </fieldset>`,
      )}
    </div>`;
}
