#pragma once
// The implementation side of MFC and OWL framework declarations: a pseudo-method named
// like a framework macro becomes a message map, a response table or a one-line macro
// naming the class and its bases, never a C++ function.
#include <string_view>

#include "foundation/char_string.h"

namespace zuv {

class Slot;

// When the method's name is a framework name: its macro text (or nothing, for a name
// without an implementation macro) and true. False for every other method.
bool WriteFrameworkMethod(Slot& method, CharString& out);

// The framework data member of OWL classes: true when the slot is it (the caller has
// ruled out ObjectStore mode).
bool IsFrameworkDataMember(const Slot& slot);
void WriteFrameworkDataMember(Slot& slot, CharString& out);

// The four forms. The class is the slot's class by its qualified name; the bases are
// the superclass links that lead to a class, in list order.
void WriteMessageMap(Slot& method, CharString& out);
void WriteFrameworkMacroWithBase(Slot& slot, CharString& out, std::string_view macro);
void WriteFrameworkMacroWithBases(Slot& slot, CharString& out, std::string_view macro,
                                  bool withCount);
void WriteFrameworkMacroWithArguments(Slot& method, CharString& out, std::string_view macro);

}  // namespace zuv
