// Where a class stands in the inheritance and nesting structure: roots of a view,
// persistence, the ObjectStore back pointer and the forward declaration.
#include <unordered_set>
#include <vector>

#include "foundation/class_type.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/pre_processor_definitions.h"
#include "model/slot.h"
#include "model/view.h"

namespace zuv {

namespace {

constexpr std::string_view kBackPointerType = "os_backptr";

ModelClass* FirstSuperclass(const ModelClass& cls) {
  ObjectList::Node* first = cls.SuperclassLinks().First();
  return first ? static_cast<InheritanceLink*>(first->item)->GetClass() : nullptr;
}

// The chain of first superclasses from the class up; it stops where a damaged graph
// would come back to a class already on it.
std::vector<ModelClass*> FirstSuperclassChain(ModelClass* cls) {
  std::vector<ModelClass*> chain;
  std::unordered_set<const ModelClass*> seen;
  for (ModelClass* k = cls; k && seen.insert(k).second; k = FirstSuperclass(*k)) {
    chain.push_back(k);
  }
  return chain;
}

}  // namespace

bool ModelClass::IsRootInView(const View* view) const {
  if (!view) return superclassLinks_.IsEmpty();
  if (!view->ContainsClass(this)) return false;
  for (InheritanceLink* link : superclassLinks_) {
    const ModelClass* super = link->GetClass();
    if (super && view->ContainsClass(super)) return false;
  }
  return true;
}

bool ModelClass::IsPersistentInHierarchy() const {
  std::vector<const ModelClass*> order{this};
  std::unordered_set<const ModelClass*> seen{this};
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i]->IsPersistent()) return true;
    for (InheritanceLink* link : order[i]->superclassLinks_) {
      const ModelClass* super = link->GetClass();
      if (super && seen.insert(super).second) order.push_back(super);
    }
  }
  return false;
}

Slot* ModelClass::FindBackPointerSlot() const {
  for (ModelClass* cls : FirstSuperclassChain(const_cast<ModelClass*>(this))) {
    for (Slot* slot : cls->slots_) {
      if (slot->GetDatatypeText() == kBackPointerType) return slot;
    }
  }
  return nullptr;
}

ModelClass* ModelClass::FindTopObjectStoreClass() {
  // The topmost class of the first-superclass chain that has such a slot.
  std::vector<ModelClass*> chain = FirstSuperclassChain(this);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (Slot* slot : (*it)->slots_) {
      if (slot->NeedsObjectStoreBody()) return *it;
    }
  }
  return nullptr;
}

void ModelClass::GetBackPointerMember(CharString& className, CharString& memberName) {
  if (Slot* slot = FindBackPointerSlot()) {
    memberName = slot->GetName();
    className = slot->GetClass() ? slot->GetClass()->GetName() : CharString();
    return;
  }
  std::string_view option =
      objectbase_ ? objectbase_->GetObjectStoreExtraName() : std::string_view();
  if (ModelClass* top = FindTopObjectStoreClass()) {
    memberName = option;
    className = top->GetName();
    return;
  }
  className = GetOwnName();
  memberName = option;
}

bool ModelClass::NeedsGeneratedBackPointer(CharString& memberName) {
  if (FindBackPointerSlot()) return false;
  if (FindTopObjectStoreClass() != this) return false;
  memberName = objectbase_ ? objectbase_->GetObjectStoreExtraName() : std::string_view();
  return true;
}

void ModelClass::GetForwardDeclaration(CharString& text, bool withDatabaseKeyword) const {
  text = "";
  const bool poetIndex = classType_ && classType_->GetKind() == ClassType::PoetIndex;
  if (IsNested() || poetIndex) return;
  const PreProcessorDefinitions& keywords = GetPreProcessorDefinitions();
  if (IsTemplate()) {
    text += keywords.GetSpelling(PreProcessorRole::kTemplate);
    text += " <";
    text += GetTemplateParametersWithoutDefaults().View();
    text += ">\n";
  }
  if (withDatabaseKeyword && objectbase_ && objectbase_->IsPoetMode() &&
      IsPersistentInHierarchy()) {
    text += "persistent ";
  }
  if (classType_) text += classType_->GetName().View();
  text += ' ';
  // No class-head text: an export macro is defined by a header that the types file,
  // included first, does not see; the class's own head carries it.
  text += GetName().View();
  text += ";\n";
}

}  // namespace zuv
