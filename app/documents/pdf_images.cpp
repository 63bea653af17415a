#include "documents/pdf_images.h"

#include <cmath>

#include "foundation/base64.h"
#include "foundation/record_field.h"

namespace qv::pdf {

ImageSet::ImageSet(const Json& logo) {
  logo_ = read(logo);
  if (logo_) logo_->name = "Im1";
}

std::optional<Image> ImageSet::read(const Json& item) {
  const Json& data = field(item, "jpeg");
  if (!data.is_string()) return std::nullopt;
  const double w = std::round(numberOr(field(item, "w"), 0));
  const double h = std::round(numberOr(field(item, "h"), 0));
  // A size of 0 would divide by zero when the image is fitted; PDF needs
  // whole pixels, and nothing real is larger than this.
  if (w < 1 || h < 1 || w > 1e6 || h > 1e6) return std::nullopt;
  std::optional<std::string> bytes = base64Decode(data.get_ref<const std::string&>());
  if (!bytes || bytes->empty()) return std::nullopt;
  return Image{"", std::move(*bytes), static_cast<int>(w), static_cast<int>(h)};
}

const std::string& ImageSet::use(Image image) {
  const auto [it, added] = byData_.try_emplace(image.jpeg, photos_.size());
  if (added) {
    image.name = 'P';
    image.name += std::to_string(photos_.size());
    photos_.push_back(std::move(image));
  }
  return photos_[it->second].name;
}

}  // namespace qv::pdf
