#pragma once

#include <string>
#include <string_view>

#include "foundation/json.h"

// The file index: file id → file details. The bytes of a file are stored
// once, under "file:" + id, however many records use it.
namespace qv::Files {

// Above this many bytes a file stays on this device and is not synced.
inline constexpr double kLocalAbove = 1050000;

// Details keeping only the known keys, in their fixed order, without the
// empty ones (null or empty text).
Json details(const Json& d);
// The decoded size of base64 text.
double bytes(std::string_view base64);
// The checksum of a text: 32-bit FNV-1a as 8 hex digits, then the first 4
// hex digits of a 33-multiplier hash started at 5381; both over the text's
// UTF-16 code units, as the browser sees them.
std::string sum(std::string_view text);
// The id of a file: the given id, else the kind, else "file", made safe for a
// storage key and tagged with the checksum, so the same bytes under the same
// name always get the same id.
std::string makeId(std::string_view given, std::string_view kind, std::string_view checksum);
// Whether an id from outside (a backup) may name a stored item.
bool validId(const Json& id);
// Whether a file type is one the application shows.
bool knownType(const Json& type);
// The details of new bytes: `meta` (id, name, kind, type and the like) plus
// `bytes`, `sum`, `local` and the id.
Json describe(const Json& meta, const Json& base64);

// Files added by hand may be at most this many bytes (8 MiB).
inline constexpr double kAddedAtMost = 8 * 1024 * 1024;

// Why a file of this many bytes can't be added by hand, as one sentence, or
// empty text when it can.
std::string addRefusal(std::string_view name, double size);

// Marks a file's bytes as here in full in this device's photo-storage state
// (`full`: file id → true), making the state an object when it isn't one.
void markFull(Json& blobs, const std::string& id);

// The table's forms, which refuse what is not text or not a number.
Json sumOf(const Json& text);
Json addRefusalOf(const Json& name, const Json& size);

}  // namespace qv::Files
