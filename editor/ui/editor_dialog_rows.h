#pragma once
// The registry rows of the editor's dialogs.
#include "frame/dialog_registry.h"

namespace zuv {

class Services;

// The dialogs show their messages through the services.
DialogRows EditorDialogRows(Services& services);

}  // namespace zuv
