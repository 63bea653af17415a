// Hands a file (text or bytes) to the browser as a download.
export function download(name, text, type = "application/json") {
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
