#include "foundation/function_table.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "foundation/json_release.h"
#include "foundation/json_text.h"

namespace qv {

CallResult refusedWith(Sentence s, std::initializer_list<std::string_view> details) {
  return {false, sentenceText(s, details), entryOf(s).code};
}

const Json& FunctionTable::argAt(Args args, size_t i) {
  static const Json missing;
  return i < args.size() ? *args[i] : missing;
}

// Left-out members are emptied through releaseJson before they go, as the
// whole answer is after it is written.
std::string FunctionTable::answerText(Json out, Leave leave) {
  if (!leave.empty() && out.is_object()) {
    auto& fields = out.get_ref<Json::object_t&>();
    for (auto it = fields.begin(); it != fields.end();) {
      if (leave.has(it->first)) {
        releaseJson(it->second);
        it = fields.erase(it);
      } else {
        ++it;
      }
    }
  }
  std::string text = writeJson(out);
  releaseJson(out);
  return text;
}

void FunctionTable::addEntry(std::string name, size_t arity, Call fn) {
  if (!index_.emplace(name, static_cast<int>(entries_.size())).second) {
    throw std::logic_error("The function table already has an entry named " + name + ".");
  }
  entries_.push_back({std::move(name), arity, std::move(fn)});
}

int FunctionTable::find(std::string_view name) const {
  const auto it = index_.find(std::string(name));
  return it == index_.end() ? -1 : it->second;
}

CallResult FunctionTable::call(std::string_view name, std::string_view argsJson) const {
  const int index = find(name);
  if (index < 0) return refusedWith(Sentence::noFunctionNamed, {name});
  return callAt(index, argsJson);
}

CallResult FunctionTable::callAt(int index, std::string_view argsJson) const {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    return refusedWith(Sentence::noFunctionNumbered);
  }
  JsonRead read = readJson(argsJson.empty() ? std::string_view("[]") : argsJson);
  if (!read.value) return refusedWith(Sentence::argumentsUnreadable, {read.error});
  CallResult r = callWith(index, *read.value);
  releaseJson(*read.value);
  return r;
}

CallResult FunctionTable::callWith(int index, const Json& args) const {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    return refusedWith(Sentence::noFunctionNumbered);
  }
  if (!args.is_array())
    return refusedWith(Sentence::argumentsNotAList, {entries_[static_cast<size_t>(index)].name});
  std::vector<const Json*> each;
  each.reserve(args.size());
  for (const Json& a : args) each.push_back(&a);
  return callWith(index, std::span<const Json* const>(each));
}

CallResult FunctionTable::callWith(int index, std::span<const Json* const> args,
                                   std::span<const std::string> leave) const {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    return refusedWith(Sentence::noFunctionNumbered);
  }
  const Entry& e = entries_[static_cast<size_t>(index)];
  if (args.size() > e.arity)
    return refusedWith(Sentence::tooManyArguments, {e.name, std::to_string(e.arity)});
  try {
    return {true, e.fn(args, leave)};
  } catch (const Refusal& r) {
    // A rule that declines on purpose speaks to the user, who has no use for
    // the function's name; a caller's mistake names it for whoever reads it.
    const RefusalCode code = entryOf(r.sentence()).code;
    if (code == RefusalCode::refused) return {false, r.what(), code};
    return {false, sentenceText(Sentence::ruleRefused, {e.name, r.what()}), code};
  } catch (const Json::exception&) {
    // A value of the wrong kind where the rule reads a record: a number for
    // an object, a list for a text.
    return refusedWith(Sentence::recordNotRead);
  } catch (const std::bad_alloc&) {
    return refusedWith(Sentence::outOfMemory);
  } catch (const std::logic_error&) {
    // The standard library's own checks (an index past the end, a length
    // beyond what fits) fail on sizes and positions the input gave.
    return refusedWith(Sentence::recordNotRead);
  } catch (...) {
    return refusedWith(Sentence::failed, {e.name});
  }
}

std::vector<std::string> FunctionTable::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace qv
