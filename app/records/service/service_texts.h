#pragma once

#include <string>

// What each feature that calls the service says when a call fails: every
// later module (customer links, sync, payments) adds its line.
namespace qv::Service {

struct FeatureTexts {
  const char* unset;    // no service address in this copy of the app
  const char* offline;  // no connection, or no answer in time
  const char* server;   // an error answer without a sentence of its own; "{}" is the HTTP status
};

// The texts of a feature by its name; an unknown name gets the plain ones.
const FeatureTexts& textsOf(const std::string& feature);

}  // namespace qv::Service
