/*
 * Tests for the lead readers and their helpers: lead codes and links, phone cleanup, guessing the
 * trade and the source, reading pasted messages, and parsing query parameters. Every parse uses a
 * fixed environment, so times and random values come out the same each run. Table-driven tests
 * stream the input with each failure, so a failing case shows which input broke.
 */
#include <gtest/gtest.h>

#include <string>

#include "customer/leads/leads.h"
#include "foundation/record_field.h"

namespace qv::Leads {
namespace {

// Fixed clock, so an "at" filled from the environment always has the same value.
const Json kEnv = {
    {"now", 1780000000000.0}, {"today", "2026-05-28"}, {"random", Json::array({0.1, 0.2, 0.3, 0.4})}};

// A code must not contain '+', '/' or '=', so it can sit in a link fragment. decode must accept
// the bare code, a link holding it, and a link with words around it.
TEST(LeadCode, ACodeAndALinkHoldingItDecodeAlike) {
  const Json lead = {
      {"v", 1}, {"name", "Zoë Park"}, {"phone", "5552013344"}, {"msg", "Paint it all"}, {"text", false}};
  const std::string code = encode(lead);
  // Checks the code contains none of the characters a URL would alter.
  EXPECT_EQ(code.find_first_of("+/="), std::string::npos);
  EXPECT_EQ(decode(code), lead);
  EXPECT_EQ(decode("http://127.0.0.1:47915/#/lead/" + code), lead);
  EXPECT_EQ(decode("Open this: http://127.0.0.1:47915/#/lead/" + code + " thanks"), lead);
  EXPECT_EQ(parseLeadText(code + std::string(60, 'A').substr(0, 0), kEnv)["name"], "Zoë Park");
}

// Only a numeric v of 1 counts: version 2, the text "1", a missing v and 0.5 all decode to null,
// as does text that is not a code.
TEST(LeadCode, OnlyVersionOneIsALead) {
  for (const Json& v : {Json(2), Json("1"), Json(nullptr), Json(0.5)}) {
    Json lead = {{"name", "Ann"}};
    if (!v.is_null()) lead["v"] = v;
    EXPECT_TRUE(decode(encode(lead)).is_null()) << v;
  }
  EXPECT_TRUE(decode("lead/!!!").is_null());
  EXPECT_TRUE(decode("not a code at all").is_null());
  // A failed code is read as plain text, not reported.
  EXPECT_EQ(parseLeadText("#/lead/eyJ2IjoyfQ Call Sam 555-201-3344", kEnv)["phone"], "(555) 201-3344");
}

// fromCode turns numbers into text and maps a "price-page" source to "Price page". A missing trade
// becomes "exterior", and textOk is left out when the code has no text flag. A named source is
// kept as given.
TEST(LeadCode, FromCodeFillsTheLeadFields) {
  const Json lead = fromCode({{"v", 1}, {"name", "Ann"}, {"src", "price-page"}, {"sf", 2200}, {"low", 8000}});
  EXPECT_EQ(lead["source"], "Price page");
  EXPECT_EQ(lead["trade"], "exterior");
  EXPECT_EQ(lead["sf"], "2200");
  EXPECT_EQ(lead["low"], "8000");
  EXPECT_FALSE(lead.contains("textOk"));
  EXPECT_EQ(fromCode({{"src", "Yard sign"}, {"trade", "deck"}})["source"], "Yard sign");
}

// Dotted, country-coded and eleven-digit forms end in the same "(614) 555-0182" shape. A
// seven-digit number, a foreign number and an empty string come back unchanged apart from
// trimming.
TEST(CleanPhone, TenDigitsAreWrittenOneWay) {
  const std::pair<const char*, const char*> cases[] = {
      {"614.555.0182", "(614) 555-0182"},       {"+1 (614) 555-0182", "(614) 555-0182"},
      {"16145550182", "(614) 555-0182"},        {" 555-0182 ", "555-0182"},
      {"+44 20 7946 0958", "+44 20 7946 0958"}, {"", ""}};
  for (const auto& [typed, clean] : cases) EXPECT_EQ(cleanPhone(typed), clean) << typed;
}

// Each phrase maps to the trade key guessTrade should return; a question about pricing with no
// trade words gives "".
TEST(GuessTrade, WordsPickTheTrade) {
  const std::pair<const char*, const char*> cases[] = {
      {"replace the deck and paint it", "exterior"},
      {"Replace the deck boards", "deck"},
      {"  Insulation ", "insul"},
      {"painting", "exterior"},
      {"Tile 180 sq ft kitchen backsplash", "tile"},
      {"We need a bathroom remodel, tub to shower", "bath"},
      {"new cedar fence with a gate", "deck"},
      {"roof trusses for the addition", "rough"},
      {"re-roof after the hail", "roof"},
      {"paint the living room and hallway", "paint"},
      {"quartz countertops for the kitchen", "ctop"},
      {"install 3 new double hung windows", "win"},
      {"stain the fence", "exterior"},
      {"Popcorn ceiling removal", "drywall"},
      {"just a question about pricing", ""},
  };
  for (const auto& [text, trade] : cases) EXPECT_EQ(guessTrade(text), trade) << text;
}

// A marketplace is recognised from its name, a spelling variant, an e-mail domain, or a common
// word in the text; text naming no marketplace gives "".
TEST(GuessSource, MarketplacesAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"You have a new lead from Angi", "Angi"},
      {"Angie's List customer", "Angi"},
      {"via leads@homeadvisor.com", "HomeAdvisor"},
      {"New Facebook lead ad", "Facebook"},
      {"Google Local Services lead", "Google"},
      {"New form submission from your website", "Website form"},
      {"the dog will bark", "Bark"},
      {"hello", ""},
  };
  for (const auto& [text, source] : cases) EXPECT_EQ(guessSource(text), source) << text;
}

