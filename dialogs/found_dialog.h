#pragma once
// "Found...": shows one hit of find and replace in the whole text of its field and asks
// what to do with it. The user may change the text and the marked range before
// answering; both go back to the search.
#include <string_view>

#include "dialogs/found_dialog_layout.h"
#include "objectbase/find_replace.h"

namespace zuv {

class FoundDialog : public FoundDialogLayout {
 public:
  // findOnly: "Replace" and "Replace all" are hidden.
  FoundDialog(QWidget* parent, bool findOnly);
  ~FoundDialog() override;

  // Shows the context line and the text with its marked range, runs modally and hands
  // the user's edits and marked range back to the text.
  FoundAnswer Run(std::string_view context, FoundText& text);

  // End codes of the run: the id of the button pressed, 0 for Cancel and the close box.
  static FoundAnswer AnswerOf(int endCode);
};

}  // namespace zuv
