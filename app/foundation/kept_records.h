#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "foundation/function_table.h"
#include "foundation/json.h"

namespace qv {

// Records handed to the core once and then named in calls, so a large record
// that rarely changes (the settings) is not written and read again on every
// keystroke. The browser's door keeps them; native callers pass records
// themselves.
class KeptRecords {
 public:
  // Keeps `value` under `name`, replacing what was kept there.
  void keep(const std::string& name, Json value);
  // The record kept under `name`, or null.
  const Json* find(std::string_view name) const;
  // Calls function `index` with `args`, except that argument i is the record
  // kept under line i of `names` where that line is not empty; the answer's
  // keys named in `leave` are left out (see FunctionTable::callWith).
  CallResult call(const FunctionTable& table, int index, const Json& args, std::string_view names,
                  std::span<const std::string> leave = {}) const;

 private:
  std::map<std::string, Json, std::less<>> records_;
};

}  // namespace qv
