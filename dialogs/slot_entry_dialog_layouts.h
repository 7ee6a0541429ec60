#pragma once
// The controls of the three small slot editors, in template order: "Edit include slot"
// (8613), and "Edit preprocessor statement" (8614) and "Edit userdefined entry" (8615),
// whose layouts are one but for their ids.
#include "foundation/control_holder.h"
#include "frame/object_edit_dialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace zuv {

class EditorButton;
class ListBoxWidget;
class SourceEditControl;

inline constexpr int32_t kEditIncludeSlotDialogId = 8613;
inline constexpr int32_t kEditPreprocessorSlotDialogId = 8614;
inline constexpr int32_t kEditUserEntrySlotDialogId = 8615;

class EditIncludeSlotDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kModuleId = 7901;
  static constexpr int32_t kLibraryId = 8001;

  // The include element's editor (8000) has the same controls under its own id.
  explicit EditIncludeSlotDialogLayout(int32_t id = kEditIncludeSlotDialogId,
                                       const char* title = "Edit include slot");
  ~EditIncludeSlotDialogLayout() override;

 protected:
  ControlHolder moduleList_;
  ListBoxWidget* module_;
  QCheckBox* library_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
};

// The texts that differ between 8614 and 8615.
struct SlotTextLayoutTexts {
  int32_t id;
  const char* title;
  const char* group;
  const char* textHelp;
  const char* editorHelp;
};
extern const SlotTextLayoutTexts kPreprocessorSlotTexts;
extern const SlotTextLayoutTexts kUserEntrySlotTexts;

class SlotTextDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kTextId = 8011;
  static constexpr int32_t kEditorId = 532;

  explicit SlotTextDialogLayout(const SlotTextLayoutTexts& texts);
  ~SlotTextDialogLayout() override;

 protected:
  SourceEditControl* text_;
  EditorButton* editor_;
  QGroupBox* group_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
};

}  // namespace zuv
