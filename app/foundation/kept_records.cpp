/*
 * Stores named JSON records in a map and splices them into a call's argument list. Each non-empty
 * line of `names` replaces the positional argument at that index before the call goes to the
 * function table.
 */
#include "foundation/kept_records.h"

#include <vector>

namespace qv {

void KeptRecords::keep(const std::string& name, Json value) {
  records_[name] = std::move(value);
}

const Json* KeptRecords::find(std::string_view name) const {
  const auto it = records_.find(name);
  return it == records_.end() ? nullptr : &it->second;
}

CallResult KeptRecords::call(const FunctionTable& table, int index, const Json& args, std::string_view names,
                             std::span<const std::string> leave) const {
  if (!args.is_array()) return refusedWith(Sentence::keptArgumentsNotAList);
  // A null value with static lifetime, so pointers to it stay valid through callWith. It fills a
  // slot whose names line is empty but lies past the end of args.
  static const Json missing;
  std::vector<const Json*> each;
  // Runs to whichever is longer, the names lines or args. With args [null] and names
  // "\n\nsettings", the slots are args[0], missing, then the settings record.
  for (size_t i = 0; !names.empty() || i < args.size(); ++i) {
    const size_t end = names.find('\n');
    const std::string_view name = names.substr(0, end);
    names = end == std::string_view::npos ? std::string_view() : names.substr(end + 1);
    if (name.empty()) {
      each.push_back(i < args.size() ? &args[i] : &missing);
      continue;
    }
    const Json* kept = find(name);
    if (!kept) return refusedWith(Sentence::noKeptRecord, {name});
    each.push_back(kept);
  }
  return table.callWith(index, std::span<const Json* const>(each), leave);
}

}  // namespace qv
