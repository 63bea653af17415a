/*
 * Turns a document model's list of typed blocks into one HTML fragment wrapped in an article
 * element. docHTML walks the blocks in model order and hands each to block, which appends markup
 * for its kind to one shared output string; tables and Gantt charts go to their own helpers. Model
 * text passes through esc before it reaches the markup, or through lines where its own line breaks
 * should show as <br>. A block whose "t" names no branch, such as photos or figures, adds nothing.
 */
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "documents/doc_model.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Docs {
namespace {

// Replaces the five characters that are special in HTML text and in double- or single-quoted
// attributes, so the result can go between tags or inside an attribute value. All other bytes,
// multi-byte UTF-8 included, are copied unchanged.
std::string esc(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Escaped, with the text's own line breaks kept.
std::string lines(std::string_view s) {
  // Each segment before a newline is escaped on its own and followed by <br>; the tail after the
  // last newline gets none. For example, "a\n<b" gives "a<br>&lt;b", and text without a newline is
  // just esc(s).
  std::string out;
  size_t start = 0;
  for (size_t at = s.find('\n'); at != std::string_view::npos; at = s.find('\n', start)) {
    out += esc(s.substr(start, at - start)) + "<br>";
    start = at + 1;
  }
  return out + esc(s.substr(start));
}

// A number is formatted at precision 10, an object shows its "text" field, and any other value
// goes to textOf. This lets table cells, info values and cols2 items be either plain values or
// {text, ...} objects.
std::string cellText(const Json& cell) {
  if (cell.is_number()) return Format::number(cell.get<double>(), 10);
  return textOf(cell.is_object() ? field(cell, "text") : cell);
}

std::string percentOf(double share) {
  return Format::number(share * 100, 2) + "%";
}

// Joins the names whose flag is set, space-separated in list order, into an attribute with a
// leading space so it can follow the tag name directly. For example,
// {{false,"a"},{true,"b"},{true,"c"}} gives ` class="b c"`. When no flag is set it returns "", and
// the tag stays bare. Names are added without escaping.
std::string classes(std::initializer_list<std::pair<bool, const char*>> list) {
  std::string names;
  for (const auto& [on, name] : list) {
    if (!on) continue;
    if (!names.empty()) names += ' ';
    names += name;
  }
  if (names.empty()) return names;
  std::string attribute = " class=\"";
  attribute += names;
  attribute += '"';
  return attribute;
}

// Each cell carries its column's label, so a phone can draw a row as a
// card of labelled lines where the columns would not fit side by side.
std::string cellLabel(const Json& cols, size_t i) {
  // A column past the end of cols, or one with an empty label, adds no attribute. Newlines become
  // spaces before escaping, so a label "% of\n\"Better\"" gives data-label="% of
  // &quot;Better&quot;".
  std::string label = i < cols.size() ? textOf(field(cols[i], "label")) : "";
  if (label.empty()) return label;
  std::replace(label.begin(), label.end(), '\n', ' ');
  return " data-label=\"" + esc(label) + "\"";
}

// Alignment, bold and data-label are read from cols by cell index, so cells beyond the last column
// get none of them. The thead is written only when at least one column label is non-empty.
void table(std::string& h, const Json& b) {
  const Json& cols = listOf(field(b, "cols"));
  bool header = false;
  for (const Json& c : cols) header = header || !textOf(field(c, "label")).empty();
  h += "<table class=\"doc-table\">";
  h += "<colgroup>";
  for (const Json& c : cols) h += "<col style=\"width:" + percentOf(N(field(c, "w"))) + "\">";
  h += "</colgroup>";
  const auto align = [&](size_t i) -> std::string {
    const std::string& a = i < cols.size() ? textOf(field(cols[i], "align")) : "";
    return a == "right" || a == "center" ? a : "";
  };
  if (header) {
    h += "<thead><tr>";
    for (size_t i = 0; i < cols.size(); ++i) {
      const std::string a = align(i);
      h += "<th" + classes({{a == "right", "doc-right"}, {a == "center", "doc-center"}}) + ">" +
           lines(textOf(field(cols[i], "label"))) + "</th>";
    }
    h += "</tr></thead>";
  }
  h += "<tbody>";
  const Json& highlight = field(b, "highlight");
  const Json& rows = listOf(field(b, "rows"));
  for (size_t r = 0; r < rows.size(); ++r) {
    // Only the row whose zero-based index equals a numeric "highlight" is marked; a missing or
    // non-number highlight marks no row.
    h += "<tr" +
         classes({{highlight.is_number() && N(highlight) == static_cast<double>(r), "doc-highlight"}}) + ">";
    const Json& cells = listOf(rows[r]);
    for (size_t i = 0; i < cells.size(); ++i) {
      const Json& cell = cells[i];
      const std::string a = align(i);
      // A cell is bold when either the cell or its column sets bold to true, so a cell cannot turn
      // off its column's bold.
      const bool bold = field(cell, "bold") == true || (i < cols.size() && field(cols[i], "bold") == true);
      h += "<td" +
           classes({{a == "right", "doc-right"},
                    {a == "center", "doc-center"},
                    {bold, "doc-bold"},
                    {field(cell, "big") == true, "doc-big"}}) +
           cellLabel(cols, i) + ">" + lines(cellText(cell));
      const std::string& sub = textOf(field(cell, "sub"));
      if (!sub.empty()) h += "<div class=\"doc-sub\">" + lines(sub) + "</div>";
      h += "</td>";
    }
    h += "</tr>";
  }
  h += "</tbody></table>";
}

void gantt(std::string& h, const Json& b) {
  // Any total below 1, a missing one included, is raised to 1 so the divisions never divide by
  // zero. With total 10, s 2 and d 3, the bar starts at 20% and spans 30%. It is labelled "day"
  // only when d is exactly 1.
  const double total = std::max(1.0, N(field(b, "total")));
  h += "<div class=\"doc-gantt\">";
  for (const Json& r : listOf(field(b, "rows"))) {
    const double d = N(field(r, "d"));
    h += "<div class=\"doc-gantt-row\"><div class=\"doc-gantt-label\"><b>" + esc(textOf(field(r, "label"))) +
         "</b><span>" + esc(textOf(field(r, "sub"))) + "</span></div><div class=\"doc-gantt-track\">" +
         "<div class=\"doc-gantt-bar\" style=\"left:" + percentOf(N(field(r, "s")) / total) +
         ";width:" + percentOf(d / total) + "\">" + Format::number(d, 1) + (d == 1 ? " day" : " days") +
         "</div></div></div>";
  }
  h += "</div>";
}

// The logo passed in has already been filtered by docHTML. The closing comment of this function
// explains why photo and drawing blocks produce no output.
void block(std::string& h, const Json& b, const std::string& logo) {
  const std::string& t = textOf(field(b, "t"));
  if (t == "head") {
    h += "<header class=\"doc-head\"><div class=\"doc-head-top\"><div><div class=\"doc-company\">" +
         esc(textOf(field(b, "company"))) + "</div>";
    for (const Json& l : listOf(field(b, "lines")))
      h += "<div class=\"doc-head-line\">" + esc(textOf(l)) + "</div>";
    h += "</div>";
    if (!logo.empty()) h += "<img class=\"doc-logo\" alt=\"\" src=\"" + esc(logo) + "\">";
    h += "</div><h1 class=\"doc-title\">" + esc(textOf(field(b, "title"))) + "</h1></header>";
  } else if (t == "info") {
    h += "<dl class=\"doc-info\">";
    for (const Json& p : listOf(field(b, "pairs"))) {
      h += "<div><dt>" + esc(textOf(itemAt(p, 0))) + "</dt><dd>" + lines(cellText(itemAt(p, 1))) +
           "</dd></div>";
    }
    h += "</dl>";
  } else if (t == "h") {
    h += "<h2 class=\"doc-h\">" + esc(textOf(field(b, "text"))) + "</h2>";
  } else if (t == "p") {
    h += "<p class=\"doc-p" + std::string(field(b, "bold") == true ? " doc-bold" : "") + "\">" +
         lines(textOf(field(b, "text"))) + "</p>";
  } else if (t == "note") {
    h += "<p class=\"doc-note\">" + lines(textOf(field(b, "text"))) + "</p>";
  } else if (t == "list") {
    h += "<ul class=\"doc-list\">";
    for (const Json& item : listOf(field(b, "items"))) h += "<li>" + lines(textOf(item)) + "</li>";
    h += "</ul>";
  } else if (t == "cols2") {
    h += "<ul class=\"doc-cols2\">";
    for (const Json& item : listOf(field(b, "items"))) {
      h += "<li><span>" + esc(cellText(itemAt(item, 0))) + "</span><span class=\"doc-right\">" +
           esc(cellText(itemAt(item, 1))) + "</span></li>";
    }
    h += "</ul>";
  } else if (t == "table") {
    table(h, b);
  } else if (t == "checks") {
    for (const Json& g : listOf(field(b, "groups"))) {
      h += "<div class=\"doc-checks\"><div class=\"doc-checks-title\">" + esc(textOf(itemAt(g, 0))) +
           "</div><ul>";
      for (const Json& item : listOf(itemAt(g, 1))) h += "<li>" + lines(textOf(item)) + "</li>";
      h += "</ul></div>";
    }
  } else if (t == "sig") {
    h += "<div class=\"doc-sig" + std::string(field(b, "side") == true ? " doc-sig-side" : "") + "\">";
    for (const Json& l : listOf(field(b, "lines"))) {
      h += "<div class=\"doc-sig-line\"><span>" + esc(textOf(l)) + "</span><span>Date</span></div>";
    }
    h += "</div>";
  } else if (t == "signed") {
    const std::string& email = textOf(field(b, "email"));
    h += "<div class=\"doc-signed\"><div class=\"doc-bold\">Signed by " + esc(textOf(field(b, "name"))) +
         (email.empty() ? "" : "  ·  " + esc(email)) + "</div>";
    for (const Json& l : listOf(field(b, "lines")))
      h += "<div class=\"doc-note\">" + esc(textOf(l)) + "</div>";
    h += "</div>";
  } else if (t == "break") {
    h += "<hr class=\"doc-break\">";
  } else if (t == "gantt") {
    gantt(h, b);
  }
  // Photos and drawings are for paper: the screen shows them in their own steps.
}

}  // namespace

// Any logo that does not begin with data:image/ becomes empty, so no img is drawn for it; a
// javascript: address, for example, never reaches the output.
std::string docHTML(const Json& model, const std::string& logo) {
  // Only an image held in the page itself may stand in the letterhead.
  const std::string shown = logo.rfind("data:image/", 0) == 0 ? logo : "";
  std::string h = "<article class=\"doc\">";
  for (const Json& b : listOf(field(model, "blocks"))) block(h, b, shown);
  return h + "</article>";
}

}  // namespace qv::Docs
