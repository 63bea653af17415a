#include <algorithm>
#include <cmath>

#include "foundation/refusal.h"
#include "shell/shell.h"

namespace qv::Shell {

// A logo is drawn small in the top bar and at most 150 × 60 points on a
// page; 600 × 240 pixels stays sharp at both without filling the saved
// settings with a photo-sized image.
Json logoSize(const Json& width, const Json& height) {
  const double w = width.is_number() ? width.get<double>() : 0;
  const double h = height.is_number() ? height.get<double>() : 0;
  if (!(w >= 1 && h >= 1 && std::isfinite(w) && std::isfinite(h))) throw Refusal(Sentence::imageSizeMissing);
  const double scale = std::min({1.0, kLogoWidth / w, kLogoHeight / h});
  return {{"w", std::max(1.0, std::round(w * scale))}, {"h", std::max(1.0, std::round(h * scale))}};
}

}  // namespace qv::Shell
