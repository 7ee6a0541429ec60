#pragma once
// The search and replace dialogs' options, kept by each editor between runs (not stored),
// with the history of search texts, and the checks the dialogs make before they end.
#include <cstddef>
#include <string>
#include <vector>

namespace zuv {

class PlatformWindow;
class Services;

enum class SearchMode : unsigned char { None = 0, Find = 1, Replace = 2 };

// End codes of the search dialogs.
enum SearchDialogEnd : int { kSearchCancelled = 0, kSearchOk = 1, kSearchReplaceAll = 20 };
enum ConfirmReplaceEnd : int { kConfirmCancel = 0, kConfirmYes = 2, kConfirmNo = 3 };

enum SearchText : int {
  kSearchEmptyText = 12048,
  kSearchPatternErrorText = 12049,
  kReplaceEmptyText = 12050,
  kConfirmReplaceText = 12051,
  kConfirmReplaceEndText = 12052,
  kCursorOutsideBlockText = 12053,
  kNotFoundBeginText = 12054,
  kNotFoundEndText = 12055,
};

struct SearchOptions {
  static constexpr size_t kHistorySize = 20;

  bool caseSensitive = false;
  bool wholeWords = false;
  bool regularExpressions = false;
  bool confirmation = true;
  bool scopeWholeText = true;
  bool scopeMarkedText = false;
  bool blockMarked = false;
  bool fromCursor = true;
  bool fromTop = false;
  bool forward = true;
  bool backward = false;
  std::vector<std::string> history;

  // Before a dialog opens: whether a block is marked; without one "marked text" falls back to
  // the whole text.
  void PrepareDialog(bool hasBlock);
  // Appends a search text; with a full history its most recent entry gives way.
  void AddToHistory(const std::string& text);
};

// The dialogs' check of their fields on OK: the messages, on the dialog, and false when the
// dialog stays open. replacement is null for the find dialog; an empty one must be confirmed.
bool CheckSearchInput(const SearchOptions& options, const std::string& searchText,
                      const std::string* replacement, Services& services, PlatformWindow* dialog);

}  // namespace zuv
