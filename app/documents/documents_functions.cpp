/*
 * Registers the PDF writer's and the document model's entry points in a FunctionTable under dotted
 * names such as "Pdf.build" and "Docs.docText", so callers of the table reach these Pdf and Docs
 * functions by name.
 */
#include "documents/doc_model.h"
#include "documents/pdf.h"
#include "foundation/function_table.h"

namespace qv {

void addDocumentsFunctions(FunctionTable& t) {
  t.add("Pdf.build", Pdf::buildOf);
  t.add("Pdf.width", Pdf::widthOf);
  t.add("Pdf.wrap", Pdf::wrapOf);
  t.add("Pdf.canAppend", Pdf::canAppendOf);
  t.add("Docs.companyHead", Docs::companyHead);
  t.add("Docs.proposalModel", Docs::proposalModel);
  t.add("Docs.docLabel", Docs::docLabel);
  t.add("Docs.modelFor", Docs::modelFor);
  t.add("Docs.docText", Docs::docText);
  t.add("Docs.docHTML", Docs::docHTML);
  t.add("Docs.fileName", Docs::fileName);
  t.add("Docs.signedFileName", Docs::signedFileName);
  t.add("Docs.screen", Docs::screenOf);
  t.add("Docs.pdfFile", Docs::pdfFileOf);
}

}  // namespace qv
