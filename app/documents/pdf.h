#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/json.h"

// The PDF writer: a document model laid out on Letter pages in the two
// standard Helvetica fonts, with the logo and photos as JPEG images, page
// numbers, and other PDF files' pages appended behind the document's own.
namespace qv::Pdf {

struct Built {
  std::string bytes;
  // For each file asked to be appended, whether its pages were.
  std::vector<bool> done;
};

Built build(const Json& model, const std::vector<std::string>& append = {});
double width(std::string_view text, bool bold, double size);
std::vector<std::string> wrap(std::string_view text, bool bold, double size, double width);
bool canAppend(std::string_view bytes);

// The same through the function table, with files as base64 text:
// build(model, {append: [base64...]}) gives {pdf: base64, done: [bool...]}.
Json buildOf(const Json& model, const Json& options);
Json widthOf(const Json& text, const Json& bold, const Json& size);
Json wrapOf(const Json& text, const Json& bold, const Json& size, const Json& width);
Json canAppendOf(const Json& base64);

}  // namespace qv::Pdf
