/*
 * Holds the control pointers and ids shared by the code that builds the window and the derived
 * dialog that runs it.
 */
#pragma once
// The controls of "Found..." (dialog 8720), in template order.
#include "frame/modal_dialog_base.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zuv {

class SourceEditControl;

inline constexpr int32_t kFoundDialogId = 8720;

class FoundDialogLayout : public ModalDialogBase {
 public:
  // The three button ids double as end codes, so they must differ from each other and from 0,
  // which means quit.
  static constexpr int32_t kContextId = 8710;
  static constexpr int32_t kTextId = 8711;
  static constexpr int32_t kFindNextId = 8713;
  static constexpr int32_t kReplaceId = 8714;
  static constexpr int32_t kReplaceAllId = 450;

  explicit FoundDialogLayout(QWidget* parent);
  ~FoundDialogLayout() override;

 protected:
  QLineEdit* context_;
  SourceEditControl* text_;
  QPushButton* findNext_;
  QPushButton* replace_;
  QPushButton* replaceAll_;
  QPushButton* cancel_;
  QPushButton* help_;
  QGroupBox* group_;
};

}  // namespace zuv
