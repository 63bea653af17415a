/*
 * Turns pasted or opened text into a lead object whose keys are those in FIELDS, each held as
 * text. parseLeadText picks one of three readers. A lead code goes to decode and fromCode, an
 * "#/add?" link goes to fromQuery, and anything else goes to fromLabelledText. fromLabelledText
 * reads labelled lines into a Reading, then fills the remaining gaps by scanning the whole text.
 * Each reader ends in leadOf, so every field is present even when nothing was found for it.
 */
#include <map>

#include "customer/leads/lead_scan.h"
#include "customer/leads/leads.h"
#include "foundation/moment.h"
#include "foundation/record_field.h"
#include "foundation/text.h"
#include "foundation/utf8.h"

// Reading a lead from what the contractor pastes or opens: a lead code, an
// automation link, or a marketplace e-mail or text message.
namespace qv::Leads {
namespace {

// A marketplace e-mail with its quoted history runs to a few tens of
// kilobytes; anything longer was not meant as a lead, and reading it would
// only keep the screen waiting.
constexpr size_t kLongestPaste = 64 * 1024;
// A lead without a labelled message keeps its free text as the message
// only while it reads as a short note (a text message), not a whole page.
constexpr size_t kLongestFreeMessage = 600;

using Fields = std::map<std::string, std::string, std::less<>>;

// Every key in FIELDS set to "", so a lead always carries the full field list.
Json blankLead() {
  Json lead = Json::object();
  for (const Json& f : FIELDS()) lead[textOf(f)] = "";
  return lead;
}

// Found values overwrite the blanks; keys not in FIELDS are kept as well.
Json leadOf(const Fields& found) {
  Json lead = blankLead();
  for (const auto& [key, value] : found) lead[key] = value;
  return lead;
}

bool isCodeChar(char c) {
  return Scan::isLetter(c) || Scan::isDigit(c) || c == '-' || c == '_';
}

// A bare code is taken only when it has at least 60 characters and every character is a letter,
// digit, '-' or '_'. Shorter or mixed text is read as a message.
bool onlyCode(std::string_view s) {
  if (s.size() < 60) return false;
  for (char c : s) {
    if (!isCodeChar(c)) return false;
  }
  return true;
}

// With keepDots, "1,200.5 sq ft" gives "1200.5"; without it, dots are dropped, as phone formats
// like "614.555.0182" need.
std::string digitsOf(std::string_view s, bool keepDots) {
  std::string out;
  for (char c : s) {
    if (Scan::isDigit(c) || (keepDots && c == '.')) out += c;
  }
  return out;
}

// '+' becomes a space as in form encoding. A '%' followed by two hex digits becomes that byte, so
// "Test%20Lead" gives "Test Lead". A '%' without two hex digits after it is kept as it is.
std::string percentDecoded(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The labelled lines of a pasted lead, and the free lines beside them.
struct Reading {
  // Labelled values by field key, except first and last names, which are held apart until the name
  // is built.
  Fields found;
  std::string first, last;
  // Unlabelled lines joined with spaces; it stops growing once past kLongestFreeMessage.
  std::string freeText;
  // Set when any line was labelled as the message, so the free text never replaces it.
  bool labelledMessage = false;
};

// Empty values are ignored. First and last names and all other fields keep their first non-empty
// value, but a message label overwrites, so the last labelled message wins.
void keep(Reading& r, const std::string& key, std::string_view value) {
  if (value.empty()) return;
  if (key == "first" || key == "last") {
    std::string& part = key == "first" ? r.first : r.last;
    if (part.empty()) part = value;
    return;
  }
  if (key == "message") {
    r.found[key] = value;
    r.labelledMessage = true;
    return;
  }
  if (r.found[key].empty()) r.found[key] = value;
}

void appendFree(Reading& r, std::string_view line) {
  // Once the text is longer than the limit, later lines are dropped. The caller then sees it is
  // too long and does not use it as the message.
  if (line.empty() || r.freeText.size() > kLongestFreeMessage) return;
  if (!r.freeText.empty()) r.freeText += ' ';
  r.freeText += line;
}

// Stricter than labelled alone: the label must map to a field and its colon must be followed by a
// space. Prose like "Note:this" therefore does not end a message that runs over several lines.
bool startsWithKnownLabel(std::string_view line) {
  Scan::Labelled l;
  if (!Scan::labelled(line, l) || Scan::fieldOfLabel(l.label).empty()) return false;
  const size_t colon = line.find(':');
  return colon != std::string_view::npos && colon + 1 < line.size() && line[colon + 1] == ' ';
}

// Walks the lines once and may consume a following line as part of the current field.
Reading readLines(const std::vector<std::string_view>& lines) {
  Reading r;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    Scan::Labelled l;
    const std::string key = Scan::labelled(line, l) ? Scan::fieldOfLabel(l.label) : "";
    if (key.empty()) {
      appendFree(r, line);
      continue;
    }
    std::string value(l.value);
    // A label with nothing after it takes the next line as its value, as in "Customer Name:" over
    // "Marcus Bell", unless that line is itself a known label.
    if (value.empty() && i + 1 < lines.size() && !lines[i + 1].empty()) {
      Scan::Labelled next;
      if (!Scan::labelled(lines[i + 1], next) || Scan::fieldOfLabel(next.label).empty()) value = lines[++i];
    }
    if (key == "message") {
      // A message continues over each following non-empty line until a line starts with a known
      // label, so wrapped details are joined with spaces.
      while (i + 1 < lines.size() && !lines[i + 1].empty() && !startsWithKnownLabel(lines[i + 1])) {
        value += value.empty() ? "" : " ";
        value += lines[++i];
      }
    }
    // A city line after an address is always consumed. It is appended only when the address does
    // not already carry ", ST", so it is neither read again nor added twice.
    if (key == "address" && !value.empty() && i + 1 < lines.size() && Scan::cityLine(lines[i + 1])) {
      if (!Scan::hasCommaState(value)) value += ", " + std::string(lines[i + 1]);
      ++i;
    }
    keep(r, key, value);
  }
  return r;
}

// The first line that looks like a street (after removing any label), with the next line appended
// as ", city" when it is a city line and no comma follows the street part.
std::string addressInLines(const std::vector<std::string_view>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    Scan::Labelled l;
    if (Scan::labelled(line, l)) line = l.value;
    size_t streetEnd = 0;
    if (!Scan::streetLine(line, streetEnd)) continue;
    std::string address(line);
    if (i + 1 < lines.size() && Scan::cityLine(lines[i + 1]) &&
        line.find(',', streetEnd) == std::string_view::npos)
      address += ", " + std::string(lines[i + 1]);
    return address;
  }
  return "";
}

// Lead time taken from the environment as an ISO timestamp.
std::string atOf(const Json& env) {
  Moment m = Moment::from(env);
  return m.iso();
}

Json fromLabelledText(std::string_view text, const Json& env) {
  const std::vector<std::string_view> lines = Scan::lines(text);
  Reading r = readLines(lines);
  Fields& f = r.found;
  // First and last name labels build the name only when no full name label was found.
  if (f["name"].empty() && (!r.first.empty() || !r.last.empty()))
    f["name"] = std::string(Scan::trim(r.first + " " + r.last));
  // A project label leads the message: it becomes the message, or is put in front as "project.
  // message" unless the message already contains it.
  if (!f["project"].empty()) {
    std::string& message = f["message"];
    if (message.empty()) {
      message = f["project"];
    } else if (message.find(f["project"]) == std::string::npos) {
      message = f["project"] + ". " + message;
    }
  }
  const std::vector<Scan::Span> emails = Scan::emails(text);
  if (f["email"].empty() && !emails.empty()) f["email"] = text.substr(emails[0].at, emails[0].size);
  if (f["phone"].empty()) {
    // E-mail spans are overwritten with spaces of the same length, so digits inside an address
    // can't be read as a phone number and positions in the text stay the same.
    std::string blanked(text);
    for (const Scan::Span& e : emails) blanked.replace(e.at, e.size, e.size, ' ');
    f["phone"] = Scan::firstPhone(blanked);
  }
  f["phone"] = cleanPhone(f["phone"]);
  if (f["address"].empty()) f["address"] = addressInLines(lines);
  if (f["name"].empty()) f["name"] = Scan::nameInText(text, lines);
  if (f["zip"].empty()) f["zip"] = Scan::zipIn(f["address"]);
  // A labelled size keeps only its digits and dots; otherwise a size is searched for in the whole
  // text.
  f["sf"] = f["sf"].empty() ? Scan::sizeIn(text) : digitsOf(f["sf"], true);
  // The trade is guessed from the trade label, or from the message when there is no label. If that
  // gives nothing, the guess is made again from the whole text.
  std::string trade = f["trade"].empty() ? guessTrade(f["message"]) : guessTrade(f["trade"]);
  f["trade"] = trade.empty() ? guessTrade(text) : trade;
  if (f["source"].empty()) f["source"] = guessSource(text);
  // Free text becomes the message only for short notes with no labelled message or project, so an
  // unlabelled page of text is not copied into the lead.
  if (!r.labelledMessage && f["project"].empty() && r.freeText.size() < kLongestFreeMessage)
    f["message"] = r.freeText;
  f["at"] = atOf(env);
  return leadOf(f);
}

}  // namespace

