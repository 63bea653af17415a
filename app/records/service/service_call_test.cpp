/*
 * Exercises the steps of a service call. request builds the URL and body to send, failure turns a
 * call without an answer into the feature's sentence, and answer reads an HTTP reply.
 */
#include "records/service/service_call.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/json_text.h"
#include "foundation/refusal.h"

namespace qv::Service {
namespace {

// Every text given here is valid JSON, so the read's value is used unchecked.
Json J(const std::string& text) {
  return *readJson(text).value;
}

// The base ends in a slash, which request drops before adding the path.
const char* kSetUp =
    R"({"installId":"i123","account":{"base":"https://svc.example.com/","company":"c9","key":"K"}})";

TEST(ServiceRequest, TheCredentialsGoOverAnyFieldOfTheirNames) {
  const Json r =
      request(J(kSetUp), "/api/account/check", J(R"({"note":"x","key":"forged","device":"other"})"));
  ASSERT_EQ(r["ok"], true);
  EXPECT_EQ(r["url"], "https://svc.example.com/api/account/check");
  // The forged key and device are overwritten in place, so they keep their places after note.
  EXPECT_EQ(r["body"], R"({"note":"x","key":"K","device":"i123"})");
  // No fields, or something that is not a record, sends the credentials alone.
  for (const char* fields : {"{}", "null", "[1,2]", R"("text")"}) {
    // Any fields value that is not an object is replaced by an empty record, so the body holds
    // device then key, in the order request sets them.
    EXPECT_EQ(request(J(kSetUp), "/api/account/check", J(fields))["body"], R"({"device":"i123","key":"K"})")
        << fields;
  }
}

TEST(ServiceRequest, RefusedWithoutAnAddressOrOutsideTheApi) {
  // Each path case uses usable settings, so every failure here has one cause.
  const struct {
    const char* settings;
    const char* path;
    const char* failure;
  } cases[] = {
      {R"({"installId":"i1","account":{"base":"","key":"K"}})", "/api/account/check", "unset"},
      {"{}", "/api/account/check", "unset"},
      // An address that came in some other way than Settings (an edited backup).
      {R"({"account":{"base":"http://svc.example.com","key":"K"}})", "/api/account/check", "address"},
      {kSetUp, "/desktop/update.json", "path"},
      {kSetUp, "/api/", "path"},
      {kSetUp, "api/account/check", "path"},
      {kSetUp, "/api/../desktop/update.json", "path"},
      {kSetUp, "/api//account", "path"},
      {kSetUp, "/api/account?key=1", "path"},
      {kSetUp, "/api/account check", "path"},
  };
  for (const auto& c : cases) {
    const Json r = request(J(c.settings), c.path, Json::object());
    // The whole written record is compared, so a refusal carries only ok and failure, with no url
    // or body.
    EXPECT_EQ(writeJson(r), std::string(R"({"ok":false,"failure":")") + c.failure + R"("})")
        << c.settings << " " << c.path;
  }
}

TEST(ServiceOutcome, NoAnswer) {
  const struct {
    const char* failure;
    const char* feature;
    const char* error;
    const char* status;
  } cases[] = {
      {"unset", "account", "The account service isn't set up in this copy of the app.", "unset"},
      {"unset", "", "The service isn't set up in this copy of the app.", "unset"},
      {"offline", "account", "The account service can't be reached. Check the connection and try again.",
       "offline"},
      {"offline", "nope", "The service can't be reached. Check the connection and try again.", "offline"},
      {"address", "account", entryOf(Sentence::serviceAddress).text, "address"},
      {"cancelled", "account", "The call was cancelled.", "cancelled"},
      {"path", "account", "The app asked the service for a call it doesn't offer.", "path"},
  };
  // An unknown feature name, even an empty one, gets the plain texts. The address, cancelled and
  // path sentences are the same for every feature.
  for (const auto& c : cases) {
    const Json r = failure(c.failure, c.feature);
    EXPECT_EQ(r["ok"], false) << c.failure;
    EXPECT_EQ(r["error"], c.error) << c.failure;
    EXPECT_EQ(r["status"], c.status) << c.failure;
  }
}

TEST(ServiceOutcome, AnAnswerGivesOnlyTheFieldsTaken) {
  // A name in take that the answer lacks is left out rather than written as null. Fields not
  // named, like secret, never reach data.
  const Json take = J(R"(["company","name","missing"])");
  const Json r = answer(R"({"company":"c9","name":"Birch Painting","secret":"x"})", 200, "account", take);
  EXPECT_EQ(writeJson(r), R"({"ok":true,"data":{"company":"c9","name":"Birch Painting"}})");
  // A null take names nothing, so a successful record still gives an empty data.
  EXPECT_EQ(writeJson(answer(R"({"company":"c9"})", 200, "account", nullptr)), R"({"ok":true,"data":{}})");
}

TEST(ServiceOutcome, AnErrorAnswer) {
  // 301 characters is one past the longest error sentence shown as it is.
  const std::string longError(301, 'x');
  // Over the size limit for error bodies, so the body is not read and its error sentence stays
  // hidden.
  const std::string hugeBody = R"({"error":"Hidden.","pad":")" + std::string(200 * 1024, 'y') + "\"}";
  const struct {
    std::string body;
    int status;
    const char* error;
    const char* code;
  } cases[] = {
      {"{}", 500, "Server error (500).", "http500"},
      {R"({"error":"X","status":"y"})", 400, "X", "y"},
      {R"({"error":"That account key isn't known to this service.","status":"key"})", 401,
       "That account key isn't known to this service.", "key"},
      {R"({"error":"The service failed. Try again later.","status":"server","tid":"t1"})", 500,
       "The service failed. Try again later.", "server"},
      // A proxy's page, a list, no body.
      {"<html><body>Bad Gateway</body></html>", 502, "Server error (502).", "http502"},
      {R"(["error"])", 500, "Server error (500).", "http500"},
      {"", 503, "Server error (503).", "http503"},
      // Fields of the wrong kind or beyond one short sentence.
      {R"({"error":{"text":"X"},"status":7})", 400, "Server error (400).", "http400"},
      {R"({"error":"","status":""})", 400, "Server error (400).", "http400"},
      {R"({"error":"two\nlines","status":"a b"})", 400, "Server error (400).", "http400"},
      {R"({"error":")" + longError + R"(","status":"y"})", 400, "Server error (400).", "y"},
      {R"({"error":"  Padded.  ","status":"sixty-four-characters-of-status-is-more-than-any-code-needs-ok"})",
       409, "Padded.", "http409"},
      {hugeBody, 500, "Server error (500).", "http500"},
      // A success that is not a record is no answer the app can read.
      {"[]", 200, "Server error (200).", "http200"},
      {"not json", 200, "Server error (200).", "http200"},
      {R"("ok")", 204, "Server error (204).", "http204"},
  };
  // A status outside 200–299, or a success body that is not an object, gives ok false. Error and
  // status are judged apart: an overlong error keeps status "y", while a 64-character status falls
  // back to "http409".
  for (const auto& c : cases) {
    const Json r = answer(c.body, c.status, "account", J(R"(["company"])"));
    EXPECT_EQ(r["ok"], false) << c.body.substr(0, 80);
    EXPECT_EQ(r["error"], c.error) << c.body.substr(0, 80);
    EXPECT_EQ(r["status"], c.code) << c.body.substr(0, 80);
  }
}

}  // namespace
}  // namespace qv::Service
