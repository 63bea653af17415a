/*
 * Fills message placeholders, gives a short relative age, percent-encodes text, and chooses
 * whether a message goes out by sms link, mailto link or copying. sendWays uses uriEncoded to
 * build both kinds of link.
 */
#include "customer/leads/lead_texts.h"

#include "foundation/record_field.h"

namespace qv::Leads {
namespace {

void replaceAll(std::string& text, std::string_view from, const std::string& to) {
  // The search resumes past the inserted text, so a replacement that itself contains the
  // placeholder is not replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Gives the number, the singular word when n is 1 and the plural otherwise, then "ago", e.g. "1
// hour ago" or "3 hours ago".
std::string count(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many) + " ago";
}

}  // namespace

std::string firstName(const std::string& customer) {
  size_t i = 0;
  // Commas, ampersands, spaces and tabs separate names. Leading separators are skipped and the
  // first run is taken, so "Ann & Bob" gives "Ann", while ", " gives "there".
  const auto apart = [](char c) { return c == ' ' || c == ',' || c == '&' || c == '\t'; };
  while (i < customer.size() && apart(customer[i])) ++i;
  size_t j = i;
  while (j < customer.size() && !apart(customer[j])) ++j;
  return j > i ? customer.substr(i, j - i) : "there";
}

std::string filled(std::string text, const std::string& name, const std::string& doc,
                   const std::string& company) {
  replaceAll(text, "{name}", name);
  replaceAll(text, "{doc}", doc);
  replaceAll(text, "{company}", company);
  return text;
}

std::string companyOf(const Json& settings) {
  const std::string& name = fieldText(field(settings, "company"), "name");
  return name.empty() ? "us" : name;
}

std::string ago(int64_t thenMs, int64_t nowMs) {
  // A future time clamps to 0 and reads "just now". For example, 150 minutes gives "2 hours ago",
  // 1440 to 2879 minutes gives "yesterday", and 4320 gives "3 days ago".
  const int64_t minutes = std::max<int64_t>(0, nowMs - thenMs) / 60000;
  if (minutes < 1) return "just now";
  if (minutes < 60) return std::to_string(minutes) + " min ago";
  if (minutes < 24 * 60) return count(minutes / 60, "hour", "hours");
  const int64_t days = minutes / (24 * 60);
  return days == 1 ? "yesterday" : count(days, "day", "days");
}

std::string uriEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Keeps the same unreserved set as JavaScript's encodeURIComponent. Every other byte,
    // including each byte of UTF-8, becomes %XX in upper-case hex, so a space becomes %20.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' || c == '(' || c == ')') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

Json sendWays(const Json& customer, const std::string& subject, const std::string& body, const Json& settings,
              const Json& env) {
  Json out = Json::object();
  const std::string& email = fieldText(customer, "email");
  if (truthy(field(env, "phone"))) {
    out["button"] = "Text";
    std::string number;
    int digits = 0;
    // Only digits and '+' go into the number. The digits are counted on their own so that a '+'
    // never counts toward the 10-digit threshold.
    for (char c : fieldText(customer, "phone")) {
      if ((c >= '0' && c <= '9') || c == '+') number += c;
      digits += c >= '0' && c <= '9';
    }
    // Apple devices get "&body=" after the number and others get "?body=". Fewer than 10 digits
    // gives only the Text button, with no sms link.
    if (digits >= 10)
      out["sms"] = "sms:" + number + (truthy(field(env, "apple")) ? "&" : "?") + "body=" + uriEncoded(body);
  } else if (!email.empty()) {
    out["button"] = "Email";
    const Json& company = field(settings, "company");
    // The company name and phone form a sign-off that is added after a blank line, to the email
    // body only.
    std::string signOff = fieldText(company, "name");
    if (!fieldText(company, "phone").empty()) signOff += "\n" + fieldText(company, "phone");
    out["mailto"] = "mailto:" + uriEncoded(email) + "?subject=" + uriEncoded(subject) +
                    "&body=" + uriEncoded(body + (signOff.empty() ? "" : "\n\n" + signOff));
  } else {
    out["button"] = "Copy text";
  }
  out["copied"] = "Message copied. Paste it into a text or email.";
  return out;
}

}  // namespace qv::Leads
