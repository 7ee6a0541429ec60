/*
 * Shared helpers that settle whether the importer may change an object, close each slot update and
 * tidy declaration and user-entry text. FinishSlotUpdate calls LeaveOldMembers, which appends the
 * slot to the vectors registered in g_memberOrders for that list and then takes it off the list.
 * The list's address is the key, so a MemberOrderNote and the updates it follows must be given the
 * same ObjectList. Session and module lookups go through the import context's operations.
 */
#include "importer/import_helpers.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/object_list.h"
#include "foundation/word_text.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/import_session.h"
#include "objectbase/objectbase_import.h"

namespace zuv {

std::string TrimmedText(std::string_view text) {
  return std::string(Trim(text));
}

std::string StripQualifiers(std::string_view name) {
  const size_t colons = name.rfind("::");
  return std::string(colons == std::string_view::npos ? name : name.substr(colons + 2));
}

bool MayChange(const ModelObject* object) {
  return object && object->MayCurrentUserChange();
}

bool MayChange(const Slot* slot) {
  if (!slot) return false;
  if (Module* module = slot->PeekDefinitionModule(); module && !module->MayCurrentUserChange()) {
    return false;
  }
  const ModelClass* owner = slot->GetClass();
  // The qualified call bypasses the slot's own test, which could give a method a definition
  // module.
  return owner ? owner->MayCurrentUserChange() : slot->ModelObject::MayCurrentUserChange();
}

namespace {
// Both pointers are borrowed: the list and the vector must outlive their note.
std::vector<std::pair<const ObjectList*, std::vector<Slot*>*>> g_memberOrders;
}  // namespace

MemberOrderNote::MemberOrderNote(const ObjectList* oldMembers, std::vector<Slot*>& met) {
  g_memberOrders.emplace_back(oldMembers, &met);
}

MemberOrderNote::~MemberOrderNote() {
  // Pops the newest entry, whichever note is ending, so notes must end in reverse order of
  // creation, as nested locals do.
  g_memberOrders.pop_back();
}

void LeaveOldMembers(ObjectList* oldMembers, Slot* slot) {
  if (oldMembers && slot) {
    for (auto& [list, met] : g_memberOrders) {
      // Noted before the search below, so a slot that was not among the old members is recorded
      // too.
      if (list == oldMembers) met->push_back(slot);
    }
  }
  if (oldMembers && slot && oldMembers->Find(slot)) oldMembers->RemoveAtCursor();
}

void FinishSlotUpdate(Slot& slot, ObjectList* oldMembers) {
  LeaveOldMembers(oldMembers, &slot);
  if (ModelClass* cls = slot.GetClass()) cls->SetLibraryClass(GetImportAsLibrary());
  slot.Changed(true);
}

ImportSession& SessionOf(ImportContext& context) {
  ImportSession* session = context.operations.GetImportSession();
  if (!session) {
    std::fprintf(stderr, "Internal error: no import session (%s, line %d)\n", __FILE__, __LINE__);
    std::abort();
  }
  return *session;
}

Module* ModuleBeingImported(const ImportContext& context) {
  ImportSession* session = context.operations.GetImportSession();
  return session ? session->GetModule() : nullptr;
}

Module* WritableImportModule(ImportContext& context) {
  Module* module = ModuleBeingImported(context);
  return MayChange(module) ? module : nullptr;
}

namespace {

// Length of a line end that ends text at its end ("\n" or "\r\n"), 0 when none.
size_t LineEndBefore(std::string_view text) {
  // Tested before the lone "\n", which would otherwise match and leave the "\r" behind.
  if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") return 2;
  if (!text.empty() && text.back() == '\n') return 1;
  return 0;
}

}  // namespace

std::string UserEntryBlockText(std::string_view raw, bool inClass) {
  std::string_view text = raw;
  if (text.substr(0, 2) == "\r\n") {
    text.remove_prefix(2);
  } else if (text.substr(0, 1) == "\n") {
    text.remove_prefix(1);
  } else {
    return std::string(raw);  // not a block the generator wrote
  }
  // In a class, "\r\n  x = 1;\r\n  " has lost its first line end here; the last two blanks go
  // next, then one line end, leaving "  x = 1;".
  if (inClass) {
    // After the text's own last line end the writer put only the indentation.
    const size_t lastLine = text.rfind('\n');
    if (lastLine != std::string_view::npos) {
      std::string_view tail = text.substr(lastLine + 1);
      if (tail.find_first_not_of(" \t") == std::string_view::npos) {
        text.remove_suffix(tail.size());
      }
    }
  }
  // Takes off one line end at most, so blank lines the user left at the end survive.
  text.remove_suffix(LineEndBefore(text));
  return std::string(text);
}

bool ObjectbaseTypeNames::IsClassName(std::string_view qualifiedName) const {
  return objectbase_.model.FindClassByQualifiedName(qualifiedName) != nullptr;
}

bool ObjectbaseTypeNames::IsDatatypeName(std::string_view name) const {
  return objectbase_.model.FindDatatype(name) != nullptr;
}

bool ObjectbaseTypeNames::IsSlotTypeName(std::string_view name) const {
  return objectbase_.model.FindSlotType(name) != nullptr;
}

namespace {

bool IsWordLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

void JoinWord(std::string& text, std::string_view word) {
  if (text.empty()) {
    text = word;
    return;
  }
  // "const" and "int" give "const int", "int" and "*" give "int *", but "4" and "2" give "42".
  if ((!word.empty() && IsWordLetter(word.front())) || IsWordLetter(text.back())) text += ' ';
  text += word;
}

}  // namespace zuv
