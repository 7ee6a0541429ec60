#pragma once
// The model updates for what a file declares outside class members: global functions
// and variables as user entries, global objects as instances, static member definitions,
// user entries, comments, includes and other preprocessor lines, all at the end of the
// module being imported; and includes and preprocessor lines inside class bodies as
// slots of the class. The guarded includes that the generator writes come back as plain
// includes. Nothing is added to a module, class, slot or instance the user may not
// change.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

class IncludeModuleElement;
class Instance;
class UserEntry;
class ModelClass;
class Module;
struct ImportContext;
class ObjectList;
class Slot;

struct FunctionDeclaration {
  std::string name;
  std::string type;
  std::string parameters;
  std::string body;  // empty for a prototype
  bool isExtern = false;
  std::string linkage;  // the string literal of an extern block ('"C"'), or empty
  bool isInline = false;
  bool isTemplate = false;
  std::string templateParameters;
  std::string templateArguments;
  bool hasThrowList = false;
  std::string throwList;
};
// A global function as a user entry; a prototype whose type is a class is an object of
// that class (AddExternDeclaration), which is answered.
Instance* BuildMethodDeclarationText(ImportContext& context,
                                     const FunctionDeclaration& declaration);

struct ExternDeclaration {
  std::string name;
  std::string type;
  std::string arrayBounds;
  std::string initializer;  // or the constructor arguments
  bool isExtern = false;
  std::string templateArguments;
};
// A global object of a class as an instance (answered; 'List<int> all;' is an instance
// of the template class List); anything else as a user entry.
Instance* AddExternDeclaration(ImportContext& context, const ExternDeclaration& declaration);

// A static data member defined at file scope with a value: the member's Initial value and
// definition module. A member or class that is not there keeps the definition as a user
// entry of the module ('type Class::name[bounds] = value;').
Slot* AddGlobalDeclaration(ImportContext& context, std::string_view type,
                           std::string_view className, std::string_view memberName,
                           std::string_view arrayBounds, std::string_view value);

// A user entry: a user-entry block as the scanner delivers it, with only the generator's
// additions taken off, or any other text as it stands.
UserEntry* AddUserEntryElement(ImportContext& context, std::string_view text);
// A comment that is not collected for a declaration.
void AddCommentElement(ImportContext& context, std::string_view text);

// The module of an included file: found by file name, else a new library module made from
// the default module (a header when the name holds ".h").
Module* ModuleOfIncludedFile(ImportContext& context, std::string_view fileName);
// "#include": an include element of the module being imported. In POET mode a ".hcd" name
// is changed to the header extension (the caller's text too).
IncludeModuleElement* ImportInclude(ImportContext& context, std::string& fileName,
                                    bool libraryInclude);
// "#include" in a class body: the class's include slot for that module.
Slot* ImportClassFileInclude(ImportContext& context, std::string& fileName, bool libraryInclude,
                             ModelClass* cls, int32_t access, ObjectList* oldMembers);
// Any other directive (the text without "#"): a preprocessor element; the "endif" of a
// guarded include as the generator writes it takes the guard's "ifndef" out instead.
void ImportIncludeGuard(ImportContext& context, std::string_view directive);
// The same inside a class body, on the class's slots.
void ImportClassIncludeGuard(ImportContext& context, std::string_view directive, ModelClass* cls,
                             int32_t access, ObjectList* oldMembers);

}  // namespace zuv
