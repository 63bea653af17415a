// Exterior painting, step "Customer": who and where, the pasted listing with
// its facts, the house shape, and the wall estimate they give.
import { html } from "../../vendor/lit-html.js";
import { Engine } from "../../pricing/engine.js";
import { Live } from "../live.js";
import { customerFields } from "../customer_fields.js";
import { setAt } from "../fields.js";
import { statusField } from "../price_step.js";

export function customerStep({ app, job, bind }) {
  // The property address is kept on the job and in its listing.
  const address = bind("address", "Property address", "text", {
    onValue: (v) =>
      app.setJob("address", v, (j, value) => {
        j.address = value;
        setAt(j, "listing.address", value);
      }),
  });
  const readListing = () => {
    const r = Engine.readListing(job.listing?.text ?? "");
    if (r.found) {
      app.setJob("listing", r.set, (j, set) => Object.entries(set).forEach(([p, v]) => setAt(j, p, v)), {
        redraw: true,
      });
    }
    app.toast(r.notice);
  };
  return html`
    <h2 class="group">Customer</h2>
    ${customerFields(bind, { address })} ${statusField(app, job)}
    <h2 class="group">Listing</h2>
    <p class="hint">Paste the listing or the assessor's page, then read it to fill in the facts.</p>
    <div class="listing-paste">
      ${bind("listing.text", "Pasted listing", "textarea")}
      <button type="button" class="btn primary" @click=${readListing}>Read listing</button>
    </div>
    <div class="grid">
      ${bind("listing.living", "Living area (sf)", "num")} ${bind("listing.stories", "Stories", "num")}
      ${bind("listing.year", "Year built", "num")} ${bind("listing.siding", "Siding")}
    </div>
    <h2 class="group">House shape</h2>
    <div class="grid">
      ${bind("details.garage", "Garage", "chips", {
        options: ["None", "Attached", "Detached"].map((v) => ({ value: v, label: v })),
      })}
      ${bind("details.stalls", "Garage stalls", "num")}
      ${bind("details.paintDetached", "Paint the detached garage", "yn")}
      ${bind("details.roof", "Roof", "chips", { options: ["Gable", "Hip"].map((v) => ({ value: v, label: v })) })}
      ${bind("details.pitch", "Roof pitch (in 12)", "num")}
      ${bind("details.shape", "House shape", "chips", {
        options: ["Simple rectangle", "L-shape", "Complex"].map((v) => ({ value: v, label: v })),
      })}
      ${bind("details.storyHeight", "Story height (ft)", "num")}
      ${bind("details.daylight", "Daylight basement wall (ft)", "num")}
      ${bind("details.overhang", "Eave overhang (ft)", "num")}
      ${bind("details.calibration", "Calibration (measured ÷ estimated)", "num")}
    </div>
    ${Live.div("result-line", (c) => c.texts.lookupLine)}
    <h2 class="group">Notes <small>only for you, never on documents</small></h2>
    <div class="grid wide">
      ${bind("notes.timeline", "Timeline", "textarea")} ${bind("notes.colors", "Colors", "textarea")}
      ${bind("notes.budget", "Budget", "textarea")} ${bind("notes.decision", "Who decides", "textarea")}
      ${bind("notes.other", "Other", "textarea")}
    </div>
  `;
}
