#include "records/saved_jobs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/json_text.h"
#include "foundation/moment.h"
#include "foundation/record_field.h"
#include "records/job_blank.h"
#include "records/records_read.h"

namespace qv::Records {
namespace {

// What the library reads of a job at its top level.
constexpr std::string_view kLibraryFields[] = {"id",       "trade", "updated", "status",  "sold",
                                               "customer", "phone", "email",   "address", "scope",
                                               "invoices", "gcq",   "sample"};

// A cursor over JSON text that the browser has already parsed, so it only
// has to find where values begin and end. It never reads past the end, and
// anything unexpected clears `ok` (the caller then reads the text in full).
struct Scan {
  const char* begin;
  const char* p;
  const char* end;
  // Counts how many more UTF-8 bytes than UTF-16 units lie behind the
  // cursor, for the positions handed back; only the first pass counts.
  bool counting = false;
  int64_t extra = 0;
  bool ok = true;

  char peek() const { return p < end ? *p : '\0'; }
  void ws() {
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
  }
  bool take(char c) {
    ws();
    if (peek() != c) return ok = false;
    ++p;
    return true;
  }
  int64_t units(const char* at) const { return (at - begin) - extra; }

  // A string at the cursor; its raw inside, and whether it has escapes.
  std::string_view string(bool& escaped) {
    escaped = false;
    if (!take('"')) return {};
    const char* start = p;
    while (p < end && *p != '"') {
      const auto c = static_cast<unsigned char>(*p);
      if (c == '\\') {
        escaped = true;
        if (end - p < 2) {
          p = end;
          break;
        }
        p += 2;
        continue;
      }
      if (counting && c >= 0x80) {
        // Continuation bytes add nothing in UTF-16; a 4-byte lead makes two units.
        if ((c & 0xC0) == 0x80)
          ++extra;
        else if (c >= 0xF0)
          --extra;
      }
      ++p;
    }
    if (p >= end) {
      ok = false;
      return {};
    }
    std::string_view out(start, static_cast<size_t>(p - start));
    ++p;
    return out;
  }

