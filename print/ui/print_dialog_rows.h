#pragma once
// The registry rows of the printing dialogs.
#include "frame/dialog_registry.h"

namespace zuv {

DialogRows PrintDialogRows();

}  // namespace zuv
