// The system notification when a customer opens what was sent, and the
// permission asked when the contractor turns it on.
import { Collections } from "../../foundation/collections.js";
import { Leads } from "./leads.js";

const supported = () => "Notification" in globalThis;

export const LeadNotify = {
  // A status check's messages; the caller shows its own notice in the app.
  show(text) {
    const env = {
      permission: supported() ? Notification.permission : "unsupported",
      visible: document.visibilityState === "visible",
    };
    const n = Leads.notify(text, Collections.settings, env);
    if (n.show) new Notification(n.title, { body: n.body, icon: "icons/logo.svg" });
  },

  // Turning the setting on: asks the browser when it hasn't been asked yet.
  // {on, notice}: whether the setting stays on, and what to say when not.
  async allow() {
    const before = supported() ? Notification.permission : "unsupported";
    let after = before;
    if (before === "default") {
      try {
        after = await Notification.requestPermission();
      } catch {
        after = "denied";
      }
    }
    return Leads.notifySetting(before, after);
  },
};
