/*
 * Maps a request target to a Response. Ping and update are answered from the shared HostState,
 * while other targets go through content to setupFile, the in-memory entry page or staticFile.
 * Only the decoded path picks what is served; the raw query is carried on only into redirects.
 * Every answer except the ping carries no-store, and malformed, refused or missing paths all get
 * the same plain 404.
 */
#include "server/router.h"

#include "content/content_types.h"
#include "host_config.h"
#include "server/path_safety.h"

namespace qv::host {
namespace {

constexpr std::string_view kIndex = "index.html";

Response notFound() {
  return plainText(404, "404 page not found");
}

Response found(std::string_view type, FileData body) {
  Response r;
  r.headers = {{"Cache-Control", "no-store"}, {"Content-Type", std::string(type)}};
  r.body = std::move(body);
  return r;
}

Response redirect(std::string location, std::string_view query) {
  Response r;
  r.status = 301;
  if (!query.empty()) location.append("?").append(query);
  r.headers = {{"Cache-Control", "no-store"}, {"Location", std::move(location)}};
  return r;
}

}  // namespace

Response Router::answer(std::string_view target, std::int64_t now) const {
  std::string_view path = target.substr(0, target.find('?'));
  // Host endpoints are matched on the raw path, so an encoded form such as "/%5f_ping" is not
  // treated as the ping and goes on to content.
  if (path == "/__ping") {
    state_.ping(now);
    Response r;
    r.body = FileData::borrowed(kPingBody);
    return r;
  }
  if (path == "/__update") {
    Response r;
    r.headers = {{"Cache-Control", "no-store"}, {"Content-Type", "text/plain; charset=utf-8"}};
    // The version text is moved into a body owned by this answer rather than borrowed.
    r.body = FileData::owned(state_.readyUpdate());
    return r;
  }
  return content(target);
}

Response Router::content(std::string_view target) const {
  std::optional<std::string> path = decodeTargetPath(target);
  // A malformed escape and the offline worker's path both get the 404.
  if (!path || *path == kOfflineWorkerPath) return notFound();
  if (*path == "/setup.json") return setupFile();
  if (*path == "/" || *path == "/index.html") {
    return found("text/html; charset=utf-8", FileData::borrowed(entryPage_));
  }
  size_t question = target.find('?');
  // For example, "/guide?x=1" gives query "x=1".
  std::string_view query = question == std::string_view::npos ? "" : target.substr(question + 1);
  return staticFile(*path, query);
}

Response Router::setupFile() const {
  // Directories are tried in order and the first holding setup.json wins; if none has it, the
  // answer is 404.
  for (const auto& dir : setupDirs_) {
    if (std::optional<FileData> file = FileData::open(dir / "setup.json")) {
      return found("application/json", std::move(*file));
    }
  }
  return notFound();
}

Response Router::staticFile(std::string_view path, std::string_view query) const {
  if (!isSafeContentPath(path)) return notFound();
  // Pages are opened as ".../index.html#..."; they live at their folder's
  // address, so relative links inside them resolve the same either way.
  if (path.ends_with("/index.html")) {
    // For example, "/guide/index.html?a=1" becomes a 301 to "/guide/?a=1", a path that already
    // passed the safety check.
    return redirect(std::string(path.substr(0, path.size() - kIndex.size())), query);
  }
  std::string_view rel = path.substr(1);
  // A folder address is served through its index.html; a folder that does not exist or lacks one
  // gets 404.
  if (rel.ends_with('/')) {
    std::string folder(rel.substr(0, rel.size() - 1));
    if (!content_.isDir(folder)) return notFound();
    std::optional<FileData> page = content_.read(folder + "/" + std::string(kIndex));
    if (!page) return notFound();
    return found("text/html; charset=utf-8", std::move(*page));
  }
  // A folder named without its slash is redirected to the slash form, e.g. "/guide" to "/guide/",
  // so the next request serves its index.
  if (content_.isDir(rel)) return redirect(std::string(path) + "/", query);
  std::optional<FileData> file = content_.read(rel);
  if (!file) return notFound();
  // The type is chosen from the file's name.
  return found(contentType(rel), std::move(*file));
}

}  // namespace qv::host
