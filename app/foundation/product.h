#pragma once

#include <string>

#include "foundation/json.h"

// The product constants, fixed at build time and read by every module.
namespace qv::Product {

inline constexpr const char* kName = "Quorvane";
inline constexpr const char* kTagline =
    "Estimates, proposals, sign & pay, invoices and job management for contractors";
inline constexpr const char* kVersion = "1.65";
inline constexpr const char* kStorageKey = "quorvane";
// Where opt-in anonymous job records go; empty: none are sent.
inline constexpr const char* kDataEndpoint = "";
// The account service's base address; empty until a build names one.
inline constexpr const char* kServiceBase = "";
inline constexpr bool kPrevailing = true;

// "Quorvane 1.65": the application tag of exported job-data records.
std::string tag();
// A storage key: the prefix, a dot and the name ("jobs.v1" → "quorvane.jobs.v1").
std::string key(const std::string& name);

// The table's forms.
Json constants();
Json storageKeys();

}  // namespace qv::Product
