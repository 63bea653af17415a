// Leads: reading pasted leads and lead links into jobs, the follow-up and
// review reminders, notifications and where jobs come from; every rule and
// text from the core. `Leads.env()` is what the core is told about the
// moment and the device.
import { Core } from "../../foundation/core.js";
import { Collections } from "../../foundation/collections.js";
import { clock } from "../../foundation/clock.js";

const agent = () => navigator.userAgent;

export const Leads = {
  env() {
    return {
      ...clock(8),
      phone: /Android|iPhone|iPad|iPod|Mobi/.test(agent()),
      apple: /iPhone|iPad|iPod|Macintosh/.test(agent()),
      online: navigator.onLine,
      projects: Collections.projects,
    };
  },
  addFromLink: Core.fn("Leads.addFromLink"),
  fillIn: Core.fn("Leads.fillIn"),
  receiveShared: Core.fn("Leads.receiveShared"),
  addLead: Core.fn("Leads.addLead"),
  addLeadScreen: Core.fn("Leads.addLeadScreen"),
  sourcesScreen: Core.fn("Leads.sourcesScreen"),
  sourceReport: Core.fn("Leads.sourceReport"),
  followList: Core.fn("Leads.followList"),
  followDone: Core.fn("Leads.followDone"),
  followStop: Core.fn("Leads.followStop"),
  reviewList: Core.fn("Leads.reviewList"),
  reviewOffer: Core.fn("Leads.reviewOffer"),
  markReview: Core.fn("Leads.markReview"),
  notify: Core.fn("Leads.notify"),
  notifySetting: Core.fn("Leads.notifySetting"),
  withReviewStart: Core.fn("Leads.withReviewStart"),
};
