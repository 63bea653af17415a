/*
 * Makes identifiers from a Moment. Each is a fixed prefix plus the moment's time in base 36 from
 * timeText. job, invoice and changeOrder add four random base-36 characters after the time.
 * install puts eight random characters before the time's last four, and the *Of forms build the
 * Moment from a clock record and return the id as Json.
 */
#include "foundation/ids.h"

namespace qv::Ids {
namespace {

std::string timeText(const Moment& m) {
  return base36(static_cast<uint64_t>(m.nowMs()));
}

}  // namespace

// Built by appending: GCC 12 misreads "literal" + std::string as an overlapping copy.
std::string job(Moment& m) {
  std::string id = "job-";
  id.append(timeText(m)).append(m.randomBase36(4));
  return id;
}

std::string project(Moment& m) {
  std::string id = "p";
  id.append(timeText(m));
  return id;
}

std::string install(Moment& m) {
  const std::string t = timeText(m);
  std::string id = "i";
  // A time text of four characters or fewer is used whole rather than cut.
  id.append(m.randomBase36(8)).append(t.size() > 4 ? t.substr(t.size() - 4) : t);
  return id;
}

std::string invoice(Moment& m) {
  std::string id = "inv";
  id.append(timeText(m)).append(m.randomBase36(4));
  return id;
}

std::string changeOrder(Moment& m) {
  std::string id = "co";
  id.append(timeText(m)).append(m.randomBase36(4));
  return id;
}

Json jobOf(const Json& env) {
  Moment m = Moment::from(env);
  return job(m);
}

Json projectOf(const Json& env) {
  Moment m = Moment::from(env);
  return project(m);
}

Json installOf(const Json& env) {
  Moment m = Moment::from(env);
  return install(m);
}

}  // namespace qv::Ids
