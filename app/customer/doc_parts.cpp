/*
 * Holds small helpers shared by the billing documents. They supply fallbacks for the customer
 * name, property address and tax label, build table cells and columns, and wrap a list of blocks
 * in the outer document model with the company details.
 */
#include "customer/doc_parts.h"

#include "customer/billing_parts.h"
#include "foundation/format.h"
#include "foundation/product.h"
#include "foundation/record_field.h"

namespace qv::Billing {

std::string customerOf(const Json& job) {
  const std::string& name = textOf(field(job, "customer"));
  // An empty or missing customer name falls back to the word "Customer".
  return name.empty() ? "Customer" : name;
}

std::string propertyOf(const Json& job) {
  const std::string& own = textOf(field(job, "address"));
  // The job's own address wins; only when it is empty does the listing's address stand in, and
  // that may be empty too.
  return own.empty() ? textOf(field(field(job, "listing"), "address")) : own;
}

std::string taxLabelOf(const Json& settings) {
  const std::string& label = textOf(field(field(settings, "tax"), "label"));
  return label.empty() ? "Sales tax" : label;
}

std::string jobLine(const Json& job, const Json& option) {
  return tradeLabel(job) + " · " + textOf(field(option, "name")) + " option";
}

Json moneyCell(double amount, bool bold) {
  return textCell(Format::moneyCents(amount), bold);
}

Json textCell(const std::string& text, bool bold) {
  // A plain cell is just the string; a bold cell becomes an object holding the text and a bold
  // flag.
  if (!bold) return text;
  return {{"text", text}, {"bold", true}};
}

Json column(const std::string& label, double w, bool right) {
  Json c = {{"label", label}, {"w", w}};
  if (right) c["align"] = "right";
  return c;
}

std::string joinedParts(std::initializer_list<std::string> parts, const std::string& sep) {
  std::string out;
  for (const std::string& p : parts) {
    // Empty parts are skipped, so no leading or doubled separator appears: {"A", "", "B"} joined
    // with " · " gives "A · B".
    if (p.empty()) continue;
    if (!out.empty()) out += sep;
    out += p;
  }
  return out;
}

Json modelAround(Json blocks, const std::string& title, const std::string& footer, const Json& settings) {
  const Json& company = field(settings, "company");
  const Json& logo = field(company, "logoJpeg");
  // Only an object logo is passed on; any other value becomes null.
  return {{"title", title},
          {"author", textOf(field(company, "name"))},
          {"footer", footer},
          {"producer", Product::kName},
          {"logo", logo.is_object() ? logo : Json(nullptr)},
          {"blocks", std::move(blocks)}};
}

}  // namespace qv::Billing
