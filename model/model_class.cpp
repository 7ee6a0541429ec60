/*
 * Holds a class of the model together: slots, instances, links to superclasses and subclasses,
 * names, modules and editors. A changed slot is passed by SlotChanged down the subclass tree,
 * where windows refresh and abstract flags are worked out again; Changed stamps the class and
 * tells the objectbase. A nested class hangs on its declaring slot, which gives it its place and,
 * in the absence of a module, a say in its rights. Walks through the inheritance graph keep a seen
 * set or a path, since a damaged graph may be cyclic. The destructor undoes these ties in a fixed
 * order.
 */
#include "model/model_class.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/pointer_map.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"

namespace zuv {

namespace {

// Far beyond any real nesting or inheritance depth; only a damaged structure gets here.
constexpr int kMaxDepth = 4096;
// Instances are ordered on this many leading bytes.
constexpr size_t kInstanceOrderWidth = 63;

CharString& DefaultClassComment() {
  static CharString* text = new CharString();  // lives as long as the program
  return *text;
}

CharString& DefaultClassImplementationComment() {
  static CharString* text = new CharString();
  return *text;
}

// The module whose file declares the class: a nested class is written inside its
// outermost enclosing class.
Module* DeclaringModule(ModelClass& cls) {
  ModelClass* outer = &cls;
  for (int depth = 0; outer->GetEnclosingModelClass() && depth < kMaxDepth; ++depth) {
    outer = outer->GetEnclosingModelClass();
  }
  return outer->GetModule();
}

// The files that write the class's declaration and its members' definitions.
void MarkWritingModules(ModelClass& cls) {
  MarkModelObjectChanged(DeclaringModule(cls), false);
  for (Slot* slot : cls.Slots()) MarkModelObjectChanged(slot->GetDefinitionModule(false), false);
}

int CompareLeading(std::string_view a, std::string_view b, size_t width) {
  a = a.substr(0, std::min(a.size(), width));
  b = b.substr(0, std::min(b.size(), width));
  return a.compare(b);
}

}  // namespace

const CharString& ModelClass::GetDefaultComment() {
  return DefaultClassComment();
}
const CharString& ModelClass::GetDefaultImplementationComment() {
  return DefaultClassImplementationComment();
}
void ModelClass::SetDefaultComment(std::string_view text) {
  DefaultClassComment() = text;
}
void ModelClass::SetDefaultImplementationComment(std::string_view text) {
  DefaultClassImplementationComment() = text;
}

ModelClass::ModelClass(ModelContext* objectbase, Slot* declaringSlot)
    : declaringSlot_(declaringSlot),
      objectbase_(objectbase),
      comment_(DefaultClassComment()),
      implementationComment_(DefaultClassImplementationComment()),
      declaration_(this, nullptr) {
  TakeFirstClassType();
}

// A class about to be read gets no default comments and no class type; ApplyNewDefaults supplies
// them if it is still unstamped afterwards.
ModelClass::ModelClass(ModelContext* objectbase, ForReading)
    : ModelObject(kForReading), objectbase_(objectbase), declaration_(this, nullptr) {}

void ModelClass::TakeFirstClassType() {
  if (!objectbase_) return;
  ObjectList::Node* first = objectbase_->GetClassTypes().First();
  classType_ = first ? static_cast<ClassType*>(first->item) : nullptr;
}

void ModelClass::ApplyNewDefaults() {
  if (!IsUnstamped()) return;
  comment_ = DefaultClassComment();
  implementationComment_ = DefaultClassImplementationComment();
  TakeFirstClassType();
  StampNow();
}

void ModelClass::MarkModulesWritingClass() {
  MarkWritingModules(*this);
}

// Goes as far as the direct subclasses and the slots whose value class this is, and no deeper. It
// needs both lists filled, so the destructor calls it before they are emptied.
void ModelClass::MarkModulesNamingClass() {
  MarkWritingModules(*this);
  for (InheritanceLink* link : subclassLinks_) {
    if (ModelClass* sub = link->GetClass(); sub && sub != this) MarkWritingModules(*sub);
  }
  for (Slot* user : valueClassUsers_) {
    if (ModelClass* owner = user->GetClass(); owner && owner != this) {
      MarkModelObjectChanged(DeclaringModule(*owner), false);
    }
    MarkModelObjectChanged(user->GetDefinitionModule(false), false);
  }
}

ModelClass::~ModelClass() {
  // From here SlotChanged does nothing for this class, and the walks that update abstract flags
  // pass it by.
  destroying_ = true;
  // The subclasses and the slots that name this class are written elsewhere: those
  // files change with it, also for Update source. Before the relation rules take the
  // derivations.
  MarkModulesNamingClass();
  infoDialog_.reset();
  modulesDialog_.reset();
  declaration_.MoveToModule(nullptr);

  // The declaring slot goes with the class; it must not delete us again.
  if (Slot* slot = declaringSlot_) {
    // Both pointers are cleared before the slot is deleted, so that neither side finds the other.
    // A slot that meanwhile holds another nested class is left alive.
    declaringSlot_ = nullptr;
    if (slot->nestedClass_ == this) slot->nestedClass_ = nullptr;
    if (!slot->nestedClass_) delete slot;
  }

  if (objectbase_) {
    objectbase_->RemoveClassFromViews(*this);
    objectbase_->RemoveRelationsOfClass(*this);
    viewPositions_.DeleteAll();
    objectbase_->RemoveFromClassList(*this);
  }
  viewPositions_.DeleteAll();

  // Slots anywhere that name this class as their value class forget it.
  while (Slot* user = valueClassUsers_.GoFirst()) {
    valueClassUsers_.RemoveAtCursor();
    user->valueClass_ = nullptr;
  }

  // Links go before slots: the subclasses then work out their abstract flags with their links to
  // this class already gone, and do not meet slots being deleted.
  DropInheritanceLinks();
  slots_.DeleteAll();

  if (ClassWindowView* window = classWindow_) {
    classWindow_ = nullptr;
    delete window;
  }
  // From the front, so that each instance's destructor finds itself first in the list as
  // it leaves it; unlinked first, an instance would look through all the others.
  while (Instance* instance = instances_.GoFirst()) {
    // An instance that belongs to another class leaves that class's list, not this one, in its
    // destructor; without this removal the loop would meet the deleted instance again.
    if (instance->GetClass() != this) instances_.RemoveAtCursor();
    delete instance;
  }
  instances_.DeleteAll();
  if (objectbase_) objectbase_->ClassDestroyed(*this);
}

// Works in two steps: first the links on both sides are cut, then the former subclasses and the
// classes below them get their abstract flags anew. The neighbours are copied out first because
// deleting the class's own links loses its pointers to them.
void ModelClass::DropInheritanceLinks() {
  // The links that the other classes hold to this one, then our own.
  std::vector<ModelClass*> supers;
  for (InheritanceLink* link : superclassLinks_) supers.push_back(link->GetClass());
  std::vector<ModelClass*> subs;
  for (InheritanceLink* link : subclassLinks_) subs.push_back(link->GetClass());
  superclassLinks_.DeleteAll();
  subclassLinks_.DeleteAll();
  for (ModelClass* super : supers) {
    if (super && super != this) super->RemoveSubclassLink(this);
  }
  // What the subclass trees inherit has changed: their abstract flags follow.
  std::vector<ModelClass*> order;
  for (ModelClass* sub : subs) {
    // If a subclass was linked twice, the first call removes both of its links and the second
    // returns false, so it enters order once.
    if (sub && sub->RemoveSuperclassLink(this)) order.push_back(sub);
  }
  if (order.empty()) return;  // most classes have no subclass: no tree to walk
  PointerSet seen;
  seen.Insert(this, NoValue());
  size_t kept = 0;
  for (ModelClass* sub : order) {
    if (seen.Insert(sub, NoValue()).second) order[kept++] = sub;
  }
  order.resize(kept);
  // order grows while the index runs over it. With subclasses A and B that share a subclass D, it
  // goes from A, B to A, B, D, and D stands there once.
  for (size_t i = 0; i < order.size(); ++i) {
    for (InheritanceLink* link : order[i]->subclassLinks_) {
      ModelClass* sub = link->GetClass();
      if (sub && !sub->destroying_ && seen.Insert(sub, NoValue()).second) order.push_back(sub);
    }
  }
  // Any sequence will do: each class collects its pure methods from the slots above it, not from
  // the flags of its superclasses.
  for (ModelClass* cls : order) cls->UpdateAbstract();
}

// A module, when there is one, decides together with the class's own rule. A class without a
// module asks its declaring slot instead, if it has one.
bool ModelClass::MayModifyOverride() const {
  if (Module* module = GetModule()) {
    return module->MayCurrentUserChange() && ModelObject::MayCurrentUserChange();
  }
  if (declaringSlot_ && !declaringSlot_->MayModifyOverride()) return false;
  return ModelObject::MayCurrentUserChange();
}

void ModelClass::Changed(bool runRules) {
  Touch();
  if (runRules && objectbase_) objectbase_->ClassChanged(*this);
  if (objectbase_) objectbase_->SetModified();
  declaration_.RefreshRow();
}

void ModelClass::SlotChanged(Slot* slot, int flag) {
  if (destroying_) return;
  const bool method = slot && slot->IsMethod();
  // Most classes have no subclasses (an import meets bases first): no tree to walk.
  if (subclassLinks_.IsEmpty()) {
    if (classWindow_) classWindow_->RefreshSlotList(slot, flag);
    if (method) UpdateAbstract();
    return;
  }
  // Every class of the subclass tree hears once, even through a damaged (cyclic) graph.
  std::vector<ModelClass*> order;
  std::unordered_set<ModelClass*> seen;
  order.push_back(this);
  seen.insert(this);
  for (size_t i = 0; i < order.size(); ++i) {
    for (InheritanceLink* link : order[i]->subclassLinks_) {
      ModelClass* sub = link->GetClass();
      if (sub && !sub->destroying_ && seen.insert(sub).second) order.push_back(sub);
    }
  }
  for (ModelClass* cls : order) {
    if (cls->classWindow_) cls->classWindow_->RefreshSlotList(slot, flag);
    if (method) cls->UpdateAbstract();
  }
}

// --- nesting

ModelClass* ModelClass::GetEnclosingModelClass() const {
  return declaringSlot_ ? declaringSlot_->GetClass() : nullptr;
}

// A class does not enclose itself: the search begins one level up. For C in B in A, A.Encloses(C)
// looks at B, then A, and is true.
bool ModelClass::Encloses(const ModelClass* cls) const {
  if (!cls) return false;
  const ModelClass* k = cls->GetEnclosingModelClass();
  for (int depth = 0; k && depth < kMaxDepth; ++depth) {
    if (k == this) return true;
    k = k->GetEnclosingModelClass();
  }
  return false;
}

// Refuses a slot of this class or of a class nested in it, which would close the nesting into a
// ring; false then means nothing changed. A null slot takes the nesting away. The slot's
// nestedClass_ is not set here.
bool ModelClass::SetDeclaringSlot(Slot* slot) {
  if (slot) {
    ModelClass* owner = slot->GetClass();
    if (owner == this || Encloses(owner)) return false;
  }
  // The slot that declared us before must not keep pointing at us.
  if (declaringSlot_ && declaringSlot_ != slot && declaringSlot_->nestedClass_ == this) {
    declaringSlot_->nestedClass_ = nullptr;
  }
  declaringSlot_ = slot;
  if (slot) {
    declaringSlotPending_ = false;
    // A nested class is written inside its outer class and so stands in no module of its own;
    // MoveToModule keeps to the same rule.
    declaration_.MoveToModule(nullptr);
  }
  return true;
}

// --- names

const CharString& ModelClass::GetName() const {
  return declaringSlot_ ? declaringSlot_->GetName() : name_;
}

// Gives the place counted from 1, or 0 for a slot not in the list. One pass numbers the slots and
// is reused until the list changes. The count is shared by all classes, so a number that a slot
// got from another class's pass does not match here.
int32_t ModelClass::SlotPositionOf(const Slot& slot) const {
  if (slotPlacesCount_ == 0 || slotPlacesChanges_ != slots_.Changes()) {
    static uint32_t counts = 0;
    if (++counts == 0) ++counts;  // 0 stands for none
    slotPlacesCount_ = counts;
    slotPlacesChanges_ = slots_.Changes();
    int32_t place = 0;
    for (const ObjectList::Node* n = slots_.First(); n; n = n->next) {
      ++place;
      // A slot listed twice is where a walk from the first node finds it first.
      const auto* listed = static_cast<const Slot*>(n->item);
      if (listed && listed->listPlaceCount_ != counts) {
        listed->listPlace_ = place;
        listed->listPlaceCount_ = counts;
      }
    }
  }
  return slot.listPlaceCount_ == slotPlacesCount_ ? slot.listPlace_ : 0;
}

CharString ModelClass::GetQualifiedName() const {
  CharString text;
  // For a class that is not nested the answer is name_ itself and text stays empty; the addresses
  // tell the two cases apart.
  if (&QualifiedNameIn(text) != &text) return name_;
  return text;
}

const CharString& ModelClass::QualifiedNameIn(CharString& text) const {
  // Most classes are not nested: their name is the whole answer, without the chain.
  if (!GetEnclosingModelClass()) return name_;
  std::vector<const ModelClass*> chain;
  for (const ModelClass* k = this; k && static_cast<int>(chain.size()) < kMaxDepth;
       k = k->GetEnclosingModelClass()) {
    chain.push_back(k);
  }
  text.Assign(std::string_view());
  // The chain runs from the inside out, so it is read backwards: C, B, A gives "A::B::C".
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) text += "::";
    text += (*it)->name_.View();
  }
  return text;
}

