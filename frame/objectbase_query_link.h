#pragma once
// The query link of the text controls of the dialogs: F11 looks the word at the cursor up
// through the objectbase's look-up (its query window).
#include <string>

#include "platform/link.h"

namespace zuv {

class Objectbase;

// The look-up of a word (objectbase_commands.h); for a word without a definition it asks
// whether to search in the query window, which on Yes is shown with the word.
void LookUpWord(Objectbase& objectbase, const std::string& word);

Link ObjectbaseQueryLink(Objectbase& objectbase);

}  // namespace zuv
