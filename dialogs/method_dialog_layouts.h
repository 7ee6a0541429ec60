#pragma once
// The controls of the five method editors, in template order: "Edit method" (271), its
// OWL edition with the DDVT index (8602) and its MFC edition with afx_msg (8603), "Edit
// constructor" (269) and "Edit destructor" (270); and of the modal "Edit comment" (277).
// One layout serves the five; the edition decides which controls it has.
#include "dialogs/slot_change_stamps.h"
#include "frame/modal_dialog_base.h"
#include "frame/object_edit_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zuv {

class EditorButton;
class SourceEditControl;
class TextField;

inline constexpr int32_t kEditMethodDialogId = 271;
inline constexpr int32_t kEditOwlMethodDialogId = 8602;
inline constexpr int32_t kEditMfcMethodDialogId = 8603;
inline constexpr int32_t kEditConstructorDialogId = 269;
inline constexpr int32_t kEditDestructorDialogId = 270;
inline constexpr int32_t kEditCommentDialogId = 277;

// The dialog id and template title of an edition.
int32_t MethodEditorId(MethodEdition edition);
const char* MethodEditorTitle(MethodEdition edition);

class MethodEditorLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kReturnTypeId = 495;
  static constexpr int32_t kParametersId = 496;
  static constexpr int32_t kInitializersId = 536;
  static constexpr int32_t kInitializersEditorId = 8819;
  static constexpr int32_t kVirtualId = 494;
  static constexpr int32_t kConstId = 598;
  static constexpr int32_t kInlineId = 597;
  static constexpr int32_t kThrowId = 8812;
  static constexpr int32_t kThrowListId = 8811;
  static constexpr int32_t kBodyId = 497;
  static constexpr int32_t kBodyEditorId = 532;
  static constexpr int32_t kCommentId = 420;
  static constexpr int32_t kDdvtIndexId = 381;
  static constexpr int32_t kAfxMsgId = 8608;

  explicit MethodEditorLayout(MethodEdition edition);
  ~MethodEditorLayout() override;

  MethodEdition Edition() const { return edition_; }

 protected:
  const MethodEdition edition_;
  // Null where the edition has no such control.
  TextField* returnType_ = nullptr;
  TextField* parameters_ = nullptr;
  SourceEditControl* initializers_ = nullptr;
  EditorButton* initializersEditor_ = nullptr;
  QCheckBox* virtual_ = nullptr;
  QCheckBox* const_ = nullptr;
  QCheckBox* inline_ = nullptr;
  QCheckBox* throw_ = nullptr;
  TextField* throwList_ = nullptr;
  SourceEditControl* body_ = nullptr;
  EditorButton* bodyEditor_ = nullptr;
  QPushButton* comment_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
  TextField* ddvtIndex_ = nullptr;
  QCheckBox* afxMsg_ = nullptr;
};

class EditCommentDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kTextId = 421;
  static constexpr int32_t kDefaultId = 507;
  static constexpr int32_t kEditorId = 532;

  explicit EditCommentDialogLayout(QWidget* parent);
  ~EditCommentDialogLayout() override;

 protected:
  SourceEditControl* text_;
  QPushButton* ok_;
  QPushButton* default_;
  EditorButton* editor_;
  QPushButton* cancel_;
  QGroupBox* group_;
};

}  // namespace zuv
