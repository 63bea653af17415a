/*
 * Serialises a numbered list of objects into a whole PDF file. Each object's byte offset is
 * recorded as it is written, and the cross-reference table is then built from those offsets. The
 * trailer names object 1 as the root and the given object number as the info dictionary.
 */
#include "documents/pdf_file.h"

#include <cstdio>

namespace qv::pdf {

std::string writeFile(const std::vector<PdfObject>& objects, std::uint32_t info) {
  // The 64 and 48 estimate header, trailer and per-object framing, so the reserve covers most
  // files in one allocation.
  size_t total = 64 + objects.size() * 48;
  for (const PdfObject& o : objects) total += o.value.size() + o.stream.size();
  std::string out;
  out.reserve(total);
  out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  offsets.reserve(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n";
    out += objects[i].value;
    if (objects[i].isStream) {
      out += "\nstream\n";
      out += objects[i].stream;
      out += "\nendstream";
    }
    out += "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char entry[32];
  for (const size_t offset : offsets) {
    // Each entry is a 10-digit offset, generation 00000, and "n", followed by space and newline.
    // The list is preceded by the free entry for object 0.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info " +
         std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace qv::pdf
