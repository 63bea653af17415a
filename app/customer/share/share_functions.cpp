/*
 * Registers the share functions in the function table under string names, so callers reach them by
 * name instead of by C++ symbol. Sealing, encoding, hashing and file-naming helpers are under
 * "Share."; planning, dialog, polling and applying functions are under "Send.". All of them live
 * in the Share namespace.
 */
#include "customer/share/share.h"
#include "foundation/function_table.h"

namespace qv {

void addShareFunctions(FunctionTable& t) {
  t.add("Share.sealFormat", Share::sealFormat);
  t.add("Share.sealTag", Share::sealTag);
  t.add("Share.sealedSize", Share::sealedSize);
  t.add("Share.b64e", Share::b64e);
  t.add("Share.b64d", Share::b64d);
  t.add("Share.modelHash", Share::modelHash);
  t.add("Share.filesProblem", Share::filesProblem);
  t.add("Share.fileZipped", Share::fileZipped);
  t.add("Share.photoFileName", Share::photoFileName);
  t.add("Share.kindOf", Share::kindOf);
  t.add("Send.sharePlan", Share::sharePlan);
  t.add("Send.depositMatrix", Share::depositMatrix);
  t.add("Send.payMethods", Share::payMethods);
  t.add("Send.lastShare", Share::lastShare);
  t.add("Send.recordNew", Share::recordNew);
  t.add("Send.cancelLink", Share::cancelLink);
  t.add("Send.keepContact", Share::keepContact);
  t.add("Send.linkSummary", Share::linkSummary);
  t.add("Send.sendBar", Share::sendBar);
  // Table names need not match the function names: "Send.dialog" is sendDialog and "Send.texts" is
  // sendTexts.
  t.add("Send.dialog", Share::sendDialog);
  t.add("Send.texts", Share::sendTexts);
  t.add("Send.shareActivity", Share::shareActivity);
  t.add("Send.paymentsPanel", Share::paymentsPanel);
  t.add("Send.connectAnswer", Share::connectAnswer);
  t.add("Send.finished", Share::finished);
  t.add("Send.pollBatches", Share::pollBatches);
  t.add("Send.takeStatus", Share::takeStatus);
  t.add("Send.pollNotice", Share::pollNotice);
  t.add("Send.applyShare", Share::applyShare);
  t.add("Send.signedCopy", Share::signedCopy);
}

}  // namespace qv
