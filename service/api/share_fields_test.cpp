/*
 * Table-driven tests of the link field readers. Each case carries a description that is printed
 * when its expectation fails. The tests pin choiceFor against a two-scope sign text, signField's
 * normalisation, expiresField's window at a fixed clock, the base64url alphabet and inclusive
 * limit, and the lengths of new ids and tokens.
 */
#include "api/share_fields.h"

#include <gtest/gtest.h>

namespace qv::service {
namespace {

using nlohmann::json;

TEST(ShareFields, AChoiceMustPickAnOfferedOptionForEveryScope) {
  struct Case {
    const char* what;
    json choice;
    std::string sign;
    std::optional<std::string> expected;
  };
  // Two scopes: the first offers three options (indexes 0 to 2), the second two (0 and 1).
  const std::string twoScopes = R"({"choices":[3,2]})";
  // A fraction fails the integer check even when its index would fit. A null choice passes only
  // with no scopes. A sign text of "" fails because it does not parse as an object.
  const Case cases[] = {
      {"one option per scope", json::array({2, 1}), twoScopes, "[2,1]"},
      {"the first options", json::array({0, 0}), twoScopes, "[0,0]"},
      {"past the options offered", json::array({3, 0}), twoScopes, std::nullopt},
      {"a negative index", json::array({0, -1}), twoScopes, std::nullopt},
      {"a scope short", json::array({1}), twoScopes, std::nullopt},
      {"a scope too many", json::array({1, 1, 0}), twoScopes, std::nullopt},
      {"an index as text", json::array({"1", 0}), twoScopes, std::nullopt},
      {"a fraction", json::array({1.5, 0}), twoScopes, std::nullopt},
      {"no choice where there is one to make", json(), twoScopes, std::nullopt},
      {"nothing to choose, no choice", json(), R"({"choices":[]})", "[]"},
      {"nothing to choose, an empty list", json::array(), R"({"choices":[]})", "[]"},
      {"a link that asks for no signature", json::array(), "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(choiceFor(c.choice, c.sign), c.expected) << c.what;
}

// The cases cover both halves of signField: stored text for null, an empty object or valid counts,
// and nullopt for anything else.
TEST(ShareFields, TheSignatureRequestIsCountsOfOptionsOrNothing) {
  struct Case {
    const char* what;
    json body;
    std::optional<std::string> expected;
  };
  // A count of 0 fails the lower bound of one option per scope. The extra field case shows that
  // only choices survive into the stored text.
  const Case cases[] = {
      {"none asked", json::object(), ""},
      {"null", {{"sign", nullptr}}, ""},
      {"counts", {{"sign", {{"choices", {3, 1}}}}}, R"({"choices":[3,1]})"},
      {"no choices to make", {{"sign", json::object()}}, R"({"choices":[]})"},
      {"a scope without options", {{"sign", {{"choices", {0}}}}}, std::nullopt},
      {"a count as text", {{"sign", {{"choices", {"3"}}}}}, std::nullopt},
      {"other fields are not kept", {{"sign", {{"choices", {2}}, {"extra", "x"}}}}, R"({"choices":[2]})"},
      {"not an object", {{"sign", true}}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(signField(c.body), c.expected) << c.what;
}

TEST(ShareFields, TheExpiryIsKeptWithinAWeekAndAYear) {
  // A fixed clock makes every expected second exact.
  constexpr std::int64_t now = 1'750'000'000;
  constexpr std::int64_t day = 86'400;
  struct Case {
    const char* what;
    json body;
    std::optional<std::int64_t> expected;
  };
  // Now plus 10.5 days, the half being 43'200 seconds, lies inside the window and survives the
  // clamp unchanged. Expiry 0 and now plus one day both clamp up to a week; five years clamps down
  // to a year.
  const Case cases[] = {
      {"within the window", {{"expires", now + 30 * day}}, now + 30 * day},
      {"tomorrow", {{"expires", now + day}}, now + 7 * day},
      {"in the past", {{"expires", 0}}, now + 7 * day},
      {"in five years", {{"expires", now + 5 * 365 * day}}, now + 365 * day},
      {"a fraction", {{"expires", now + 10.5 * day}}, now + 10 * day + day / 2},
      {"not given", json::object(), now + 30 * day},
      {"text", {{"expires", "soon"}}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(expiresField(c.body, now), c.expected) << c.what;
}

TEST(ShareFields, ABlobIsBase64UrlTextWithinItsLimit) {
  // The limit is inclusive: eight characters pass at 8 and fail at 7.
  EXPECT_TRUE(isBase64Url("AZaz09-_", 8));
  EXPECT_FALSE(isBase64Url("AZaz09-_", 7));
  EXPECT_FALSE(isBase64Url("", 8));
  // Standard base64 '+', '/' and '=' padding, whitespace and non-ASCII bytes are all outside the
  // alphabet.
  for (const char* text : {"a+b", "a/b", "ab==", "a b", "a\nb", "é"})
    EXPECT_FALSE(isBase64Url(text, 100)) << text;
  // A number where text is expected fails before the alphabet is checked.
  EXPECT_FALSE(blobField({{"blob", 12}}, "blob", 100));
  EXPECT_EQ(blobField({{"blob", "abc"}}, "blob", 100), "abc");
}

TEST(ShareFields, LinkIdsAreLongRandomBase64Url) {
  auto first = newLinkId();
  EXPECT_EQ(first.size(), 22u);
  EXPECT_TRUE(isBase64Url(first, 22));
  // Two draws differing rests on 128 random bits, which makes a repeat practically impossible.
  EXPECT_NE(first, newLinkId());
  EXPECT_EQ(newOwnerToken().size(), 43u);
  EXPECT_TRUE(linkIdField({{"id", first}}));
  // "short" fails the 16-character minimum; an appended '!' fails the alphabet.
  EXPECT_FALSE(linkIdField({{"id", "short"}}));
  EXPECT_FALSE(linkIdField({{"id", first + "!"}}));
}

}  // namespace
}  // namespace qv::service
