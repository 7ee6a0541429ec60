#pragma once
// The model updates that the parsers call for what a class declares: each finds the
// slot that stands for the member (or makes one) and sets it from what was read. A
// method is found again by its name, return type, parameter types and const; a data
// member by its name; a nested class by its class; the framework map declaration by its
// fixed name; the message-block markers by their kind. User entries and comments are
// made anew every time.
//
// One rule for all: nothing changes in a class, or in a slot, that the current user may
// not change; a slot found but not changeable stays as it is (and is kept by the class
// body), and the update answers null.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

class ModelClass;
struct ImportContext;
class ObjectList;
class Slot;
struct MethodDeclaration;

// The importer's method update: the objectbase's methodUpdate hook.
Slot* UpdateMethodFromImport(ImportContext& context, const MethodDeclaration& declaration);

struct DataMemberDeclaration {
  ModelClass* cls = nullptr;
  std::string name;
  int32_t access = 0;  // kAccessDefinedOutside: a definition outside the class
  bool isStatic = false;
  std::string type;
  std::string cardMin = "1";
  std::string cardMax;  // the array bounds ('10][20'), empty for none
  std::string templateArguments;
  bool isConst = false;
  ObjectList* oldMembers = nullptr;
};
Slot* AddOrUpdateDataMember(ImportContext& context, const DataMemberDeclaration& declaration);

// The enclosing class's slot that declares the nested class (kind 25).
Slot* ImportNestedClassEntry(ImportContext& context, ModelClass* nested, ModelClass* enclosing,
                             int32_t access, ObjectList* oldMembers);
// The framework map declaration in a class body, and the map block at file scope.
Slot* ImportMessageMapDeclaration(ImportContext& context, ModelClass* cls, int32_t access,
                                  ObjectList* oldMembers);
void ImportMessageMapMacro(ImportContext& context, ModelClass* cls, std::string_view blockText);
// The framework implementation macros at file scope.
void ImportClassMacro(ImportContext& context, ModelClass* cls, std::string_view macroName);
void ImportClassMacroWithBase(ImportContext& context, ModelClass* cls, std::string_view macroName,
                              std::string_view arguments);
// The "{{AFX_MSG" and "}}AFX_MSG" comments of a class body.
void BeginAfxMsgBlock(ImportContext& context, ModelClass* cls, int32_t access,
                      ObjectList* oldMembers);
void EndAfxMsgBlock(ImportContext& context, ModelClass* cls, int32_t access,
                    ObjectList* oldMembers);
// A user-entry block of a class body (the scanner's text between the markers) or a text
// kept as it stands ('class Node;').
Slot* AddUserEntrySlot(ImportContext& context, std::string_view text, ModelClass* cls,
                       int32_t access, ObjectList* oldMembers);
// A comment of a class body that is not collected for a member.
Slot* AddCommentSlot(ImportContext& context, std::string_view comment, ModelClass* cls,
                     int32_t access, ObjectList* oldMembers);

}  // namespace zuv
