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
