#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::service {

// A command line the user got wrong: one sentence, shown with a pointer to
// the command's --help.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a command accepts: options that take a value ("--name value" or
// "--name=value"), flags, and how many plain arguments.
struct OptionSpec {
  std::set<std::string> valued;
  std::set<std::string> repeatable;  // valued options that may come more than once
  std::set<std::string> flags;
  size_t arguments = 0;
};

class Options {
 public:
  // Throws UsageError for an option the command does not know, a value
  // missing, an option given twice, or the wrong number of arguments.
  static Options parse(const std::vector<std::string>& args, const OptionSpec& spec);

  bool has(const std::string& name) const;
  std::optional<std::string> value(const std::string& name) const;
  std::vector<std::string> values(const std::string& name) const;
  // The value read as a number above 0; UsageError when it is not one.
  std::optional<double> positive(const std::string& name) const;
  const std::vector<std::string>& arguments() const { return arguments_; }

 private:
  std::map<std::string, std::vector<std::string>> values_;
  std::set<std::string> flags_;
  std::vector<std::string> arguments_;
};

}  // namespace qv::service
