#pragma once
// The ObjectStore macros of generated sources read back: relationship and index members
// in class bodies, and their bodies at file scope. The members named in the arguments
// are found or made, get their cardinalities, kinds, value classes and os_indexable
// flags, and the two members of a relationship are linked as a pair of partner relations
// (exactly one of the pair in the objectbase's relation list). Each parser stands just
// behind the macro name; a macro without "(" is skipped.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

class ModelClass;
struct ImportContext;
class ObjectList;
class SourceStream;

// The macro names, for the parsers' callers (ObjectStore mode only).
bool IsObjectStoreBodyMacro(std::string_view name);           // os_rel_*_body[_options]
bool IsObjectStoreRelationshipMember(std::string_view name);  // os_relationship_*
inline constexpr std::string_view kIndexableBodyMacro = "os_indexable_body";
inline constexpr std::string_view kIndexableMemberMacro = "os_indexable_member";

// File scope. The token is left empty, so nothing after the macro is taken for it.
void ParseIndexableBody(ImportContext& context, SourceStream& stream, std::string& token);
void ParseRelationshipBody(ImportContext& context, SourceStream& stream, std::string& token);
// Class bodies: the member's name and the ";" after the macro are read too.
void ParseIndexableMember(ImportContext& context, SourceStream& stream, ModelClass* cls,
                          int32_t access, bool isStatic, bool isConst, ObjectList* oldMembers);
void ParseRelationshipMember(ImportContext& context, SourceStream& stream,
                             std::string_view macroName, int32_t access, ObjectList* oldMembers);

}  // namespace zuv
