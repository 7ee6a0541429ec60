#pragma once
// Every dialog of the program: the registry rows of all GUI libraries.
#include "frame/dialog_registry.h"

namespace zuv {

DialogRows AllDialogRows();

}  // namespace zuv
