// qvcore: calls any function of the core by name from the command line.
//
//   qvcore list                         the functions, one a line
//   qvcore call NAME 'JSON-ARGS'        one call; the result as JSON
//   qvcore call NAME < args.json        the same, arguments from standard input
//   qvcore batch < calls.jsonl          one [NAME, ARGS] a line in, one
//                                       {"ok":true,"value":..} or
//                                       {"ok":false,"code":..,"error":..}
//                                       a line out
//   qvcore json < texts                 JSON texts, each ended by a NUL byte or
//                                       the end of input, read and written
//                                       back by the core; one
//                                       {"ok":..,"value"|"error":..} a line out
#include <iostream>
#include <iterator>
#include <string>

#include "foundation/function_table.h"
#include "foundation/json_text.h"

namespace {

int usage() {
  std::cerr << "usage: qvcore list | qvcore call NAME [JSON-ARGS] | qvcore batch | qvcore json\n";
  return 2;
}

std::string batchLine(const std::string& line) {
  const qv::JsonRead read = qv::readJson(line);
  qv::CallResult r;
  if (!read.value || !read.value->is_array() || read.value->size() != 2 || !(*read.value)[0].is_string()) {
    r = qv::refusedWith(qv::Sentence::batchLine);
  } else {
    const std::string name = (*read.value)[0].get<std::string>();
    const qv::FunctionTable& table = qv::coreTable();
    const int index = table.find(name);
    r = index < 0 ? qv::refusedWith(qv::Sentence::noFunctionNamed, {name})
                  : table.callWith(index, (*read.value)[1]);
  }
  if (r.ok) return "{\"ok\":true,\"value\":" + r.text + "}";
  return "{\"ok\":false,\"code\":\"" + std::string(qv::codeName(r.code)) +
         "\",\"error\":" + qv::writeJson(r.text) + "}";
}

// A text's own answer, without the wrapping a table call puts around it, so
// the reader and the writer can be held against a browser's JSON.parse and
// JSON.stringify.
std::string jsonLine(const std::string& text) {
  const qv::JsonRead read = qv::readJson(text);
  if (read.value) return "{\"ok\":true,\"value\":" + qv::writeJson(*read.value) + "}";
  return "{\"ok\":false,\"error\":" + qv::writeJson(read.error) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command == "list" && argc == 2) {
    for (const std::string& name : qv::coreTable().names()) std::cout << name << '\n';
    return 0;
  }
  if (command == "call" && (argc == 3 || argc == 4)) {
    std::string args;
    if (argc == 4) {
      args = argv[3];
    } else {
      args.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    const qv::CallResult r = qv::coreTable().call(argv[2], args);
    if (!r.ok) {
      std::cerr << qv::codeName(r.code) << ": " << r.text << '\n';
      return 1;
    }
    std::cout << r.text << '\n';
    return 0;
  }
  if (command == "batch" && argc == 2) {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty()) std::cout << batchLine(line) << '\n';
    }
    return 0;
  }
  if (command == "json" && argc == 2) {
    // NUL ends a text because a line break is whitespace inside one.
    std::string text;
    while (std::getline(std::cin, text, '\0')) std::cout << jsonLine(text) << '\n';
    return 0;
  }
  return usage();
}
