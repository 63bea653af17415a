/*
 * Tests how the account fields (base, company, key) travel in a setup file. Setup::file writes
 * them out with the settings. Setup::atStart fills only the fields that are empty on this device,
 * and an account-only file leaves set-up to the wizard. Setup::load takes the file's account but
 * keeps this device's install id.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "records/settings.h"
#include "records/setup_file.h"

// The account fields a setup file carries to the company's devices.
namespace qv {
namespace {

Json J(const std::string& text) {
  return *readJson(text).value;
}

// A fixed environment handed to Setup::file in place of the real clock.
const Json kEnv = {{"now", 1730000000000LL}, {"today", "2024-10-26"}, {"random", {0.1, 0.5, 0.99, 0}}};

std::string accountOf(const Json& settings) {
  return writeJson(field(settings, "account"));
}

const char* kCompanyFile = R"({"settings":{"company":{"name":"Acme"},"setupDone":true,
    "account":{"base":"https://svc.example.com/","company":"c9","key":"K9"}}})";
// What a developer's run hands the app: its local service, and no company.
const char* kLocalServiceFile =
    R"({"settings":{"account":{"base":"http://127.0.0.1:47916","company":"c1","key":"K1"}}})";

TEST(SetupAccount, SavedSetupFileCarriesTheAccount) {
  const Json s = Records::settingsFrom(J(R"({"account":{"base":"https://svc.example.com","key":"K9"}})"));
  const Json file = Setup::file(s, kEnv)["file"];
  // `company` was never saved, so it goes out as the default empty string.
  EXPECT_EQ(accountOf(file["settings"]), R"({"base":"https://svc.example.com","company":"","key":"K9"})");
}

TEST(SetupAccount, AtStartFillsEachAccountFieldEmptyHere) {
  // A new device takes the whole account.
  const Json fresh = Setup::atStart(kCompanyFile, J(R"({"installId":"inew"})"), false);
  // The file's trailing slash is gone, because accountValue stores the base through
  // Service::addressStored.
  EXPECT_EQ(accountOf(fresh), R"({"base":"https://svc.example.com","company":"c9","key":"K9"})");
  EXPECT_EQ(fresh["setupDone"], true);
  // A device with saved settings keeps what it has and gains the rest.
  const Json here = Records::settingsFrom(
      J(R"({"company":{"name":"Here"},"setupDone":true,"installId":"ihere","account":{"key":"mine"}})"));
  const Json filled = Setup::atStart(kCompanyFile, here, true);
  // The saved key `mine` wins over the file's K9; only the empty base and company are filled.
  EXPECT_EQ(accountOf(filled), R"({"base":"https://svc.example.com","company":"c9","key":"mine"})");
  EXPECT_EQ(filled["company"]["name"], "Here");
  // On a second start nothing is empty any more, so atStart returns null and there is nothing to
  // save.
  EXPECT_EQ(Setup::atStart(kCompanyFile, filled, true), nullptr);
}

TEST(SetupAccount, ALocalServiceFileFillsOnlyTheAccountAndLeavesSetUpToTheWizard) {
  const Json current = Records::settingsFrom(J(R"({"installId":"inew"})"));
  for (const bool hadSaved : {false, true}) {
    const Json s = Setup::atStart(kLocalServiceFile, current, hadSaved);
    EXPECT_EQ(accountOf(s), R"({"base":"http://127.0.0.1:47916","company":"c1","key":"K1"})");
    // With no company object in the file, setupDone stays false whether or not settings were saved
    // before.
    EXPECT_EQ(s["setupDone"], false) << hadSaved;
    EXPECT_EQ(s["installId"], "inew");
    EXPECT_EQ(writeJson(s["company"]), writeJson(current["company"]));
  }
  const Json done = Records::settingsFrom(
      J(R"({"setupDone":true,"company":{"name":"Here"},"account":{"base":"https://own.example.com"}})"));
  // A device already set up keeps its own base; only company and key, empty here, are filled.
  const Json kept = Setup::atStart(kLocalServiceFile, done, true);
  EXPECT_EQ(accountOf(kept), R"({"base":"https://own.example.com","company":"c1","key":"K1"})");
  EXPECT_EQ(kept["setupDone"], true);
}

TEST(SetupAccount, AnAddressTheKeyMustNotTravelToIsNotTaken) {
  const Json current = Records::settingsFrom(J(R"({"installId":"inew"})"));
  const Json s = Setup::atStart(
      R"({"settings":{"account":{"base":"http://svc.example.com","company":" c1 ","key":"K1\n"}}})", current,
      false);
  // This http base is refused and stored as empty, while company and key are trimmed of the space
  // and newline.
  EXPECT_EQ(accountOf(s), R"({"base":"","company":"c1","key":"K1"})");
  // An account-only file with nothing usable to fill changes nothing, so atStart returns null.
  EXPECT_EQ(Setup::atStart(R"({"settings":{"account":{"base":"http://svc.example.com"}}})", current, false),
            nullptr);
}

TEST(SetupAccount, LoadingByHandTakesTheFilesAccount) {
  const Json here = Records::settingsFrom(J(R"({"installId":"ihere","account":{"key":"mine"}})"));
  const Json out = Setup::load(kCompanyFile, here);
  ASSERT_EQ(out["ok"], true);
  EXPECT_EQ(out["settings"]["account"]["company"], "c9");
  EXPECT_EQ(out["settings"]["account"]["key"], "K9");
  EXPECT_EQ(out["settings"]["installId"], "ihere");
  // load needs a company object, so the account-only file is rejected.
  EXPECT_EQ(Setup::load(kLocalServiceFile, here)["ok"], false);
}

}  // namespace
}  // namespace qv
