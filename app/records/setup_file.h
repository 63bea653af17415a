#pragma once

#include "foundation/json.h"

// The setup file: a company's settings carried to another device.
namespace qv::Setup {

// {name: "setup.json", file}: the settings with set-up done and no
// disclaimer acceptance (each device accepts for itself).
Json file(const Json& settings, const Json& env);
// A setup file loaded by hand (text): {ok: false, error} or {ok: true,
// settings, message}. This device keeps its own device-local fields (its
// identity, data-sharing choice, disclaimer acceptance and the like) and
// counts as set up.
Json load(const Json& text, const Json& current);
// The setup file served beside the host, read at start: the settings to
// save, or null when nothing changes (no file, bad JSON, nothing missing
// here). `current` is this device's settings as read; `hadSaved` whether
// any were saved before. The file's account fields fill in those empty
// here; a file with an account and no company fills in only those and
// leaves set-up to the wizard.
Json atStart(const Json& text, const Json& current, const Json& hadSaved);

}  // namespace qv::Setup
