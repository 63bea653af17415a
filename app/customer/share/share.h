#pragma once

#include <string>

#include "foundation/json.h"

// Sending a document to the customer as a link: what each kind of document
// carries, the Send dialog, the record a job keeps of each link, what a
// status from the account service does to the job, the signed copy and the
// online-payments settings. The browser seals, uploads and polls; every
// decision it acts on and every text it draws comes from here.
//
// `doc` is a document id: "proposal", "co:{id}", "inv:{id}". `env` is the
// billing one ({today, now, random, project}) plus {tzOffset}, the minutes
// the browser's getTimezoneOffset gives, so an event's local date and time
// can be told without a clock in the core.
//
// A share record is kept on its job in `shares`, in sending order: {id,
// owner, k, kind, doc, url, sentAt, expires, hash, sign, pay, files,
// modelHash, lock, revoked, status, applied}.
namespace qv::Share {

// --- The sealed format and its limits ----------------------------------

// Key, IV and tag sizes, the tags, the compression threshold and the file
// limits, as the browser's sealing reads them.
Json sealFormat();
// The tag a body is sealed with: `what` is "text" or "file"; `gzip` whether
// the platform offers gzip streams; `zip` whether a file was asked to be
// compressed. Bodies of 512 bytes or less are never compressed.
int sealTag(const std::string& what, double bytes, bool gzip, bool zip);
// Characters a sealed body of n bytes is counted at: 4 × ceil((n + 29) ÷ 3).
double sealedSize(double bytes);
// Base64url without padding, and back (null when the text isn't base64url).
std::string b64e(const std::string& bytes);
Json b64d(const std::string& text);
// The fingerprint of a model's blocks: the length of their JSON text in
// UTF-16 units, ":", and its djb2 hash as unsigned 32-bit hexadecimal.
std::string modelHash(const Json& blocks);

// --- Files ---------------------------------------------------------------

// Null, or the sentence saying why these files can't go with a link.
// `files` is [{name, bytes, zip}]; CSV files are always compressed.
Json filesProblem(const Json& files);
// Whether a file is sent compressed.
bool fileZipped(const Json& file);
// A photo's file name from its caption.
std::string photoFileName(const std::string& caption);

// --- What is sent --------------------------------------------------------

// The kind of a document id ("proposal", "co", "invoice", ...).
std::string kindOf(const std::string& doc);
// What goes to the customer for a document: {kind, doc, label, payload,
// sign (for the service), pay, expires, modelHash, lock, pdfName}.
// `want` is {sign, pay, files}. The PDF is the caller's to add to the
// payload: Pdf.build of payload.model, written with b64e.
Json sharePlan(const std::string& doc, const Json& job, const Json& settings, const Json& env,
               const Json& want);
// Per option shown, the first payment of its schedule plus its tax share,
// in cents: one row for a job.
Json depositMatrix(const Json& job, const Json& settings, const Json& env);
// "us_bank_account" and "card" as switched on; "card" when neither is.
Json payMethods(const Json& settings);
// Whether the contractor's payment account can take charges.
bool paymentsReady(const Json& settings);

// --- The records ---------------------------------------------------------

// The newest record of a document that isn't revoked, or null.
Json lastShare(const Json& host, const std::string& doc);
// A new link recorded: `plan` as sharePlan gave it, `made` what the service
// answered ({id, owner, url, expires}) with {k, hash, files} from the
// sealing. → {job, revoke ({id, owner} of the link to revoke, or null),
// notice}.
Json recordNew(const Json& job, const Json& plan, const Json& made, const Json& settings, const Json& env);
// The record cancelled here: {job, revoke, notice}.
Json cancelLink(const Json& job, const std::string& id);
// A phone number or e-mail typed in the dialog, kept when the job had none.
Json keepContact(const Json& job, const std::string& phone, const std::string& email);

// --- What the screens draw -----------------------------------------------

// The link's summary: its parts joined with " · ".
std::string linkSummary(const Json& record, const Json& env);
// The bar on a document screen: {label, sub, sent}.
Json sendBar(const std::string& doc, const Json& job, const Json& env);
// The Send dialog. `device` is {phone, apple, canText, shareSheet};
// `files` the sendable files found, [{kind, onDevice, for}].
Json sendDialog(const std::string& doc, const Json& job, const Json& settings, const Json& env,
                const Json& device, const Json& files);
// The message, text and e-mail of a send: {sms, subject, body, mailto, gmail,
// outlook}.
Json sendTexts(const std::string& doc, const Json& job, const Json& settings, const Json& typed,
               const Json& device);
// Home's "Customer activity": at most 6 items from the last 14 days.
Json shareActivity(const Json& jobs, const Json& env);
// The online-payments panel of Settings, and what its buttons' answers do.
Json paymentsPanel(const Json& settings, const Json& env);
Json connectAnswer(const std::string& action, const Json& answer, const Json& settings, const Json& env);

// --- The poll --------------------------------------------------------------

// Whether a record needs no more polling.
bool finished(const Json& record, const Json& env);
// The unfinished records of the jobs, in batches of 100:
// [[{id, owner, job}]].
Json pollBatches(const Json& jobs, const Json& env);
// A status answer taken into its job: the status copied, the choice's text,
// the view message, then applyShare. → {job, settings?, messages, changed,
// signedCopy}.
Json takeStatus(const Json& job, const Json& item, const Json& settings, const Json& env);
// The notice of a poll: the first three messages joined by spaces.
std::string pollNotice(const Json& messages);
// Every outcome of the record's status applied once. → {job, settings?,
// messages, signedCopy (whether to build and upload the signed copy)}.
Json applyShare(const Json& job, const std::string& id, const Json& settings, const Json& env);

// --- The signed copy -------------------------------------------------------

// The signed copy of the payload as sent, for a record with its status:
// {model, name}. `upload` leaves out the device line, the fingerprint match
// and the receipt, as the copy the service keeps has them on its own.
Json signedCopy(const Json& payload, const Json& record, const Json& env, bool upload);

}  // namespace qv::Share
