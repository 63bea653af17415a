/*
 * Reads pasted lead text. It splits the text into trimmed lines, reads "Label: value" lines and
 * maps their labels to lead field names, and picks out e-mail addresses, a phone number, city and
 * street lines, a ZIP, a square-footage figure and the customer's name. Every reader is a free
 * function over a string_view. The views they return point into the caller's text and Spans are
 * offsets into it, so that text must outlive them. nameInText runs four name rules and returns the
 * first non-empty result in a fixed order, and nothing is kept between calls.
 */
#include "customer/leads/lead_scan.h"

#include <algorithm>
#include <array>

#include "customer/leads/leads.h"
#include "foundation/text.h"

namespace qv::Leads::Scan {
namespace {

// Caps both the length of the label that labelled reads and its number of tries, which keeps the
// cost of each line bounded.
constexpr size_t kLongestLabel = 41;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\v';
}

bool isWordChar(char c) {
  return isLetter(c) || isDigit(c) || c == '_';
}

bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}

bool isLabelChar(char c) {
  return isLetter(c) || c == ' ' || c == '#' || c == '/' || c == '(' || c == ')' || c == '-' || c == '.' ||
         c == '\'' || c == '?' || c == '*';
}

bool isEmailLocal(char c) {
  return isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool isEmailDomain(char c) {
  return isLetter(c) || isDigit(c) || c == '.' || c == '-';
}

// The separator after a label: ":", "-" or an en dash; its length, or 0.
size_t separatorAt(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  if (s[i] == ':' || s[i] == '-') return 1;
  return s.substr(i).starts_with("\xE2\x80\x93") ? 3 : 0;
}

// Also lower-cases each byte, so "Zip Code" becomes "zipcode" for fieldOfLabel's comparisons.
std::string withoutSpaces(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (!isSpace(c)) out += asciiLower(c);
  }
  return out;
}

