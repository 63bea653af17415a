/*
 * Tests runUpdateTask with stub checks and a scaled HostClock: that it waits, that a returned
 * version becomes the ready update, and that each kind of failure adds exactly one log line. It
 * then tests the log itself: UTC time, cleaned fields, the cap on lines, long reasons cut at a
 * character boundary, and an oversized log read from its end. linesOf splits the log on '\n' and
 * fails the test when the last line has no end, so every written line must be terminated.
 */
#include "update/update_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <new>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support/temp_dir.h"
#include "update/update_failure.h"
#include "update/update_log.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

using testing::readText;

std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  const std::string text = readText(file);
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    EXPECT_NE(end, std::string::npos) << "the last line has no end";
    // Stops after reporting, since a missing line end would otherwise leave start unchanged and
    // loop forever.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(UpdateTask, WaitsThenKeepsTheVersionTheCheckInstalled) {
  testing::TempDir dir;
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
      10076, state, clock, dir.path() / "update.log");
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(40));
  EXPECT_EQ(seenVersion, 10076);
  // The second argument comes from state.runningInstalled(), expected here to be the value
  // HostState was built with.
  EXPECT_EQ(seenRunning, 10076);
  EXPECT_EQ(state.readyUpdate(), "1.80");
  // A successful check writes no log at all.
  EXPECT_FALSE(fs::exists(dir.path() / "update.log"));
}

TEST(UpdateTask, NothingToInstallLogsNothing) {
  testing::TempDir dir;
  HostState state(0);
  runUpdateTask([](std::int64_t, std::int64_t) { return std::string(); }, 10075, state, HostClock(0.0001),
                dir.path() / "update.log");
  EXPECT_EQ(state.readyUpdate(), "");
  EXPECT_FALSE(fs::exists(dir.path() / "update.log"));
}

// Every way a check can fail leaves the ready update alone and adds one line:
// UTC time, the version when the failure names one, and the reason.
TEST(UpdateTask, AFailureIsLoggedWithItsVersionAndReason) {
  struct Case {
    const char* what;
    UpdateCheck check;
    const char* version;
    const char* reason;
  };
  // UpdateFailure carries its version; a plain runtime_error logs "-"; bad_alloc gets its own
  // message because it is caught ahead of std::exception; an int reaches the catch-all.
  const Case cases[] = {
      {"after the manifest",
       [](std::int64_t, std::int64_t) -> std::string {
         throw UpdateFailure("1.80", "The downloaded archive doesn't match the signed size and fingerprint.");
       },
       "1.80", "The downloaded archive doesn't match the signed size and fingerprint."},
      {"before the manifest",
       [](std::int64_t, std::int64_t) -> std::string {
         throw std::runtime_error("The update is not signed with this host's key.");
       },
       "-", "The update is not signed with this host's key."},
      {"out of memory", [](std::int64_t, std::int64_t) -> std::string { throw std::bad_alloc(); }, "-",
       "The update ran out of memory."},
      {"not an exception", [](std::int64_t, std::int64_t) -> std::string { throw 42; }, "-",
       "The update check stopped on an unknown error."},
  };
  testing::TempDir dir;
  // The data folder doesn't exist yet; logUpdateFailure creates it before writing.
  const fs::path log = dir.path() / "data" / "update.log";
  HostState state(0);
  // One state is shared by all cases, so none of them may set a ready update.
  for (const Case& c : cases) runUpdateTask(c.check, 10075, state, HostClock(0.0001), log);
  EXPECT_EQ(state.readyUpdate(), "");

  const std::vector<std::string> lines = linesOf(log);
  ASSERT_EQ(lines.size(), std::size(cases));
  // Three tab-separated fields: time to the second with a Z, version, reason.
  const std::regex line(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)\t([^\t]*)\t([^\t]*))");
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, line)) << lines[i];
    EXPECT_EQ(m[2], cases[i].version) << cases[i].what;
    EXPECT_EQ(m[3], cases[i].reason) << cases[i].what;
  }
}

