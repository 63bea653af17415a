#include "documents/pdf.h"
#include "foundation/function_table.h"

namespace qv {

void addDocumentsFunctions(FunctionTable& t) {
  t.add("Pdf.build", Pdf::buildOf);
  t.add("Pdf.width", Pdf::widthOf);
  t.add("Pdf.wrap", Pdf::wrapOf);
  t.add("Pdf.canAppend", Pdf::canAppendOf);
}

}  // namespace qv
