/*
 * Checks that contentType follows the extension in either case and falls back to the byte-stream
 * type without one.
 */
#include "content/content_types.h"

#include <gtest/gtest.h>

namespace qv::host {
namespace {

TEST(ContentType, FollowsTheExtensionInAnyCase) {
  // In "v1.2/notes" the only dot is in a folder name, which must not count as an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"main.js", "text/javascript"},
      {"foundation/core.mjs", "text/javascript"},
      {"core/qvcore.wasm", "application/wasm"},
      {"styles/app.css", "text/css; charset=utf-8"},
      {"data/rates.json", "application/json"},
      {"icons/logo.SVG", "image/svg+xml"},
      {"photo.PNG", "image/png"},
      {"photo.jpg", "image/jpeg"},
      {"photo.jpeg", "image/jpeg"},
      {"fonts/Barlow.ttf", "font/ttf"},
      {"fonts/Barlow.woff2", "font/woff2"},
      {"notes", "application/octet-stream"},
      {"v1.2/notes", "application/octet-stream"},
      {"archive.bin", "application/octet-stream"},
  };
  // A failure names the path that broke.
  for (const auto& [path, type] : cases) EXPECT_EQ(contentType(path), type) << path;
}

}  // namespace
}  // namespace qv::host
