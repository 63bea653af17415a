/*
 * Merges two ordered job lists, each item a pair of id and updated time. The result is a plan of
 * which side's entry fills each position, plus whether it differs from theirs. Entries match by id
 * and occurrence number, so duplicate ids pair up in order. Theirs sets the order, jobs only mine
 * holds follow the shared job they came after, and a deleted id removes a job only one side holds.
 * deletedJobIds separately computes the capped list of deleted ids to keep.
 */
#include "records/job_list_merge.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/record_field.h"

namespace qv::Records {
namespace {

struct Entry {
  std::string key;  // the id, then which occurrence of it this is
  const std::string* id;
  const std::string* updated;
};

std::vector<Entry> entriesOf(const Json& list) {
  std::vector<Entry> out;
  std::unordered_map<std::string, int> seen;
  for (const Json& item : listOf(list)) {
    const std::string& id = textOf(itemAt(item, 0));
    // The second job with id "x" is keyed "x", '\0', "1", so it pairs only with the other list's
    // second "x".
    out.push_back({id + '\0' + std::to_string(seen[id]++), &id, &textOf(itemAt(item, 1))});
  }
  return out;
}

std::unordered_set<std::string> textsOf(const Json& list) {
  std::unordered_set<std::string> out;
  for (const Json& item : listOf(list)) {
    if (!textOf(item).empty()) out.insert(textOf(item));
  }
  return out;
}

}  // namespace

Json mergeJobLists(const Json& mine, const Json& theirs, const Json& deleted) {
  const std::vector<Entry> a = entriesOf(mine);
  const std::vector<Entry> b = entriesOf(theirs);
  const std::unordered_set<std::string> gone = textsOf(deleted);
  const auto isGone = [&](const Entry& e) { return !e.id->empty() && gone.contains(*e.id); };

  std::unordered_map<std::string, size_t> inMine;
  std::unordered_map<std::string, size_t> inTheirs;
  for (size_t i = 0; i < a.size(); ++i) inMine.emplace(a[i].key, i);
  for (size_t j = 0; j < b.size(); ++j) inTheirs.emplace(b[j].key, j);

  // Jobs only mine holds, by the job of theirs they follow (front: none).
  std::vector<size_t> front;
  std::unordered_map<size_t, std::vector<size_t>> after;
  // Points at the last of mine's entries that theirs also holds; mine-only jobs before any such
  // entry go to the front.
  const size_t* anchor = nullptr;
  for (size_t i = 0; i < a.size(); ++i) {
    if (auto it = inTheirs.find(a[i].key); it != inTheirs.end()) {
      anchor = &it->second;
      continue;
    }
    if (isGone(a[i])) continue;
    (anchor ? after[*anchor] : front).push_back(i);
  }

  Json take = Json::array();
  bool changed = !front.empty();
  for (size_t i : front) take.push_back({"mine", i});
  for (size_t j = 0; j < b.size(); ++j) {
    if (auto it = inMine.find(b[j].key); it != inMine.end()) {
      // Times are compared as text; equal times take mine without counting as a change.
      const bool mineNewer = *a[it->second].updated > *b[j].updated;
      changed = changed || mineNewer;
      if (mineNewer || *a[it->second].updated == *b[j].updated)
        take.push_back({"mine", it->second});
      else
        take.push_back({"theirs", j});
    } else if (isGone(b[j])) {
      // A deleted job that only theirs holds is dropped, which changes the list.
      changed = true;
      continue;
    } else {
      take.push_back({"theirs", j});
    }
    // Mine-only jobs that followed this one are placed right after it, in their original order.
    if (auto run = after.find(j); run != after.end()) {
      changed = true;
      for (size_t i : run->second) take.push_back({"mine", i});
    }
  }
  return {{"take", std::move(take)}, {"changed", changed}};
}

Json deletedJobIds(const Json& deleted, const Json& known, const Json& ids) {
  const std::unordered_set<std::string> written = textsOf(ids);
  const std::unordered_set<std::string> knew = textsOf(known);
  std::vector<std::string> out;
  std::unordered_set<std::string> listed;
  const auto add = [&](const std::string& id) {
    if (!id.empty() && listed.insert(id).second) out.push_back(id);
  };
  for (const Json& item : listOf(deleted)) {
    const std::string& id = textOf(item);
    // A deleted id still present in ids and absent from known is dropped from the list.
    if (written.contains(id) && !knew.contains(id)) continue;
    add(id);
  }
  // Each known id no longer in ids is added as deleted; duplicates and empty ids are skipped by
  // add.
  for (const Json& item : listOf(known)) {
    if (!written.contains(textOf(item))) add(textOf(item));
  }
  // Only the last kMaxDeletedJobIds ids are kept; with three over the limit, the first three are
  // dropped.
  const size_t skip = out.size() > kMaxDeletedJobIds ? out.size() - kMaxDeletedJobIds : 0;
  return Json(std::vector<std::string>(out.begin() + static_cast<std::ptrdiff_t>(skip), out.end()));
}

}  // namespace qv::Records
