/*
 * Registers the foundation's measuring, formatting, product and id functions in a function table,
 * under the dotted names that callers pass to it.
 */
#include "foundation/format.h"
#include "foundation/function_table.h"
#include "foundation/ids.h"
#include "foundation/length_text.h"
#include "foundation/measure.h"
#include "foundation/product.h"

namespace qv {

void addFoundationFunctions(FunctionTable& t) {
  // Registering a name twice throws std::logic_error, so each name here must be new to the table.
  t.add("Measure.parseLength", Measure::parseLength);
  t.add("Measure.lengthText", Measure::lengthText);
  t.add("Format.money", Format::money);
  t.add("Format.moneyCents", Format::moneyCents);
  t.add("Format.number", Format::number);
  t.add("Format.percent", Format::percent);
  t.add("Format.rate", Format::rate);
  t.add("Format.date", Format::date);
  t.add("Format.longDate", Format::longDate);

  t.add("Product.constants", Product::constants);
  t.add("Product.storageKeys", Product::storageKeys);
  t.add("Ids.job", Ids::jobOf);
  t.add("Ids.project", Ids::projectOf);
  t.add("Ids.install", Ids::installOf);
}

}  // namespace qv
