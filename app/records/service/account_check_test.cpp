/*
 * Checks accountChecked end to end through answer(), so each case starts from a raw HTTP body and
 * status as they would come back from the call.
 */
#include "records/service/account_check.h"

#include <gtest/gtest.h>

#include <string>

#include "records/service/service_call.h"

namespace qv::Service {
namespace {

TEST(AccountCheck, WhatTestConnectionSays) {
  const struct {
    const char* answer;
    int status;
    const char* typed;
    bool ok;
    const char* message;
  } cases[] = {
      {R"({"company":"c9","name":"Birch Painting"})", 200, "c9", true, "Connected to Birch Painting."},
      {R"({"company":"c9","name":"Birch Painting"})", 200, " c9 ", true, "Connected to Birch Painting."},
      // Nothing typed yet: nothing to disagree with.
      {R"({"company":"c9","name":"Birch Painting"})", 200, "", true, "Connected to Birch Painting."},
      {R"({"company":"c9","name":""})", 200, "c9", true, "Connected to c9."},
      {R"({"company":"c7","name":"Other Co"})", 200, "c9", false,
       "This key belongs to another company id: c7."},
      {R"({"error":"That account key isn't known to this service.","status":"key"})", 401, "c9", false,
       "That account key isn't known to this service."},
      {"{}", 500, "c9", false, "Server error (500)."},
  };
  // Each case puts its typed id under account.company, where accountChecked reads it. Only company
  // and name are taken from the body.
  for (const auto& c : cases) {
    const Json settings = {{"account", {{"company", c.typed}}}};
    const Json r = accountChecked(answer(c.answer, c.status, "account", accountCheckTakes()), settings);
    EXPECT_EQ(r["ok"], c.ok) << c.answer;
    EXPECT_EQ(r["message"], c.message) << c.answer;
  }
  // A call with no answer at all, and settings without an account, still give the account
  // feature's offline sentence.
  EXPECT_EQ(accountChecked(failure("offline", "account"), Json::object())["message"],
            "The account service can't be reached. Check the connection and try again.");
}

}  // namespace
}  // namespace qv::Service
