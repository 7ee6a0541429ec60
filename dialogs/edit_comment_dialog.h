#pragma once
// "Edit comment" (277): the modal editor of a slot's implementation comment, run by the
// method editors' "Co~mment..." button. It only edits a copy; the opener stores the text.
#include <string>
#include <string_view>

#include "platform/link.h"

#include "dialogs/method_dialog_layouts.h"

namespace zuv {

class Slot;

inline constexpr int32_t kTextEditCommentTitle = 1201;

class EditCommentDialog : public EditCommentDialogLayout {
 public:
  // readOnly: the user may not change the slot; the text can be read, not changed.
  EditCommentDialog(QWidget* parent, std::string_view text, std::string defaultText, bool readOnly);
  ~EditCommentDialog() override;

  std::string GetText() const;
  // F11 in the text.
  void SetQueryLink(Link link);

 private:
  void OnOk();
  std::string defaultText_;
};

// Runs "Edit comment" on the slot's implementation comment, the dialog titled with the
// resource text 1201 and the slot's qualified name. OK stores a changed comment, stamps
// the module of the member definition and marks the objectbase modified; Cancel, Escape
// and a user without the right store nothing. True when the comment was stored.
bool RunEditCommentDialog(Slot& slot, QWidget* parent);

}  // namespace zuv
