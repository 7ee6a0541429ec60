#pragma once
// ObjectStore output: the relationship macros of a pair of partner slots (declaration in
// the class body, body macro in the implementation module) and the three support files
// written from their templates after the module files.
#include <string>
#include <string_view>

#include "foundation/char_string.h"
#include "generator/generator_context.h"

namespace zuv {

class Slot;

enum class RelationshipForm { kDeclaration = 0, kDefinition = 1 };

// The one condition of the relationship form, for declarations and definitions alike:
// ObjectStore mode, a reference or member-class slot with a partner slot, and neither
// end with a numeric CardMax.
bool IsObjectStoreRelationship(Slot& slot);
// The macro line of the slot and its partner; the declaration form starts with the tabs.
bool WriteRelationshipMembers(CharString& out, Slot& slot, RelationshipForm form, int tabs);

// The built-in template texts (also the default content the template commands offer).
extern const std::string_view kSchemaTemplateText;
extern const std::string_view kTypeSpecHeaderTemplateText;
extern const std::string_view kTypeSpecInitTemplateText;

// The generated lines of one marker.
std::string MakeSchemaMarks(const GeneratorContext& project);
std::string MakeTypeSpecDeclarations(const GeneratorContext& project);
std::string MakeTypeSpecInits(const GeneratorContext& project);

// Each writes one support file from its template (the built-in text when the template
// cannot be read); the file is replaced only when its bytes change. False after an error
// message with the path when the file cannot be written.
bool WriteSchemaFile(const GeneratorContext& project);
bool WriteTypeSpecHeader(const GeneratorContext& project);
bool WriteTypeSpecInit(const GeneratorContext& project);
// The three in order, when the objectbase is in ObjectStore mode with its ObjectStore
// generation option set; false when one of them failed (the others are still written).
bool WriteObjectStoreSupportFiles(const GeneratorContext& project);

}  // namespace zuv
