#pragma once
// What the modeless object editors share, as the core sees it: closing without deleting
// the dialog inside its own handler, and refilling when the edited object changed since
// the dialog last showed it. The dialogs derive their Qt base from this.
#include <cstdint>

#include "platform/output_device.h"

namespace zuv {

class ObjectEditDialogBase {
 public:
  virtual ~ObjectEditDialogBase() = default;

  // The edited object's change stamp now (its in-memory change counter).
  virtual uint64_t GetObjectChangeTime() const = 0;
  // Fills the controls from the object.
  virtual void Fill() = 0;
  // Hides the window.
  virtual void HideDialog() = 0;

  // Hides the editor and posts its deletion to the event loop; answers 1.
  long Close();
  // The stamp now counts as shown.
  void MarkShown() { shownStamp_ = GetObjectChangeTime(); }
  // Refills when the object changed since the stamp last shown.
  void RefreshIfStale();
  uint64_t ShownStamp() const { return shownStamp_; }

 private:
  uint64_t shownStamp_ = 0;
};

// Shows a control's help text in the main window's status line.
void ShowControlHelpText(const char* helpText);

// Where a window of a size goes to stand centred on a screen; 0 in a dimension where
// the window is larger than the screen.
Point CenteredPosition(Size window, Size screen);

}  // namespace zuv
