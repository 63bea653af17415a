#include "foundation/format.h"
#include "foundation/function_table.h"
#include "foundation/ids.h"
#include "foundation/measure.h"
#include "foundation/product.h"

namespace qv {

void addFoundationFunctions(FunctionTable& t) {
  t.add("Measure.parseLength", Measure::parseLength);
  t.add("Format.money", Format::moneyOf);
  t.add("Format.moneyCents", Format::moneyCentsOf);
  t.add("Format.number", Format::numberOf);
  t.add("Format.percent", Format::percentOf);
  t.add("Format.date", Format::dateOf);
  t.add("Format.longDate", Format::longDateOf);

  t.add("Product.constants", Product::constants);
  t.add("Product.storageKeys", Product::storageKeys);
  t.add("Ids.job", Ids::jobOf);
  t.add("Ids.project", Ids::projectOf);
  t.add("Ids.install", Ids::installOf);
}

}  // namespace qv
