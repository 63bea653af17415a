#include "cli/options.h"

#include <charconv>
#include <cmath>

namespace qv::service {

Options Options::parse(const std::vector<std::string>& args, const OptionSpec& spec) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      options.arguments_.push_back(arg);
      continue;
    }
    size_t equals = arg.find('=');
    std::string name = arg.substr(0, equals);
    if (spec.flags.contains(name)) {
      if (equals != std::string::npos) throw UsageError(name + " takes no value.");
      options.flags_.insert(name);
      continue;
    }
    if (!spec.valued.contains(name)) throw UsageError("Unknown option " + name + ".");
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      throw UsageError(name + " needs a value.");
    }
    auto& list = options.values_[name];
    if (!list.empty() && !spec.repeatable.contains(name)) throw UsageError(name + " may be given only once.");
    list.push_back(std::move(value));
  }
  if (options.arguments_.size() != spec.arguments) {
    if (spec.arguments == 0) throw UsageError("Unexpected argument " + options.arguments_.front() + ".");
    throw UsageError(spec.arguments == 1 ? "One argument is needed." : "Wrong number of arguments.");
  }
  return options;
}

bool Options::has(const std::string& name) const {
  return flags_.contains(name) || values_.contains(name);
}

std::optional<std::string> Options::value(const std::string& name) const {
  auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second.front();
}

std::vector<std::string> Options::values(const std::string& name) const {
  auto found = values_.find(name);
  return found == values_.end() ? std::vector<std::string>{} : found->second;
}

std::optional<double> Options::positive(const std::string& name) const {
  auto text = value(name);
  if (!text) return std::nullopt;
  double number = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), number);
  if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(number) || number <= 0)
    throw UsageError(name + " must be a number above 0.");
  return number;
}

}  // namespace qv::service
