#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/json.h"

namespace qv::pdf {

// A JPEG placed as it is: the file's bytes and its declared size in pixels.
struct Image {
  std::string name;
  std::string jpeg;
  int w = 0;
  int h = 0;
};

// The document's images: the logo (/Im1) and every photo or drawing in the
// order it is first drawn (/P0, /P1, ...). The same JPEG drawn twice is one
// image.
class ImageSet {
 public:
  // The model's logo; ignored without usable data or size.
  explicit ImageSet(const Json& logo);

  const Image* logo() const { return logo_ ? &*logo_ : nullptr; }
  // Reads an item with `jpeg`, `w` and `h` without registering it; nothing
  // when it has no usable data or a size of 0.
  static std::optional<Image> read(const Json& item);
  // The name an image is drawn under, registering it on first use.
  const std::string& use(Image image);

  const std::vector<Image>& photos() const { return photos_; }

 private:
  std::optional<Image> logo_;
  std::vector<Image> photos_;
  std::unordered_map<std::string, size_t> byData_;
};

}  // namespace qv::pdf
