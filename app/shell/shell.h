#pragma once

#include <string>
#include <string_view>

#include "foundation/json.h"
#include "records/trades/steps.h"

// The rules of the application shell: routes, the steps of a job, the home
// library (statuses, filters, search, paging, card texts), the CSV of
// selected jobs, duplicating and deleting, and the set-up wizard's margins.
// The browser draws what these return.
namespace qv::Shell {

// Where an address leads: route text after "#/" and {termsAccepted,
// setupDone} → {screen, ...} (see routes.cpp for the fields).
Json route(const Json& text, const Json& state);
// The job route once the job is looked up: (job or null, step key) →
// {screen:"home", replace:true} or {screen:"job", step, index}.
Json jobRoute(const Json& job, const Json& step);

// The status a job shows on a given day.
std::string jobStatus(const Json& job, const std::string& today);
// A project's status from its scopes' statuses.
std::string projectStatus(const Json& scopeStatuses);

// Whether one search word matches an item's text and phone numbers.
bool wordMatches(const std::string& word, const std::string& text, const Json& phones);
Json searchMatchesOf(const Json& search, const Json& text, const Json& phones);

// "Just now", "5 min ago", ... for an ISO time, given {now, today, tzOffset}.
std::string since(const std::string& iso, const Json& env);
// "3 jobs", "1 scope".
std::string count(double n, const std::string& noun);

// The home library over {jobs, projects} with {search, filter, shown}
// and {now, today, tzOffset}: filter buttons with counts, the drawn cards,
// how many more match.
Json library(const Json& data, const Json& query, const Json& env);
// The lists the library is drawn from, kept in the core and told only what
// changed: {put: [jobs, new or changed], drop: [job ids], projects: [all,
// when they changed], settings: {the record, when it changed}}. Gives back
// how many jobs and projects it holds.
Json keepLibrary(const Json& change);
// The library over the kept lists; each drawn card carries its price.
Json keptLibrary(const Json& query, const Json& env);
// The card prices of kept jobs: [ids] → {id: price}.
Json keptPrices(const Json& ids);

// The CSV of the selected jobs: (data, item ids, prices by job id, today).
Json selectionCsv(const Json& data, const Json& ids, const Json& prices, const Json& today);
// One cell, guarded against being read as a formula.
std::string csvCell(const std::string& text);

// Duplicating: a job (env {now, today, random}) and a project with its scopes.
Json duplicateJob(const Json& job, const Json& env);
Json duplicateProject(const Json& data, const Json& projectId, const Json& env);
// Deleting jobs, and projects (keeping or deleting their scopes): the lists
// left, the projects to re-balance, the file index without the files only
// the deleted records used (`files`, and their ids in `dropFiles`) and the
// notice. data: {jobs, projects, files, templates}.
Json deleteJobs(const Json& data, const Json& ids);
Json deleteProjects(const Json& data, const Json& ids, const Json& keepScopes);
// A library selection: its projects (with their scopes, or keeping them as
// separate jobs), then its separate jobs, with one notice for all that went.
Json deleteSelection(const Json& data, const Json& jobIds, const Json& projectIds, const Json& keepScopes);
// The question select mode asks first: {ask, yes} for jobs alone, else
// {title, explain, choices} with what becomes of the projects' scopes.
Json deleteQuestion(const Json& projects, const Json& jobIds, const Json& projectIds);

// What a field of a kind stores for the text typed into it: numbers without
// commas, "$", "%" or spaces (a percentage as a share), empty for
// anything that is not a finite number; other kinds keep the text.
Json fieldValue(const Json& kind, const Json& typed);

// The sample job shown to new users, given the clock record {now, today,
// random}: an exterior painting job marked `sample` with listing facts,
// answers and notes filled in.
Json sampleJob(const Json& env);

// How long the notice shows a message: `ms` when given, else 55 ms a
// character, at least 3000 and at most 12000.
double noticeMs(std::string_view message, const Json& ms);

// The size a chosen logo is kept at: scaled down to fit the box below, never
// enlarged, in whole pixels → {w, h}.
inline constexpr double kLogoWidth = 600;
inline constexpr double kLogoHeight = 240;
Json logoSize(const Json& width, const Json& height);

// The wizard's target margin (a percentage as typed) applied to the settings.
Json applyTargetMargin(const Json& settings, const Json& percent);
// The trades set-up and New estimate offer, those whose estimate engines are
// built: [{key, name, desc, on}], `on` as the settings switch it.
Json offeredTrades(const Json& settings);
// The settings as set-up leaves them: done, with the "new trades" cards seen.
Json finishSetup(const Json& settings);
// The settings with set-up to walk through again; everything typed stays.
Json setupAgain(const Json& settings);

// The disclaimer's statements, [{title, text}]; the prevailing wage one
// while prevailing wage jobs are offered.
Json disclaimer();
// The acceptance the settings keep when `name` agrees on `today`.
Json termsAcceptance(const std::string& name, const std::string& today);

}  // namespace qv::Shell