bool ModelClass::HasQualifiedName(std::string_view text) const {
  // A class at the top (most are): its own name is the whole text.
  if (!declaringSlot_) return name_.View() == text;
  // Compares from the end without building the name. For B in A, "A::B" loses "B", then "::", then
  // "A" and is empty: true. "X::A::B" still has "X::" left at the outermost class: false.
  const ModelClass* k = this;
  for (;;) {
    std::string_view name = k->name_.View();
    if (text.size() < name.size() || text.substr(text.size() - name.size()) != name) {
      return false;
    }
    text.remove_suffix(name.size());
    k = k->GetEnclosingModelClass();
    if (!k) return text.empty();
    // Each level takes "::" off the text, so this ends whatever the structure.
    if (text.size() < 2 || text.substr(text.size() - 2) != "::") return false;
    text.remove_suffix(2);
  }
}

void ModelClass::SetName(std::string_view name) {
  // Must be read before the assignment, since a header module is given only when the first name
  // replaces an empty one.
  const bool wasEmpty = name_.IsEmpty();
  name_ = name;
  OwnNameSet(wasEmpty);
}

void ModelClass::TakeName(CharString&& name) {
  const bool wasEmpty = name_.IsEmpty();
  name_ = std::move(name);
  OwnNameSet(wasEmpty);
}

