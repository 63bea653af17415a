#include "update/update_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace qv::host {
namespace {

TEST(UpdateTask, WaitsThenKeepsTheVersionTheCheckInstalled) {
  HostClock clock(0.005);  // 8 host seconds are 40 ms
  HostState state(10076);
  std::int64_t seenVersion = 0;
  std::int64_t seenRunning = 0;
  auto begin = std::chrono::steady_clock::now();
  runUpdateTask(
      [&](std::int64_t current, std::int64_t running) {
        seenVersion = current;
        seenRunning = running;
        return std::string("1.80");
      },
      10076, state, clock);
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(40));
  EXPECT_EQ(seenVersion, 10076);
  EXPECT_EQ(seenRunning, 10076);
  EXPECT_EQ(state.readyUpdate(), "1.80");
}

TEST(UpdateTask, NothingToInstallOrAFailureLeavesNoReadyUpdate) {
  HostClock clock(0.0001);
  HostState state(0);
  runUpdateTask([](std::int64_t, std::int64_t) { return std::string(); }, 10075, state, clock);
  EXPECT_EQ(state.readyUpdate(), "");
  runUpdateTask([](std::int64_t, std::int64_t) -> std::string { throw std::runtime_error("too large"); },
                10075, state, clock);
  EXPECT_EQ(state.readyUpdate(), "");
}

TEST(HostState, TheReadyUpdateIsSetOnce) {
  HostState state(0);
  state.setReadyUpdate("1.80");
  state.setReadyUpdate("1.81");
  EXPECT_EQ(state.readyUpdate(), "1.80");
}

}  // namespace
}  // namespace qv::host
