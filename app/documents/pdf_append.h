#pragma once

#include <cstdint>
#include <vector>

#include "documents/pdf_file.h"
#include "documents/pdf_reader.h"

namespace qv::pdf {

// Copies a file's pages, and everything they reach, after the objects
// written so far, under new numbers; returns the new numbers of the pages in
// order. The copies point into the file's bytes, which must outlive them.
std::vector<std::uint32_t> appendPages(const SourceFile& file, std::vector<PdfObject>& objects);

}  // namespace qv::pdf
