#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::host {

struct ZipEntry {
  std::string name;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  // As the archive declares it; the entry's data is checked against it.
  std::uint64_t size = 0;
  std::uint64_t dataOffset = 0;
  bool folder = false;
  bool link = false;
};

// A ZIP archive held in memory: its central directory, read and checked
// against the archive's bounds when opened. Throws on anything it can't read.
class ZipReader {
 public:
  explicit ZipReader(std::string_view archive);
  const std::vector<ZipEntry>& entries() const { return entries_; }
  std::string_view archive() const { return archive_; }

 private:
  std::string_view archive_;
  std::vector<ZipEntry> entries_;
};

// Reads one entry's data. It never yields more than the declared size: data
// beyond it, data short of it or a wrong checksum throw instead.
class ZipEntryReader {
 public:
  ZipEntryReader(const ZipReader& zip, const ZipEntry& entry);
  ~ZipEntryReader();
  ZipEntryReader(const ZipEntryReader&) = delete;
  ZipEntryReader& operator=(const ZipEntryReader&) = delete;

  // Fills up to `capacity` bytes; 0 once the entry is complete.
  size_t read(char* buffer, size_t capacity);

 private:
  size_t produce(char* buffer, size_t capacity);

  const ZipEntry& entry_;
  std::string_view data_;
  z_stream inflater_{};
  bool inflating_ = false;
  bool ended_ = false;
  std::uint64_t produced_ = 0;
  uLong crc_ = 0;
};

}  // namespace qv::host