bool oneOf(std::string_view s, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// A capitalised word at i ("Maria", "O'Neil"); its end, or i.
size_t capitalWord(std::string_view s, size_t i) {
  if (i >= s.size() || !isUpper(s[i])) return i;
  size_t j = i + 1;
  while (j < s.size() && (isLetter(s[j]) || s[j] == '\'' || s[j] == '-')) ++j;
  // A word needs two bytes or more and must end in a lower-case letter, so "A", "USA" and "Smith-"
  // are not words.
  return j - i >= 2 && isLower(s[j - 1]) ? j : i;
}

// One to `most` capitalised words from i, a later one possibly an initial
// ("Dana R. Whitfield"); the words as text, or "".
std::string capitalWords(std::string_view s, size_t i, int most, bool initials) {
  size_t end = capitalWord(s, i);
  if (end == i) return "";
  size_t last = end;
  for (int n = 1; n < most; ++n) {
    size_t j = last;
    while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
    // Only spaces or tabs may join words, so "Maria," stops after one word.
    if (j == last) break;
    size_t next = capitalWord(s, j);
    // An initial is a capital followed by a dot. It is taken only after the first word and only
    // when `initials` is set: "Dana R. Whitfield" keeps the "R." and carries on to "Whitfield".
    if (next == j && initials && j + 1 < s.size() && isUpper(s[j]) && s[j + 1] == '.') next = j + 2;
    if (next == j) break;
    last = next;
  }
  return std::string(s.substr(i, last - i));
}

size_t skipSpaces(std::string_view s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

// (a) "New lead from Dana R. Whitfield", "New request: Sam Ortiz".
std::string newLeadName(std::string_view text, std::string_view lower) {
  for (size_t at = lower.find("new"); at != std::string_view::npos; at = lower.find("new", at + 1)) {
    // "new" must start a word, so "renew lead from" is skipped.
    if ((text[at] != 'N' && text[at] != 'n') || (at > 0 && isWordChar(text[at - 1]))) continue;
    size_t i = at + 3;
    const size_t gap = skipSpaces(text, i);
    // At least one space or tab must follow "new".
    if (gap == i) continue;
    i = gap;
    bool kind = false;
    for (std::string_view word : {"lead", "request", "message", "customer"}) {
      // Only the first letter may be a capital, since the rest is compared with the original text:
      // "New Lead" and "new lead" pass, "NEW LEAD" does not.
      if (lower.substr(i).starts_with(word) && text.substr(i + 1).starts_with(word.substr(1))) {
        i += word.size();
        kind = true;
        break;
      }
    }
    if (!kind) continue;
    i = skipSpaces(text, i);
    // "from" matches in any case, and a colon is the only other accepted joiner.
    if (lower.substr(i).starts_with("from")) {
      i += 4;
    } else if (i < text.size() && text[i] == ':') {
      ++i;
    } else {
      continue;
    }
    // "You have a new lead from Thumbtack!" names the marketplace, not the
    // customer: the name is then looked for by the other rules.
    std::string name = capitalWords(text, skipSpaces(text, i), 3, true);
    if (!name.empty() && guessSource(name).empty()) return name;
  }
  return "";
}

// (b) "This is Maria Lopez", "my name is Tom", "I'm Ray Chen".
std::string introducedName(std::string_view text, std::string_view lower) {
  for (std::string_view phrase : {"this is", "my name is", "i am", "i'm"}) {
    for (size_t at = lower.find(phrase); at != std::string_view::npos; at = lower.find(phrase, at + 1)) {
      if (at > 0 && isWordChar(lower[at - 1])) continue;
      const size_t i = at + phrase.size();
      const size_t from = skipSpaces(text, i);
      // A space must follow the phrase, so "this isn't" is passed over.
      if (from == i) continue;
      std::string name = capitalWords(text, from, 2, false);
      if (!name.empty()) return name;
    }
  }
  return "";
}

// (c) "Kevin Marsh wants a quote", "Priya Shah sent you a message".
std::string lineStartName(const std::vector<std::string_view>& lines) {
  for (std::string_view line : lines) {
    const std::string name = capitalWords(line, 0, 3, false);
    if (name.empty()) continue;
    size_t i = skipSpaces(line, name.size());
    // A space must follow the name, and the verbs are compared lower-case against the next 12
    // bytes.
    if (i == name.size()) continue;
    const std::string rest = asciiLower(line.substr(i, 12));
    for (std::string_view verb : {"wants", "is looking", "requested", "needs", "would like", "sent you"}) {
      if (rest.starts_with(verb)) return name;
    }
  }
  return "";
}

// (d) A note opening with "Hi" or "Hello" and signed "- Name" on its last line.
std::string signedName(const std::vector<std::string_view>& lines) {
  std::vector<std::string_view> filled;
  for (std::string_view l : lines) {
    if (!l.empty()) filled.push_back(l);
  }
  // A greeting line and a signature line are both needed, and empty lines are ignored when the
  // first and last are picked.
  if (filled.size() < 2) return "";
  const std::string first = asciiLower(filled.front().substr(0, 6));
  // The greeting must be a whole word: "Hi," and "Hello Tom" pass, "Hill" and "Hiring" do not.
  const bool greets = (first.starts_with("hi") && (first.size() == 2 || !isWordChar(first[2]))) ||
                      (first.starts_with("hello") && (first.size() == 5 || !isWordChar(first[5])));
  if (!greets) return "";
  std::string_view last = filled.back();
  if (last.starts_with("-")) {
    last.remove_prefix(1);
  } else if (last.starts_with("\xE2\x80\x93") || last.starts_with("\xE2\x80\x94")) {
    last.remove_prefix(3);
  } else {
    return "";
  }
  last = trim(last);
  const std::string name = capitalWords(last, 0, 2, false);
  // The whole signature must be the name, so "- Tom Lee, owner" yields nothing.
  return name.size() == last.size() ? name : "";
}

}  // namespace

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// '\r' is trimmed here on top of isSpace, so the lines of CRLF text come out without carriage
// returns.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (isSpace(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (isSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // Using <= gives one line per newline plus one: "a\nb\n" gives "a", "b" and "", and empty text
  // gives one empty line.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    out.push_back(trim(text.substr(start, end - start)));
    start = end + 1;
  }
  return out;
}

bool labelled(std::string_view line, Labelled& out) {
  // A label must start with a letter, and the loop below needs it to be at least 2 bytes long.
  if (line.empty() || !isLetter(line[0])) return false;
  // most ends the run of label bytes from the start, capped at 41. ':' is not a label byte, so the
  // run stops at a colon.
  size_t most = 1;
  while (most < line.size() && most < kLongestLabel && isLabelChar(line[most])) ++most;
  // The longest label that a separator follows, as a greedy pattern would
  // settle on; at most 41 tries of at most 41 bytes each.
  for (size_t end = most; end >= 2; --end) {
    size_t i = end;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // For "Follow-up - call" the run covers the whole line. Going down from its end, the first
    // separator found is the hyphen at 10, which gives label "Follow-up" and value "call" rather
    // than a split at the inner hyphen.
    if (const size_t sep = separatorAt(line, i)) {
      // Both views are trimmed, so "Email:" gives an empty value.
      out.label = trim(line.substr(0, end));
      out.value = trim(line.substr(i + sep));
      return true;
    }
  }
  return false;
}

