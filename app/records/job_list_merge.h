#pragma once

#include "foundation/json.h"

// Two windows of the application on one device each hold the job list in
// memory and write it whole; when one window's list reaches the other, the
// two are merged job by job so that neither loses the other's work.
namespace qv::Records {

// (mine, theirs: [[id, updated], ...] in list order; deleted: ids deleted on
// this device) → {take: [["mine" | "theirs", index], ...], changed}.
// A job both lists hold is taken from the one with the later `updated` (text
// comparison; a tie keeps mine, the copy that may be on screen). A job only
// one list holds is kept unless its id was deleted. Jobs only mine holds keep
// their place after the nearest earlier job both hold (or at the front).
// `changed`: the result differs from theirs, so mine has to be written.
// Jobs are matched by id and by which occurrence of that id they are, so a
// list with a repeated or missing id merges to the same length every time.
Json mergeJobLists(const Json& mine, const Json& theirs, const Json& deleted);

// The deleted ids to keep beside a job list being written: (deleted: the
// kept ids, known: the ids this window last read or wrote, ids: the ids being
// written). The ids that were known and are no longer written are added; an
// id written again that this window did not know (a job brought back by an
// import) leaves, so the other windows take it. Only the newest
// `kMaxDeletedJobIds` are kept.
inline constexpr size_t kMaxDeletedJobIds = 500;
Json deletedJobIds(const Json& deleted, const Json& known, const Json& ids);

}  // namespace qv::Records