// Gives a class at the top its header module with its first name: "Order" looks for "Order header"
// and creates it when missing. Renaming later, nesting or an existing module leaves the modules
// alone.
void ModelClass::OwnNameSet(bool wasEmpty) {
  OwnNameAssigned();
  if (!wasEmpty || name_.IsEmpty() || GetModule() || IsNested() || !objectbase_) return;
  ModuleLists* lists = objectbase_->GetModuleLists();
  if (!lists) return;
  CharString headerName(name_);
  headerName += " header";
  Module* module = lists->FindModule(headerName.View());
  if (!module) {
    module = Module::ConstructFromTemplate(*lists->GetDefaultModule(), headerName.View());
    if (!module) return;
    module->SetHeader(true);
    module->SetFileName(module->MakeDefaultFileName().View());
  }
  declaration_.MoveToModule(module);
}

// --- modules

void ModelClass::MoveToModule(Module* module) {
  declaration_.MoveToModule(IsNested() ? nullptr : module);
}

// With create false just the module already set is returned, perhaps null. A nested class takes
// the one of its enclosing class, which asks further out in turn, and each level keeps the result.
Module* ModelClass::GetSourceModule(bool create) {
  if (implementationModule_.Get() || !create) return implementationModule_.Get();
  if (declaringSlot_) {
    // Members of nested classes are defined with the outermost class's.
    ModelClass* outer = declaringSlot_->GetClass();
    implementationModule_.Set(outer ? outer->GetSourceModule(true) : nullptr);
    return implementationModule_.Get();
  }
  ModuleLists* lists = objectbase_ ? objectbase_->GetModuleLists() : nullptr;
  if (!lists) return nullptr;
  CharString sourceName(name_);
  sourceName += " source";
  CharString unique = lists->MakeUniqueModuleName(sourceName.View());
  Module* module = Module::ConstructFromTemplate(*lists->GetDefaultModule(), unique.View());
  if (!module) return nullptr;
  module->SetFileName(module->MakeDefaultFileName().View());
  implementationModule_.Set(module);
  return module;
}

