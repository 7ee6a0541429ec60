#include "foundation/object_edit_dialog_base.h"

#include <string>

#include "platform/output_device.h"
#include "platform/services.h"

namespace zuv {

long ObjectEditDialogBase::Close() {
  HideDialog();
  GetServices().PostDeletion([this] { delete this; });
  return 1;
}

void ObjectEditDialogBase::RefreshIfStale() {
  if (GetObjectChangeTime() > shownStamp_) Fill();
}

void ShowControlHelpText(const char* helpText) {
  GetServices().ShowStatusText(helpText ? std::string(helpText) : std::string());
}

Point CenteredPosition(Size window, Size screen) {
  Point p;
  p.x = window.width > screen.width ? 0 : (screen.width - window.width) / 2;
  p.y = window.height > screen.height ? 0 : (screen.height - window.height) / 2;
  return p;
}

}  // namespace zuv