// The lead's field keys in a fixed order, built once on first use.
const Json& FIELDS() {
  static const Json list =
      Json::array({"name",    "phone",  "email", "address", "city",    "state",   "zip",  "message",
                   "project", "source", "trade", "sf",      "stories", "siding",  "prep", "season",
                   "low",     "mid",    "high",  "at",      "budget",  "timeline"});
  return list;
}

// Ten digits, or eleven starting with 1, are written as "(614) 555-0182"; "+1 (614) 555-0182"
// loses its leading 1 to give that. Any other count returns the trimmed input unchanged, so
// "555-0182" and foreign numbers stay as typed.
std::string cleanPhone(std::string_view text) {
  std::string digits = digitsOf(text, false);
  if (digits.size() == 11 && digits[0] == '1') digits.erase(0, 1);
  if (digits.size() != 10) return std::string(trimJs(text));
  return "(" + digits.substr(0, 3) + ") " + digits.substr(3, 3) + "-" + digits.substr(6);
}

// Reads a decoded lead code: msg and src map to message and source. An empty or "price-page"
// source reads "Price page", and a missing trade defaults to "exterior".
Json fromCode(const Json& code) {
  Fields f;
  f["name"] = printedText(field(code, "name"));
  f["phone"] = cleanPhone(printedText(field(code, "phone")));
  f["email"] = printedText(field(code, "email"));
  f["address"] = printedText(field(code, "address"));
  f["message"] = printedText(field(code, "msg"));
  const std::string src = printedText(field(code, "src"));
  f["source"] = src.empty() || src == "price-page" ? "Price page" : src;
  const std::string trade = printedText(field(code, "trade"));
  f["trade"] = trade.empty() ? "exterior" : trade;
  for (const char* k : {"sf", "stories", "siding", "prep", "season", "low", "mid", "high", "at"})
    f[k] = printedText(field(code, k));
  Json lead = leadOf(f);
  // textOk is added only when the code holds a boolean "text", so leads from other readers don't
  // have the key.
  if (const Json* text = findField(code, "text"); text && text->is_boolean()) lead["textOk"] = *text;
  return lead;
}

