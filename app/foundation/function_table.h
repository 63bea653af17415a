#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/json.h"
#include "foundation/json_writer.h"
#include "foundation/refusal.h"
#include "foundation/table_args.h"

namespace qv {

// What a call through the table gives back: the result as JSON text, or a
// plain sentence saying why the call could not be made, with the code the
// caller decides on. Nothing else leaves the table; in particular no
// exception does.
struct CallResult {
  bool ok = false;
  std::string text;
  RefusalCode code = RefusalCode::internal;
};

// A refused call: the sentence's code and its text with `details` filled in.
CallResult refusedWith(Sentence s, std::initializer_list<std::string_view> details = {});

// The core's surface: named functions that take a JSON array of arguments
// and return JSON. The command-line tool and the browser both call through
// it, so a function registered once is reachable from both.
class FunctionTable {
 public:
  // Registers a function as it is written: each parameter reads its
  // argument by its type's one rule (table_args.h), and missing trailing
  // arguments read as null, as undefined arguments do in a browser. An
  // overloaded function names the form the table calls:
  // `t.add<Json(const Json&)>("Engine.crewRates", Engine::crewRates)`.
  // Adding a name twice is a mistake in the core's own code, so it throws
  // std::logic_error at once instead of leaving one of the two unreachable.
  template <typename F>
  void add(std::string name, F* fn) {
    addTyped(std::move(name), fn);
  }

  // The index of a function, or -1; lets a caller look a name up once.
  int find(std::string_view name) const;
  CallResult call(std::string_view name, std::string_view argsJson) const;
  CallResult callAt(int index, std::string_view argsJson) const;
  // Calls with arguments already read, for callers inside the core.
  CallResult callWith(int index, const Json& args) const;
  // The same with each argument where it already lives, so a record the
  // core keeps between calls is passed without being copied. The top-level
  // keys named in `leave` are left out of an object answer: a caller that
  // draws only part of an answer pays neither for writing nor for reading
  // the rest.
  CallResult callWith(int index, std::span<const Json* const> args,
                      std::span<const std::string> leave = {}) const;
  std::vector<std::string> names() const;

 private:
  using Args = std::span<const Json* const>;
  // Writes the answer as text; a record's left-out keys are dropped first.
  using Call = std::function<std::string(Args, Leave)>;
  struct Entry {
    std::string name;
    size_t arity;
    Call fn;
  };

  static const Json& argAt(Args args, size_t i);
  static std::string answerText(Json out, Leave leave);
  template <typename... A>
  static constexpr bool takesLeave() {
    if constexpr (sizeof...(A) == 0) {
      return false;
    } else {
      using Last = std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>;
      return std::is_same_v<std::remove_cvref_t<Last>, Leave>;
    }
  }
  template <typename... A, size_t... I>
  static constexpr bool readable(std::index_sequence<I...>) {
    return (tableParameter<std::tuple_element_t<I, std::tuple<A...>>>() && ...);
  }
  // Apart from `add` so that a noexcept function, whose type carries the
  // noexcept, is taken apart as a plain function pointer. A function that
  // writes its own answer (JsonText) takes the call's Leave last, so that it
  // can leave out what the caller does not read; it is no argument.
  template <typename R, typename... A>
  void addTyped(std::string name, R (*fn)(A...)) {
    constexpr bool writesText = std::is_same_v<R, JsonText>;
    static_assert(writesText == takesLeave<A...>(),
                  "a table function returns JsonText exactly when it takes the call's Leave last");
    constexpr size_t arity = sizeof...(A) - (writesText ? 1 : 0);
    using Read = std::make_index_sequence<arity>;
    static_assert(readable<A...>(Read{}),
                  "table functions take Json, double, bool, int or text, by value or const reference");
    addEntry(std::move(name), arity,
             [fn](Args args, Leave leave) -> std::string { return invoke(fn, args, leave, Read{}); });
  }
  template <typename R, typename... A, size_t... I>
  static std::string invoke(R (*fn)(A...), [[maybe_unused]] Args args, [[maybe_unused]] Leave leave,
                            std::index_sequence<I...>) {
    if constexpr (std::is_same_v<R, JsonText>) {
      return fn(tableArg<std::tuple_element_t<I, std::tuple<A...>>>(argAt(args, I))..., leave).text;
    } else {
      return answerText(Json(fn(tableArg<A>(argAt(args, I))...)), leave);
    }
  }
  void addEntry(std::string name, size_t arity, Call fn);

  std::vector<Entry> entries_;
  std::unordered_map<std::string, int> index_;
};

// The table of every function the core offers, built on first use.
const FunctionTable& coreTable();

}  // namespace qv
