/*
 * Supplies the starting values of the `grow` group and restores its five text fields when they are
 * blank, taking them from a fresh copy of those values.
 */
#include "records/grow_defaults.h"

#include "foundation/record_field.h"

namespace qv::Records {

Json growDefaults() {
  return {{"notify", false},
          {"follow", true},
          {"followDays", "2, 5, 10"},
          {"follow1",
           "Hi {name}, just checking you got the {doc} from {company}. Any questions? Here it is again:"},
          {"follow2",
           "Hi {name}, happy to walk you through the options on your {doc} or adjust anything. Want to set "
           "up a quick "
           "call this week?"},
          {"follow3",
           "Hi {name}, I'm setting my schedule for the next few weeks. Want me to hold a spot for your "
           "project? Your "
           "{doc}:"},
          {"review", true},
          {"reviewLink", ""},
          {"reviewMsg",
           "Thanks for choosing {company}, {name}! If you're happy with the work, would you leave us a quick "
           "review? "
           "It really helps a small business:"},
          {"since", ""}};
}

void restoreGrowTexts(Json& settings) {
  Json* grow = findField(settings, "grow");
  // Settings without a `grow` object are left alone and are not given one.
  if (!grow || !grow->is_object()) return;
  const Json shipped = growDefaults();
  // Only these five fields are restored; the flags and reviewLink keep whatever they hold, even
  // when empty.
  for (const char* k : {"followDays", "follow1", "follow2", "follow3", "reviewMsg"}) {
    const Json& value = field(*grow, k);
    // A value that is missing, not text, or only spaces, tabs and line breaks is replaced: "  \n"
    // counts as blank, while "0" stays.
    if (!value.is_string() ||
        value.get_ref<const std::string&>().find_first_not_of(" \t\r\n") == std::string::npos)
      (*grow)[k] = shipped[k];
  }
}

}  // namespace qv::Records
