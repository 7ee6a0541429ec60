#pragma once
// Every dialog of the program: the registry rows of all GUI libraries.
#include "frame/dialog_registry.h"

namespace zuv {

class MainApplication;

// app: as DialogLibraryRows takes it.
DialogRows AllDialogRows(MainApplication& app);

}  // namespace zuv