// Not undone by the conversion the other way: "s" becomes "l" here, and
// ConvertCardinalitiesToObjectStore turns "l" into "m". Texts outside the three codes stay as they
// are.
void ModelClass::ConvertCardinalitiesToPoet() {
  for (Slot* slot : slots_) {
    CharString card(slot->GetCardMax());
    if (card == "m" || card == "b" || card == "s") slot->SetCardMaxText("l");
  }
}

void ModelClass::ConvertCardinalitiesToObjectStore() {
  for (Slot* slot : slots_) {
    CharString card(slot->GetCardMax());
    if (card == "h" || card == "l" || card == "c") slot->SetCardMaxText("m");
  }
}

// --- fields

void ModelClass::ShowSubclasses(bool show, bool recursive) {
  subclassesHidden_ = !show;
  if (!recursive) return;
  std::vector<ModelClass*> order{this};
  std::unordered_set<ModelClass*> seen{this};
  for (size_t i = 0; i < order.size(); ++i) {
    for (InheritanceLink* link : order[i]->subclassLinks_) {
      ModelClass* sub = link->GetClass();
      if (sub && seen.insert(sub).second) {
        sub->subclassesHidden_ = !show;
        order.push_back(sub);
      }
    }
  }
}

// --- list queries

Instance* ModelClass::FindInstance(std::string_view name) const {
  for (Instance* instance : instances_) {
    if (instance->GetName() == name) return instance;
  }
  return nullptr;
}

