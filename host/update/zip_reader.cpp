/*
 * Reads a ZIP archive held in memory. ZipReader finds the end-of-central-directory record and
 * walks the central directory into ZipEntry records, bounding every offset and size by the
 * archive. ZipEntryReader then streams one entry's data, either copying stored bytes or
 * raw-inflating deflated ones, while it counts bytes and the CRC against the declared values.
 * Every failure throws std::runtime_error. ZipEntryReader holds a reference to its ZipEntry and a
 * view into the archive, so both must outlive it.
 */
#include "update/zip_reader.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace qv::host {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
// The upper byte of "version made by" is 3 for Unix; only then do the high 16 bits of the external
// attributes hold a Unix mode.
constexpr std::uint8_t kUnixHost = 3;
// The octal mask picks out a Unix mode's file-type bits, which are compared against the symlink
// and directory types below.
constexpr std::uint32_t kTypeMask = 0170000;
constexpr std::uint32_t kLinkType = 0120000;
constexpr std::uint32_t kFolderType = 0040000;
// The DOS directory attribute bit in the low byte of the external attributes, which is checked
// whatever the host.
constexpr std::uint32_t kDosFolder = 0x10;

[[noreturn]] void damaged() {
  throw std::runtime_error("The update archive is damaged.");
}

// Reads `width` bytes little-endian by walking from the highest byte down and shifting left, so
// bytes 50 4b 05 06 give 0x06054b50. The bounds test is split in two so that `at + width` can
// never overflow.
std::uint32_t le(std::string_view bytes, size_t at, size_t width) {
  if (at > bytes.size() || width > bytes.size() - at) damaged();
  std::uint32_t value = 0;
  for (size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint32_t u16(std::string_view bytes, size_t at) {
  return le(bytes, at, 2);
}
std::uint32_t u32(std::string_view bytes, size_t at) {
  return le(bytes, at, 4);
}

// The record is 22 bytes and may be followed by a comment of up to 0xFFFF bytes, so the scan runs
// backward from size-22 to at most 65557 bytes before the end. A signature is accepted only if its
// comment length (offset 20) ends exactly at the end of the archive. For example, a 100-byte
// archive without a comment must have its record at 78.
size_t findEnd(std::string_view archive) {
  if (archive.size() < kEndSize) damaged();
  size_t lowest = archive.size() - std::min(archive.size(), kEndSize + 0xFFFF);
  for (size_t at = archive.size() - kEndSize + 1; at-- > lowest;) {
    if (u32(archive, at) == kEndSignature && at + kEndSize + u16(archive, at + 20) == archive.size())
      return at;
  }
  damaged();
}

// The local header repeats the name and carries its own extra field; the data
// starts after both.
std::uint64_t dataOffset(std::string_view archive, std::uint64_t local) {
  // Checking `local > size` first keeps the subtraction inside `le` from wrapping; u32 then bounds
  // the 4-byte read.
  if (local > archive.size() || u32(archive, local) != kLocalSignature) damaged();
  // Offsets 26 and 28 hold the local header's own name and extra lengths, which may differ from
  // the central record's.
  std::uint64_t start = local + kLocalSize + u16(archive, local + 26) + u16(archive, local + 28);
  if (start > archive.size()) damaged();
  return start;
}

// Field offsets in the central record: 4 is version made by, 8 flags, 10 method, 16 CRC, 20 and 24
// sizes, 28, 30 and 32 the name, extra and comment lengths, 38 external attributes and 42 the
// local header offset. `at` is advanced past the variable parts for the next record.
ZipEntry readCentral(std::string_view archive, size_t& at) {
  if (u32(archive, at) != kCentralSignature) damaged();
  ZipEntry e;
  const std::uint8_t host = static_cast<std::uint8_t>(u16(archive, at + 4) >> 8);
  const std::uint32_t flags = u16(archive, at + 8);
  e.method = static_cast<std::uint16_t>(u16(archive, at + 10));
  e.crc = u32(archive, at + 16);
  e.compressedSize = u32(archive, at + 20);
  e.size = u32(archive, at + 24);
  const size_t nameLength = u16(archive, at + 28);
  const size_t extraLength = u16(archive, at + 30);
  const size_t commentLength = u16(archive, at + 32);
  const std::uint32_t external = u32(archive, at + 38);
  const std::uint32_t local = u32(archive, at + 42);
  // Only the name is bounded here; the constructor's `at > end` check catches extra or comment
  // lengths that run past the directory.
  if (at + kCentralSize + nameLength > archive.size()) damaged();
  e.name = std::string(archive.substr(at + kCentralSize, nameLength));
  at += kCentralSize + nameLength + extraLength + commentLength;

  // Bit 0 of the general-purpose flags marks an encrypted entry.
  if (flags & 1) throw std::runtime_error("The update archive is encrypted.");
  // 0xFFFFFFFF in any of these fields means the real value is in a ZIP64 extra field, which this
  // reader refuses rather than reads.
  if (e.compressedSize == 0xFFFFFFFF || e.size == 0xFFFFFFFF || local == 0xFFFFFFFF) {
    throw std::runtime_error("The update archive is too large to read.");
  }
  e.dataOffset = dataOffset(archive, local);
  // Keeps the substr in ZipEntryReader within the archive: the compressed bytes must fit between
  // the data start and the end.
  if (e.compressedSize > archive.size() - e.dataOffset) damaged();
  const std::uint32_t mode = external >> 16;
  e.link = host == kUnixHost && (mode & kTypeMask) == kLinkType;
  // A folder is recognised by a trailing slash or backslash, by a Unix directory mode or by the
  // DOS bit; a link is recognised only by a Unix mode.
  e.folder = (!e.name.empty() && (e.name.back() == '/' || e.name.back() == '\\')) ||
             (host == kUnixHost && (mode & kTypeMask) == kFolderType) || (external & kDosFolder) != 0;
  return e;
}

}  // namespace

// The end record gives the entry count at offset 10, the directory size at 12 and the directory
// offset at 16. The directory must lie wholly before the end record.
ZipReader::ZipReader(std::string_view archive) : archive_(archive) {
  const size_t end = findEnd(archive);
  const std::uint32_t count = u16(archive, end + 10);
  const std::uint32_t centralSize = u32(archive, end + 12);
  size_t at = u32(archive, end + 16);
  if (at > end || centralSize > end - at) damaged();
  // `count` is at most 65535, since it comes from a 16-bit field.
  entries_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    entries_.push_back(readCentral(archive, at));
    // Stops a record's extra or comment lengths from carrying the walk past the end record.
    if (at > end) damaged();
  }
}

