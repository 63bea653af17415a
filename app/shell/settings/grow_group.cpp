/*
 * Builds the settings group for follow-up reminders and review requests. It has three check
 * fields, a text field for the follow-up days, three follow-up message boxes and the review link
 * and message. Each field is given a path, a label, help text and a note on where it is used.
 * Fields that feed the home screen's follow-up list share one "used" note.
 */
#include "shell/settings/form_parts.h"

// Settings → General: follow-up reminders, review requests and the
// notification when a customer opens a link.
namespace qv::SettingsForm {

Group growGroup() {
  Group g{"grow",
          "Follow-ups & reviews",
          "Reminders to follow up on proposals, and review requests once a job is paid in full.",
          {},
          false,
          {},
          {}};
  // Shared "used" note, so the follow-up check, the days and the three messages all point to the
  // same home-screen list.
  const char* home = "Home: Follow up today";
  g.fields.push_back(
      choiceField("grow.notify", "Notify me when a customer opens a link", "check", nullptr,
                  "A notification when a customer opens what you sent, while the app is in the "
                  "background.",
                  "Notifications"));
  g.fields.push_back(
      choiceField("grow.follow", "Remind me to follow up on proposals", "check", nullptr,
                  "Proposals sent and not signed come back on the home screen on the days below.", home));
  g.fields.push_back(choiceField("grow.review", "Remind me to ask for reviews", "check", nullptr,
                                 "Jobs paid in full come up on the home screen with a review request.",
                                 "Home: Ask for a review"));
  g.fields.push_back(textField("grow.followDays", "Follow up this many days after sending",
                               "Up to 5 numbers, for example 2, 5, 10.", home));
  // Makes the paths grow.follow1 to grow.follow3. Paths split only on dots, so these are separate
  // keys beside the grow.follow check, not items under it.
  for (const char* n : {"1", "2", "3"}) {
    Field f =
        textField(std::string("grow.follow") + n, std::string("Follow-up text ") + n,
                  "{name} is the customer's first name, {doc} the document, {company} your company; the "
                  "link goes after it.",
                  home);
    // textField offers no kind argument, so the multi-line kind is set after the field is built.
    f.kind = "textarea";
    g.fields.push_back(std::move(f));
  }
  g.fields.push_back(textField("grow.reviewLink", "Your Google review link",
                               "Where the review request sends customers.", "Review requests"));
  Field msg =
      textField("grow.reviewMsg", "Review request text",
                "{name} is the customer's first name, {company} your company; your review link goes after "
                "it.",
                "Review requests");
  msg.kind = "textarea";
  g.fields.push_back(std::move(msg));
  return g;
}

}  // namespace qv::SettingsForm
