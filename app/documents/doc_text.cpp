/*
 * Flattens a document model into plain text. docText walks the model's blocks in order, and
 * blockText appends each block's lines to one shared vector, chosen by the block's "t" kind. The
 * lines are then joined with newlines. Kinds it does not handle add nothing. Headings and titles
 * are upper-cased and, except the head block's title, come after a blank line. Table cells and
 * pair values go through cellText, which accepts a string, a number, or an object with "text" and
 * an optional "sub".
 */
#include <string>
#include <vector>

#include "documents/doc_model.h"
#include "documents/pdf_text.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Docs {
namespace {

// The empty checkbox glyph: table cells that hold only this glyph are left out of the copied line.
constexpr const char* kBox = "☐";

std::string cellText(const Json& cell) {
  if (cell.is_string()) return cell.get<std::string>();
  if (cell.is_number()) return Format::number(cell.get<double>(), 10);
  const std::string& text = textOf(field(cell, "text"));
  const std::string& sub = textOf(field(cell, "sub"));
  // An object cell {"text": "Front door", "sub": "2 coats"} gives "Front door (2 coats)"; with no
  // sub it gives only the text.
  if (sub.empty()) return text;
  return text + " (" + sub + ")";
}

void tableRows(std::vector<std::string>& out, const Json& b) {
  for (const Json& row : listOf(field(b, "rows"))) {
    std::string line;
    for (const Json& cell : listOf(row)) {
      const std::string text = cellText(cell);
      // Empty and box-only cells are skipped, so no " |  | " gaps appear. A row made only of such
      // cells still yields the line "- ".
      if (text.empty() || text == kBox) continue;
      if (!line.empty()) line += " | ";
      line += text;
    }
    out.push_back("- " + line);
  }
}

void blockText(std::vector<std::string>& out, const Json& b) {
  const std::string& t = textOf(field(b, "t"));
  if (t == "head") {
    out.push_back(textOf(field(b, "company")));
    for (const Json& l : listOf(field(b, "lines"))) out.push_back(textOf(l));
    out.push_back("");
    out.push_back(pdf::upper(textOf(field(b, "title"))));
  } else if (t == "info") {
    for (const Json& p : listOf(field(b, "pairs"))) {
      out.push_back(textOf(itemAt(p, 0)) + ": " + cellText(itemAt(p, 1)));
    }
  } else if (t == "break") {
    out.push_back("");
    // A page break becomes a 40-dash rule between two blank lines.
    out.push_back(std::string(40, '-'));
    out.push_back("");
  } else if (t == "gantt") {
    for (const Json& r : listOf(field(b, "rows"))) {
      // Each gantt row becomes "- label: sub (d days)", with d formatted through Format::number.
      out.push_back("- " + textOf(field(r, "label")) + ": " + textOf(field(r, "sub")) + " (" +
                    Format::number(N(field(r, "d")), 1) + " days)");
    }
  } else if (t == "h") {
    out.push_back("");
    out.push_back(pdf::upper(textOf(field(b, "text"))));
  } else if (t == "p" || t == "note") {
    out.push_back(textOf(field(b, "text")));
  } else if (t == "list") {
    for (const Json& item : listOf(field(b, "items"))) out.push_back("- " + textOf(item));
  } else if (t == "cols2") {
    for (const Json& item : listOf(field(b, "items"))) {
      out.push_back("- " + cellText(itemAt(item, 0)) + ": " + cellText(itemAt(item, 1)));
    }
  } else if (t == "table") {
    tableRows(out, b);
  } else if (t == "checks") {
    for (const Json& g : listOf(field(b, "groups"))) {
      out.push_back(textOf(itemAt(g, 0)));
      // Each checks group is a [title, items] pair: the title stands alone and every item follows
      // with an unchecked "[ ] " box.
      for (const Json& item : listOf(itemAt(g, 1))) out.push_back("[ ] " + textOf(item));
    }
  } else if (t == "figure") {
    out.push_back("");
    out.push_back(pdf::upper(textOf(field(b, "title"))));
    for (const Json& item : listOf(field(b, "items"))) {
      const std::string& sub = textOf(field(item, "sub"));
      out.push_back("- " + textOf(field(item, "cap")) + (sub.empty() ? "" : " (" + sub + ")"));
    }
  }
  // Signature lines, signatures and photos have no words to copy.
}

}  // namespace

std::string docText(const Json& model) {
  std::vector<std::string> lines;
  for (const Json& b : listOf(field(model, "blocks"))) blockText(lines, b);
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A newline goes before every line but the first, so there is no trailing newline and a model
    // with no blocks gives "".
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace qv::Docs
