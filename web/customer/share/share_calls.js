// The link calls of the account service, and the making of a link in the
// order the core gives: the files checked, the PDF added, the payload
// hashed and sealed, the link created, its files attached, the record kept.
// Every decision and sentence is the core's or the service's; this module
// does the fetching, hashing and sealing. Each call answers {ok:true, data}
// or {ok:false, error} and never throws; the link key goes nowhere but into
// the sealing and the record the core makes of it.
import { Core } from "../../foundation/core.js";
import { ServiceClient } from "../../foundation/service_client.js";
import { Pdf } from "../../documents/pdf.js";
import { gzipAvailable, newKey, seal, sha256Hex, toB64url } from "./seal.js";

const sealTag = Core.fn("Share.sealTag");
const filesProblem = Core.fn("Share.filesProblem");
const fileZipped = Core.fn("Share.fileZipped");
const recordNew = Core.fn("Send.recordNew");

const encoder = new TextEncoder();

// Links are the account's: a failure is told in the account service's words.
const call = (name, fields, take = []) =>
  ServiceClient.call(`/api/share/${name}`, fields, { feature: "account", take });

// A link as the service knows it: its id and the owner token.
const ownerOf = (link) => ({ id: link.id, owner: link.owner });

// A file as the core's checks read it; `data` holds its bytes.
const fileMeta = (file) => ({ name: file.name, bytes: file.data.length, zip: Boolean(file.zip) });

export const ShareCalls = {
  // A new link for a sealed payload and a plan from Send.sharePlan →
  // data {id, owner, url, expires}.
  create: (plan, blob) =>
    call("create", { kind: plan.kind, blob, expires: plan.expires, sign: plan.sign, pay: plan.pay }, [
      "id",
      "owner",
      "url",
      "expires",
    ]),

  // The nth file (0-based) of a link, sealed.
  attach: (link, n, blob) => call("attach", { ...ownerOf(link), n, blob }),

  // A new payload for an unsigned link → data {expires}.
  update: (link, blob, files, expires) =>
    call("update", { ...ownerOf(link), blob, files, expires }, ["expires"]),

  // One batch as Send.pollBatches gives it → data {items}, one per record.
  status: (batch) => call("status", { items: batch.map(ownerOf) }, ["items"]),

  revoke: (link) => call("revoke", ownerOf(link)),

  // The owner's look at what the link carries, counting no view →
  // data {blob, kind, sign, pay, files}.
  open: (link) => call("open", { ...ownerOf(link), peek: true }, ["blob", "kind", "sign", "pay", "files"]),

  // The signed copy, sealed, once the customer has signed.
  signedcopy: (link, blob) => call("signedcopy", { ...ownerOf(link), signed_blob: blob }),

  // Sends a document as a new link. `plan` is Send.sharePlan's; `files`
  // are [{name, zip, data: Uint8Array}] in the order the plan lists them.
  // → {ok:true, job, revoke, notice} with the job holding the link's record,
  // or {ok:false, error}. A link never stays with only some of its files:
  // once it is made, any failure revokes it.
  async makeLink(plan, files, { job, settings, env }) {
    let made;
    try {
      const problem = filesProblem(files.map(fileMeta));
      if (problem) return { ok: false, error: problem };
      const gzip = gzipAvailable();
      const payload = { ...plan.payload, pdf: toB64url(Pdf.build(plan.payload.model)) };
      const text = JSON.stringify(payload);
      const hash = await sha256Hex(text);
      const key = newKey();
      const tag = sealTag("text", encoder.encode(text).length, gzip, false);
      const created = await this.create(plan, await seal(key.bytes, tag, text));
      if (!created.ok) return { ok: false, error: created.error };
      made = created.data;
      for (const [n, file] of files.entries()) {
        const meta = fileMeta(file);
        const fileTag = sealTag("file", meta.bytes, gzip, fileZipped(meta));
        const attached = await this.attach(made, n, await seal(key.bytes, fileTag, file.data));
        if (!attached.ok) throw new Error(attached.error);
      }
      const kept = recordNew(job, plan, { ...made, k: key.text, hash, files: files.length }, settings, env);
      made = null;
      if (kept.revoke) await this.revoke(kept.revoke);
      return { ok: true, ...kept };
    } catch (e) {
      // The service's sentence, or the core's or the browser's crypto's
      // when one of them failed.
      if (made) await this.revoke(made);
      return { ok: false, error: e.message };
    }
  },
};
