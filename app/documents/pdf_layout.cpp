/*
 * Lays out the model's blocks in order by dispatching on each block's "t" text to its drawing
 * function. Only the head, photos and figure blocks receive the image set, and they register
 * images in drawing order.
 */
#include <string>

#include "documents/pdf_blocks.h"
#include "foundation/record_field.h"

namespace qv::pdf {

void drawBlocks(Canvas& c, ImageSet& images, const Json& blocks) {
  for (const Json& b : listOf(blocks)) {
    // A block without a text kind, such as a bare number or null, matches no branch and is
    // skipped.
    const std::string kind = printedText(field(b, "t"));
    if (kind == "head")
      drawHead(c, images, b);
    else if (kind == "h")
      drawHeading(c, printedText(field(b, "text")));
    else if (kind == "p")
      drawParagraph(c, b);
    else if (kind == "note")
      drawNote(c, b);
    else if (kind == "info")
      drawInfo(c, b);
    else if (kind == "list")
      drawList(c, b);
    else if (kind == "cols2")
      drawColumns(c, b);
    else if (kind == "table")
      drawTable(c, b);
    else if (kind == "checks")
      drawChecks(c, b);
    else if (kind == "sig")
      drawSignatureLines(c, b);
    else if (kind == "signed")
      drawSigned(c, b);
    else if (kind == "photos")
      drawPhotos(c, images, b);
    else if (kind == "figure")
      drawFigures(c, images, b);
    else if (kind == "gantt")
      drawGantt(c, b);
    else if (kind == "break")
      c.newPage();
  }
}

}  // namespace qv::pdf
