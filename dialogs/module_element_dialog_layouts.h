#pragma once
// The controls of the module element editors, in template order: "Edit comment" (8101)
// and "Edit meta command" (8020). "Edit include" (8000), "Edit preprocessor statement"
// (8010) and "Edit userdefined entry" (8012) have the controls of the include and text
// slot editors under their own ids.
#include "dialogs/slot_entry_dialog_layouts.h"
#include "frame/object_edit_dialog.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace zuv {

class EditorButton;
class SourceEditControl;

inline constexpr int32_t kEditIncludeElementDialogId = 8000;
inline constexpr int32_t kEditPreprocessorElementDialogId = 8010;
inline constexpr int32_t kEditUserEntryElementDialogId = 8012;
inline constexpr int32_t kEditMetaCommandDialogId = 8020;
inline constexpr int32_t kEditCommentElementDialogId = 8101;

extern const SlotTextLayoutTexts kPreprocessorElementTexts;
extern const SlotTextLayoutTexts kUserEntryElementTexts;

class EditCommentElementDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kTextId = 481;
  static constexpr int32_t kSingleLineId = 8100;
  static constexpr int32_t kEditorId = 532;

  EditCommentElementDialogLayout();
  ~EditCommentElementDialogLayout() override;

 protected:
  SourceEditControl* text_;
  QCheckBox* singleLine_;
  EditorButton* editor_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

class EditMetaCommandDialogLayout : public ObjectEditDialog {
 public:
  // The buttons of the types 0 to 3.
  static constexpr int32_t kTypeIds[4] = {8021, 8022, 8023, 8818};

  EditMetaCommandDialogLayout();
  ~EditMetaCommandDialogLayout() override;

 protected:
  QRadioButton* types_[4];
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
};

}  // namespace zuv
