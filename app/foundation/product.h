#pragma once

#include <array>
#include <string>
#include <string_view>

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

// The features that are built. A job's step shows only once the feature
// behind it exists, so building one turns its step on here.
inline constexpr bool kLineItems = true;
inline constexpr bool kFinishSchedule = false;
inline constexpr bool kJobPack = false;
inline constexpr bool kFieldOffice = false;
inline constexpr bool kInvoices = true;
inline constexpr bool kChangeOrders = true;
inline constexpr bool kCloseOut = false;
// The trades whose estimate engines are built: the only ones set-up and
// New estimate offer.
inline constexpr std::array<std::string_view, 2> kPricedTrades = {"exterior", "paint"};

// "Quorvane 1.65": the application tag of exported job-data records.
std::string tag();
// A storage key: the prefix, a dot and the name ("jobs.v1" → "quorvane.jobs.v1").
std::string key(const std::string& name);

// The table's forms.
Json constants();
Json storageKeys();

}  // namespace qv::Product