// Messages written in the shapes marketplaces send: labelled e-mails,
// label-over-value forms, a sentence with the name, and a plain text.
struct Pasted {
  const char* what;
  const char* text;
  // Lists only the fields a case checks; the rest may hold anything, as long as it is a string.
  Json want;
};

// Covers labelled e-mails, labels above their values, first and last names, unlabelled details, a
// signed text, dash-separated labels and a pasted automation link. Each case must give its listed
// fields.
TEST(ParseLeadText, MarketplaceMessagesGiveTheirFields) {
  const Pasted cases[] = {
      {"labelled e-mail with a city line",
       "New lead from Dana R. Whitfield\n"
       "Service: Interior painting\nPhone: 614-555-0182\nEmail: dana.w@example.com\n"
       "Address: 1204 Oak Ridge Dr\nColumbus, OH 43215\n"
       "Details: Three bedrooms and a hallway,\nabout 1,200 sq ft of walls.\n\nView this lead on Thumbtack",
       {{"name", "Dana R. Whitfield"},
        {"phone", "(614) 555-0182"},
        {"email", "dana.w@example.com"},
        {"address", "1204 Oak Ridge Dr, Columbus, OH 43215"},
        {"zip", "43215"},
        {"message", "Three bedrooms and a hallway, about 1,200 sq ft of walls."},
        {"source", "Thumbtack"},
        {"trade", "paint"},
        {"sf", "1200"}}},
      {"labels over their values",
       "You have a new HomeAdvisor lead!\n\nCustomer Name:\nMarcus Bell\nPhone Number:\n(503) 555-0147\n"
       "Job Address:\n88 Birch Ln, Portland, OR 97214\nService Requested:\nRoof Repair\nTimeframe:\nWithin 1 "
       "week",
       {{"name", "Marcus Bell"},
        {"phone", "(503) 555-0147"},
        {"address", "88 Birch Ln, Portland, OR 97214"},
        {"zip", "97214"},
        {"project", "Roof Repair"},
        {"message", "Roof Repair"},
        {"timeline", "Within 1 week"},
        {"source", "HomeAdvisor"},
        {"trade", "roof"}}},
      {"first and last name, starred labels",
       "Angi Leads\nFirst Name*: Priya\nLast Name*: Shah\nEmail Address: PRIYA.SHAH@mail.example\n"
       "Cell: 720 555 0199\nProject: Kitchen backsplash tile\nComments: About 30 sq ft, white "
       "subway\nBudget: $1,500",
       {{"name", "Priya Shah"},
        {"email", "PRIYA.SHAH@mail.example"},
        {"phone", "(720) 555-0199"},
        {"project", "Kitchen backsplash tile"},
        {"message", "Kitchen backsplash tile. About 30 sq ft, white subway"},
        {"budget", "$1,500"},
        {"source", "Angi"},
        {"trade", "tile"}}},
      {"a sentence naming the customer, details unlabelled",
       "Kevin Marsh wants a quote for a new composite deck.\nkevin.marsh@example.net\n(919) 555-0110\n"
       "4410 Sycamore Ct\nRaleigh, NC 27606\nSent from Nextdoor",
       {{"name", "Kevin Marsh"},
        {"email", "kevin.marsh@example.net"},
        {"phone", "(919) 555-0110"},
        {"address", "4410 Sycamore Ct, Raleigh, NC 27606"},
        {"zip", "27606"},
        {"source", "Nextdoor"},
        {"trade", "deck"}}},
      {"a text message signed with a dash",
       "Hi, this is about painting our house exterior this fall, 2 story, around 2400 sqft. Call me at "
       "412.555.0123\n- Ray Chen",
       {{"name", "Ray Chen"},
        {"phone", "(412) 555-0123"},
        {"trade", "exterior"},
        {"sf", "2400"},
        {"source", ""}}},
      {"a website form with an en dash and odd labels",
       "New form submission\nName – Lucia Gomez\nE-mail – lucia@example.org\nTelephone – 210-555-0175\n"
       "Street Address – 77 Mission Rd\nCity – San Antonio\nState – TX\nZip Code – 78210\n"
       "What do you need help with? – Drywall repair in two bedrooms",
       {{"name", "Lucia Gomez"},
        {"email", "lucia@example.org"},
        {"phone", "(210) 555-0175"},
        {"address", "77 Mission Rd"},
        {"city", "San Antonio"},
        {"state", "TX"},
        {"zip", "78210"},
        {"message", "Drywall repair in two bedrooms"},
        {"source", "Website form"},
        {"trade", "drywall"}}},
      {"an automation link pasted with its query",
       "Lead: "
       "http://127.0.0.1:47915/#/add?source=Facebook&name=Test%20Lead&phone=5555550100&address=100+Main+St"
       "&trade=exterior",
       {{"name", "Test Lead"},
        {"phone", "(555) 555-0100"},
        {"address", "100 Main St"},
        {"source", "Facebook"},
        {"trade", "exterior"}}},
  };
  for (const Pasted& c : cases) {
    const Json lead = parseLeadText(c.text, kEnv);
    // Compares each wanted field, naming the case and key on failure.
    for (const auto& [key, value] : c.want.items()) EXPECT_EQ(lead[key], value) << c.what << ": " << key;
    // Every field in FIELDS must exist as a string, even those a case does not check.
    for (const Json& f : FIELDS()) EXPECT_TRUE(lead[textOf(f)].is_string()) << c.what << ": " << f;
  }
}

