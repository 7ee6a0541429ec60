#pragma once
// The declaration of one slot inside a class body: a data member, a method, a nested
// class, a datatype, or an entry of the body (comment, preprocessor line, include, user
// entry, MFC message-map markers), in plain, POET or ObjectStore form.
#include "foundation/char_string.h"

namespace zuv {

class Module;
class Slot;
struct GeneratorOptions;

// writing is the module being generated (for include entries), or null.
bool WriteMemberDeclaration(CharString& out, Slot& slot, int level, const Module* writing);
// The same with the options of the slot's objectbase, which a class body's writer has
// at hand for all its members.
bool WriteMemberDeclaration(CharString& out, Slot& slot, int level, const Module* writing,
                            const GeneratorOptions& options);

// The C++ type of one element of a container member: the value class with "*" for a
// reference, the value class for a member class, the datatype name for a user type,
// else the C++ name of the kind.
CharString ElementTypeText(Slot& slot);

// A data member's type as its declaration writes it (container, POET ondemand, value
// class, datatype or kind name), without the reference mark; the definition of a static
// member uses the same text so that the two agree.
CharString DataMemberTypeText(Slot& slot);

}  // namespace zuv
