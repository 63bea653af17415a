import { toast } from "./notice.js";

// What the embedding host's download facility answers, as the notice says it.
const HOSTED_ANSWERS = {
  saved: "Saved.",
  declined: "Not saved.",
  waiting: "A save is already waiting for you to confirm.",
};

// Hands a file (text or bytes) to the browser as a download.
function download(name, text, type) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  a.hidden = true;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// Saves any file the application makes and says so: a download in the
// desktop window; in the hosted preview mode the embedding host's download
// facility, which answers "saved", "declined" or "waiting".
export async function saveFile(name, data, type = "application/json") {
  if (!globalThis.QV_PREVIEW) {
    download(name, data, type);
    toast("Saved to your downloads.");
    return;
  }
  const hostSave = globalThis.QV_HOST_DOWNLOAD;
  if (typeof hostSave !== "function") {
    toast("Saving files isn't available in this view. Use Copy as text instead.");
    return;
  }
  try {
    const answer = await hostSave(name, data, type);
    toast(HOSTED_ANSWERS[answer] ?? "Couldn't save the file here. Use Copy as text instead.");
  } catch {
    toast("Couldn't save the file here. Use Copy as text instead.");
  }
}

// Lets the user choose one file; the File, or null when none was chosen.
export function pickFile(accept) {
  return new Promise((resolve) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.addEventListener("change", () => resolve(input.files?.[0] ?? null));
    input.addEventListener("cancel", () => resolve(null));
    input.click();
  });
}

// Lets the user choose one file; its text, or null when none was chosen.
export async function pickTextFile(accept = ".json,application/json") {
  const file = await pickFile(accept);
  return file ? file.text() : null;
}
