// "Try a sample job": the core makes the sample, the shell saves it and
// opens it where its price can be seen.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { clock } from "../foundation/clock.js";
import { Shell } from "./shell_core.js";

// The sample opens where its prices are.
const SAMPLE_STEP = "price";

function addSample(app) {
  const job = Shell.sampleJob(clock(4));
  Collections.jobs.unshift(job);
  Collections.saveJobs();
  app.go(`job/${job.id}/${SAMPLE_STEP}`);
  app.toast("Sample job added. Delete it anytime.");
}

// The button, offered only while there is no sample.
export function sampleButton(app) {
  return Collections.jobs.some((j) => j.sample)
    ? ""
    : html`<button class="btn ghost" @click=${() => addSample(app)}>Try a sample job</button>`;
}
