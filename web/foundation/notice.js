// The transient notice: one line at the bottom; a new message replaces the old.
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
  el.textContent = message;
  el.hidden = false;
  clearTimeout(timer);
  const shown = ms ?? Math.min(12000, Math.max(3000, message.length * 55));
  timer = setTimeout(() => (el.hidden = true), shown);
}