  void value() {
    ws();
    const char c = peek();
    bool escaped = false;
    if (c == '"') {
      string(escaped);
      return;
    }
    if (c == '{' || c == '[') {
      int depth = 0;
      while (p < end) {
        const char d = *p;
        if (d == '"') {
          string(escaped);
          continue;
        }
        ++p;
        if (d == '{' || d == '[')
          ++depth;
        else if ((d == '}' || d == ']') && --depth == 0)
          return;
      }
      ok = false;
      return;
    }
    const char* start = p;
    while (p < end && *p != ',' && *p != '}' && *p != ']' && *p != ' ' && *p != '\n' && *p != '\r' &&
           *p != '\t')
      ++p;
    if (p == start) ok = false;
  }
};

struct Member {
  std::string_view key;
  const char* from;
  const char* to;
};

// The members of the object at the cursor, each value skipped over.
bool members(Scan& s, std::vector<Member>& out, bool& escapedKey) {
  out.clear();
  if (!s.take('{')) return false;
  s.ws();
  if (s.peek() == '}') {
    ++s.p;
    return true;
  }
  while (s.ok) {
    bool escaped = false;
    const std::string_view key = s.string(escaped);
    escapedKey = escapedKey || escaped;
    if (!s.take(':')) return false;
    s.ws();
    const char* from = s.p;
    s.value();
    out.push_back({key, from, s.p});
    s.ws();
    if (s.peek() == ',') {
      ++s.p;
      continue;
    }
    return s.take('}');
  }
  return false;
}

bool complete(const std::vector<Member>& saved, const Json& blank, const char* textBegin,
              const char* textEnd);

// Whether completing the saved object from its blank changes nothing: the
// blank's keys come first, in its order, then the saved object's own keys
// (so mergeDeep would give back exactly what was saved), and every nested
// object of the blank is itself complete where the saved value is an object.
bool completeValue(const Member& m, const Json& blank, const char* textBegin, const char* textEnd) {
  if (!blank.is_object() || m.from >= m.to || *m.from != '{') return true;
  Scan inner{textBegin, m.from, textEnd};
  std::vector<Member> saved;
  bool escaped = false;
  if (!members(inner, saved, escaped) || escaped) return false;
  return complete(saved, blank, textBegin, textEnd);
}

bool complete(const std::vector<Member>& saved, const Json& blank, const char* textBegin,
              const char* textEnd) {
  const std::span<const Field> items = fieldsOf(blank);
  auto it = items.begin();
  for (const Member& m : saved) {
    if (it != items.end()) {
      if (m.key != it->first || !completeValue(m, it->second, textBegin, textEnd)) return false;
      ++it;
    } else if (findField(blank, m.key)) {
      return false;  // a blank key saved twice
    }
  }
  return it == items.end();
}

std::string tradeOf(const std::vector<Member>& saved) {
  std::string trade;
  for (const Member& m : saved) {
    if (m.key != "trade") continue;
    const std::string_view v(m.from, static_cast<size_t>(m.to - m.from));
    trade = v.size() >= 2 && v.front() == '"' && v.find('\\') == std::string_view::npos
                ? std::string(v.substr(1, v.size() - 2))
                : std::string();
  }
  return trade.empty() ? "exterior" : trade;
}

// The library's fields of a job, read from their own small texts.
Json libraryFields(const std::vector<Member>& saved) {
  Json out = Json::object();
  for (const Member& m : saved) {
    for (std::string_view name : kLibraryFields) {
      if (m.key != name) continue;
      const std::string_view v(m.from, static_cast<size_t>(m.to - m.from));
      // Most of these are plain texts, taken as they are.
      if (v.size() >= 2 && v.front() == '"' && v.find('\\') == std::string_view::npos) {
        out[std::string(name)] = std::string(v.substr(1, v.size() - 2));
        continue;
      }
      JsonRead read = readJson(v);
      if (read.value) out[std::string(name)] = std::move(*read.value);
    }
  }
  return out;
}

// Every job read and completed in full: for text the scan could not follow.
Json readWhole(const std::string& text, Moment& m, JobKeeper& keeper) {
  keeper.clear();
  Json entries = Json::array();
  JsonRead read = readJson(text);
  if (!read.value || !read.value->is_array()) return {{"entries", entries}};
  size_t index = 0;
  for (Json& job : *read.value) {
    if (job.is_object()) {
      Json done = completeJob(std::move(job), m);
      keeper.keep(done);
      entries.push_back({index, std::move(done)});
    }
    ++index;
  }
  return {{"entries", entries}};
}

}  // namespace

Json readJobsText(const Json& textArg, const Json& env, JobKeeper& keeper) {
  Moment m = Moment::from(env);
  const std::string& text = textOf(textArg);
  keeper.clear();
  Scan s{text.data(), text.data(), text.data() + text.size()};
  s.counting = true;
  if (!s.take('[')) return readWhole(text, m, keeper);
  std::unordered_map<std::string, Json> blanks;
  Json entries = Json::array();
  std::vector<Member> saved;
  s.ws();
  if (s.peek() == ']') return {{"entries", entries}};
  for (size_t index = 0;; ++index) {
    s.ws();
    const char* start = s.p;
    const int64_t startUnits = s.units(start);
    if (s.peek() == '{') {
      bool escaped = false;
      if (!members(s, saved, escaped)) return readWhole(text, m, keeper);
      const std::string_view slice(start, static_cast<size_t>(s.p - start));
      const std::string trade = tradeOf(saved);
      auto blank = blanks.find(trade);
      if (blank == blanks.end()) blank = blanks.emplace(trade, commonBlank(trade, m)).first;
      if (!escaped && complete(saved, blank->second, s.begin, s.end)) {
        keeper.keepText(libraryFields(saved), std::string(slice));
        entries.push_back({index, startUnits, s.units(s.p)});
      } else {
        JsonRead read = readJson(slice);
        if (!read.value) return readWhole(text, m, keeper);
        Json done = completeJob(std::move(*read.value), m);
        keeper.keep(done);
        entries.push_back({index, std::move(done)});
      }
    } else {
      s.value();
    }
    if (!s.ok) return readWhole(text, m, keeper);
    s.ws();
    if (s.peek() == ',') {
      ++s.p;
      continue;
    }
    if (s.take(']')) return {{"entries", entries}};
    return readWhole(text, m, keeper);
  }
}

}  // namespace qv::Records
