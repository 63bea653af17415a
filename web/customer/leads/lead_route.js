// The lead routes: a link from a price page or an automation makes the
// lead's job (or finds the one it already made) and opens it in place of
// the link; a link without lead details goes home.
import { Collections } from "../../foundation/collections.js";
import { Price } from "../../pricing/price.js";
import { Leads } from "./leads.js";
import { openMade } from "./lead_jobs.js";

export function openLeadLink(app, link) {
  const made = Leads.addFromLink(`#/${link}`, Collections.jobs, Price.keptSettings(), Leads.env());
  if (made.error) {
    app.go("", { replace: true });
    app.toast(made.error);
    return;
  }
  openMade(app, made, { replace: true });
}
