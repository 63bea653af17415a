/*
 * Tests sentNote on a Sent exterior job whose one proposal link locked a price for Better. A note
 * appears only when today's settings price the sold option differently, and the Price step carries
 * the same note.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/format.h"
#include "pricing/price.h"
#include "records/settings.h"

namespace qv::Price {
namespace {

const Json kEnv = {{"today", "2026-11-13"}, {"project", nullptr}};

Json sentJob(double betterSent) {
  // Good is fixed at 1. Only Better's sent price varies, since the sold option is Better.
  return {
      {"id", "j1"},
      {"trade", "exterior"},
      {"status", "Sent"},
      {"sold", {{"option", "Better"}}},
      {"listing", {{"living", 2000}, {"stories", 2}}},
      {"shares",
       {{{"id", "s1"},
         {"doc", "proposal"},
         {"lock",
          {{"at", nullptr},
           {"opts", {{{"name", "Good"}, {"price", 1}}, {{"name", "Better"}, {"price", betterSent}}}}}}}}}};
}

TEST(SentNote, ASentProposalsPricesAgainstTodays) {
  const Json settings = Records::defaultSettings();
  // Better's price under the shipped settings today. It is used both in the expected text and as
  // the "same price" case.
  const double today = soldOption(sentJob(0), estimate(sentJob(0), settings, kEnv))["price"];
  const Json note = sentNote(sentJob(200), settings, kEnv);
  EXPECT_EQ(note["text"], "Sent at $200; today's settings give " + Format::money(today) + ".");
  EXPECT_EQ(note["button"], "Send an updated version");
  // The Price step carries the same note.
  EXPECT_EQ(step(sentJob(200), settings, kEnv)["sent"], note);

  // Each labelled job is expected to give no note at all; the label names the case that failed.
  const struct {
    const char* what;
    Json job;
  } quiet[] = {
      {"the same price", sentJob(today)},
      {"sold",
       [&] {
         Json j = sentJob(200);
         // Only a Sent job gets the note.
         j["status"] = "Sold";
         return j;
       }()},
      {"link cancelled",
       [&] {
         Json j = sentJob(200);
         // A revoked proposal link is skipped, which leaves no lock to compare against.
         j["shares"][0]["revoked"] = true;
         return j;
       }()},
      {"no link",
       [&] {
         Json j = sentJob(200);
         j.erase("shares");
         return j;
       }()},
  };
  for (const auto& c : quiet) EXPECT_TRUE(sentNote(c.job, settings, kEnv).is_null()) << c.what;
}

}  // namespace
}  // namespace qv::Price
