#pragma once
// "About ZUV" (dialog 287): the logo, the version line and the maker's lines; OK ends it.
#include "frame/modal_dialog_base.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zuv {

inline constexpr int32_t kAboutDialogId = 287;

class AboutDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kLogoId = 872;
  static constexpr int32_t kVersionId = 102;
  static constexpr int32_t kMakerNameId = 103;
  static constexpr int32_t kMakerStreetId = 104;
  static constexpr int32_t kMakerTownId = 105;
  static constexpr int32_t kMakerPhoneId = 106;
  static constexpr int32_t kMakerNoteId = 108;
  static constexpr int32_t kBuiltWithId = 1;

  explicit AboutDialogLayout(QWidget* parent);
  ~AboutDialogLayout() override;

 protected:
  QLabel* logo_;
  QLabel* version_;
  QLabel* makerName_;
  QLabel* makerStreet_;
  QLabel* makerTown_;
  QLabel* makerPhone_;
  QLabel* makerNote_;
  QLabel* builtWith_;
  QGroupBox* logoBox_;
  QGroupBox* makerBox_;
  QGroupBox* versionBox_;
  QPushButton* ok_;
};

class AboutDialog : public AboutDialogLayout {
 public:
  explicit AboutDialog(QWidget* parent);
};

// The frame's "~About...": runs the about box over the parent.
void RunAboutDialog(QWidget* parent);

}  // namespace zuv
