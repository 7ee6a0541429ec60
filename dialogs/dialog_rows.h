#pragma once
// The registry rows of the dialogs library.
#include "frame/dialog_registry.h"

namespace zuv {

class MainApplication;

// app: the application the dialogs that read its lists are made over (the login its
// users); it outlives the rows.
DialogRows DialogLibraryRows(MainApplication& app);

}  // namespace zuv
