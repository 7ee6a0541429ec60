#pragma once
// The definitions a source module's member definition elements write: functions with
// their heads and bodies, constructors with the user's and the generated member
// initializers, static data members, ObjectStore indexable and relationship bodies and
// the framework macros. A member never stops its module's generation.
#include <string_view>

#include "foundation/char_string.h"

namespace zuv {

class ModelClass;
class Slot;

// The slot's definition, or nothing when it gets none (a library class's member, a pure
// virtual or friend function, a plain data member).
void WriteMemberDefinition(Slot& slot, CharString& out);

// Inline members and the members of a template class that have a definition: it is
// written after the class in the class's own file, where every includer sees it, and
// their definition elements write nothing.
bool IsDefinedWithClass(const Slot& slot);
// Those definitions of a class and its nested classes, in slot order.
void WriteDefinitionsWithClass(ModelClass& cls, CharString& out);

// A method: a framework name's macro, else the constructor, destructor or function form.
void DispatchMethodDefinition(Slot& method, CharString& out);
void WriteMethodDefinition(Slot& method, CharString& out);
void WriteConstructorDefinition(Slot& method, CharString& out);
void WriteDestructorDefinition(Slot& method, CharString& out);
// A static data member, or in ObjectStore mode an indexable member's body macro.
void WriteDataMemberDefinition(Slot& slot, CharString& out);
// The body between the body keywords, each line after a tab.
void WriteFunctionBody(CharString& out, std::string_view body);
// A constructor's initializer text: empty, or " : " on its own line and the user's and
// the generated initializers.
CharString MakeConstructorInitializers(Slot& constructor);

}  // namespace zuv
