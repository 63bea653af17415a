/*
 * Builds never-cached plain-text answers whose body borrows the given text, so that text must
 * outlive the response.
 */
#include "server/response.h"

namespace qv::host {

Response plainText(unsigned status, std::string_view body) {
  Response r;
  r.status = status;
  r.headers = {{"Cache-Control", "no-store"}, {"Content-Type", "text/plain; charset=utf-8"}};
  r.body = FileData::borrowed(body);
  return r;
}

}  // namespace qv::host
