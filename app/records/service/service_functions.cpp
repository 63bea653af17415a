/*
 * Registers the service call steps and the account check in the function table, under the names
 * they are called by through it.
 */
#include "foundation/function_table.h"
#include "records/service/account_check.h"
#include "records/service/service_call.h"

namespace qv {

void addServiceFunctions(FunctionTable& t) {
  t.add("Service.request", Service::request);
  t.add("Service.failure", Service::failure);
  t.add("Service.answer", Service::answer);
  t.add("Account.checkTakes", Service::accountCheckTakes);
  t.add("Account.checked", Service::accountChecked);
}

}  // namespace qv
