#pragma once
// The registry rows of the windows' dialogs.
#include "frame/dialog_registry.h"

namespace zuv {

DialogRows WindowsDialogRows();

}  // namespace zuv
