#pragma once
// The texts of the comment, preprocessor, include, instance and datatype elements, and
// the datatype body that class bodies use for the datatype a slot owns.
#include <string_view>

#include "foundation/char_string.h"

namespace zuv {

class CommentElement;
class Datatype;
class IncludeModuleElement;
class Instance;
class Module;
class PreProcDefinition;
class Slot;

void WriteCommentElement(const CommentElement& element, CharString& out);
void WritePreProcDefinition(const PreProcDefinition& element, CharString& out);
// One include line of the element's target (nothing without a target), guarded when the
// objectbase's SmartIncludes option is on.
void WriteIncludeElement(const IncludeModuleElement& element, CharString& out);
// False when the instance has no class.
bool WriteInstanceDeclaration(const Instance& instance, CharString& out);
bool WriteInstanceDefinition(const Instance& instance, CharString& out);
// Nothing for a library type.
void WriteDatatypeElement(const Datatype& datatype, CharString& out);
// A typedef or an enumeration, each line after the first starting with the tabs.
void WriteDatatypeBody(CharString& out, const Datatype& datatype, int tabs, std::string_view name);
// The datatype the slot owns, under the slot's name; nothing when it owns none.
void WriteSlotDatatype(CharString& out, const Slot& slot, int tabs);

// One include line of a module: "#include <name>" for a library module (or when
// angle is set), else with quotes; with smart includes inside "#ifndef" guard / "#endif".
// The indent goes before each line after the first.
void WriteIncludeLine(CharString& out, const Module& target, std::string_view fileName, bool angle,
                      bool smart, std::string_view indent);

}  // namespace zuv
