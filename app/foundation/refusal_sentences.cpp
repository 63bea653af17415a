#include <array>
#include <cstddef>

#include "foundation/refusal.h"

namespace qv {
namespace {

using enum RefusalCode;

// Each sentence's code and text. A switch without a default, so that a
// sentence added to the enum without its text does not build (-Wswitch).
constexpr SentenceEntry entryFor(Sentence s) {
  switch (s) {
    case Sentence::noFunctionNamed: return {s, notFound, "There is no core function named {}."};
    case Sentence::noFunctionNumbered: return {s, notFound, "There is no core function with that number."};
    case Sentence::noKeptRecord: return {s, notFound, "The core keeps no record named {}."};
    case Sentence::argumentsUnreadable: return {s, badInput, "The arguments could not be read: {}"};
    case Sentence::textArgumentsUnreadable: return {s, badInput, "The arguments could not be read."};
    case Sentence::argumentsNotAList: return {s, badInput, "The arguments to {} must be a list."};
    case Sentence::keptArgumentsNotAList: return {s, badInput, "The arguments must be a list."};
    case Sentence::tooManyArguments: return {s, badInput, "{} takes at most {} arguments."};
    case Sentence::recordUnreadable: return {s, badInput, "The record could not be read: {}"};
    case Sentence::batchLine: return {s, badInput, "Each line must be [NAME, ARGS]."};
    // What the JSON library or the standard library throws is written for a
    // programmer and names the library's insides; the caller gets this.
    case Sentence::recordNotRead: return {s, badInput, "That record couldn't be read."};
    case Sentence::outOfMemory: return {s, internal, "The core ran out of memory."};
    case Sentence::failed: return {s, internal, "{} failed."};
    // The frame of a rule's own refusal; the call takes the code of the
    // rule's sentence, not this one.
    case Sentence::ruleRefused: return {s, refused, "{} failed: {}"};
    case Sentence::clockMissing: return {s, badInput, "it needs the clock: now, today and random numbers"};
    case Sentence::clockNowNotATime: return {s, badInput, "the clock's now must be a time in milliseconds"};
    case Sentence::fileBytesNotBase64: return {s, badInput, "the file's bytes must be base64 text"};
    case Sentence::checksumOfText: return {s, badInput, "the checksum is taken of text"};
    case Sentence::fileSizeNotANumber: return {s, badInput, "the file's size must be a number of bytes"};
    case Sentence::imageSizeMissing: return {s, badInput, "an image needs a width and a height"};
    case Sentence::documentNotAvailable:
      return {s, refused, "This document isn't available for this job yet."};
    // A settings change the settings' rules decline.
    case Sentence::settingNotHere: return {s, refused, "That setting can't be changed here."};
    case Sentence::settingNumber: return {s, refused, "Type a number."};
    case Sentence::settingAmountNegative: return {s, refused, "A rate can't be negative."};
    case Sentence::settingNegative: return {s, refused, "That can't be negative."};
    case Sentence::settingShare: return {s, refused, "Type a share from 0 to 100%."};
    case Sentence::settingShareBelowAll:
      return {s, refused, "Type a share below 100%: the price is divided by what is left."};
    case Sentence::settingMarginHigh: return {s, refused, "Type a margin below 90%."};
    case Sentence::settingWalkAboveTarget:
      return {s, refused, "The walk-away margin can't be above the target margin."};
    case Sentence::settingDivisorZero: return {s, refused, "That can't be 0: prices are divided by it."};
    case Sentence::settingTooLarge: return {s, refused, "That number is too large."};
    case Sentence::settingMultiplier: return {s, refused, "Type a multiplier from 0 to 5."};
    case Sentence::settingWhole: return {s, refused, "Type a whole number."};
    case Sentence::settingAtLeastOne: return {s, refused, "Type a whole number, 1 or more."};
    case Sentence::settingHoursPerDay: return {s, refused, "Type hours from 1 to 24."};
    case Sentence::settingDayHours: return {s, refused, "Type hours from 0 to 24."};
    case Sentence::settingWeekHours: return {s, refused, "Type hours from 0 to 168."};
    case Sentence::settingOvertimeMultiple:
      return {s, refused, "Type a multiple above 1 and up to 5, such as 1.5."};
    case Sentence::settingTaxRate: return {s, refused, "Type a tax rate from 0 to 25%."};
    case Sentence::settingMarginAdd: return {s, refused, "Type a margin add from 0 to 50%."};
    case Sentence::settingText: return {s, refused, "Type text here."};
    case Sentence::settingChoice: return {s, refused, "Pick one of the choices shown."};
    case Sentence::settingYesNo: return {s, refused, "Pick yes or no."};
    case Sentence::settingFlags: return {s, refused, "Type Y or N for each flag, in order."};
    case Sentence::settingTradeLater: return {s, refused, "That trade is coming in a later version."};
    case Sentence::settingPerDay: return {s, refused, "Enter how many a worker does in a day, more than 0."};
    case Sentence::settingNoStart: return {s, refused, "That setting has no starting value to go back to."};
    case Sentence::settingNoGroup: return {s, refused, "That group isn't on this tab."};
    case Sentence::crewNameEmpty: return {s, refused, "Type the crew's name."};
    case Sentence::crewNameTaken: return {s, refused, "A crew by that name already exists."};
    case Sentence::crewNameDot: return {s, refused, "A crew's name can't contain a period."};
    case Sentence::crewShipped:
      return {s, refused, "A starting crew can't be removed; change its rate instead."};
    case Sentence::crewMissing: return {s, refused, "There is no crew by that name."};
    // The account key travels with every call: never in the clear over a
    // network.
    case Sentence::serviceAddress:
      return {s, refused,
              "The service address must start with https:// (http:// only for this computer, such as "
              "http://127.0.0.1:47916)."};
  }
  return {s, internal, nullptr};
}

// The enum's values run from 0 without a gap, so the sentences end where the
// switch knows no more.
constexpr size_t sentenceCount() {
  size_t n = 0;
  while (entryFor(static_cast<Sentence>(n)).text) ++n;
  return n;
}

constexpr auto kEntries = [] {
  std::array<SentenceEntry, sentenceCount()> entries{};
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = entryFor(static_cast<Sentence>(i));
  return entries;
}();

}  // namespace

std::string_view codeName(RefusalCode code) {
  switch (code) {
    case notFound: return "not_found";
    case badInput: return "bad_input";
    case refused: return "refused";
    case internal: return "internal";
  }
  return "internal";
}

const SentenceEntry& entryOf(Sentence s) {
  return kEntries[static_cast<size_t>(s)];
}

std::span<const SentenceEntry> sentenceEntries() {
  return kEntries;
}

std::string sentenceText(Sentence s, std::initializer_list<std::string_view> details) {
  const std::string_view text = entryOf(s).text;
  std::string out;
  const std::string_view* next = details.begin();
  size_t from = 0;
  for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", from)) {
    out.append(text, from, at - from);
    if (next != details.end()) out.append(*next++);
    from = at + 2;
  }
  out.append(text, from);
  return out;
}

const char* Refusal::what() const noexcept {
  return entryOf(sentence_).text;
}

}  // namespace qv