// Methods are passed over, so a data slot is found even when a method of the same name stands
// before it.
Slot* ModelClass::FindSlot(std::string_view name) const {
  for (Slot* slot : slots_) {
    if (!slot->IsMethod() && slot->GetName() == name) return slot;
  }
  return nullptr;
}

Slot* ModelClass::FindClassEntry(const ModelClass* nested) const {
  for (Slot* slot : slots_) {
    if (slot->GetKindCode() == KindCode(SlotKind::kClass) && slot->nestedClass_ == nested) {
      return slot;
    }
  }
  return nullptr;
}

Slot* ModelClass::FindIncludeEntry(const Module* module) const {
  for (Slot* slot : slots_) {
    if (slot->GetKindCode() == KindCode(SlotKind::kInclude) &&
        slot->includedModule_.Get() == module) {
      return slot;
    }
  }
  return nullptr;
}

Slot* ModelClass::FindSlotMatching(const SlotSignature& key) const {
  for (Slot* slot : slots_) {
    if (Slot::MatchesSignature(slot, key)) return slot;
  }
  return nullptr;
}

Slot* ModelClass::FindMessageMapMethod() const {
  for (Slot* slot : slots_) {
    if (Slot::IsMessageTableMacro(slot)) return slot;
  }
  return nullptr;
}

Slot* ModelClass::FindAfxMsgBegin() const {
  for (Slot* slot : slots_) {
    if (slot->GetKindCode() == KindCode(SlotKind::kAfxMsgBegin)) return slot;
  }
  return nullptr;
}

Slot* ModelClass::FindAfxMsgEnd() const {
  for (Slot* slot : slots_) {
    if (slot->GetKindCode() == KindCode(SlotKind::kAfxMsgEnd)) return slot;
  }
  return nullptr;
}

bool ModelClass::HasSuperclass(const ModelClass* cls) {
  for (InheritanceLink* link = superclassLinks_.GoFirst(); link; link = superclassLinks_.GoNext()) {
    if (link->GetClass() == cls) return true;
  }
  return false;
}

// Leaves the list's cursor on the link it finds; MoveSubclassBefore and MoveSubclassAfter work
// from that position.
bool ModelClass::HasSubclass(const ModelClass* cls) {
  for (InheritanceLink* link = subclassLinks_.GoFirst(); link; link = subclassLinks_.GoNext()) {
    if (link->GetClass() == cls) return true;
  }
  return false;
}

bool ModelClass::UsesContainerClass() const {
  for (Slot* slot : slots_) {
    if (slot->HasSymbolicCardMax()) return true;
  }
  return false;
}

bool ModelClass::HasDataWithInitialValue() const {
  for (Slot* slot : slots_) {
    if (!slot->IsMethod() && !slot->IsStatic() && !slot->GetInitialValue().IsEmpty()) return true;
  }
  return false;
}

// --- list changes

