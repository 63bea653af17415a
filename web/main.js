// Entry module: loads the core, offers the named modules as globals and draws the page.
import { startCore } from "./foundation/core.js";
import { Measure } from "./foundation/measure.js";
import { Format } from "./foundation/format.js";
import { Pdf } from "./documents/pdf.js";
import { lengthField } from "./foundation/length_field.js";

const main = document.getElementById("main");
try {
  await startCore();
  Object.assign(globalThis, { Measure, Format, Pdf });
  const card = document.createElement("section");
  card.className = "card";
  const heading = document.createElement("h1");
  heading.textContent = "Length entry";
  const hint = document.createElement("p");
  hint.className = "hint";
  hint.textContent = 'Type a length the way you say it: 12\' 6", 12-6, 150", 3.8m.';
  card.append(heading, hint, lengthField({ label: "Wall length (ft)", unit: "ft" }));
  main.replaceChildren(card);
  document.documentElement.dataset.core = "ready";
} catch (e) {
  main.textContent = "Quorvane couldn't start on this browser. Reload the page to try again.";
  document.documentElement.dataset.core = "failed";
  console.error(e);
}
