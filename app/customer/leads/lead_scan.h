#pragma once

#include <string>
#include <string_view>
#include <vector>

// The small readers of pasted lead text: each walks the text once (or a
// bounded stretch of it at each place it tries), so a long hostile line
// costs no more than a long ordinary one.
namespace qv::Leads::Scan {

struct Span {
  size_t at = 0, size = 0;
};

bool isDigit(char c);
bool isLetter(char c);
bool isUpper(char c);
std::string_view trim(std::string_view s);
std::vector<std::string_view> lines(std::string_view text);

// A labelled line: "Label: value" (a colon, hyphen or en dash after a label
// of 2 to 41 characters). `value` is empty for a label alone.
struct Labelled {
  std::string_view label, value;
};
bool labelled(std::string_view line, Labelled& out);
// The lead field a label names: a field of FIELDS, "first" or "last" (the
// parts of a name), or "".
std::string fieldOfLabel(std::string_view label);

// Every e-mail address, in order.
std::vector<Span> emails(std::string_view text);
// The first phone number: +1, an area code in parentheses or not, 3 + 3 + 4
// digits set apart by nothing, spaces, dots or dashes.
std::string_view firstPhone(std::string_view text);
// "Springfield, IL 62704": a city, a comma, a state in two capitals and an
// optional ZIP.
bool cityLine(std::string_view line);
// Whether an address holds ", XX" (a comma and a two-letter state).
bool hasCommaState(std::string_view address);
// A line starting with a street address ("1204 Oak Ridge Dr").
bool streetLine(std::string_view line, size_t& streetEnd);
// The customer's name in free text, or "".
std::string nameInText(std::string_view text, const std::vector<std::string_view>& lines);
// The last five-digit ZIP (with an optional -dddd) in a text, or "".
std::string zipIn(std::string_view text);
// The first "1,800 sq ft" in a text: its number without commas, or "".
std::string sizeIn(std::string_view text);

}  // namespace qv::Leads::Scan
