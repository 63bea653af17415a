#pragma once

#include <string>
#include <string_view>

#include "foundation/json.h"

// Leads: the lead code, reading pasted leads and lead links into lead
// fields, making the job a lead becomes (refusing duplicates), and keeping
// the contractor winning work afterwards: follow-up reminders, review
// requests, notifications and where jobs come from.
//
// `env` is the clock record, {now, today, random}; the lists the home
// panels draw also read {phone} (true on a phone: "Text" is the main
// button), {online} (sending is available) and {apple} (an Apple device).
namespace qv::Leads {

// The lead code: JSON text, UTF-8, base64url without padding.
std::string encode(const Json& object);
// The object of a bare code or of any text holding "lead/" and a code;
// null when it is not a lead (unreadable, or `v` other than 1).
Json decode(std::string_view text);

// Every lead field, in order; each is text, "" when missing.
const Json& FIELDS();
// The older trade a newer trade's lead goes to when the newer one is off.
const Json& FALLBACK();
// The lead sources offered on a job's first step and on "Add a lead".
const Json& SOURCES();

std::string cleanPhone(std::string_view text);
std::string guessTrade(std::string_view text);
std::string guessSource(std::string_view text);

// Lead fields from anything pasted or linked; {error} with one sentence
// when the text is too long to be a lead.
Json parseLeadText(std::string_view text, const Json& env);
// Lead fields from the query of an "#/add?" link and from a decoded code.
Json fromQuery(std::string_view query, const Json& env);
Json fromCode(const Json& object);

// The trade a lead's job takes: the lead's if on, its fallback if on,
// exterior if on, the first trade on, the first trade.
std::string tradeFor(const std::string& trade, const Json& settings);
// The address shown and saved: the address, then city, state and ZIP where
// the address doesn't already hold them.
std::string composedAddress(const Json& fields);
// The duplicate key of a lead.
std::string leadKey(const Json& fields);

// The job a lead becomes: {job, existing, step, notice}. `existing` is true
// when `jobs` already holds the lead; `job` is then that job, unchanged.
Json createLeadJob(const Json& fields, const Json& jobs, const Json& settings, const Json& env);
// The lead routes: "#/lead/{code}" or "#/add?{query}" read and made into a
// job as createLeadJob does, or {error} when the link has no lead details.
Json addFromLink(std::string_view raw, const Json& jobs, const Json& settings, const Json& env);
// "Add a lead": what "Fill in" puts in the form, and what "Add lead" makes.
Json fillIn(std::string_view pasted, const Json& settings, const Json& env);
Json addLead(const Json& form, const Json& parsed, const Json& jobs, const Json& settings, const Json& env);
// Text shared from another app: {route} for a lead link it holds (opened as
// the link is), else, once set-up is done, what "Fill in" gives for it with
// the text as `paste`, or {error}.
Json receiveShared(std::string_view text, bool setupDone, const Json& settings, const Json& env);

// What "Add a lead" shows: its texts, and its boxes with the trades turned on
// and the lead sources as choices.
Json addLeadScreen(const Json& settings);
// What "Lead sources" shows: its texts, and the automation link templates
// and the test lead's link, made from the application's address `base`.
Json sourcesScreen(const std::string& base);

// The follow-up days of the setting: 1 to 90, sorted, at most 5.
Json followDays(const Json& text);
// The home panel "Follow up today": {title, count, items}.
Json followList(const Json& jobs, const Json& projects, const Json& settings, const Json& env);
// A follow-up done now (sent, called or "Already did") on the share `shareId`
// of a job or project: {host, notice}.
Json followDone(const Json& host, const std::string& shareId, const Json& settings, const Json& env);
// Reminders stopped on a share; with `lost`, its jobs in status Sent become
// Lost: {host, jobs, notice}.
Json followStop(const Json& host, const std::string& shareId, bool lost, const Json& jobs,
                const Json& settings, const Json& env);

// The home panel "Ask for a review": {title, count, items, warning}.
Json reviewList(const Json& jobs, const Json& projects, const Json& settings, const Json& env);
// `env.projects` is the project list where a job may be a project's scope.
// Whether a review request is due for the job: reviews are on, and it (or
// its project, from its first scope) is paid in full and was never asked.
bool reviewDue(const Json& job, const Json& jobs, const Json& settings, const Json& env);

// The question asked after "Mark paid" made a job eligible, or null.
Json reviewOffer(const Json& job, const Json& jobs, const Json& settings, const Json& env);
// A review asked ("asked") or skipped ("skipped") today on a job, or on
// every scope of its project: the jobs changed.
Json markReview(const Json& job, const Json& jobs, const std::string& how, const Json& env);

// Whether a notification shows for a status check's messages, and its
// title and body. `env` holds {permission, visible}.
Json notify(const std::string& text, const Json& settings, const Json& env);
// Turning notifications on: the permission before asking ("default",
// "granted", "denied" or "unsupported") and after: {on, notice}.
Json notifySetting(const std::string& before, const std::string& after);

// "Where jobs come from": per lead source, jobs, sold, close rate and the
// sold dollars.
Json sourceReport(const Json& jobs, const Json& settings, const Json& env);

// The settings with `grow.since` set to today when it has none yet.
Json withReviewStart(const Json& settings, const Json& env);
// "Reset these texts": the three follow-up texts, the review text and the
// days back at their starting values: {settings, question, yes, notice}.
Json resetTexts(const Json& settings);

}  // namespace qv::Leads
