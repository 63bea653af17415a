#include "foundation/function_table.h"
#include "pricing/spreadsheet.h"

namespace qv {

void addPricingFunctions(FunctionTable& t) {
  t.add("Engine.ROUND", +[](const Json& x, const Json& d) { return Engine::ROUND(N(x), N(d)); });
  t.add("Engine.ROUNDUP", +[](const Json& x, const Json& d) { return Engine::ROUNDUP(N(x), N(d)); });
}

}  // namespace qv
