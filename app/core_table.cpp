/*
 * Builds the core's one function table by letting each subsystem add its functions in turn. The
 * table is filled once, on the first call, and every later call returns the same table.
 */
#include "foundation/function_table.h"

namespace qv {

// Each subsystem lists its own functions in its *_functions.cpp.
void addFoundationFunctions(FunctionTable& t);
void addRecordsFunctions(FunctionTable& t);
void addServiceFunctions(FunctionTable& t);
void addPricingFunctions(FunctionTable& t);
void addShellFunctions(FunctionTable& t);
void addDocumentsFunctions(FunctionTable& t);
void addCustomerFunctions(FunctionTable& t);
void addShareFunctions(FunctionTable& t);
void addTradesFunctions(FunctionTable& t);
void addLeadFunctions(FunctionTable& t);

const FunctionTable& coreTable() {
  // A function-local static set by an immediately called lambda is initialised once and
  // thread-safely by the language, and it stays const after the adds.
  static const FunctionTable table = [] {
    FunctionTable t;
    addFoundationFunctions(t);
    addRecordsFunctions(t);
    addServiceFunctions(t);
    addPricingFunctions(t);
    addShellFunctions(t);
    addDocumentsFunctions(t);
    addCustomerFunctions(t);
    addShareFunctions(t);
    addTradesFunctions(t);
    addLeadFunctions(t);
    return t;
  }();
  return table;
}

}  // namespace qv