std::string fieldOfLabel(std::string_view label) {
  std::string spaced = asciiLower(label);
  // Asterisks and question marks are dropped, so "Email*" reads as "email".
  std::erase_if(spaced, [](char c) { return c == '*' || c == '?'; });
  // spaced keeps inner spaces for the "what do you need" test, while s has none and serves every
  // other test.
  spaced = std::string(trim(spaced));
  const std::string s = withoutSpaces(spaced);
  const auto has = [&](std::string_view part) { return s.find(part) != std::string::npos; };
  // Tests run in order and the first match wins. "Email or phone" contains "phone" and is read as
  // phone, and "Project address" becomes an address before any project test sees it.
  if (s == "firstname") return "first";
  if (s == "lastname") return "last";
  if (oneOf(s, {"name", "customername", "clientname", "homeownername", "contactname", "leadname", "fullname",
                "customer", "client", "homeowner", "contact", "from"}))
    return "name";
  if (has("phone") || has("mobile") || has("cell") || s.ends_with("tel") || s.ends_with("telephone"))
    return "phone";
  if (has("email") || has("e-mail")) return "email";
  if (oneOf(s, {"address", "streetaddress", "addressline1", "streetaddressline1", "location", "street"}) ||
      ((s.starts_with("job") || s.starts_with("project") || s.starts_with("property") ||
        s.starts_with("service")) &&
       oneOf(s, {"jobaddress", "joblocation", "projectaddress", "projectlocation", "propertyaddress",
                 "propertylocation", "serviceaddress", "servicelocation"})))
    return "address";
  if (s == "city") return "city";
  if (s == "state" || s == "province") return "state";
  if (has("zip") || has("postal") || has("postcode")) return "zip";
  if (oneOf(s, {"service", "category", "projecttype", "jobtype", "typeofwork", "typeofproject",
                "typeofservice", "trade", "task"}))
    return "trade";
  if (oneOf(s, {"message", "comment", "comments", "note", "notes", "details", "projectdetails", "jobdetails",
                "description", "projectdescription", "request", "additionalinfo", "additionalinformation"}) ||
      spaced.starts_with("what do you need"))
    return "message";
  if (oneOf(s, {"project", "job", "projectname", "projecttitle", "projectsummary", "jobtitle", "jobsummary",
                "servicerequested", "requestedservice", "workneeded", "workrequested", "lookingfor"}))
    return "project";
  if (oneOf(s, {"timeline", "timing", "when", "startdate", "desiredstart", "timeframe"})) return "timeline";
  if (s == "budget") return "budget";
  // "Lot size" or any other label ending in "size" is read as square feet.
  if (has("squarefeet") || has("squarefoot") || has("sqft") || has("sq.ft") || has("homesize") ||
      s.ends_with("size"))
    return "sf";
  if (oneOf(s, {"source", "leadsource", "platform", "channel"})) return "source";
  return "";
}

std::vector<Span> emails(std::string_view s) {
  std::vector<Span> out;
  // localStart is where the run of local-part bytes up to the current byte begins. Any other byte,
  // and each '@', moves it just past that byte.
  size_t localStart = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!isEmailLocal(s[i]) && s[i] != '@') localStart = i + 1;
    if (s[i] != '@') continue;
    const size_t at = i;
    const size_t start = localStart;
    localStart = i + 1;
    // An '@' with nothing before it is skipped.
    if (start == at) continue;
    size_t end = at + 1;
    while (end < s.size() && isEmailDomain(s[end])) ++end;
    // The last dot with two letters or more after it, and something before.
    size_t matchEnd = 0;
    for (size_t dot = end; dot-- > at + 2;) {
      if (s[dot] != '.') continue;
      size_t letters = dot + 1;
      while (letters < end && isLetter(s[letters])) ++letters;
      if (letters - dot - 1 >= 2) {
        matchEnd = letters;
        break;
      }
    }
    if (!matchEnd) continue;
    out.push_back({start, matchEnd - start});
    // Scanning resumes after the match, and the matched bytes cannot start the next local part.
    i = matchEnd - 1;
    localStart = matchEnd;
  }
  return out;
}