// A log that can't be written must not take the task down with it.
TEST(UpdateTask, ALogThatCantBeWrittenIsGivenUp) {
  testing::TempDir dir;
  // With "data" a file, the first log path can't be created; the second is the temporary folder
  // itself, a directory that can't be opened for writing.
  dir.write("data", "a file where the data folder should be");
  HostState state(0);
  const auto fails = [](std::int64_t, std::int64_t) -> std::string { throw std::runtime_error("Offline."); };
  for (const fs::path& log : {dir.path() / "data" / "update.log", dir.path()}) {
    EXPECT_NO_THROW(runUpdateTask(fails, 10075, state, HostClock(0.0001), log)) << log;
  }
  EXPECT_EQ(readText(dir.path() / "data"), "a file where the data folder should be");
}

TEST(UpdateLog, WritesUtcTimeAndOneLinePerFailure) {
  testing::TempDir dir;
  const fs::path log = updateLogFile(dir.path());
  EXPECT_EQ(log, dir.path() / "update.log");
  using namespace std::chrono;
  const sys_seconds when = sys_days(year(2026) / 3 / 7) + hours(4) + minutes(5) + seconds(9);
  // The extra 999 ms are floored away, so this line shows the same second as the others.
  logUpdateFailure(log, when + milliseconds(999), "1.80", "Couldn't download update.json: timed out.");
  // A reason or version carrying line ends or tabs (an archive's entry name
  // can hold anything) still makes one line of three fields.
  logUpdateFailure(log, when, "1.\t81", "The update holds a file outside its folder: a\r\nb\tc");
  // An empty version is written as "-" and an empty reason as the default text.
  logUpdateFailure(log, when, "", "");
  EXPECT_EQ(linesOf(log),
            (std::vector<std::string>{
                "2026-03-07T04:05:09Z\t1.80\tCouldn't download update.json: timed out.",
                "2026-03-07T04:05:09Z\t1. 81\tThe update holds a file outside its folder: a  b c",
                "2026-03-07T04:05:09Z\t-\tThe update failed for a reason not given.",
            }));
}

TEST(UpdateLog, KeepsTheLatestLinesAndCutsLongReasons) {
  testing::TempDir dir;
  const fs::path log = dir.path() / "update.log";
  const auto when = std::chrono::system_clock::now();
  for (size_t i = 1; i <= kUpdateLogLines + 30; ++i)
    logUpdateFailure(log, when, "1.80", "failure " + std::to_string(i));
  std::vector<std::string> lines = linesOf(log);
  ASSERT_EQ(lines.size(), kUpdateLogLines);
  EXPECT_TRUE(lines.front().ends_with("\tfailure 31")) << lines.front();
  EXPECT_TRUE(lines.back().ends_with("\tfailure 130")) << lines.back();

  // Cut inside a three-byte character: the character goes whole.
  logUpdateFailure(log, when, "1.80", std::string(398, 'x') + "\xE2\x82\xAC" + std::string(1000, 'y'));
  lines = linesOf(log);
  ASSERT_EQ(lines.size(), kUpdateLogLines);
  EXPECT_TRUE(lines.back().ends_with("\t" + std::string(398, 'x') + "...")) << lines.back();
  // The new line pushed out the oldest one, so the log now starts at failure 32.
  EXPECT_TRUE(lines.front().ends_with("\tfailure 32")) << lines.front();
}

// A log grown large by other hands (or a damaged one) is read from its end
// and brought back to size.
TEST(UpdateLog, ALargeLogIsReadFromItsEnd) {
  testing::TempDir dir;
  std::string big;
  // 20000 lines of about 30 bytes pass 256 KiB; reading starts 262144 bytes before the end and
  // drops the partial line it lands in.
  for (int i = 0; i < 20000; ++i) big += "2026-01-01T00:00:00Z\t-\told " + std::to_string(i) + "\n";
  const fs::path log = dir.write("update.log", big);
  ASSERT_GT(fs::file_size(log), 256u * 1024);
  logUpdateFailure(log, std::chrono::system_clock::now(), "", "new");
  const std::vector<std::string> lines = linesOf(log);
  ASSERT_EQ(lines.size(), kUpdateLogLines);
  EXPECT_EQ(lines[lines.size() - 2], "2026-01-01T00:00:00Z\t-\told 19999");
  EXPECT_TRUE(lines.back().ends_with("\t-\tnew")) << lines.back();
}

TEST(HostState, TheReadyUpdateIsSetOnce) {
  HostState state(0);
  state.setReadyUpdate("1.80");
  state.setReadyUpdate("1.81");
  // A second call is ignored once a ready update is set.
  EXPECT_EQ(state.readyUpdate(), "1.80");
}

}  // namespace
}  // namespace qv::host
