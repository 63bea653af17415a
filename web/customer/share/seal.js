// The sealed text of a link: a tag byte and the body, encrypted with
// AES-256-GCM under a key that only the link's fragment carries, stored as
// the IV followed by the ciphertext and its tag, written as base64url
// without padding. Which tag a body gets is the core's decision
// (Share.sealTag); this module only does the browser's crypto and gzip.
// It imports nothing, so the customer's page can load it as it stands.

const IV_BYTES = 12;
const KEY_BYTES = 32;
const GZIPPED = new Set([2, 4]);
const TEXTS = new Set([1, 2]);
const NOT_OPENED = "This document couldn't be opened. Check that the whole link was copied.";

const encoder = new TextEncoder();
const decoder = new TextDecoder("utf-8", { fatal: true });
// btoa and atob take bytes as a string of char codes; building it in
// chunks keeps large files clear of the argument-count limit.
const CHUNK = 0x8000;

// Bytes as base64url without padding. The core's Share.b64e takes text,
// which crosses into it as UTF-8, so binary bytes are written here.
export function toB64url(bytes) {
  let binary = "";
  for (let i = 0; i < bytes.length; i += CHUNK) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + CHUNK));
  }
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

// base64url back to bytes; null when the text isn't base64url.
export function fromB64url(text) {
  if (typeof text !== "string" || !/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
  const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

async function through(stream, bytes) {
  const piped = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

const importKey = (keyBytes, use) => crypto.subtle.importKey("raw", keyBytes, "AES-GCM", false, [use]);

// Whether this browser can gzip: what Share.sealTag asks as `gzip`.
export const gzipAvailable = () =>
  typeof CompressionStream === "function" && typeof DecompressionStream === "function";

// A fresh link key: {bytes, text}, the text being what goes after "#".
export function newKey() {
  const bytes = crypto.getRandomValues(new Uint8Array(KEY_BYTES));
  return { bytes, text: toB64url(bytes) };
}

// The SHA-256 of a text's UTF-8, as lower-case hex.
export async function sha256Hex(text) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", encoder.encode(text)));
  return [...digest].map((b) => b.toString(16).padStart(2, "0")).join("");
}

// The sealed text of a body: text for tags 1 and 2, bytes for 3 and 4.
// `iv` is for the format's test vector only; every real sealing draws one.
export async function seal(keyBytes, tag, body, iv = crypto.getRandomValues(new Uint8Array(IV_BYTES))) {
  let bytes = TEXTS.has(tag) ? encoder.encode(body) : body;
  if (GZIPPED.has(tag)) bytes = await through(new CompressionStream("gzip"), bytes);
  const plain = new Uint8Array(1 + bytes.length);
  plain[0] = tag;
  plain.set(bytes, 1);
  const key = await importKey(keyBytes, "encrypt");
  const sealed = new Uint8Array(await crypto.subtle.encrypt({ name: "AES-GCM", iv }, key, plain));
  const out = new Uint8Array(iv.length + sealed.length);
  out.set(iv);
  out.set(sealed, iv.length);
  return toB64url(out);
}

// A sealed text opened: {ok:true, tag, text} for text, {ok:true, tag,
// bytes} for a file, or {ok:false, error} when the key is wrong or the text
// damaged. It never throws.
export async function open(keyBytes, sealedText) {
  try {
    const all = fromB64url(sealedText);
    if (!all || all.length <= IV_BYTES) return { ok: false, error: NOT_OPENED };
    const key = await importKey(keyBytes, "decrypt");
    const iv = all.subarray(0, IV_BYTES);
    const plain = new Uint8Array(
      await crypto.subtle.decrypt({ name: "AES-GCM", iv }, key, all.subarray(IV_BYTES)),
    );
    const tag = plain[0];
    if (![1, 2, 3, 4].includes(tag)) return { ok: false, error: NOT_OPENED };
    let bytes = plain.subarray(1);
    if (GZIPPED.has(tag)) bytes = await through(new DecompressionStream("gzip"), bytes);
    return TEXTS.has(tag) ? { ok: true, tag, text: decoder.decode(bytes) } : { ok: true, tag, bytes };
  } catch {
    return { ok: false, error: NOT_OPENED };
  }
}