// Method 8 is deflate, inflated raw (negative window bits mean no zlib header or trailer, as in
// ZIP); method 0 is stored and copied as is. Any other method throws.
ZipEntryReader::ZipEntryReader(const ZipReader& zip, const ZipEntry& entry)
    : entry_(entry), data_(zip.archive().substr(entry.dataOffset, entry.compressedSize)) {
  // crc32 with a null buffer returns the CRC's starting value.
  crc_ = crc32(0, nullptr, 0);
  if (entry.method == 8) {
    if (inflateInit2(&inflater_, -MAX_WBITS) != Z_OK) throw std::runtime_error("Out of memory.");
    inflating_ = true;
    inflater_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data_.data()));
  } else if (entry.method != 0) {
    throw std::runtime_error("The update archive uses a compression this host can't read.");
  }
}

ZipEntryReader::~ZipEntryReader() {
  if (inflating_) inflateEnd(&inflater_);
}

// Returns however many bytes one step yields, which may be 0 while inflate consumes input without
// producing output; `read` loops over that case.
size_t ZipEntryReader::produce(char* buffer, size_t capacity) {
  if (!inflating_) {
    size_t n = std::min(capacity, data_.size());
    std::copy_n(data_.data(), n, buffer);
    data_.remove_prefix(n);
    ended_ = data_.empty();
    return n;
  }
  // The whole remaining input is offered at once; inflate takes what it needs.
  constexpr size_t kStep = std::numeric_limits<uInt>::max();
  // zlib counts in uInt, so a larger remainder is offered in pieces of at most uInt's maximum.
  inflater_.avail_in = static_cast<uInt>(std::min(data_.size(), kStep));
  inflater_.next_out = reinterpret_cast<Bytef*>(buffer);
  inflater_.avail_out = static_cast<uInt>(std::min(capacity, kStep));
  const Bytef* before = inflater_.next_in;
  int status = inflate(&inflater_, Z_NO_FLUSH);
  // The input inflate consumed is measured by how far `next_in` moved and is dropped from `data_`.
  data_.remove_prefix(static_cast<size_t>(inflater_.next_in - before));
  size_t n = static_cast<size_t>(reinterpret_cast<char*>(inflater_.next_out) - buffer);
  if (status == Z_STREAM_END) {
    ended_ = true;
  } else if (status != Z_OK || (n == 0 && data_.empty())) {
    damaged();
  }
  return n;
}

// Each chunk is checked against the remaining declared size before it is counted. With a size of
// 1000 and 990 bytes produced, a 20-byte chunk throws instead of being returned.
size_t ZipEntryReader::read(char* buffer, size_t capacity) {
  if (capacity == 0) return 0;
  while (!ended_) {
    size_t n = produce(buffer, capacity);
    if (n > entry_.size - produced_) damaged();
    produced_ += n;
    crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n));
    if (n > 0) return n;
  }
  // The end is reported only when the byte count and the CRC both match the central record. Later
  // calls check again and return 0 again.
  if (produced_ != entry_.size || crc_ != entry_.crc) damaged();
  return 0;
}

}  // namespace qv::host