void ModelClass::AddInstance(Instance* instance) {
  if (!instance) return;
  instance->SetClass(this);
  // Taken out first, so that adding an instance already listed here sorts it in again instead of
  // listing it twice.
  instances_.Remove(instance);
  std::string_view name = instance->GetName().View();
  for (Instance* other = instances_.GoFirst(); other; other = instances_.GoNext()) {
    if (CompareLeading(other->GetName().View(), name, kInstanceOrderWidth) > 0) {
      instances_.InsertBeforeCursor(instance);
      return;
    }
  }
  instances_.Append(instance);
}

// Saves the walk when instances come in sorted: after "b", "c" is appended at once, while "a" goes
// through AddInstance. The quick way does not look whether the instance is listed already, so it
// needs one that is not.
void ModelClass::AddInstanceInOrder(Instance* instance) {
  if (!instance) return;
  instance->SetClass(this);
  // In a list in order, nothing sorts after a name that the last one does not.
  const Instance* last = instances_.GoLast();
  if (!instances_.IsEmpty() &&
      (!last || CompareLeading(last->GetName().View(), instance->GetName().View(),
                               kInstanceOrderWidth) > 0)) {
    AddInstance(instance);
    return;
  }
  instances_.Append(instance);
}

void ModelClass::RemoveSlot(Slot* slot) {
  if (slot && slots_.Find(slot)) delete slot;  // the slot leaves the list itself
}

InheritanceLink* ModelClass::AddSubclassLink(ModelClass* cls, bool isVirtual, int32_t access,
                                             const char* templateText) {
  auto* link = new InheritanceLink(cls, isVirtual, access, templateText);
  subclassLinks_.Append(link);
  return link;
}

InheritanceLink* ModelClass::AddSuperclassLink(ModelClass* cls, bool isVirtual, int32_t access,
                                               const char* templateText) {
  auto* link = new InheritanceLink(cls, isVirtual, access, templateText);
  superclassLinks_.Append(link);
  // A new superclass changes what the class and its subclasses inherit, so their slot lists are
  // refreshed.
  SlotChanged(nullptr, 0);
  return link;
}

namespace {

bool DeleteLinksTo(ObjectListOf<InheritanceLink>& list, const ModelClass* cls) {
  bool found = false;
  list.FirstThat([&](ListObject* item) {
    auto* link = static_cast<InheritanceLink*>(item);
    if (link->GetClass() == cls) {
      list.RemoveAndDelete(link);
      found = true;
    }
    return 0L;
  });
  return found;
}

}  // namespace

bool ModelClass::RemoveSubclassLink(const ModelClass* cls) {
  return DeleteLinksTo(subclassLinks_, cls);
}

bool ModelClass::RemoveSuperclassLink(const ModelClass* cls) {
  return DeleteLinksTo(superclassLinks_, cls);
}

void ModelClass::MoveSubclassBefore(const ModelClass* a, const ModelClass* b) {
  // The order of the subclasses is the class's own.
  if (a == b || !MayCurrentUserChange() || !HasSubclass(a)) return;
  // HasSubclass left the cursor on a's link, which is taken out but not deleted. In X, Y, Z,
  // moving Z before X gives Z, X, Y; if b is not there, the link goes to the end.
  InheritanceLink* link = subclassLinks_.RemoveAtCursor();
  if (HasSubclass(b)) {
    subclassLinks_.InsertBeforeCursor(link);
  } else {
    subclassLinks_.Append(link);
  }
}

void ModelClass::MoveSubclassAfter(const ModelClass* a, const ModelClass* b) {
  // The order of the subclasses is the class's own.
  if (a == b || !MayCurrentUserChange() || !HasSubclass(a)) return;
  InheritanceLink* link = subclassLinks_.RemoveAtCursor();
  // Steps past b to insert before its successor: from A, B, C, moving A after B leaves B, C, stops
  // at C and gives B, A, C. When b is last or absent, the link is appended.
  if (HasSubclass(b) && subclassLinks_.GoNext()) {
    subclassLinks_.InsertBeforeCursor(link);
  } else {
    subclassLinks_.Append(link);
  }
}

// --- abstract flag

