// Settings → Your company beyond the fields the core describes: the company
// logo and the setup file.
import { html } from "../vendor/lit-html.js";
import { Collections } from "../foundation/collections.js";
import { Setup } from "../foundation/setup.js";
import { pickFile } from "../foundation/download.js";
import { Shell } from "./shell_core.js";

const NOT_AN_IMAGE = "That file isn't an image the browser can read. Try a PNG or JPG.";
const JPEG_QUALITY = 0.9;

async function imageOf(file) {
  const url = URL.createObjectURL(file);
  try {
    const img = new Image();
    img.src = url;
    await img.decode();
    return img;
  } finally {
    URL.revokeObjectURL(url);
  }
}

// The screen copy (PNG, as a data: address) and the PDF copy (JPEG on white,
// base64 with its size), both at the size the core allows.
export async function logoCopies(file) {
  const img = await imageOf(file);
  const { w, h } = Shell.logoSize(img.naturalWidth, img.naturalHeight);
  const canvas = document.createElement("canvas");
  canvas.width = w;
  canvas.height = h;
  const ctx = canvas.getContext("2d");
  ctx.drawImage(img, 0, 0, w, h);
  const png = canvas.toDataURL("image/png");
  // JPEG has no transparency: what was see-through prints as white paper.
  ctx.globalCompositeOperation = "destination-over";
  ctx.fillStyle = "#fff";
  ctx.fillRect(0, 0, w, h);
  const jpeg = canvas.toDataURL("image/jpeg", JPEG_QUALITY).replace(/^data:[^,]*,/, "");
  return { png, jpeg: { jpeg, w, h } };
}

async function chooseLogo(app) {
  const file = await pickFile("image/*");
  if (!file) return;
  let copies;
  try {
    copies = await logoCopies(file);
  } catch {
    app.toast(NOT_AN_IMAGE);
    return;
  }
  app.setSettings(
    (s) => {
      s.company.logo = copies.png;
      s.company.logoJpeg = copies.jpeg;
    },
    { redraw: true },
  );
  app.toast("Logo saved.");
}

// What Your company has beyond its fields: the logo and the setup file.
export function companyPanel(app) {
  const logo = Collections.settings.company?.logo;
  return html`<h2 class="group">Logo</h2>
    <div class="logo-row">
      ${
        logo
          ? html`<img class="logo-preview" src=${logo} alt="Company logo" />`
          : html`<p class="hint">No logo yet. It prints at the top of your proposals and invoices.</p>`
      }
      <button class="btn ghost" @click=${() => chooseLogo(app)}>${logo ? "Change logo" : "Add logo"}</button>
    </div>
    <h2 class="group">Setup file</h2>
    <p class="hint">
      Save your settings as a setup file to set up another device the same way; a setup file saved on another
      device fills in these settings here.
    </p>
    <div class="row">
      <button class="btn ghost" @click=${() => Setup.save()}>Save setup file</button>
      <button
        class="btn ghost"
        @click=${() => Setup.loadFile().then((loaded) => loaded && app.openWaitingLead())}
      >
        Load setup file
      </button>
    </div>`;
}
