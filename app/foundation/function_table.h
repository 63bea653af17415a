#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/json.h"

namespace qv {

// What a call through the table gives back: the result as JSON text, or a
// plain sentence saying why the call could not be made. Nothing else leaves
// the table; in particular no exception does.
struct CallResult {
  bool ok = false;
  std::string text;
};

// The core's surface: named functions that take a JSON array of arguments
// and return JSON. The command-line tool and the browser both call through
// it, so a function registered once is reachable from both.
class FunctionTable {
 public:
  // Registers a function whose parameters are all `const Json&`. Missing
  // trailing arguments arrive as null, as undefined arguments do in a browser.
  template <typename R, typename... A>
  void add(std::string name, R (*fn)(A...)) {
    static_assert((std::is_same_v<std::decay_t<A>, Json> && ...),
                  "table functions take their arguments as JSON");
    addEntry(std::move(name), sizeof...(A),
             [fn](Args args) -> Json { return invoke(fn, args, std::index_sequence_for<A...>{}); });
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
  struct Entry {
    std::string name;
    size_t arity;
    std::function<Json(Args)> fn;
  };

  static const Json& argAt(Args args, size_t i);
  template <typename F, size_t... I>
  static Json invoke(F fn, [[maybe_unused]] Args args, std::index_sequence<I...>) {
    return Json(fn(argAt(args, I)...));
  }
  void addEntry(std::string name, size_t arity, std::function<Json(Args)> fn);

  std::vector<Entry> entries_;
  std::unordered_map<std::string, int> index_;
};

// The table of every function the core offers, built on first use.
const FunctionTable& coreTable();

}  // namespace qv
