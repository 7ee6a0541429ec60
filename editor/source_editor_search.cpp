// Search and replace: a run over the whole text or the marked block, forward or backward.
// Within a line a forward run takes the leftmost hit from the start column on; a backward
// run the nearest hit that starts left of it, then the lines above from their ends. A hit
// lies wholly inside the scope. Steps move by whole characters. The "couldn't be found"
// message ends a step that found nothing.
#include <algorithm>
#include <string>

#include "editor/char_folding.h"
#include "editor/source_editor.h"
#include "editor/utf8_text.h"
#include "foundation/resource_text.h"
#include "platform/services.h"

namespace zuv {

void SourceEditor::Find() {
  search_.options.PrepareDialog(selection_.blockMarked);
  std::string text;
  if (view_.RunFindDialog(search_.options, text) != kSearchOk) return;
  StartSearch(SearchMode::Find, text);
}

void SourceEditor::Replace() {
  search_.options.PrepareDialog(selection_.blockMarked);
  std::string text;
  std::string replacement;
  const int end = view_.RunReplaceDialog(search_.options, text, replacement);
  if (end != kSearchOk && end != kSearchReplaceAll) return;
  StartSearch(SearchMode::Replace, text, replacement);
}

void SourceEditor::StartSearch(SearchMode mode, const std::string& searchText,
                               const std::string& replacement) {
  SearchState& s = search_;
  const SearchOptions& o = s.options;
  s.active = false;
  s.caseSensitive = o.caseSensitive;
  s.wholeWords = o.wholeWords;
  s.regularExpression = o.regularExpressions;
  if (mode == SearchMode::Replace) s.confirm = o.confirmation;
  s.searchText = searchText;
  s.replacement = replacement;
  if (!s.caseSensitive) ToLowerString(s.searchText);
  if (s.regularExpression && s.pattern.Compile(s.searchText) != 0) {
    ShowInfo(kSearchPatternErrorText, true);
    return;
  }
  s.inBlock = o.scopeMarkedText && selection_.blockMarked;
  s.forward = !o.backward;
  const TextPosition cursor = selection_.cursor.Position();
  if (s.inBlock) {
    s.scopeBegin = ClampToText(selection_.blockBegin);
    s.scopeEnd = ClampToText(selection_.blockEnd);
  } else {
    s.scopeBegin = {0, 0};
    s.scopeEnd = buffer_.EndPosition();
  }
  if (o.fromTop) {
    const TextPosition from = s.forward ? s.scopeBegin : s.scopeEnd;
    s.line = from.line;
    s.startColumn = s.inBlock || s.forward ? from.column : SearchState::kFromLineEnd;
    // A backward run from the block's end may take a hit that ends there.
    if (!s.forward && s.inBlock) s.startColumn = from.column + 1;
  } else {
    if (s.inBlock && !IsInScope(cursor)) {
      ShowInfo(kCursorOutsideBlockText, true);
      return;
    }
    s.line = cursor.line;
    s.startColumn = cursor.column;
  }
  s.mode = mode;
  s.active = true;
  s.lastCursor = cursor;
  searched_ = true;
  FindNext();
}

bool SourceEditor::IsInScope(TextPosition p) const {
  return !(p < search_.scopeBegin) && !(search_.scopeEnd < p);
}

bool SourceEditor::FindInLine(std::string_view line, bool utf8, int32_t& column, int32_t& length) {
  SearchState& s = search_;
  const int32_t n = static_cast<int32_t>(line.size());
  const int32_t lo = s.line == s.scopeBegin.line ? std::min(s.scopeBegin.column, n) : 0;
  const int32_t hi = s.line == s.scopeEnd.line ? std::min(s.scopeEnd.column, n) : n;
  if (hi < lo) return false;
  std::string text(line.substr(0, static_cast<size_t>(hi)));
  if (!s.caseSensitive && !s.regularExpression) ToLowerString(text);
  auto step = [&](int32_t at) {
    return static_cast<int32_t>(NextCharIndex(text, static_cast<size_t>(at), utf8));
  };
  auto isCharStart = [&](int32_t at) {
    return !utf8 || at >= n ||
           (static_cast<unsigned char>(line[static_cast<size_t>(at)]) & 0xC0) != 0x80;
  };
  auto wholeWord = [&](int32_t at, int32_t len) {
    return !s.wholeWords ||
           (buffer_.IsWordStart({at, s.line}) && buffer_.IsWordEnd({at + len, s.line}));
  };
  // The match starting exactly at `at`, or the leftmost from `at` on.
  auto matchFrom = [&](int32_t at, bool anchored, int32_t& where, int32_t& len) {
    const std::string_view rest(text.data() + at, static_cast<size_t>(hi - at));
    if (!s.regularExpression) {
      const size_t found = rest.find(s.searchText);
      if (found == std::string_view::npos || (anchored && found != 0)) return false;
      where = at + static_cast<int32_t>(found);
      len = static_cast<int32_t>(s.searchText.size());
      return true;
    }
    if (s.pattern.Match(rest, !s.caseSensitive) != kRegexMatch) return false;
    const RegexRegister& r = s.pattern.Register(0);
    if (anchored && r.start != 0) return false;
    where = at + r.start;
    len = r.length;
    return true;
  };
  if (s.forward) {
    int32_t at = std::max(s.startColumn, lo);
    while (at <= hi) {
      int32_t where = 0, len = 0;
      if (!matchFrom(at, false, where, len)) return false;
      if (isCharStart(where) && wholeWord(where, len)) {
        column = where;
        length = len;
        return true;
      }
      if (where >= hi) return false;
      at = step(where);
    }
    return false;
  }
  // Backward: candidates right to left, each start left of the start column.
  int32_t at = s.startColumn == SearchState::kFromLineEnd ? hi : std::min(s.startColumn - 1, hi);
  for (; at >= lo; --at) {
    if (!isCharStart(at)) continue;
    int32_t where = 0, len = 0;
    if (matchFrom(at, true, where, len) && wholeWord(where, len)) {
      column = where;
      length = len;
      return true;
    }
  }
  return false;
}

bool SourceEditor::FindHit(int32_t& column, int32_t& length) {
  SearchState& s = search_;
  while (s.active) {
    const SourceLineNode* node = buffer_.LineAt(s.line);
    if (node && FindInLine(node->Text(), node->IsUtf8(), column, length)) return true;
    const bool last = s.forward ? s.line >= s.scopeEnd.line : s.line <= s.scopeBegin.line;
    if (last || !node) {
      s.active = false;
      break;
    }
    s.line += s.forward ? 1 : -1;
    s.startColumn = s.forward ? 0 : SearchState::kFromLineEnd;
  }
  return false;
}

void SourceEditor::FindNext() {
  SearchState& s = search_;
  if (s.mode == SearchMode::None) return;
  // Replacements made without asking are one change, coloured and repainted once at the end.
  SourceBuffer::Transaction unasked;
  bool hitInThisStep = false;
  for (;;) {
    const TextPosition cursor = selection_.cursor.Position();
    if (cursor != s.lastCursor) {
      // The user moved: go on from the cursor when it lies in the scope.
      s.active = IsInScope(cursor);
      s.line = cursor.line;
      s.startColumn = cursor.column;
      s.lastCursor = cursor;
    }
    int32_t column = 0;
    int32_t length = 0;
    if (!FindHit(column, length)) {
      unasked.Commit();
      // A replace run that went through its hits just ends: "couldn't be found" would
      // tell the user that nothing was there.
      if (!hitInThisStep) {
        WindowServices().ShowInfo(Text(kNotFoundBeginText) + s.searchText + Text(kNotFoundEndText),
                                  0, view_.GetDialogParent());
      }
      s.lastCursor = selection_.cursor.Position();
      return;
    }
    hitInThisStep = true;
    const SourceLineNode* node = buffer_.LineAt(s.line);
    const bool utf8 = node && node->IsUtf8();
    const std::string_view line = node->Text();
    auto nextChar = [&](int32_t at) {
      return at >= static_cast<int32_t>(line.size())
                 ? at + 1
                 : static_cast<int32_t>(NextCharIndex(line, static_cast<size_t>(at), utf8));
    };
    SelectFound(column, s.line, length);
    s.startColumn = s.forward ? nextChar(column) : column;
    s.lastCursor = selection_.cursor.Position();
    if (s.mode != SearchMode::Replace) return;
    if (readOnly_) return;
    if (s.confirm) {
      bool confirm = true;
      const int answer = view_.RunConfirmReplaceDialog(
          Text(kConfirmReplaceText) + s.searchText + Text(kConfirmReplaceEndText), confirm);
      if (answer == kConfirmCancel) return;
      s.confirm = confirm;
      if (answer == kConfirmNo) continue;
    }
    if (!s.confirm) unasked.Begin(buffer_);
    InsertText(s.replacement);
    const auto replacementLength = static_cast<int32_t>(s.replacement.size());
    if (s.line == s.scopeEnd.line) s.scopeEnd.column += replacementLength - length;
    if (s.forward)
      s.startColumn = column + replacementLength + (length == 0 ? 1 : 0);
    else
      s.startColumn = column;
    s.lastCursor = selection_.cursor.Position();
  }
}

}  // namespace zuv
