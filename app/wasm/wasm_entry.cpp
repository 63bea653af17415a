// The core's door for the browser. JavaScript writes the arguments' JSON
// into memory it got from qv_alloc, calls a function by its index and reads
// the answer from qv_result_*: JSON, or for a refused call the refusal's code,
// a line break and its sentence.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/function_table.h"
#include "foundation/json_release.h"
#include "foundation/json_text.h"
#include "foundation/kept_records.h"

namespace {
std::string lastResult;
qv::KeptRecords kept;

// Leaves the answer for qv_result_*; 1 when the call worked.
int answer(qv::CallResult r) {
  if (r.ok) {
    lastResult = std::move(r.text);
    return 1;
  }
  lastResult = qv::codeName(r.code);
  lastResult += '\n';
  lastResult += r.text;
  return 0;
}
}  // namespace

extern "C" {

char* qv_alloc(size_t size) {
  return static_cast<char*>(std::malloc(size == 0 ? 1 : size));
}
void qv_free(char* p) {
  std::free(p);
}

// The index of a function, or -1 with the refusal of a call by that name
// left as the answer.
int qv_find(const char* name, size_t length) {
  const std::string_view wanted(name, length);
  const int index = qv::coreTable().find(wanted);
  if (index < 0) answer(qv::refusedWith(qv::Sentence::noFunctionNamed, {wanted}));
  return index;
}

// 1 when the call worked and the result is JSON, 0 when it was refused.
int qv_call(int index, const char* args, size_t length) {
  return answer(qv::coreTable().callAt(index, std::string_view(args, length)));
}

// The same with a long text as the first argument, handed over as it is:
// writing it as JSON and reading it back would cost more than the call.
int qv_call_text(int index, const char* text, size_t textLength, const char* args, size_t argsLength) {
  qv::JsonRead read = qv::readJson(std::string_view(args, argsLength));
  if (!read.value || !read.value->is_array())
    return answer(qv::refusedWith(qv::Sentence::textArgumentsUnreadable));
  qv::Json all = qv::Json::array({std::string(text, textLength)});
  for (qv::Json& a : *read.value) all.push_back(std::move(a));
  qv::CallResult r = qv::coreTable().callWith(index, all);
  qv::releaseJson(all);
  return answer(std::move(r));
}

// Keeps a record (the settings) for later calls to name instead of carrying it.
int qv_keep(const char* name, size_t nameLength, const char* json, size_t jsonLength) {
  qv::JsonRead read = qv::readJson(std::string_view(json, jsonLength));
  if (!read.value) return answer(qv::refusedWith(qv::Sentence::recordUnreadable, {read.error}));
  kept.keep(std::string(name, nameLength), std::move(*read.value));
  lastResult.clear();
  return 1;
}

// A call shaped by the caller: line i of `names`, when not empty, names the
// kept record passed as argument i in place of what `args` holds, and the
// lines of `leave` are keys of the answer the caller does not read.
int qv_call_with(int index, const char* args, size_t length, const char* names, size_t namesLength,
                 const char* leave, size_t leaveLength) {
  qv::JsonRead read = qv::readJson(std::string_view(args, length));
  if (!read.value) return answer(qv::refusedWith(qv::Sentence::argumentsUnreadable, {read.error}));
  std::vector<std::string> keys;
  for (std::string_view rest(leave, leaveLength); !rest.empty();) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    keys.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  qv::CallResult r =
      kept.call(qv::coreTable(), index, *read.value, std::string_view(names, namesLength), keys);
  qv::releaseJson(*read.value);
  return answer(std::move(r));
}

const char* qv_result_data() {
  return lastResult.data();
}
size_t qv_result_size() {
  return lastResult.size();
}

// The names, one a line, so the browser can check it loaded what it expects.
int qv_list() {
  lastResult.clear();
  for (const std::string& name : qv::coreTable().names()) lastResult += name + "\n";
  return 1;
}
}