std::string_view firstPhone(std::string_view s) {
  const auto digits = [&](size_t& i, int n) {
    for (int k = 0; k < n; ++k, ++i) {
      if (i >= s.size() || !isDigit(s[i])) return false;
    }
    return true;
  };
  const auto sep = [&](size_t& i) {
    if (i < s.size() && (s[i] == ' ' || s[i] == '.' || s[i] == '-')) ++i;
  };
  for (size_t start = 0; start < s.size(); ++start) {
    const char c = s[start];
    if (!isDigit(c) && c != '+' && c != '(') continue;
    // A number starts at a digit, '+' or '(' that no digit precedes, so no match begins inside a
    // longer run of digits.
    if (start > 0 && isDigit(s[start - 1])) continue;
    size_t i = start;
    if (s[i] == '+') {
      // A '+' counts only as "+1".
      if (i + 1 >= s.size() || s[i + 1] != '1') continue;
      i += 2;
      sep(i);
    } else if (s[i] == '1' && i + 1 < s.size() && !isDigit(s[i + 1])) {
      ++i;
      sep(i);
    }
    // The area code may be bracketed, but the bracket must then close: "(555) 123-4567" matches
    // whole.
    const bool paren = i < s.size() && s[i] == '(';
    if (paren) ++i;
    if (!digits(i, 3)) continue;
    if (paren) {
      if (i >= s.size() || s[i] != ')') continue;
      ++i;
    }
    // sep skips at most one space, dot or dash between groups.
    sep(i);
    if (!digits(i, 3)) continue;
    sep(i);
    if (!digits(i, 4)) continue;
    // A digit right after the last four rejects the candidate.
    if (i < s.size() && isDigit(s[i])) continue;
    // The view starts at the '+', the '(' or the country-code 1, not at the area code.
    return s.substr(start, i - start);
  }
  return {};
}

bool cityLine(std::string_view line) {
  const size_t comma = line.find(',');
  if (comma == std::string_view::npos || comma == 0) return false;
  for (size_t i = 0; i < comma; ++i) {
    const char c = line[i];
    // The city may hold letters, spaces, dots, apostrophes and hyphens, so "St. Louis, MO 63101"
    // passes.
    if (!isLetter(c) && c != ' ' && c != '.' && c != '\'' && c != '-') return false;
  }
  size_t i = skipSpaces(line, comma + 1);
  // "Austin, TX" passes. "Austin, Texas" fails because a letter rather than a space follows the
  // two capitals, and a trailing space after the state fails too.
  if (i + 2 > line.size() || !isUpper(line[i]) || !isUpper(line[i + 1])) return false;
  i += 2;
  if (i == line.size()) return true;
  const size_t zip = skipSpaces(line, i);
  if (zip == i) return false;
  i = zip;
  size_t d = i;
  while (d < line.size() && isDigit(line[d])) ++d;
  // Exactly five ZIP digits, optionally a hyphen and four more digits, and nothing after them.
  if (d - i != 5) return false;
  if (d == line.size()) return true;
  if (line[d] != '-') return false;
  size_t e = d + 1;
  while (e < line.size() && isDigit(line[e])) ++e;
  return e - d - 1 == 4 && e == line.size();
}

bool hasCommaState(std::string_view a) {
  for (size_t c = a.find(','); c != std::string_view::npos; c = a.find(',', c + 1)) {
    const size_t i = skipSpaces(a, c + 1);
    // Any comma may carry the state, and the letters may be in either case, but they must end a
    // word: ", tx" passes, ", Texas" and ", Apt 4" do not.
    if (i + 2 <= a.size() && isLetter(a[i]) && isLetter(a[i + 1]) &&
        (i + 2 == a.size() || !isWordChar(a[i + 2])))
      return true;
  }
  return false;
}

bool streetLine(std::string_view line, size_t& streetEnd) {
  static constexpr std::array<std::string_view, 34> kStreetWords = {
      "st",      "street", "ave",     "avenue", "rd",        "road",  "dr",    "drive",   "ln",
      "lane",    "ct",     "court",   "blvd",   "boulevard", "way",   "pl",    "place",   "cir",
      "circle",  "hwy",    "highway", "loop",   "trl",       "trail", "ter",   "terrace", "pkwy",
      "parkway", "cv",     "cove",    "run",    "xing",      "sq",    "square"};
  size_t i = 0;
  while (i < line.size() && isDigit(line[i])) ++i;
  // One to six leading digits must be followed by a space.
  if (i == 0 || i > 6 || i == line.size() || line[i] != ' ') return false;
  // The street word comes after at least one word of the name, within the
  // first few words: a street address is short.
  size_t words = 0;
  // At most eight words after the number are read.
  while (words < 8) {
    i = skipSpaces(line, i);
    size_t j = i;
    while (j < line.size() && (isLetter(line[j]) || isDigit(line[j]) || line[j] == '\'' || line[j] == '-'))
      ++j;
    if (j == i) return false;
    const std::string word = asciiLower(line.substr(i, j - i));
    // A street word counts only after the first word, so "12 Court St" ends at "St", not at
    // "Court".
    if (words > 0 && std::find(kStreetWords.begin(), kStreetWords.end(), word) != kStreetWords.end()) {
      if (j < line.size() && line[j] == '.') ++j;
      // An optional dot after the street word is kept inside streetEnd, and the word must end
      // there: in "1204 Oak Ridge Dr, Austin", streetEnd is 17.
      if (j == line.size() || !isWordChar(line[j])) {
        streetEnd = j;
        return true;
      }
    }
    ++words;
    i = j;
    if (i < line.size() && line[i] == '.') ++i;
    // Words may be joined only by spaces or tabs, after an optional dot, so a comma before any
    // street word gives false.
    if (i < line.size() && line[i] != ' ' && line[i] != '\t') return false;
  }
  return false;
}

