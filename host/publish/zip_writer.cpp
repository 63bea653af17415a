/*
 * Builds a ZIP archive in memory. For each item it writes a local header followed by the name and
 * the raw-deflated or stored data, and collects a matching central directory entry at the same
 * time. After the last item the central directory and the end record are appended. Every field is
 * written little-endian through put. Times are fixed and there are no extra fields or ZIP64
 * records, so counts, sizes and offsets must fit the 16- and 32-bit fields.
 */
#include "publish/zip_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace qv::host {

namespace {

// The high byte 3 tells readers the external attributes hold Unix mode bits; the low byte 20 means
// format version 2.0.
constexpr std::uint16_t kMadeByUnix = (3 << 8) | 20;
// Version 2.0 is the minimum a reader needs to inflate deflated entries.
constexpr std::uint16_t kNeeded = 20;
// General-purpose flag bit 11 marks entry names as UTF-8.
constexpr std::uint16_t kUtf8Names = 1 << 11;
// 1 January 2020, 00:00: archives of the same tree are byte-identical.
constexpr std::uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;

// Writes the lowest byte first: 0x04034b50 with width 4 becomes the bytes 50 4b 03 04.
void put(std::string& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Negative window bits give raw deflate with no zlib header or trailer, which is what ZIP stores.
// The output is sized by deflateBound, so a single Z_FINISH call should end the stream, and any
// other result is treated as a failure.
std::string deflateRaw(const std::string& data) {
  z_stream z{};
  if (deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("Out of memory.");
  }
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) throw std::runtime_error("Compression failed.");
  return out;
}

}  // namespace

std::string zipArchive(const std::vector<ZipItem>& items) {
  // The entry counts in the end record are 16-bit, so at most 65535 items fit.
  if (items.size() > 0xFFFF) throw std::runtime_error("Too many files for one archive.");
  std::string out;
  std::string central;
  for (const ZipItem& item : items) {
    const std::string body = item.deflate ? deflateRaw(item.data) : item.data;
    const std::uint16_t method = item.deflate ? 8 : 0;
    // The CRC is computed over the uncompressed data, as readers check it after inflating.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(item.data.data()), static_cast<uInt>(item.data.size())));
    // declaredSize only replaces the uncompressed-size fields; the CRC and the compressed size
    // still come from the real data.
    const std::uint32_t size = item.declaredSize.value_or(static_cast<std::uint32_t>(item.data.size()));
    // The header offset and the compressed size must fit the 32-bit fields.
    if (out.size() > 0xFFFFFFFE || body.size() > 0xFFFFFFFE)
      throw std::runtime_error("The archive is too large.");
    const auto offset = static_cast<std::uint32_t>(out.size());

    put(out, 0x04034b50, 4);
    put(out, kNeeded, 2);
    put(out, kUtf8Names, 2);
    put(out, method, 2);
    // Modification time 0 is 00:00:00, paired with the fixed date.
    put(out, 0, 2);
    put(out, kDosDate, 2);
    put(out, crc, 4);
    put(out, static_cast<std::uint32_t>(body.size()), 4);
    put(out, size, 4);
    put(out, static_cast<std::uint32_t>(item.name.size()), 2);
    // The local header has no extra field, so its data starts right after the name.
    put(out, 0, 2);
    out += item.name;
    out += body;

    put(central, 0x02014b50, 4);
    put(central, kMadeByUnix, 2);
    put(central, kNeeded, 2);
    put(central, kUtf8Names, 2);
    put(central, method, 2);
    put(central, 0, 2);
    put(central, kDosDate, 2);
    put(central, crc, 4);
    put(central, static_cast<std::uint32_t>(body.size()), 4);
    put(central, size, 4);
    put(central, static_cast<std::uint32_t>(item.name.size()), 2);
    put(central, 0, 2);  // extra field
    put(central, 0, 2);  // comment
    put(central, 0, 2);  // disk
    put(central, 0, 2);  // internal attributes
    // The Unix mode goes in the top 16 bits of the external attributes; the default 0100644 is a
    // regular file with rw-r--r--.
    put(central, item.unixMode << 16, 4);
    // Offset of this item's local header, which readers use to reach the data from the central
    // directory.
    put(central, offset, 4);
    central += item.name;
  }
  const auto centralOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  put(out, 0x06054b50, 4);
  // Both disk numbers are 0 because the archive is one piece.
  put(out, 0, 2);
  put(out, 0, 2);
  // The entries on this disk and the total number of entries are the same count.
  put(out, static_cast<std::uint32_t>(items.size()), 2);
  put(out, static_cast<std::uint32_t>(items.size()), 2);
  put(out, static_cast<std::uint32_t>(central.size()), 4);
  put(out, centralOffset, 4);
  // The archive has no comment.
  put(out, 0, 2);
  return out;
}

}  // namespace qv::host
