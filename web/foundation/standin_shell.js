// What runs in place of the application shell until it is built: it reads
// the saved records, takes the setup file, replays early hand-overs and
// draws the length-entry card and the "Sync and backup" panel.
import { Collections } from "./collections.js";
import { Backup } from "./backup.js";
import { Setup } from "./setup.js";
import { Records } from "./records.js";
import { Files } from "./files.js";
import { Product } from "./product.js";
import { store } from "./store.js";
import { toast } from "./notice.js";
import { replayEarly } from "./early.js";
import { lengthField } from "./length_field.js";

function el(tag, props = {}, ...children) {
  const node = Object.assign(document.createElement(tag), props);
  node.append(...children);
  return node;
}

// The question modal: resolves true only for the yes button.
function ask({ message, yes, no }) {
  return new Promise((resolve) => {
    const dialog = el("dialog", { className: "ask" }, el("p", { textContent: message }));
    const close = (answer) => {
      dialog.close();
      dialog.remove();
      resolve(answer);
    };
    const yesButton = el("button", { textContent: yes, onclick: () => close(true) });
    dialog.append(yesButton, el("button", { textContent: no, onclick: () => close(false) }));
    dialog.addEventListener("cancel", () => close(false));
    document.body.append(dialog);
    dialog.showModal();
    yesButton.focus();
  });
}

async function drawBackupPanel(panel) {
  const line = el("p", { className: "hint", textContent: await Collections.storageLine() });
  const redraw = () => drawBackupPanel(panel);
  panel.replaceChildren(
    el("h2", { textContent: "Sync and backup" }),
    el("button", { textContent: "Save backup file", onclick: () => Backup.save() }),
    el("button", { textContent: "Import backup file", onclick: () => Backup.importFile(ask).then(redraw) }),
    el("button", { textContent: "Load setup file", onclick: () => Setup.loadFile().then(redraw) }),
    line,
  );
}

export async function startShell() {
  await Collections.load();
  await Setup.readAtStart();
  navigator.storage?.persist?.().catch(() => {});
  Object.assign(globalThis, { Collections, Backup, Setup, Records, Files, Product, store, toast, ask });

  const main = document.getElementById("main");
  const card = el("section", { className: "card" });
  card.append(
    el("h1", { textContent: "Length entry" }),
    el("p", {
      className: "hint",
      textContent: 'Type a length the way you say it: 12\' 6", 12-6, 150", 3.8m.',
    }),
    lengthField({ label: "Wall length (ft)", unit: "ft" }),
  );
  const panel = el("section", { className: "card", id: "backup" });
  main.replaceChildren(card, panel);
  await drawBackupPanel(panel);
  replayEarly({ LoadSetupText: (text) => Setup.loadText(text) });
  document.documentElement.dataset.core = "ready";
}
