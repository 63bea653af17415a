#include "foundation/format.h"
#include "foundation/function_table.h"
#include "foundation/measure.h"

namespace qv {

void addFoundationFunctions(FunctionTable& t) {
  t.add("Measure.parseLength", Measure::parseLength);
  t.add("Format.money", Format::moneyOf);
  t.add("Format.moneyCents", Format::moneyCentsOf);
  t.add("Format.number", Format::numberOf);
  t.add("Format.percent", Format::percentOf);
  t.add("Format.date", Format::dateOf);
  t.add("Format.longDate", Format::longDateOf);
}

}  // namespace qv