// Unlabelled short text, phone line included, becomes the message, and the trade is guessed from
// it. Input of only whitespace and line breaks gives the blank lead, whose "at" stays empty.
TEST(ParseLeadText, AShortFreeTextIsTheMessage) {
  const Json lead = parseLeadText("Need my fence fixed asap\n555 201 3344", kEnv);
  EXPECT_EQ(lead["message"], "Need my fence fixed asap 555 201 3344");
  EXPECT_EQ(lead["trade"], "deck");
  EXPECT_EQ(lead["at"], "2026-05-28T20:26:40.000Z");
  EXPECT_EQ(parseLeadText(" \r\n ", kEnv)["at"], "");
}

// A marketplace named where a new lead's name would stand is not the
// customer: the name comes from a later rule, or stays blank.
TEST(ParseLeadText, AMarketplaceIsNeverTheCustomersName) {
  // A marketplace named after "from" is never taken as the name. The name comes from a later
  // sentence or stays blank.
  const std::pair<std::string, std::string> cases[] = {
      {"You have a new lead from Thumbtack!\nKevin Marsh wants a quote for interior painting.",
       "Kevin Marsh"},
      {"New request from HomeAdvisor\nThis is Maria Lopez, call me at 614-555-0182", "Maria Lopez"},
      {"New lead from Angi", ""},
      {"New lead from Dana Whitfield via Thumbtack", "Dana Whitfield"},
  };
  for (const auto& [text, name] : cases) EXPECT_EQ(parseLeadText(text, kEnv)["name"], name) << text;
}

// Input under the 64 KB limit built from endless near-matches must still parse to a lead without
// an error. Input of 1 MB must be refused with the too-long message.
TEST(ParseLeadText, OutsideInputIsBounded) {
  // Lines a backtracking pattern would take minutes over: many would-be
  // e-mails, phones, labels and sizes that never complete.
  const std::string hostile[] = {
      std::string(60000, 'a') + "@",
      "a" + std::string(60000, '@'),
      std::string(30000, '1') + " sf",
      [] {
        std::string s;
        while (s.size() < 60000) s += "555-55 a@b. 1, sq Name - ";
        return s;
      }(),
      std::string(60000, ' ') + ":",
  };
  // Each input must come back as a lead with a string name, not as an error.
  for (const std::string& text : hostile) {
    const Json lead = parseLeadText(text, kEnv);
    EXPECT_FALSE(lead.contains("error"));
    EXPECT_TRUE(lead["name"].is_string());
  }
  const Json refused = parseLeadText(std::string(1 << 20, 'x'), kEnv);
  EXPECT_EQ(refused["error"],
            "That's too long to be a lead. Paste just the message with the customer's details.");
}

// The empty phone parameter is skipped for mobile, and '+' in mobile decodes to spaces before
// cleanup. service is used as the trade, and a given "at" is kept.
TEST(FromQuery, FirstNonEmptyParameterWins) {
  const Json lead =
      fromQuery("first_name=Ann&last=Lee&phone=&mobile=614+555+0182&service=tile&sf=120&at=2026-01-02", kEnv);
  EXPECT_EQ(lead["name"], "Ann Lee");
  EXPECT_EQ(lead["phone"], "(614) 555-0182");
  EXPECT_EQ(lead["trade"], "tile");
  EXPECT_EQ(lead["sf"], "120");
  EXPECT_EQ(lead["at"], "2026-01-02");
}

}  // namespace
}  // namespace qv::Leads
