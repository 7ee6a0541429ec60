/*
 * Keeps a user-defined type in step with what refers to it: its objectbase, a module, an owner
 * slot and open editors. The constructors set these links, SetLocal and GetModule change the
 * module, and the destructor undoes them in order. A local datatype with a slot goes through that
 * slot for its rights and its edit window; a global one opens its own editor.
 */
#include "model/datatype.h"

#include "foundation/control_holder.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/find_replace_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"

namespace zuv {

namespace {

CharString& DefaultComment() {
  static CharString* comment = new CharString();  // lives as long as the program
  return *comment;
}

// Null for a null slot or one without a class; a datatype built on that has no objectbase, and its
// destructor skips the list and window calls.
ModelContext* ObjectbaseOfSlot(const Slot* slot) {
  if (!slot || !slot->GetClass()) return nullptr;
  return slot->GetClass()->GetObjectbase();
}

Module* GlobalTypesOf(ModelContext* objectbase) {
  if (!objectbase) return nullptr;
  ModuleLists* lists = objectbase->GetModuleLists();
  return lists ? lists->GetGlobalTypesModule() : nullptr;
}

}  // namespace

// A null module also matches when the lists hold no global types module, so MayModifyOverride
// tests for null first.
bool Datatype::IsGlobalTypesModule(const Module* module) const {
  ModuleLists* lists = objectbase_ ? objectbase_->GetModuleLists() : nullptr;
  return lists && lists->FindGlobalTypesModule() == module;
}

const CharString& GetDefaultDatatypeComment() {
  return DefaultComment();
}

void Datatype::SetDefaultComment(std::string_view text) {
  DefaultComment() = text;
}

Datatype::Datatype(Slot* owner)
    : local_(true),
      comment_(DefaultComment()),
      objectbase_(ObjectbaseOfSlot(owner)),
      element_(this, nullptr),
      ownerSlot_(owner) {}

Datatype::Datatype(Slot* owner, ForReading)
    : ModelObject(kForReading),
      local_(true),
      objectbase_(ObjectbaseOfSlot(owner)),
      element_(this, nullptr),
      ownerSlot_(owner) {}

void Datatype::ApplyNewDefaults() {
  if (!IsUnstamped()) return;
  comment_ = DefaultComment();
  StampNow();
}

Datatype::Datatype(ModelContext* objectbase)
    : comment_(DefaultComment()),
      objectbase_(objectbase),
      element_(this, GlobalTypesOf(objectbase)) {}

Datatype::Datatype(ModelContext* objectbase, Module* module)
    : comment_(DefaultComment()), objectbase_(objectbase), element_(this, module) {}

Datatype::~Datatype() {
  // Editors go while the texts and elements they may read still exist. reset() clears the pointer
  // before deleting, so when the editor's destructor calls ForgetEditor, release() finds null and
  // nothing is deleted twice.
  CloseKindEditors();
  editor_.reset();
  elements_.DeleteAll();
  if (objectbase_) {
    objectbase_->CommentBufferGoing(comment_);
    objectbase_->GetDatatypeList().Remove(this);
    objectbase_->RefreshDatatypesWindow();
  }
  element_.MoveToModule(nullptr);
  if (ownerSlot_) ownerSlot_->ReleaseOwnDatatype(this);
  ownerSlot_ = nullptr;
}

bool Datatype::MayModifyOverride() const {
  // The global types module holds every group's datatypes: whoever made it (the first to
  // generate) gains or takes no rights over them.
  if (Module* m = element_.GetModule();
      m && !IsGlobalTypesModule(m) && !m->MayCurrentUserChange()) {
    return false;
  }
  // A module that permits the change is not enough: the slot's rule, or else the object's own,
  // must permit it too.
  if (local_ && ownerSlot_) return ownerSlot_->MayModifyOverride();
  return ModelObject::MayCurrentUserChange();
}

int64_t Datatype::Touch() {
  element_.RefreshRow();
  if (objectbase_) objectbase_->RefreshDatatypesWindow();
  BumpChangeCount();
  return Changed();
}

void Datatype::SetLocal(bool flag) {
  if (flag == local_) return;
  local_ = flag;
  if (local_) {
    MoveToModule(nullptr);
  } else {
    MoveToModule(GlobalTypesOf(objectbase_));
  }
}

Module* Datatype::GetModule() {
  if (Module* m = element_.GetModule()) return m;
  if (local_ || !objectbase_) return nullptr;
  // Asking can change state: a global datatype without a module is moved here, while PeekModule
  // only looks. The result stays null when the objectbase has no module lists.
  MoveToModule(GlobalTypesOf(objectbase_));
  return element_.GetModule();
}

void Datatype::ForEachEntry(ControlHolder& control) const {
  for (EnumItem* item : elements_) control.InsertEntry(item->GetText().View(), kListEnd);
}

void Datatype::FillElementListBox(ObjectListBox& list) const {
  for (EnumItem* item : elements_) list.InsertEntry(item->GetText().View(), kListEnd);
}

void Datatype::FillEnumElementListBox(ObjectListBox& list) const {
  if (IsTypedef()) return;
  FillElementListBox(list);
}

void Datatype::OpenEditor(PlatformWindow* parent, ModelContext* objectbase) {
  objectbase_ = objectbase;
  if (!editor_) {
    ModelEditorFactory* factory = GetModelEditorFactory(objectbase_);
    if (!factory) return;
    editor_ = factory->CreateDatatypeEditor(*this, parent);
  }
  if (editor_) editor_->Show();
}

// Gives the pointer up without deleting: the editor is already being destroyed when it calls this,
// and reset() would delete it again.
void Datatype::ForgetEditor() {
  (void)editor_.release();
  if (local_ && ownerSlot_) ownerSlot_->ForgetSecondWindow();
}

void Datatype::CloseKindEditors() {
  // Each close takes its slot out of the list.
  while (!kindEditorSlots_.empty()) {
    Slot* slot = kindEditorSlots_.back();
    slot->CloseSecondWindow();
    // Drops the slot if closing left it at the back; otherwise the loop would pick the same slot
    // again and never end.
    if (!kindEditorSlots_.empty() && kindEditorSlots_.back() == slot) kindEditorSlots_.pop_back();
  }
}

bool Datatype::ReplaceText(FindReplaceContext& context) {
  const bool mayReplace = MayModifyOverride();
  // Built before any replacing, so a datatype Color still labels its later hits "Datatype Color:
  // Comment" after Name itself was changed.
  CharString prefix("Datatype ");
  prefix += name_.View();
  prefix += ": ";
  auto label = [&](const char* what) {
    CharString text(prefix);
    text += what;
    return text;
  };
  bool changed = false;
  changed |= context.SearchField(name_, label("Name").View(), mayReplace);
  changed |= context.SearchField(declaration_, label("Declaration").View(), mayReplace);
  changed |= context.SearchField(comment_, label("Comment").View(), mayReplace);
  if (changed) Touch();
  for (EnumItem* item : elements_) {
    context.SearchField(item->Text(), label("Element").View(), mayReplace);
  }
  // Either kind of stop ends the walk, but only a find opens a window on the hit: the slot's for a
  // local datatype, its own editor otherwise.
  if (context.IsStopped()) {
    if (context.IsFindOnly()) {
      if (local_ && ownerSlot_) {
        ownerSlot_->GetEditWindow(context.GetHitParent());
      } else {
        OpenEditor(context.GetHitParent(), objectbase_);
      }
    }
    return false;
  }
  return true;
}

ModuleElement* Datatype::GetModuleElement(ModuleElementKind kind) {
  return kind == ModuleElementKind::kDatatype ? &element_ : nullptr;
}

void Datatype::OpenElementEditor(PlatformWindow* parent) {
  if (local_ && ownerSlot_) {
    ownerSlot_->GetEditWindow(parent);
  } else {
    OpenEditor(parent, objectbase_);
  }
}

}  // namespace zuv
