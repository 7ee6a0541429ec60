/*
 * Presents a hit and turns the button pressed into an answer for the search. Run loads the text
 * and its marked range, runs the dialog, and then hands back the edited text and the new selection
 * whichever way the dialog ended, so edits survive Cancel as well. The buttons end the dialog with
 * their own control ids, which AnswerOf translates.
 */
#include "dialogs/found_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "editor/ui/source_edit_control.h"
#include "platform/qt/qt_text.h"

namespace zuv {

FoundDialog::FoundDialog(QWidget* parent, bool findOnly) : FoundDialogLayout(parent) {
  context_->setReadOnly(true);
  if (findOnly) {
    replace_->hide();
    replaceAll_->hide();
  }
  connect(findNext_, &QPushButton::clicked, this, [this] { EndDialog(kFindNextId); });
  connect(replace_, &QPushButton::clicked, this, [this] { EndDialog(kReplaceId); });
  connect(replaceAll_, &QPushButton::clicked, this, [this] { EndDialog(kReplaceAllId); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  // Return goes on with the next hit rather than replacing.
  findNext_->setDefault(true);
}

FoundDialog::~FoundDialog() = default;

FoundAnswer FoundDialog::AnswerOf(int endCode) {
  switch (endCode) {
    case kFindNextId:
      return FoundAnswer::kFindNext;
    case kReplaceId:
      return FoundAnswer::kReplace;
    case kReplaceAllId:
      return FoundAnswer::kReplaceAll;
    // Any other end code, 0 included, stops the search.
    default:
      return FoundAnswer::kQuit;
  }
}

FoundAnswer FoundDialog::Run(std::string_view context, FoundText& text) {
  context_->setText(ToQString(context));
  const std::string& bytes = text.GetText();
  text_->SetText(bytes);
  const FoundRange marked = text.GetMarked();
  // The cursor behind the hit, as a search leaves it.
  text_->SelectRange({static_cast<int64_t>(marked.end), static_cast<int64_t>(marked.start)});
  text_->setFocus(Qt::OtherFocusReason);

  const FoundAnswer answer = AnswerOf(Execute());

  const std::string now = text_->GetText();
  // An unchanged text is not reported as an edit.
  if (now != bytes) text.EditText(now);
  const EditorSelection after = text_->GetSelection();
  // Marked after EditText, because the selection's offsets count in the text as it now stands.
  text.Mark({static_cast<size_t>(after.begin), static_cast<size_t>(after.end)});
  return answer;
}

}  // namespace zuv
