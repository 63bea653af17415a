// The core's door for the browser. JavaScript writes the arguments' JSON
// into memory it got from qv_alloc, calls a function by its index and reads
// the answer (JSON, or a plain error sentence) from qv_result_*.
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/function_table.h"
#include "foundation/json_text.h"

namespace {
std::string lastResult;
}

extern "C" {

char* qv_alloc(size_t size) {
  return static_cast<char*>(std::malloc(size == 0 ? 1 : size));
}
void qv_free(char* p) {
  std::free(p);
}

int qv_find(const char* name, size_t length) {
  return qv::coreTable().find(std::string_view(name, length));
}

// 1 when the call worked and the result is JSON, 0 when it is an error sentence.
int qv_call(int index, const char* args, size_t length) {
  qv::CallResult r = qv::coreTable().callAt(index, std::string_view(args, length));
  lastResult = std::move(r.text);
  return r.ok ? 1 : 0;
}

// The same with a long text as the first argument, handed over as it is:
// writing it as JSON and reading it back would cost more than the call.
int qv_call_text(int index, const char* text, size_t textLength, const char* args, size_t argsLength) {
  qv::JsonRead read = qv::readJson(std::string_view(args, argsLength));
  if (!read.value || !read.value->is_array()) {
    lastResult = "The arguments could not be read.";
    return 0;
  }
  qv::Json all = qv::Json::array({std::string(text, textLength)});
  for (qv::Json& a : *read.value) all.push_back(std::move(a));
  qv::CallResult r = qv::coreTable().callWith(index, all);
  lastResult = std::move(r.text);
  return r.ok ? 1 : 0;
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
