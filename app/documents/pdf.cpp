/*
 * Builds a PDF file from a document model. The model's blocks are drawn onto a Canvas, and every
 * page's footer and page number are stamped afterwards. The page streams, fonts, images and any
 * appended files' pages are then gathered into one object list, which writeFile serialises. An
 * object's number is its list index plus one, so the first four slots are reserved: catalog 1,
 * page tree 2, Helvetica 3, Helvetica-Bold 4. The page tree is filled in last, once every page's
 * number is known. The *Of functions wrap these for the function table, with files passed as
 * base64.
 */
#include "documents/pdf.h"

#include <optional>

#include "documents/pdf_append.h"
#include "documents/pdf_blocks.h"
#include "documents/pdf_canvas.h"
#include "documents/pdf_file.h"
#include "documents/pdf_reader.h"
#include "documents/pdf_text.h"
#include "documents/pdf_wrap.h"
#include "foundation/base64.h"
#include "foundation/record_field.h"

namespace qv::Pdf {
namespace {

using pdf::PdfObject;

// Runs only after all blocks are drawn, because the page count n is known only then. Each page is
// revisited to put the footer text at the left and "Page i of n" at the right, 22 units above the
// page bottom.
void drawFooters(pdf::Canvas& c, const std::string& footer) {
  const size_t n = c.pages().size();
  for (size_t i = 0; i < n; ++i) {
    c.turnTo(i);
    const double baseline = c.pageHeight() - 22;
    c.text(c.left(), baseline, footer, {false, 7.5}, pdf::colors::muted);
    c.text(c.right(), baseline, "Page " + std::to_string(i + 1) + " of " + std::to_string(n), {false, 7.5},
           pdf::colors::muted, pdf::Align::right);
  }
}

PdfObject imageObject(const pdf::Image& image) {
  // The logo and photos are embedded as their JPEG bytes under DCTDecode, 8-bit RGB. /Length is
  // the byte count of that data.
  return {"<< /Type /XObject /Subtype /Image /Width " + std::to_string(image.w) + " /Height " +
              std::to_string(image.h) +
              " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
              std::to_string(image.jpeg.size()) + " >>",
          true, image.jpeg};
}

std::string orDefault(const Json& value, const char* fallback) {
  std::string s = printedText(value);
  return s.empty() ? fallback : s;
}

}  // namespace

Built build(const Json& model, const std::vector<std::string>& append) {
  pdf::Canvas c(truthy(field(model, "landscape")));
  pdf::ImageSet images(field(model, "logo"));
  pdf::drawBlocks(c, images, field(model, "blocks"));
  drawFooters(c, printedText(field(model, "footer")));

  std::vector<PdfObject> objects(4);
  objects[0].value = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[2].value = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  objects[3].value = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>";
  std::string xobjects;
  const auto addImage = [&](const pdf::Image& image) {
    objects.push_back(imageObject(image));
    // After push_back, size() is the new image's object number, because numbers are index plus
    // one.
    xobjects += " /" + image.name + " " + std::to_string(objects.size()) + " 0 R";
  };
  if (const pdf::Image* logo = images.logo()) addImage(*logo);
  for (const pdf::Image& photo : images.photos()) addImage(photo);

  // Every page shares this one resource dictionary: F1 and F2 point at objects 3 and 4, and the
  // XObject entry appears only when there are images.
  const std::string resources = "/Resources << /Font << /F1 3 0 R /F2 4 0 R >>" +
                                (xobjects.empty() ? "" : " /XObject <<" + xobjects + " >>") + " >>";
  const std::string mediaBox = "/MediaBox [0 0 " + std::to_string(static_cast<int>(c.pageWidth())) + " " +
                               std::to_string(static_cast<int>(c.pageHeight())) + "]";
  std::vector<std::uint32_t> kids;
  for (const std::string& content : c.pages()) {
    objects.push_back({"<< /Length " + std::to_string(content.size()) + " >>", true, content});
    // The content stream's number is the list size right after it is pushed, and its page object
    // takes the next number. That is why kids receives contents + 1.
    const auto contents = static_cast<std::uint32_t>(objects.size());
    objects.push_back({"<< /Type /Page /Parent 2 0 R " + mediaBox + " " + resources + " /Contents " +
                           std::to_string(contents) + " 0 R >>",
                       false,
                       {}});
    kids.push_back(contents + 1);
  }

  Built out;
  // The appended files' bytes must stay alive until the file is written:
  // their streams are copied from them only then.
  std::vector<std::optional<pdf::SourceFile>> sources;
  // With this reserve, push_back never reallocates, so earlier SourceFile entries stay where they
  // are while later files are read.
  sources.reserve(append.size());
  for (const std::string& bytes : append) {
    sources.push_back(pdf::SourceFile::read(bytes));
    // done gets one entry per file, in order, and it is true only when the file parsed. A file
    // that fails to parse adds no pages.
    out.done.push_back(sources.back().has_value());
    if (!sources.back()) continue;
    for (const std::uint32_t page : pdf::appendPages(*sources.back(), objects)) kids.push_back(page);
  }

  std::string kidList;
  for (const std::uint32_t k : kids) kidList += (kidList.empty() ? "" : " ") + std::to_string(k) + " 0 R";
  // The page tree is written only now, after appended pages have numbers. With one own page and a
  // two-page file this gives "/Kids [6 0 R 7 0 R 11 0 R] /Count 3".
  objects[1].value = "<< /Type /Pages /Kids [" + kidList + "] /Count " + std::to_string(kids.size()) + " >>";
  // The info dictionary is the last object. An empty title becomes "Document", an empty producer
  // becomes "Estimator", and the author may stay empty.
  objects.push_back({"<< /Title " + pdf::textString(orDefault(field(model, "title"), "Document")) +
                         " /Author " + pdf::textString(printedText(field(model, "author"))) + " /Producer " +
                         pdf::textString(orDefault(field(model, "producer"), "Estimator")) + " >>",
                     false,
                     {}});
  // The last object's number, which is the info dictionary's, is passed along with the list.
  out.bytes = pdf::writeFile(objects, static_cast<std::uint32_t>(objects.size()));
  return out;
}

double width(std::string_view text, bool bold, double size) {
  return pdf::encodedWidth(pdf::encode(text), bold, size);
}

std::vector<std::string> wrap(std::string_view text, bool bold, double size, double width) {
  return pdf::wrapText(text, bold, size, width);
}

bool canAppend(std::string_view bytes) {
  return pdf::SourceFile::read(bytes).has_value();
}

Json buildOf(const Json& model, const Json& options) {
  std::vector<std::string> files;
  std::vector<bool> readable;
  // Non-string entries and failed decodes still take a slot, as an empty string, so files,
  // readable and done stay index-aligned.
  for (const Json& f : listOf(field(options, "append"))) {
    std::optional<std::string> bytes =
        f.is_string() ? base64Decode(f.get_ref<const std::string&>()) : std::nullopt;
    readable.push_back(bytes.has_value());
    files.push_back(bytes ? std::move(*bytes) : std::string());
  }
  const Built built = build(model, files);
  Json done = Json::array();
  // A file is reported done only when it both decoded and was appended. built.done has one entry
  // per files entry, so it matches readable in length.
  for (size_t i = 0; i < built.done.size(); ++i) done.push_back(readable[i] && built.done[i]);
  return Json{{"pdf", base64Encode(built.bytes)}, {"done", std::move(done)}};
}

Json widthOf(const Json& text, const Json& bold, const Json& size) {
  // A missing or non-numeric size becomes 0 through numberOr; the same holds for width in wrapOf.
  return width(printedText(text), truthy(bold), numberOr(size, 0));
}

Json wrapOf(const Json& text, const Json& bold, const Json& size, const Json& width) {
  return wrap(printedText(text), truthy(bold), numberOr(size, 0), numberOr(width, 0));
}

Json canAppendOf(const Json& base64) {
  const std::optional<std::string> bytes =
      base64.is_string() ? base64Decode(base64.get_ref<const std::string&>()) : std::nullopt;
  // A non-string argument or bad base64 gives false without attempting to read.
  return bytes && canAppend(*bytes);
}

}  // namespace qv::Pdf
