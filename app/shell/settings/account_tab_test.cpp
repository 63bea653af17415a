/*
 * Tests the Account tab of the settings form: its place last among the tabs and its three fields,
 * the refusal of plain http service addresses, how entries are trimmed when stored, and how older
 * settings gain the account group.
 */
#include <gtest/gtest.h>

#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "records/settings.h"
#include "shell/settings/settings_form.h"

// Settings → Account: the service's address, the company id and the key.
namespace qv::SettingsForm {
namespace {

// Parses a JSON literal written in the tests.
Json J(const char* text) {
  return *readJson(text).value;
}

TEST(AccountTab, LastOfTheTabsWithItsThreeFields) {
  const Json tabs = SettingsForm::tabs(Json::object());
  // The tab list carries only each tab's key and label.
  EXPECT_EQ(writeJson(tabs.back()), R"({"key":"account","label":"Account"})");
  const Json tab = describe(J(R"({"account":{"base":"https://svc.example.com","key":"K"}})"), "account");
  ASSERT_EQ(tab["key"], "account");
  const Json& fields = tab["groups"][0]["fields"];
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0]["path"], "account.base");
  EXPECT_EQ(fields[0]["kind"], "address");
  EXPECT_EQ(fields[0]["value"], "https://svc.example.com");
  EXPECT_EQ(fields[1]["path"], "account.company");
  EXPECT_EQ(fields[2]["path"], "account.key");
  // The screen draws a secret as dots unless asked to show it.
  EXPECT_EQ(fields[2]["kind"], "secret");
  // The account key ships blank.
  EXPECT_EQ(fields[2]["shipped"], "");
}

TEST(AccountTab, AnAddressTheKeyMustNotTravelToIsRefused) {
  const std::string refused = entryOf(Sentence::serviceAddress).text;
  EXPECT_EQ(check(Json::object(), "account.base", "http://svc.example.com"), refused);
  // check gives an empty string for an accepted value; a trailing slash and a blank address both
  // pass.
  EXPECT_EQ(check(Json::object(), "account.base", "https://svc.example.com/"), "");
  EXPECT_EQ(check(Json::object(), "account.base", ""), "");
  EXPECT_EQ(check(Json::object(), "account.base", 7), "Type text here.");
  EXPECT_EQ(check(Json::object(), "account.key", nullptr), "Type text here.");
  // set reports the refusal by throwing a Refusal carrying Sentence::serviceAddress.
  try {
    set(J(R"({"account":{"base":"https://kept.example.com"}})"), "account.base", "http://10.0.0.7");
    FAIL() << "an http address off this computer was stored";
  } catch (const Refusal& r) {
    EXPECT_EQ(r.sentence(), Sentence::serviceAddress);
  }
}

TEST(AccountTab, StoredAsTheServiceReadsThem) {
  Json s = set(Json::object(), "account.base", "  https://svc.example.com/quorvane/ ");
  s = set(s, "account.company", " c9\n");
  s = set(s, "account.key", "\tAbC-_123\n");
  // Stored values lose surrounding whitespace, and the address also loses its trailing slash.
  EXPECT_EQ(writeJson(s["account"]),
            R"({"base":"https://svc.example.com/quorvane","company":"c9","key":"AbC-_123"})");
  // The account is the company's, so nothing of the device's own changes.
  EXPECT_EQ(s["installId"], "");
  // reset puts the key back to its shipped value, which is blank.
  EXPECT_EQ(writeJson(reset(s, "account.key")["account"]["key"]), R"("")");
}

TEST(AccountTab, OlderSettingsGainTheGroup) {
  const Json s = Records::settingsFrom(J(R"({"version":1,"company":{"name":"Birch"}})"));
  EXPECT_EQ(writeJson(s["account"]), R"({"base":"","company":"","key":""})");
  // A group saved as something else reads as shipped; a partial one is completed.
  EXPECT_EQ(writeJson(Records::settingsFrom(J(R"({"account":"x"})"))["account"]),
            R"({"base":"","company":"","key":""})");
  // Keys missing from a saved group are filled with shipped blanks while the saved ones stay.
  EXPECT_EQ(writeJson(Records::settingsFrom(J(R"({"account":{"key":"K"}})"))["account"]),
            R"({"base":"","company":"","key":"K"})");
}

}  // namespace
}  // namespace qv::SettingsForm
