#pragma once

#include <string>

#include "foundation/json.h"

// The core's half of every call to the account service: the browser only
// sends what `request` gives and hands back what happened.
namespace qv::Service {

// The call to `path` ("/api/…") with `fields`: {ok: true, url, body} (body
// as JSON text, with this device's `device` and the account's `key` over
// any field of those names), or {ok: false, failure} when it can't be made:
// "unset" (no address), "address" (an address the key must not travel to),
// "path" (not a call of the service's API).
Json request(const Json& settings, const std::string& path, const Json& fields);

// A call that got no answer: `failure` is one of request's, "offline" (no
// connection, or no answer in time) or "cancelled" (its caller stopped it).
// {ok: false, error, status}, in the texts of `feature` (service_texts.h).
Json failure(const std::string& failure, const std::string& feature);

// A call answered with HTTP `status` and `body`: {ok: true, data} holding
// only the fields named in `take`, or {ok: false, error, status}.
Json answer(const std::string& body, int status, const std::string& feature, const Json& take);

}  // namespace qv::Service
