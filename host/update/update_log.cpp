#include "update/update_log.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace qv::host {

namespace fs = std::filesystem;

namespace {

// Far more than the kept lines ever take; a log grown past it by other
// hands is read from its end only.
constexpr std::uintmax_t kMaxRead = 256 * 1024;
constexpr std::size_t kMaxReason = 400;
constexpr std::size_t kMaxVersion = 40;

std::string isoTime(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto second = floor<seconds>(when);
  const auto day = floor<days>(second);
  const year_month_day date(day);
  const hh_mm_ss time(second - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

// One field of a line: control characters (line ends and tabs among them)
// become blanks, and a long text is cut where no UTF-8 sequence is split.
std::string field(std::string_view text, std::size_t limit) {
  std::string out(text.substr(0, limit));
  if (text.size() > limit) {
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    out += "...";
  }
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return out;
}

std::vector<std::string> keptLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return lines;
  std::ifstream in(file, std::ios::binary);
  const std::uintmax_t from = size > kMaxRead ? size - kMaxRead : 0;
  in.seekg(static_cast<std::streamoff>(from));
  // A read that starts inside a line drops that line's end.
  if (from > 0) in.ignore(static_cast<std::streamsize>(kMaxRead), '\n');
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(std::move(line));
  }
  if (lines.size() >= kUpdateLogLines) lines.erase(lines.begin(), lines.end() - (kUpdateLogLines - 1));
  return lines;
}

}  // namespace

fs::path updateLogFile(const fs::path& dataFolder) {
  return dataFolder / "update.log";
}

void logUpdateFailure(const fs::path& file, std::chrono::system_clock::time_point when,
                      std::string_view version, std::string_view reason) noexcept {
  try {
    std::vector<std::string> lines = keptLines(file);
    lines.push_back(isoTime(when) + "\t" + (version.empty() ? "-" : field(version, kMaxVersion)) + "\t" +
                    field(reason.empty() ? "The update failed for a reason not given." : reason, kMaxReason));
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
  } catch (...) {
    // Out of memory, most likely: nothing more can be done about it here.
  }
}

}  // namespace qv::host
