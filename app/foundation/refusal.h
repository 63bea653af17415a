#pragma once

#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// What the caller of a refused call decides on. The sentence beside it is for
// the person in front of the screen; the code is for the code that called.
enum class RefusalCode {
  // The call names something the core does not have: a function, a kept
  // record. The caller's wiring is wrong, or a record must be kept first.
  notFound,
  // An argument is not what the function reads: unreadable, the wrong kind
  // of value, one too many. Damaged or hostile data; nothing was changed.
  badInput,
  // The input was read and the rules decline it. The sentence says why and
  // is meant to be shown as it is.
  refused,
  // The core itself failed (out of memory, an exception nobody expected);
  // other input would not have helped.
  internal,
};

// The code as it crosses to the browser and the tools: "not_found", ...
std::string_view codeName(RefusalCode code);

// Every sentence a refusal can carry. Each has its code and its text in
// refusal_sentences.cpp, the one place the text is written.
enum class Sentence {
  noFunctionNamed,
  noFunctionNumbered,
  noKeptRecord,
  argumentsUnreadable,
  textArgumentsUnreadable,
  argumentsNotAList,
  keptArgumentsNotAList,
  tooManyArguments,
  recordUnreadable,
  batchLine,
  recordNotRead,
  outOfMemory,
  failed,
  ruleRefused,
  clockMissing,
  clockNowNotATime,
  fileBytesNotBase64,
  checksumOfText,
  fileSizeNotANumber,
  imageSizeMissing,
  documentNotAvailable,
  settingNotHere,
  settingNumber,
  settingAmountNegative,
  settingNegative,
  settingShare,
  settingShareBelowAll,
  settingMarginHigh,
  settingWalkAboveTarget,
  settingDivisorZero,
  settingTooLarge,
  settingMultiplier,
  settingWhole,
  settingAtLeastOne,
  settingHoursPerDay,
  settingDayHours,
  settingWeekHours,
  settingOvertimeMultiple,
  settingTaxRate,
  settingMarginAdd,
  settingText,
  settingChoice,
  settingYesNo,
  settingFlags,
  settingTradeLater,
  settingPerDay,
  settingNoStart,
  settingNoGroup,
  crewNameEmpty,
  crewNameTaken,
  crewNameDot,
  crewShipped,
  crewMissing,
  serviceAddress,
};

struct SentenceEntry {
  Sentence sentence;
  RefusalCode code;
  // "{}" marks where the details given with the refusal go, in order.
  const char* text;
};

const SentenceEntry& entryOf(Sentence s);
// Every entry, in the order of Sentence.
std::span<const SentenceEntry> sentenceEntries();

// The sentence's text with its "{}" filled in from `details`.
std::string sentenceText(Sentence s, std::initializer_list<std::string_view> details = {});

// Thrown by a rule that refuses its input on purpose. The function table
// gives the caller the sentence's code and, for a `refused` sentence, the
// sentence as it stands; any other is framed by Sentence::ruleRefused,
// which names the function.
class Refusal : public std::exception {
 public:
  explicit Refusal(Sentence s) : sentence_(s) {}
  Sentence sentence() const noexcept { return sentence_; }
  const char* what() const noexcept override;

 private:
  Sentence sentence_;
};

}  // namespace qv
