// The transient notice: one line at the bottom; a new message replaces the
// old one. How long it shows is the core's rule.
import { Core } from "./core.js";

const noticeMs = Core.fn("Shell.noticeMs");
let timer = 0;

export function toast(message, ms) {
  let el = document.getElementById("notice");
  if (!el) {
    el = document.createElement("div");
    el.id = "notice";
    el.className = "notice";
    el.setAttribute("role", "status");
    document.body.append(el);
  }
  const text = String(message ?? "");
  el.textContent = text;
  el.hidden = false;
  clearTimeout(timer);
  timer = setTimeout(() => (el.hidden = true), noticeMs(text, ms ?? null));
}
