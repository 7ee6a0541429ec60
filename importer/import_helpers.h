#pragma once
// What every model update of the importer shares: trimming, qualifier stripping, the
// change-permission rule, the class body's list of members not met again yet, and the
// type names of the objectbase for the type resolution.
#include <string>
#include <string_view>
#include <vector>

#include "importer/import_context.h"
#include "scanner/class_lookup.h"

namespace zuv {

class ImportSession;
class Module;
class ModelClass;
class ModelObject;
struct ImportContext;
class ObjectList;
class Slot;

// Leading and trailing blanks (space, tab, carriage return, line feed) removed.
std::string TrimmedText(std::string_view text);
// Appends a word to a declaration text, a blank between the two when either side is a
// letter (digits do not count).
void JoinWord(std::string& text, std::string_view word);
// 'A::B::f' gives "f": everything up to and including each "::" goes.
std::string StripQualifiers(std::string_view name);
// True when there is an object and the current user may change it.
bool MayChange(const ModelObject* object);
// The same rule for a slot (its definition module, then its class) without the side
// effect of the slot's own test, which first gives a method a definition module.
bool MayChange(const Slot* slot);
// Takes the slot out of the class body's list of members not met again, and notes the
// order in which a body being read met its members.
void LeaveOldMembers(ObjectList* oldMembers, Slot* slot);
// While it lives, the members a class body meets (by its list of old members) are noted
// in met, in order.
class MemberOrderNote {
 public:
  MemberOrderNote(const ObjectList* oldMembers, std::vector<Slot*>& met);
  ~MemberOrderNote();
  MemberOrderNote(const MemberOrderNote&) = delete;
  MemberOrderNote& operator=(const MemberOrderNote&) = delete;
};
// The end of every slot update: out of the list, the class's library flag from the
// import's choice, the change stamped.
void FinishSlotUpdate(Slot& slot, ObjectList* oldMembers);
// The session of the run being read: the parsers run only inside one (a call outside
// a run is an internal error).
ImportSession& SessionOf(ImportContext& context);
// The module being imported, or null outside a run.
Module* ModuleBeingImported(const ImportContext& context);
// The module being imported when the user may change it, else null.
Module* WritableImportModule(ImportContext& context);

// A user-entry block as the scanner delivers it (the text between the markers), with
// only what the generator added taken off: the line end after the start marker, the one
// before the end marker and, in a class, the indentation written before the end marker.
// Any other text is kept byte for byte.
std::string UserEntryBlockText(std::string_view raw, bool inClass);

class ObjectbaseTypeNames : public TypeNameSource {
 public:
  explicit ObjectbaseTypeNames(ImportContext& context) : objectbase_(context) {}
  bool IsClassName(std::string_view qualifiedName) const override;
  bool IsDatatypeName(std::string_view name) const override;
  bool IsSlotTypeName(std::string_view name) const override;

 private:
  ImportContext& objectbase_;
};

}  // namespace zuv
