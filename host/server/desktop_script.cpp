/*
 * Builds the script the host adds to its entry page and splices a script into a page's text.
 * desktopScript only fills the two intervals into fixed JavaScript, and injectScript works with
 * any script text.
 */
#include "server/desktop_script.h"

namespace qv::host {

std::string desktopScript(std::int64_t pingMillis, std::int64_t updateMillis) {
  // The first timer fetches "/__ping" every pingMillis and ignores failures. The second fetches
  // "/__update" every updateMillis and, on the first non-empty answer, sets window.__qvUpd so the
  // notice appears once per page load and a click removes it. For example, (5000, 60000) pings
  // every 5 s and checks every minute.
  return "<script>window.DESKTOP_HOST=true;"
         "setInterval(function(){fetch(\"/__ping\").catch(function(){});}," +
         std::to_string(pingMillis) +
         ");"
         "setInterval(function(){if(window.__qvUpd)return;"
         "fetch(\"/__update\").then(function(r){return r.text();}).then(function(v){"
         "if(!v||window.__qvUpd)return;window.__qvUpd=1;"
         "var n=document.createElement(\"div\");"
         "n.style.cssText=\"position:fixed;bottom:16px;left:50%;transform:translateX(-50%);"
         "z-index:99999;background:#1f3b57;color:#fff;font-weight:bold;font-size:14px;"
         "padding:10px 16px;border-radius:10px;box-shadow:0 4px 16px rgba(0,0,0,.3);cursor:pointer\";"
         "n.textContent=\"Quorvane \"+v+\" is ready. Close Quorvane and open it again to use it.\";"
         "n.onclick=function(){n.remove();};document.body.appendChild(n);"
         "}).catch(function(){});}," +
         std::to_string(updateMillis) + ");</script>";
}

std::string injectScript(std::string_view page, std::string_view script) {
  constexpr std::string_view kHeadEnd = "</head>";
  size_t at = page.find(kHeadEnd);
  // The search is case-sensitive, so a page with only "</HEAD>" comes back unchanged.
  if (at == std::string_view::npos) return std::string(page);
  std::string out;
  out.reserve(page.size() + script.size());
  // The script lands right before the tag, so "</head>" alone becomes script + "</head>".
  out.append(page.substr(0, at)).append(script).append(page.substr(at));
  return out;
}

}  // namespace qv::host
