/*
 * Closes modeless editors through a posted deletion, refills them when their object's stamp has
 * grown, and offers two small window helpers.
 */
#include "foundation/object_edit_dialog_base.h"

#include <string>

#include "platform/output_device.h"
#include "platform/services.h"

namespace zuv {

ObjectEditDialogBase::~ObjectEditDialogBase() = default;

long ObjectEditDialogBase::Close() {
  HideDialog();
  if (closed_) return 1;
  // Set before the release, so that a Close called from there returns at once.
  closed_ = true;
  ReleaseFromOwner();
  std::weak_ptr<char> alive = alive_;
  EditorServices().PostDeletion([this, alive] {
    if (!alive.expired()) delete this;
  });
  return 1;
}

void ObjectEditDialogBase::RefreshIfStale() {
  if (GetObjectChangeTime() > shownStamp_) Fill();
}

void ShowControlHelpText(Services& services, const char* helpText) {
  services.ShowStatusText(helpText ? std::string(helpText) : std::string());
}

Point CenteredPosition(Size window, Size screen) {
  Point p;
  // A width of 800 on a 1920 screen gives 560.
  p.x = window.width > screen.width ? 0 : (screen.width - window.width) / 2;
  p.y = window.height > screen.height ? 0 : (screen.height - window.height) / 2;
  return p;
}

}  // namespace zuv
