/*
 * Settles the search dialogs' options before a run and judges their fields on OK. The check stops
 * at the first problem it finds: an empty search text, then a pattern that does not compile, then
 * an empty replacement the user declines to confirm.
 */
#include "editor/search_options.h"

#include "editor/regex_program.h"
#include "foundation/resource_text.h"
#include "platform/services.h"

namespace zuv {

void SearchOptions::PrepareDialog(bool hasBlock) {
  blockMarked = hasBlock;
  if (!hasBlock && scopeMarkedText) {
    scopeMarkedText = false;
    scopeWholeText = true;
  }
}

void SearchOptions::AddToHistory(const std::string& text) {
  if (history.size() >= kHistorySize) history.pop_back();
  history.push_back(text);
}

bool CheckSearchInput(const SearchOptions& options, const std::string& searchText,
                      const std::string* replacement, Services& services, PlatformWindow* dialog) {
  if (searchText.empty()) {
    services.ShowInfo(LoadResourceString(kSearchEmptyText), 0, dialog);
    return false;
  }
  if (options.regularExpressions) {
    // This program is local and serves to test the pattern; it is gone when the check returns.
    RegexProgram program;
    if (program.Compile(searchText) != 0) {
      services.ShowInfo(LoadResourceString(kSearchPatternErrorText) + "\n" + program.ErrorText(), 0,
                        dialog);
      return false;
    }
  }
  if (replacement && replacement->empty() &&
      services.AskOkCancel(LoadResourceString(kReplaceEmptyText), 0, dialog) != Answer::Ok)
    return false;
  return true;
}

}  // namespace zuv
