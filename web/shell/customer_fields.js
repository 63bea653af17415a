// The customer fields every trade's Customer step starts with.
import { html } from "../vendor/lit-html.js";

// `bind(path, label, kind, extra)` makes a field bound to the open job;
// `address` replaces the plain property address field when a trade keeps
// the address in more than one place.
export function customerFields(bind, { address } = {}) {
  return html`<div class="grid wide">
    ${bind("customer", "Customer")} ${bind("phone", "Mobile phone", "tel")} ${bind("email", "Email", "email")}
    ${address ?? bind("address", "Property address")} ${bind("date", "Proposal date", "date")}
  </div>`;
}