namespace {

// path: the classes being collected above this one; a superclass on it (a damaged,
// cyclic graph) is not entered again.
bool CollectOpenMethods(const ModelClass& cls, ObjectList& list,
                        std::vector<const ModelClass*>& path) {
  if (static_cast<int>(path.size()) < kMaxDepth) {
    // Superclasses are collected first, so that the slots of this class can close what they left
    // open. path holds only the present line upwards, so a base shared by two superclasses is
    // collected through both.
    path.push_back(&cls);
    for (InheritanceLink* link : cls.SuperclassLinks()) {
      const ModelClass* super = link->GetClass();
      if (super && std::find(path.begin(), path.end(), super) == path.end()) {
        CollectOpenMethods(*super, list, path);
      }
    }
    path.pop_back();
  }
  list.FirstThat([&](ListObject* item) {
    auto* open = static_cast<Slot*>(item);
    for (Slot* own : cls.Slots()) {
      // An open method is closed by a slot equal in name, kind, parameters and return type that is
      // not pure. A base's pure f() leaves the list at a class with a plain f(), and the result is
      // false if nothing else is open.
      if (own->GetName() == open->GetName() && own->GetKind() == open->GetKind() &&
          own->GetParameterList() == open->GetParameterList() &&
          own->GetReturnType() == open->GetReturnType() && !own->IsPureVirtual()) {
        list.Remove(open);
        break;
      }
    }
    return 0L;
  });
  // Added after the closing pass, so a method this class itself declares pure stays open.
  for (Slot* own : cls.Slots()) {
    if (own->IsPureVirtual()) list.Append(own);
  }
  return !list.IsEmpty();
}

}  // namespace

bool ModelClass::CollectUnimplementedPureMethods(ObjectList& list) const {
  std::vector<const ModelClass*> path;
  return CollectOpenMethods(*this, list, path);
}

void ModelClass::UpdateAbstract() {
  // The list only borrows the slots, which belong to their classes and must not be deleted with
  // it.
  ObjectList scratch(Ownership::Shares);
  abstract_ = CollectUnimplementedPureMethods(scratch);
  scratch.Clear();
}

// --- windows and editors

bool ModelClass::ShowClassWindow() {
  if (classWindow_) {
    classWindow_->ShowAndRestore();
  } else if (ModelEditorFactory* factory = GetModelEditorFactory(objectbase_)) {
    factory->CreateClassWindow(*this);
  }
  return true;
}

void ModelClass::GetEditWindow(PlatformWindow* parent) {
  if (!infoDialog_) {
    ModelEditorFactory* factory = GetModelEditorFactory(objectbase_);
    if (!factory) return;
    infoDialog_ = factory->CreateClassInformationEditor(*this, parent);
  }
  if (infoDialog_) infoDialog_->Show();
}

void ModelClass::GetModulesWindow(PlatformWindow* parent) {
  if (!modulesDialog_) {
    ModelEditorFactory* factory = GetModelEditorFactory(objectbase_);
    if (!factory) return;
    modulesDialog_ = factory->CreateClassModulesEditor(*this, parent);
  }
  if (modulesDialog_) modulesDialog_->Show();
}

int ModelClass::RunEditSlotsDialog(PlatformWindow* parent, ObjectList& slots) {
  ModelEditorFactory* factory = GetModelEditorFactory(objectbase_);
  return factory ? factory->RunEditSlotsDialog(*this, slots, parent) : 0;
}

// --- ElementSubject

ModuleElement* ModelClass::GetModuleElement(ModuleElementKind kind) {
  return kind == ModuleElementKind::kClassDeclaration ? &declaration_ : nullptr;
}

void ModelClass::OpenElementEditor(PlatformWindow* parent) {
  (void)parent;
  ShowClassWindow();
}

bool ModelClass::IsPersistentForPoet() const {
  if (!objectbase_ || !objectbase_->IsPoetMode()) return false;
  if (classType_ && classType_->GetKind() == ClassType::PoetIndex) return true;
  // Searches the class and its superclasses at any distance, near ones first. If, in a single line
  // of bases, only the base of the base is persistent, the third round finds it and the answer is
  // true.
  std::vector<const ModelClass*> order{this};
  std::unordered_set<const ModelClass*> seen{this};
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i]->IsPersistent()) return true;
    for (InheritanceLink* link : order[i]->superclassLinks_) {
      if (link->GetClass() && seen.insert(link->GetClass()).second) {
        order.push_back(link->GetClass());
      }
    }
  }
  return false;
}

}  // namespace zuv
