#include "documents/doc_model.h"
#include "documents/pdf.h"
#include "foundation/function_table.h"

namespace qv {

void addDocumentsFunctions(FunctionTable& t) {
  t.add("Pdf.build", Pdf::buildOf);
  t.add("Pdf.width", Pdf::widthOf);
  t.add("Pdf.wrap", Pdf::wrapOf);
  t.add("Pdf.canAppend", Pdf::canAppendOf);
  t.add("Docs.companyHead", Docs::companyHeadOf);
  t.add("Docs.proposalModel", Docs::proposalModelOf);
  t.add("Docs.docLabel", Docs::docLabelOf);
  t.add("Docs.modelFor", Docs::modelForOf);
  t.add("Docs.docText", Docs::docTextOf);
  t.add("Docs.docHTML", Docs::docHTMLOf);
  t.add("Docs.fileName", Docs::fileNameOf);
  t.add("Docs.signedFileName", Docs::signedFileNameOf);
  t.add("Docs.screen", Docs::screenOf);
  t.add("Docs.pdfFile", Docs::pdfFileOf);
}

}  // namespace qv
