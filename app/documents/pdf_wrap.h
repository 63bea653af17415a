#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::pdf {

// Text broken into lines no wider than `width` points in Helvetica (bold) at
// `size`: words are kept whole where they fit, a word wider than a line is
// broken between characters, and every paragraph gives at least one line.
std::vector<std::string> wrapText(std::string_view text, bool bold, double size, double width);

}  // namespace qv::pdf
