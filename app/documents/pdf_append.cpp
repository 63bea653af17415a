/*
 * Copies the pages of a parsed source PDF into the output object list. The first pass walks, page
 * by page, through every object reachable by reference and numbers each one after the existing
 * objects, in the order it is found. The second pass writes each gathered object again with its
 * references renumbered. Copied pages get /Parent pointed at output object 2 and take the
 * inheritable entries they lack from their ancestors. Streams get a /Length taken from their
 * actual data. Page-tree nodes that are not pages are never gathered, so references to them become
 * null.
 */
#include "documents/pdf_append.h"

#include <string>
#include <unordered_map>

namespace qv::pdf {
namespace {

using Renumbering = std::unordered_map<std::uint32_t, std::uint32_t>;

// Tokens are joined with single spaces. A reference to a gathered object becomes "new 0 R".
void writeTokens(std::string& out, const Tokens& t, size_t begin, size_t end, const Renumbering& renum) {
  for (size_t i = begin; i < end; ++i) {
    if (!out.empty() && out.back() != ' ') out += ' ';
    if (t[i].kind != Tok::ref) {
      out += t[i].raw;
      continue;
    }
    // What was not copied cannot be pointed at.
    const auto it = renum.find(t[i].num);
    out += it == renum.end() ? "null" : std::to_string(it->second) + " 0 R";
  }
}

// Calls f(keyIndex, valueIndex, end) for each entry of the dictionary at 0.
template <typename F>
void forEachEntry(const Tokens& t, F f) {
  // Starts after the dictionary opener at token 0. Each value runs up to valueEnd, and the search
  // for the next key begins there.
  for (size_t i = nextKey(t, 1); i < t.size();) {
    const size_t end = valueEnd(t, i + 1);
    f(i, i + 1, end);
    i = nextKey(t, end);
  }
}

bool isKey(const Token& t, std::string_view key) {
  return t.kind == Tok::name && t.raw == key;
}

bool isPageNode(const SourceObject& o) {
  if (o.value[0].kind != Tok::dictOpen) return false;
  const std::string_view type = dictName(o.value, "/Type");
  return type == "/Page" || type == "/Pages";
}

}  // namespace

std::vector<std::uint32_t> appendPages(const SourceFile& file, std::vector<PdfObject>& objects) {
  std::unordered_map<std::uint32_t, const SourcePage*> pages;
  for (const SourcePage& p : file.pages()) pages.emplace(p.num, &p);

  Renumbering renum;
  std::vector<std::uint32_t> order;
  const auto base = static_cast<std::uint32_t>(objects.size());
  const auto found = [&](std::uint32_t num) {
    const SourceObject* o = file.object(num);
    // Pages are copied as pages only; the rest of the other file's page
    // tree stays behind.
    if (!o || (isPageNode(*o) && !pages.count(num))) return;
    // The k-th gathered object (from 0) will sit at index base+k, so its number is base+k+1.
    // emplace fails on a number seen before, so each object is gathered once, which also ends
    // reference cycles.
    if (renum.emplace(num, base + static_cast<std::uint32_t>(order.size()) + 1).second) order.push_back(num);
  };
  const auto scan = [&](const Tokens& t, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      if (t[i].kind == Tok::ref) found(t[i].num);
    }
  };

  // next carries over from page to page, so the objects reached from one page are numbered before
  // the next page. In the tests the first drawing page takes 7, its objects 8–10, and the second
  // page 11.
  for (size_t next = 0; const SourcePage& page : file.pages()) {
    found(page.num);
    for (; next < order.size(); ++next) {
      const SourceObject& o = *file.object(order[next]);
      const Tokens& t = o.value;
      const auto p = pages.find(order[next]);
      // Ordinary objects have every reference followed. Pages and streams go through their entries
      // so that one key can be skipped.
      if (p == pages.end() && !o.isStream) {
        scan(t, 0, t.size());
        continue;
      }
      // A page's parent is replaced and a stream's length rewritten, so
      // neither is followed.
      forEachEntry(t, [&](size_t key, size_t value, size_t end) {
        if (!isKey(t[key], p != pages.end() ? "/Parent" : "/Length")) scan(t, value, end);
      });
      if (p == pages.end()) continue;
      // An inherited span with end 0 means no ancestor supplied that entry.
      for (const TokenSpan& span : p->second->inherited) {
        if (span.end > 0) scan(file.object(span.num)->value, span.begin, span.end);
      }
    }
  }

  std::vector<std::uint32_t> pageNumbers;
  // The page numbers are returned in the file's page order, for the caller to add to the output
  // /Kids.
  for (const SourcePage& page : file.pages()) pageNumbers.push_back(renum.at(page.num));
  objects.reserve(objects.size() + order.size());
  for (const std::uint32_t num : order) {
    const SourceObject& o = *file.object(num);
    const Tokens& t = o.value;
    PdfObject copy;
    const auto p = pages.find(num);
    if (p == pages.end() && !o.isStream) {
      writeTokens(copy.value, t, 0, t.size(), renum);
      objects.push_back(std::move(copy));
      continue;
    }
    copy.value = "<<";
    // own[k] records whether the page already has the k-th inheritable key itself, so an
    // ancestor's value is not written a second time.
    bool own[4] = {false, false, false, false};
    bool length = false;
    forEachEntry(t, [&](size_t key, size_t, size_t end) {
      if (p != pages.end()) {
        if (isKey(t[key], "/Parent")) return;
        for (size_t k = 0; k < kInheritable.size(); ++k) own[k] = own[k] || isKey(t[key], kInheritable[k]);
      }
      if (o.isStream && isKey(t[key], "/Length")) {
        copy.value += " /Length " + std::to_string(o.data.size());
        length = true;
        return;
      }
      writeTokens(copy.value, t, key, end, renum);
    });
    // A stream with no /Length entry at all still gets one, matching its data size.
    if (o.isStream && !length) copy.value += " /Length " + std::to_string(o.data.size());
    if (p != pages.end()) {
      // Every copied page hangs directly under the output's own page tree, object 2.
      copy.value += " /Parent 2 0 R";
      for (size_t k = 0; k < kInheritable.size(); ++k) {
        const TokenSpan& span = p->second->inherited[k];
        if (own[k]) continue;
        if (span.end > 0) {
          writeTokens(copy.value, file.object(span.num)->value, span.begin, span.end, renum);
        } else if (kInheritable[k] == "/MediaBox") {
          // Every page needs a size; a file that gives none means Letter.
          copy.value += " /MediaBox [0 0 612 792]";
        }
      }
    }
    copy.value += " >>";
    copy.isStream = o.isStream;
    copy.stream = o.data;
    objects.push_back(std::move(copy));
  }
  return pageNumbers;
}

}  // namespace qv::pdf
