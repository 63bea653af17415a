/*
 * Registers the lead functions in a FunctionTable under dotted names, so callers can reach them by
 * name rather than by symbol. The names fall into three groups: Lead for the code format,
 * LeadParse for reading and guessing, and Leads for jobs, follow-ups, reviews and settings
 * actions.
 */
#include "customer/leads/leads.h"
#include "foundation/function_table.h"

namespace qv {

void addLeadFunctions(FunctionTable& t) {
  t.add("Lead.encode", Leads::encode);
  t.add("Lead.decode", Leads::decode);
  // FIELDS, FALLBACK and SOURCES are registered exactly like the actions. FALLBACK and SOURCES
  // each hand back one shared static table instead of computing a result.
  t.add("LeadParse.FIELDS", Leads::FIELDS);
  t.add("LeadParse.FALLBACK", Leads::FALLBACK);
  t.add("LeadParse.SOURCES", Leads::SOURCES);
  t.add("LeadParse.cleanPhone", Leads::cleanPhone);
  t.add("LeadParse.guessTrade", Leads::guessTrade);
  t.add("LeadParse.guessSource", Leads::guessSource);
  t.add("LeadParse.parseLeadText", Leads::parseLeadText);
  t.add("LeadParse.fromQuery", Leads::fromQuery);
  t.add("LeadParse.fromCode", Leads::fromCode);
  // The Leads and LeadParse prefixes are only registry names. Every entry maps into the same Leads
  // namespace.
  t.add("Leads.tradeFor", Leads::tradeFor);
  t.add("Leads.composedAddress", Leads::composedAddress);
  t.add("Leads.leadKey", Leads::leadKey);
  t.add("Leads.createLeadJob", Leads::createLeadJob);
  t.add("Leads.addFromLink", Leads::addFromLink);
  t.add("Leads.fillIn", Leads::fillIn);
  t.add("Leads.receiveShared", Leads::receiveShared);
  t.add("Leads.addLead", Leads::addLead);
  t.add("Leads.addLeadScreen", Leads::addLeadScreen);
  t.add("Leads.sourcesScreen", Leads::sourcesScreen);
  t.add("Leads.followDays", Leads::followDays);
  t.add("Leads.followList", Leads::followList);
  t.add("Leads.followDone", Leads::followDone);
  t.add("Leads.followStop", Leads::followStop);
  t.add("Leads.reviewList", Leads::reviewList);
  t.add("Leads.reviewOffer", Leads::reviewOffer);
  t.add("Leads.markReview", Leads::markReview);
  t.add("Leads.notify", Leads::notify);
  t.add("Leads.notifySetting", Leads::notifySetting);
  t.add("Leads.sourceReport", Leads::sourceReport);
  t.add("Leads.withReviewStart", Leads::withReviewStart);
  t.add("Leads.resetTexts", Leads::resetTexts);
}

}  // namespace qv
