#pragma once

#include <string>

#include "foundation/json.h"

// Reads the facts a contractor needs from a pasted property listing or
// assessor's page, and turns listing words into the engine's pick names.
namespace qv::Engine {

// {living, stories, year, siding, address, neighborhood}; each fact not
// found is empty text, numbers found are numbers.
Json parseListing(const Json& text);
// The substrate row named by the listing's siding words: the material it
// calls primary, else the first it names.
std::string substrateFromText(const Json& text);
// The stories row for a number of stories.
std::string storiesLabel(const Json& stories);

}  // namespace qv::Engine
