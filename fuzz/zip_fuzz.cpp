// The update archive is downloaded: its signature is checked first, but the
// reader must be safe on its own. Whatever the bytes, it either refuses them
// with a plain failure or lists entries that lie wholly inside the archive,
// and an entry's data never comes out longer than declared, comes out
// complete and with its checksum when the read finishes, and comes out the
// same whatever buffer it is read into.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "update/zip_reader.h"

namespace {

using qv::host::ZipEntry;
using qv::host::ZipEntryReader;
using qv::host::ZipReader;

// Declared sizes reach 4 GiB and a few hundred bytes of directory can list
// one small bomb many times: a run reads at most this much of each entry,
// and entries only until the budget is spent.
constexpr size_t kReadLimit = 256 * 1024;
constexpr size_t kReadBudget = 4 * 1024 * 1024;

struct Outcome {
  std::string bytes;
  bool complete = false;  // the reader said the entry ended
  bool failed = false;    // the reader threw
  bool cut = false;       // the run stopped reading at its limit
};

Outcome readEntry(const ZipReader& zip, const ZipEntry& entry, size_t chunk) {
  Outcome out;
  try {
    ZipEntryReader reader(zip, entry);
    std::vector<char> buffer(chunk);
    while (true) {
      if (out.bytes.size() >= kReadLimit) {
        out.cut = true;
        break;
      }
      const size_t n = reader.read(buffer.data(), buffer.size());
      QV_FUZZ_CHECK(n <= buffer.size(), "read past the buffer");
      if (n == 0) {
        out.complete = true;
        break;
      }
      out.bytes.append(buffer.data(), n);
      QV_FUZZ_CHECK(out.bytes.size() <= entry.size, "more data than declared in " + entry.name);
    }
  } catch (const std::runtime_error&) {
    out.failed = true;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string archive(reinterpret_cast<const char*>(data), size);
  try {
    const ZipReader zip(archive);
    // The input's first byte picks an odd buffer size for the second read,
    // so that small outputs and inflate's partial steps are both reached.
    const size_t oddChunk = 1 + (size > 0 ? data[0] % 61 : 0);
    size_t spent = 0;
    for (const ZipEntry& e : zip.entries()) {
      QV_FUZZ_CHECK(e.dataOffset >= 30 && e.dataOffset <= archive.size() &&
                        e.compressedSize <= archive.size() - e.dataOffset,
                    "entry outside the archive: " + e.name);
      if (spent > kReadBudget) continue;
      const Outcome whole = readEntry(zip, e, 1 << 16);
      const Outcome small = readEntry(zip, e, oddChunk);
      spent += whole.bytes.size() + small.bytes.size();
      const size_t common = std::min(whole.bytes.size(), small.bytes.size());
      QV_FUZZ_CHECK(whole.bytes.compare(0, common, small.bytes, 0, common) == 0,
                    "the buffer size changed the data of " + e.name);
      // Reads cut at the limit stop at different points, past which either
      // may have failed.
      if (whole.cut || small.cut) continue;
      QV_FUZZ_CHECK(whole.failed == small.failed && whole.complete == small.complete,
                    "the buffer size changed how " + e.name + " ends");
      if (!whole.complete) continue;
      QV_FUZZ_CHECK(whole.bytes == small.bytes, "the buffer size changed the data of " + e.name);
      QV_FUZZ_CHECK(whole.bytes.size() == e.size, "a short entry read as complete: " + e.name);
      const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(whole.bytes.data()),
                              static_cast<uInt>(whole.bytes.size()));
      QV_FUZZ_CHECK(crc == e.crc, "a wrong checksum read as complete: " + e.name);
      if (e.method == 0) {
        QV_FUZZ_CHECK(whole.bytes == archive.substr(e.dataOffset, e.compressedSize),
                      "stored data is not the archive's bytes: " + e.name);
      }
    }
  } catch (const std::runtime_error&) {
    // Refused: the only way out besides a listing.
  }
  return 0;
}