// Parses an "&"-separated query. For each field it tries several common parameter names in order
// and takes the first one that is not empty.
Json fromQuery(std::string_view query, const Json& env) {
  std::map<std::string, std::string, std::less<>> params;
  size_t start = 0;
  // Uses <= so a trailing or empty segment is still visited; it yields an empty key or value that
  // later lookups skip.
  while (start <= query.size()) {
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, end - start);
    const size_t eq = pair.find('=');
    std::string key = percentDecoded(pair.substr(0, eq));
    std::string value = eq == std::string_view::npos ? "" : percentDecoded(pair.substr(eq + 1));
    // emplace keeps the first occurrence of a repeated key.
    params.emplace(std::move(key), std::string(trimJs(value)));
    start = end + 1;
  }
  const auto first = [&](std::initializer_list<const char*> keys) -> std::string {
    for (const char* k : keys) {
      const auto it = params.find(k);
      if (it != params.end() && !it->second.empty()) return it->second;
    }
    return "";
  };
  Fields f;
  f["name"] = first({"name", "full_name", "fullname", "customer"});
  if (f["name"].empty())
    f["name"] = std::string(Scan::trim(first({"first_name", "first"}) + " " + first({"last_name", "last"})));
  f["phone"] = cleanPhone(first({"phone", "phone_number", "mobile", "tel"}));
  f["email"] = first({"email", "email_address"});
  f["address"] = first({"address", "street_address", "street"});
  f["city"] = first({"city"});
  f["state"] = first({"state", "province"});
  f["zip"] = first({"zip", "zip_code", "postal_code", "post_code"});
  f["message"] = first({"message", "msg", "comments", "details", "notes"});
  f["source"] = first({"source", "utm_source", "platform"});
  const std::string named = first({"trade", "service", "type"});
  // A named trade or service is mapped through guessTrade; without one, the trade is guessed from
  // the message.
  f["trade"] = guessTrade(named.empty() ? f["message"] : named);
  for (const char* k :
       {"sf", "stories", "siding", "prep", "season", "low", "mid", "high", "budget", "timeline"})
    f[k] = first({k});
  f["at"] = first({"at"});
  // An "at" given in the query is kept as is; only a missing one is taken from the environment.
  if (f["at"].empty()) f["at"] = atOf(env);
  return leadOf(f);
}

Json parseLeadText(std::string_view raw, const Json& env) {
  // The limit is checked before any scanning, so text over 64 KB costs nothing beyond this size
  // test.
  if (raw.size() > kLongestPaste)
    return {{"error", "That's too long to be a lead. Paste just the message with the customer's details."}};
  std::string text(raw);
  std::erase(text, '\r');
  const std::string_view t = trimJs(text);
  // Blank input returns the blank lead, so its "at" stays empty rather than taking the current
  // time.
  if (t.empty()) return blankLead();
  if (t.find("#/lead/") != std::string_view::npos || onlyCode(t)) {
    // A code that fails to decode does not stop parsing; the text falls through to the other
    // readers.
    if (Json code = decode(t); !code.is_null()) return fromCode(code);
  }
  // Only the run of non-whitespace after "#/add?" is the query, so words around a pasted link are
  // ignored.
  if (const size_t add = t.find("#/add?"); add != std::string_view::npos) {
    size_t end = add + 6;
    while (end < t.size() && !isJsWhitespace(static_cast<unsigned char>(t[end]))) ++end;
    if (end > add + 6) {
      Json lead = fromQuery(t.substr(add + 6, end - add - 6), env);
      // When the query names no source, it is guessed from the whole pasted text.
      if (textOf(lead["source"]).empty()) lead["source"] = guessSource(t);
      return lead;
    }
  }
  return fromLabelledText(t, env);
}

}  // namespace qv::Leads
