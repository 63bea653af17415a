#include "idle_loop.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qv::host {
namespace {

TEST(IdleExpired, NoPingAllows180SecondsAndAPing150) {
  const std::int64_t start = 1000;
  EXPECT_FALSE(idleExpired(start + 180, start, 0));
  EXPECT_TRUE(idleExpired(start + 181, start, 0));
  EXPECT_FALSE(idleExpired(start + 500, start, start + 350));
  EXPECT_TRUE(idleExpired(start + 501, start, start + 350));
  // Once a ping came, the start no longer matters.
  EXPECT_FALSE(idleExpired(start + 10, start, start + 5));
  EXPECT_FALSE(idleExpired(start + 155, start, start + 5));
  EXPECT_TRUE(idleExpired(start + 156, start, start + 5));
}

TEST(RunIdleLoop, EndsAtTheFirstCheckPastTheLimit) {
  // One host second is 2 ms here: without a ping the loop ends at the 19th
  // check, 190 host seconds after the start.
  HostClock clock(0.002);
  HostState state(0);
  auto begin = std::chrono::steady_clock::now();
  runIdleLoop(state, clock);
  auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_GE(took, 0.36);
  EXPECT_LT(took, 0.39 + 0.2);
}

}  // namespace
}  // namespace qv::host
