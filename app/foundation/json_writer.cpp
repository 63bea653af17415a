#include "foundation/json_writer.h"

#include <cmath>
#include <stdexcept>

#include "foundation/json_text.h"
#include "foundation/number_text.h"

namespace qv {
namespace {

// Deeper than any record of ours; the bit per depth that says whether a
// comma comes next lives in one word.
constexpr int kDeepest = 63;

}  // namespace

Json JsonText::record() const {
  JsonRead read = readJson(text);
  return read.value ? std::move(*read.value) : Json();
}

bool JsonWriter::startValue() {
  if (skipping_) return false;
  if (afterKey_) {
    afterKey_ = false;
  } else if (depth_ > 0) {
    const uint64_t bit = uint64_t{1} << depth_;
    if (hasItem_ & bit) out_ += ',';
    hasItem_ |= bit;
  }
  return true;
}

JsonWriter& JsonWriter::open(char bracket) {
  if (!startValue()) {
    ++depth_;
    return *this;
  }
  if (depth_ == kDeepest) throw std::logic_error("JSON nested too deep to write");
  ++depth_;
  hasItem_ &= ~(uint64_t{1} << depth_);
  out_ += bracket;
  return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
  --depth_;
  if (skipping_) {
    endSkippedValue();
    return *this;
  }
  out_ += bracket;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view k) {
  if (skipping_) return *this;
  if (depth_ == 1 && leave_.has(k)) {
    skipping_ = true;
    skipDepth_ = depth_;
    return *this;
  }
  const uint64_t bit = uint64_t{1} << depth_;
  if (hasItem_ & bit) out_ += ',';
  hasItem_ |= bit;
  appendJsonString(out_, k);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::number(double x) {
  if (!startValue()) {
    endSkippedValue();
  } else if (std::isfinite(x)) {
    appendNumberText(out_, x);
  } else {
    out_ += "null";
  }
  return *this;
}

JsonWriter& JsonWriter::boolean(bool b) {
  if (!startValue()) {
    endSkippedValue();
  } else {
    out_ += b ? "true" : "false";
  }
  return *this;
}

JsonWriter& JsonWriter::text(std::string_view s) {
  if (!startValue()) {
    endSkippedValue();
  } else {
    appendJsonString(out_, s);
  }
  return *this;
}

JsonWriter& JsonWriter::null() {
  if (!startValue()) {
    endSkippedValue();
  } else {
    out_ += "null";
  }
  return *this;
}

// A text or a number is written here: the record writer makes room in
// large steps, which is worth it for a record and not for one value.
JsonWriter& JsonWriter::json(const Json& value) {
  if (value.is_string()) return text(value.get_ref<const std::string&>());
  if (value.is_number()) return number(value.get<double>());
  if (!startValue()) {
    endSkippedValue();
  } else {
    appendJson(out_, value);
  }
  return *this;
}

}  // namespace qv
