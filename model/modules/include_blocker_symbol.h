#pragma once
// The symbol of a header module's include guard, shared by the writer that puts the
// guards into generated files and the importer that takes them out again.
#include <string_view>

#include "foundation/char_string.h"

namespace zuv {

class Module;

// The module's IncludeBlocker, else "INC_" and its file name without directory in upper
// case with every character that is no letter, digit or underscore turned into "_";
// when that was more than a "." and another header module's symbol is the same, "_" and
// eight hex digits of the exact name follow.
CharString MakeIncludeBlockerSymbol(const Module& module);
// The plain symbol for a blocker and a file name that the module does not hold (yet).
CharString MakeIncludeBlockerSymbol(std::string_view blocker, std::string_view fileName);

}  // namespace zuv
