/*
 * Checks that injectScript inserts only before the first exact "</head>" and leaves other pages
 * alone, and that desktopScript places both intervals where the timers read them.
 */
#include "server/desktop_script.h"

#include <gtest/gtest.h>

namespace qv::host {
namespace {

TEST(InjectScript, GoesBeforeTheFirstHeadEndOnly) {
  EXPECT_EQ(injectScript("<html><head><title>t</title></head><body></head></body>", "<s/>"),
            "<html><head><title>t</title><s/></head><body></head></body>");
  EXPECT_EQ(injectScript("</head>", "<s/>"), "<s/></head>");
  // "</HEAD>" in capitals does not match, so nothing is inserted.
  EXPECT_EQ(injectScript("<html><HEAD></HEAD></html>", "<s/>"), "<html><HEAD></HEAD></html>");
  EXPECT_EQ(injectScript("", "<s/>"), "");
}

TEST(DesktopScript, UsesTheGivenIntervals) {
  std::string script = desktopScript(5000, 60000);
  EXPECT_TRUE(script.starts_with("<script>window.DESKTOP_HOST=true;"));
  EXPECT_TRUE(script.ends_with("</script>"));
  EXPECT_NE(script.find("\"/__ping\").catch(function(){});},5000);"), std::string::npos);
  EXPECT_NE(script.find("},60000);</script>"), std::string::npos);
  // The script must not contain "</head>" itself.
  EXPECT_EQ(script.find("</head>"), std::string::npos);
}

}  // namespace
}  // namespace qv::host
