// After "Mark paid" made a job paid in full: the review request offered at
// once, sent the way the core chose and recorded as asked.
import { Collections } from "../../foundation/collections.js";
import { Price } from "../../pricing/price.js";
import { Leads } from "./leads.js";
import { saveChanged, sendMessage } from "./lead_jobs.js";

export async function offerReview(app, job) {
  const offer = Leads.reviewOffer(job, Collections.jobs, Price.keptSettings(), Leads.env());
  if (!offer || !(await app.ask(offer.question, offer.yes, offer.no))) return;
  sendMessage(offer.send, offer.body);
  const now = Collections.jobs.find((j) => j.id === job.id) ?? job;
  const changed = Leads.markReview(now, Collections.jobs, "asked", Leads.env());
  saveChanged(changed);
  if (app.cur?.id === job.id) {
    app.cur = Collections.jobs.find((j) => j.id === job.id);
    app.renderJob(app.step);
  }
}
