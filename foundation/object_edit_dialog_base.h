#pragma once
// What the modeless object editors share, as the core sees it: closing without deleting
// the dialog inside its own handler, and refilling when the edited object changed since
// the dialog last showed it. The dialogs derive their Qt base from this.
#include <cstdint>
#include <memory>

#include "platform/output_device.h"

namespace zuv {

class Services;

class ObjectEditDialogBase {
 public:
  ObjectEditDialogBase() = default;
  virtual ~ObjectEditDialogBase();
  ObjectEditDialogBase(const ObjectEditDialogBase&) = delete;
  ObjectEditDialogBase& operator=(const ObjectEditDialogBase&) = delete;

  // The edited object's change stamp now (its in-memory change counter).
  virtual uint64_t GetObjectChangeTime() const = 0;
  // Fills the controls from the object.
  virtual void Fill() = 0;
  // Hides the window.
  virtual void HideDialog() = 0;
  // The services the editor's posted deletion goes through (those of its window).
  virtual Services& EditorServices() const = 0;

  // Hides the editor, lets its object forget it (a later request makes a new editor) and
  // posts its deletion to the event loop; answers 1. A posted deletion finds nothing to
  // do when the editor was deleted meanwhile (its object went first), and a second
  // Close posts nothing more.
  long Close();
  bool IsClosed() const { return closed_; }
  // The stamp now counts as shown.
  void MarkShown() { shownStamp_ = GetObjectChangeTime(); }
  // Refills when the object changed since the stamp last shown.
  void RefreshIfStale();
  uint64_t ShownStamp() const { return shownStamp_; }

 protected:
  // Called by Close before the deletion is posted: the edited object lets go of the
  // editor, and the editor of the object (it may be gone when the deletion runs).
  virtual void ReleaseFromOwner() {}

 private:
  uint64_t shownStamp_ = 0;
  bool closed_ = false;
  // Expires with the editor, so a deletion posted earlier sees it is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// Shows a control's help text in the main window's status line.
void ShowControlHelpText(Services& services, const char* helpText);

// Where a window of a size goes to stand centred on a screen; 0 in a dimension where
// the window is larger than the screen.
Point CenteredPosition(Size window, Size screen);

}  // namespace zuv