std::string nameInText(std::string_view text, const std::vector<std::string_view>& lines) {
  const std::string lower = asciiLower(text);
  // All four rules run, and the first non-empty result in the order (a) to (d) is returned.
  for (std::string name :
       {newLeadName(text, lower), introducedName(text, lower), lineStartName(lines), signedName(lines)}) {
    if (!name.empty()) return name;
  }
  return "";
}

std::string zipIn(std::string_view a) {
  std::string found;
  // Only digit runs are examined, each once. found is overwritten on every hit, so the last
  // qualifying ZIP wins.
  for (size_t i = 0; i < a.size();) {
    if (!isDigit(a[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < a.size() && isDigit(a[j])) ++j;
    size_t end = j;
    // The run must be exactly five digits, not preceded by a letter, digit or underscore.
    if (j - i == 5 && (i == 0 || !isWordChar(a[i - 1]))) {
      if (end < a.size() && a[end] == '-') {
        size_t k = end + 1;
        while (k < a.size() && isDigit(a[k])) ++k;
        // The -dddd extension is taken only when exactly four digits follow the hyphen.
        if (k - end - 1 == 4) end = k;
      }
      // After that the ZIP must end the text or be followed by a byte that is no digit, hyphen,
      // letter or underscore. "TX 78701-1234" gives "78701-1234", while "78701-12" is rejected
      // outright.
      if (end == a.size() || (!isDigit(a[end]) && a[end] != '-' && !isWordChar(a[end])))
        found = std::string(a.substr(i, end - i));
    }
    // Moves past the run and any extension that was taken.
    i = std::max(end, j);
  }
  return found;
}

std::string sizeIn(std::string_view text) {
  const std::string lower = asciiLower(text);
  const std::string_view s = lower;
  for (size_t i = 0; i < s.size(); ++i) {
    // Each 's' is tried as the start of a unit. The first unit with a fitting number wins, and a
    // unit without one moves the scan on.
    if (s[i] != 's') continue;
    size_t end = 0;
    if (s.substr(i).starts_with("sqft")) {
      end = i + 4;
    } else if (s.substr(i).starts_with("sq")) {
      size_t j = i + 2;
      if (j < s.size() && s[j] == '.') ++j;
      while (j < s.size() && isSpace(s[j])) ++j;
      if (s.substr(j).starts_with("ft")) end = j + 2;
    } else if (s.substr(i).starts_with("square")) {
      size_t j = i + 6;
      while (j < s.size() && isSpace(s[j])) ++j;
      if (s.substr(j).starts_with("feet") || s.substr(j).starts_with("foot")) end = j + 4;
    } else if (s.substr(i).starts_with("sf")) {
      end = i + 2;
    }
    // The unit must end a word, so "sfx" is not a unit.
    if (!end || (end < s.size() && isWordChar(s[end]))) continue;
    size_t n = i;
    while (n > 0 && isSpace(s[n - 1])) --n;
    // The number just before the unit: 1,800 or 180 to 99999.
    size_t d = n;
    while (d > 0 && n - d < 5 && isDigit(s[d - 1])) --d;
    std::string number;
    // Three digits after a comma take up to two more digits from before it: "About 1,800 sq. ft."
    // gives "1800".
    if (n - d == 3 && d >= 2 && s[d - 1] == ',' && isDigit(s[d - 2])) {
      const size_t lead = d - 1;
      size_t m = lead;
      while (m > 0 && lead - m < 2 && isDigit(s[m - 1])) --m;
      number = std::string(s.substr(m, lead - m)) + std::string(s.substr(d, n - d));
    } else if (n - d >= 3) {
      number = std::string(s.substr(d, n - d));
    }
    if (!number.empty()) return number;
  }
  return "";
}

}  // namespace qv::Leads::Scan
