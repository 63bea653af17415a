#include "foundation/function_table.h"

#include <exception>

#include "foundation/json_release.h"
#include "foundation/json_text.h"

namespace qv {

const Json& FunctionTable::argAt(Args args, size_t i) {
  static const Json missing;
  return i < args.size() ? *args[i] : missing;
}

void FunctionTable::addEntry(std::string name, size_t arity, std::function<Json(Args)> fn) {
  index_[name] = static_cast<int>(entries_.size());
  entries_.push_back({std::move(name), arity, std::move(fn)});
}

int FunctionTable::find(std::string_view name) const {
  const auto it = index_.find(std::string(name));
  return it == index_.end() ? -1 : it->second;
}

CallResult FunctionTable::call(std::string_view name, std::string_view argsJson) const {
  const int index = find(name);
  if (index < 0) return {false, "There is no core function named " + std::string(name) + "."};
  return callAt(index, argsJson);
}

CallResult FunctionTable::callAt(int index, std::string_view argsJson) const {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    return {false, "There is no core function with that number."};
  }
  JsonRead read = readJson(argsJson.empty() ? std::string_view("[]") : argsJson);
  if (!read.value) return {false, "The arguments could not be read: " + read.error};
  CallResult r = callWith(index, *read.value);
  releaseJson(*read.value);
  return r;
}

CallResult FunctionTable::callWith(int index, const Json& args) const {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    return {false, "There is no core function with that number."};
  }
  if (!args.is_array()) {
    return {false, "The arguments to " + entries_[static_cast<size_t>(index)].name + " must be a list."};
  }
  std::vector<const Json*> each;
  each.reserve(args.size());
  for (const Json& a : args) each.push_back(&a);
  return callWith(index, std::span<const Json* const>(each));
}

CallResult FunctionTable::callWith(int index, std::span<const Json* const> args,
                                   std::span<const std::string> leave) const {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    return {false, "There is no core function with that number."};
  }
  const Entry& e = entries_[static_cast<size_t>(index)];
  if (args.size() > e.arity) {
    return {false, e.name + " takes at most " + std::to_string(e.arity) + " arguments."};
  }
  try {
    Json out = e.fn(args);
    if (out.is_object()) {
      for (const std::string& key : leave) out.erase(key);
    }
    std::string text = writeJson(out);
    releaseJson(out);
    return {true, std::move(text)};
  } catch (const std::exception& ex) {
    return {false, e.name + " failed: " + ex.what()};
  } catch (...) {
    return {false, e.name + " failed."};
  }
}

std::vector<std::string> FunctionTable::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace qv
