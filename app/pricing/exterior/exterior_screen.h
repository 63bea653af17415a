#pragma once

#include "foundation/json.h"
#include "foundation/json_writer.h"

// What the exterior steps show beside their fields, taken from the job and
// its estimate, and what "Read listing" writes into the job.
namespace qv::Engine {

// {lookupLine, wallLine, sides: ["{net} sf net" or "" per side], blankUses:
// answer key → the value an empty answer falls back to (only for answers
// that are empty now)}.
Json screenTexts(const Json& job, const Json& est);

// Everything the exterior job screen redraws as the user types, from one
// call: {est: the estimate through the price entry point, bar: the summary
// bar, texts: screenTexts}. `env` is the entry point's {today, project}.
// Written as text, without the members in `leave`.
JsonText screenState(const Json& job, const Json& settings, const Json& env, Leave leave = {});

// The choices the steps offer under the settings: each condition pick's
// rows as {value, label} (the season rows labelled by the climate preset),
// the crew names, and the rate book's {key, name, unit} for field labels.
Json screenChoices(const Json& settings);

// Reads a pasted listing: {found, notice, set: field path → value} with the
// facts found; nothing to set when no living area, year, stories, siding or
// address was found.
Json readListing(const Json& text);

}  // namespace qv::Engine
