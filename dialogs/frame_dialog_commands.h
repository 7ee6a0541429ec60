#pragma once
// The frame's Find/Replace and "~About...": installed with the application and gone with
// it. Find/Replace searches the current objectbase; "Find and Replace" remembers its
// entries for the run of the program.
#include "dialogs/dialog_find_replace_ui.h"
#include "frame/frame_services.h"

namespace zuv {

class FrameDialogCommands {
 public:
  explicit FrameDialogCommands(FrameCommands& commands);
  ~FrameDialogCommands();
  FrameDialogCommands(const FrameDialogCommands&) = delete;
  FrameDialogCommands& operator=(const FrameDialogCommands&) = delete;

  DialogFindReplaceUi& Ui() { return findReplaceUi_; }

 private:
  FrameCommands& commands_;
  DialogFindReplaceUi findReplaceUi_;
};

}  // namespace zuv
