#pragma once

#include "documents/pdf_canvas.h"
#include "documents/pdf_images.h"
#include "foundation/json.h"

namespace qv::pdf {

// Each block kind of the document model laid out on the canvas at its
// cursor, moving the cursor below what it drew.
void drawHead(Canvas& c, const ImageSet& images, const Json& block);
void drawHeading(Canvas& c, const std::string& text);
void drawParagraph(Canvas& c, const Json& block);
void drawNote(Canvas& c, const Json& block);
void drawInfo(Canvas& c, const Json& block);
void drawList(Canvas& c, const Json& block);
void drawColumns(Canvas& c, const Json& block);
void drawChecks(Canvas& c, const Json& block);
void drawSignatureLines(Canvas& c, const Json& block);
void drawSigned(Canvas& c, const Json& block);
void drawTable(Canvas& c, const Json& block);
void drawGantt(Canvas& c, const Json& block);
void drawPhotos(Canvas& c, ImageSet& images, const Json& block);
void drawFigures(Canvas& c, ImageSet& images, const Json& block);

// The whole list of blocks, in order; kinds it does not know are skipped.
void drawBlocks(Canvas& c, ImageSet& images, const Json& blocks);

}  // namespace qv::pdf
