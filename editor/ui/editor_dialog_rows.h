#pragma once
// The registry rows of the editor's dialogs.
#include "frame/dialog_registry.h"

namespace zuv {

DialogRows EditorDialogRows();

}  // namespace zuv
