/*
 * Tests the per-thread block shelves behind JSON records, and releaseJson on values of every shape
 * and depth. Tests that need shelving are skipped under the address checker, which frees each
 * block at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "foundation/json.h"
#include "foundation/json_blocks.h"
#include "foundation/json_release.h"
#include "foundation/json_text.h"

namespace qv {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kShelved = false;
#else
constexpr bool kShelved = true;
#endif

TEST(JsonBlocks, HandsADroppedBlockOutAgainForAnySizeOfItsShelf) {
  if (!kShelved) GTEST_SKIP() << "the address checker build frees every block at once";
  // 40 bytes fall on shelf (40-1)/16 = 2, whose blocks are 48 bytes, and 48 gives (48-1)/16 = 2 as
  // well. So the block dropped at 40 comes back for 48.
  void* first = JsonBlocks::take(40);
  JsonBlocks::give(first, 40);
  void* second = JsonBlocks::take(48);
  EXPECT_EQ(second, first);
  JsonBlocks::give(second, 48);
  // A larger size is not served from a smaller shelf.
  void* larger = JsonBlocks::take(49);
  EXPECT_NE(larger, first);
  JsonBlocks::give(larger, 49);
  // Past 512 bytes the shelves go by powers of two.
  void* list = JsonBlocks::take(1500);
  JsonBlocks::give(list, 1500);
  void* again = JsonBlocks::take(2048);
  EXPECT_EQ(again, list);
  JsonBlocks::give(again, 2048);
}

TEST(JsonBlocks, ServesEverySizeWritably) {
  // Covers zero (served as a 16-byte block), each shelf edge, and sizes past 8192 that go straight
  // to the system. Every byte is written to show the block is as large as asked.
  for (size_t bytes : {0u, 1u, 16u, 17u, 511u, 512u, 513u, 1024u, 1025u, 8192u, 8193u, 70000u}) {
    auto* block = static_cast<unsigned char*>(JsonBlocks::take(bytes));
    ASSERT_NE(block, nullptr);
    for (size_t i = 0; i < bytes; ++i) block[i] = static_cast<unsigned char>(i);
    JsonBlocks::give(block, bytes);
  }
  // A null block is ignored.
  JsonBlocks::give(nullptr, 16);
}

TEST(JsonBlocks, RecordsBuiltOnOneThreadMayBeDroppedOnAnother) {
  Json built;
  std::thread([&] {
    for (int round = 0; round < 50; ++round) {
      Json r = Json::array();
      for (int i = 0; i < 200; ++i) r.push_back({{"name", "a text longer than fifteen"}, {"n", i}});
      built = std::move(r);
    }
  }).join();
  ASSERT_EQ(built.size(), 200u);
  EXPECT_EQ(built[199]["n"], 199);
  built = nullptr;
  // A new thread starts with empty shelves and must still allocate.
  std::thread([] { Json later = {{"after", Json::array({1, 2, 3})}}; }).join();
}

TEST(ReleaseJson, EmptiesEveryShapeToNull) {
  const char* cases[] = {
      "null",
      "3",
      "\"a text longer than fifteen\"",
      "[]",
      "{}",
      R"({"a":[1,{"b":[[],{}]}],"c":"d"})",
      R"([[[[[["deep"]]]]],{"x":{"y":{"z":1}}}])",
  };
  for (const char* text : cases) {
    Json v = *readJson(text).value;
    releaseJson(v);
    EXPECT_TRUE(v.is_null()) << text;
  }
}

TEST(ReleaseJson, LeavesNestingPastItsDepthToTheLibrary) {
  Json v = Json::array();
  Json* inner = &v;
  // Each round adds an object holding a list under "next", so the value nests 40000 levels deep.
  for (int i = 0; i < 20000; ++i) {
    inner->push_back(Json::object());
    inner = &(*inner)[0];
    (*inner)["next"] = Json::array();
    inner = &(*inner)["next"];
  }
  releaseJson(v);
  EXPECT_TRUE(v.is_null());
}

}  // namespace
}  // namespace qv
