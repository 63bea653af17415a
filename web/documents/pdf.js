// The PDF writer as the browser uses it: the core lays out and writes the
// file; this module only moves bytes across the boundary (as base64) and
// hands them over as a Uint8Array or a Blob.
import { Core } from "../foundation/core.js";

const build = Core.fn("Pdf.build");
const canAppend = Core.fn("Pdf.canAppend");

const CHUNK = 0x8000;

function toBase64(bytes) {
  const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  let binary = "";
  for (let i = 0; i < view.length; i += CHUNK) {
    binary += String.fromCharCode.apply(null, view.subarray(i, i + CHUNK));
  }
  return btoa(binary);
}

function fromBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export const Pdf = {
  // The PDF of a document model. options.append: PDF files (Uint8Array or
  // ArrayBuffer) whose pages go after the document's own; options.done, an
  // array when given, receives for each of them whether its pages went in.
  build(model, options = {}) {
    const append = (options.append ?? []).map(toBase64);
    const result = build(model, { append });
    if (Array.isArray(options.done)) options.done.push(...result.done);
    return fromBase64(result.pdf);
  },

  width: Core.fn("Pdf.width"),
  wrap: Core.fn("Pdf.wrap"),
  canAppend: (bytes) => canAppend(toBase64(bytes)),

  // The bytes as a file the browser can save or open.
  blob: (bytes) => new Blob([bytes], { type: "application/pdf" }),
};
