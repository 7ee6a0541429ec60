#pragma once
// The registry rows of the dialogs library.
#include "frame/dialog_registry.h"

namespace zuv {

DialogRows DialogLibraryRows();

}  // namespace zuv
