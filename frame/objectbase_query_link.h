#pragma once
// The query link of the text controls of the dialogs: F11 looks the word at the cursor up
// through the objectbase's look-up (its query window).
#include "platform/link.h"

namespace zuv {

class Objectbase;

Link ObjectbaseQueryLink(Objectbase& objectbase);

}  // namespace zuv
