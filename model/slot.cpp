/*
 * Implements a slot, one member of a model class, and keeps both ends of its links in step: owner,
 * value class, partner slot, nested class, own datatype and definition. Edits end in Changed,
 * which passes the news to the owner, then the relation rules, then the open windows. The
 * objectbase is reached through the owner, so a slot without one has none, and the methods here
 * allow for that. The rest derives texts, the choice of editor and the need for a definition from
 * the slot's kind, name and objectbase modes.
 */
#include "model/slot.h"

#include <algorithm>
#include <cstring>

#include "foundation/class_type.h"
#include "foundation/resource_text.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/pre_processor_definitions.h"
#include "model/relation.h"
#include "scanner/framework_texts.h"

namespace zuv {

namespace {

// Texts for display stop before this length.
constexpr uint32_t kDisplayTextLimit = 65532;

// Made on the first call and never deleted, so no destructor at program exit can take it from a
// slot that still reads it.
CharString& DefaultSlotComment() {
  static CharString* text = new CharString();  // lives as long as the program
  return *text;
}

// Rises when a slot is destroyed or SetClass moves it to another owner; constructing a slot leaves
// it alone.
uint64_t placeChanges = 0;

CharString& DefaultSlotImplementationComment() {
  static CharString* text = new CharString();
  return *text;
}

const char* Spelling(PreProcessorRole role) {
  return GetPreProcessorDefinitions().GetSpelling(role);
}

// An unnamed slot is refused first, so it cannot match whatever the framework texts hold.
bool IsMessageTableName(const CharString& name) {
  if (name.IsEmpty()) return false;
  return name == FrameworkText(kDeclareMessageMapId) ||
         name == FrameworkText(kDeclareResponseTableId);
}

}  // namespace

const Slot::RareTexts& Slot::NoRareTexts() {
  static const RareTexts none;
  return none;
}

uint64_t Slot::PlaceChanges() {
  return placeChanges;
}

const CharString& Slot::GetDefaultComment() {
  return DefaultSlotComment();
}
const CharString& Slot::GetDefaultImplementationComment() {
  return DefaultSlotImplementationComment();
}
// Only the plain constructor takes up the default; a slot made for reading starts without it.
void Slot::SetDefaultComment(std::string_view text) {
  DefaultSlotComment() = text;
}
void Slot::SetDefaultImplementationComment(std::string_view text) {
  DefaultSlotImplementationComment() = text;
}

// For a new slot: it takes the default comments and gets its datatype at once. The owner may be
// null; otherwise the slot enters the owner's list last, when its members are set up.
Slot::Slot(ModelClass* owner)
    : owner_(owner), definition_(this, nullptr), comment_(DefaultSlotComment()) {
  SetImplementationComment(DefaultSlotImplementationComment().View());
  ownDatatype_ = std::make_unique<Datatype>(this);
  if (owner_) owner_->slots_.Append(this);
}

// For a slot about to be filled from stored data: no default comments, and the datatype is only
// marked as due, so MakeWaitingDatatype builds it when it is first needed.
Slot::Slot(ModelClass* owner, ForReading)
    : ModelObject(kForReading),
      owner_(owner),
      ownDatatypeDue_(true),
      definition_(this, nullptr),
      cardMax_() {
  if (owner_) owner_->slots_.Append(this);
}

// The order matters: editors close while the slot is whole, the relation rules run while owner and
// partner are still linked, and owner_ is cleared last because GetObjectbase depends on it.
Slot::~Slot() {
  ++placeChanges;
  editDialog_.reset();
  CloseSecondWindow();
  if (owner_) {
    if (Module* module = owner_->GetModule()) MarkModelObjectChanged(module, false);
  }
  ownDatatype_.reset();

  // The nested class goes with its declaring slot; it must not delete us again.
  if (ModelClass* nested = nestedClass_) {
    nestedClass_ = nullptr;
    if (nested->declaringSlot_ == this) {
      nested->SetDeclaringSlot(nullptr);
      delete nested;
    }
  }

  // The slot leaves the list before the owner hears of it. SlotDeleted must come before the
  // partner link is cut below, since removing the relation reads the partner slot and may give it
  // a relation of its own.
  if (owner_) {
    owner_->slots_.Remove(this);
    owner_->SlotChanged(this, 1);
    ModelContext* objectbase = owner_->GetObjectbase();
    if (objectbase) {
      // The second test catches a relation left on a slot whose kind no longer refers to a class.
      if (IsClassReferenceKind(kind_) || relation_) objectbase->SlotDeleted(*owner_, *this);
      objectbase->RepaintViewsForClass(*owner_);
    }
  }

  // The partner's link is cleared only if it points back here; it may already be paired with
  // another slot.
  if (partnerSlot_ && partnerSlot_->partnerSlot_ == this) partnerSlot_->partnerSlot_ = nullptr;
  partnerSlot_ = nullptr;
  SetValueClass(nullptr);
  definition_.MoveToModule(nullptr);
  // Asks for the objectbase again through owner_, which therefore has to be set still.
  if (ModelContext* objectbase = GetObjectbase()) objectbase->SlotDestroyed(*this);
  SetIncludedModule(nullptr);
  owner_ = nullptr;
}

ModelContext* Slot::GetObjectbase() const {
  return owner_ ? owner_->GetObjectbase() : nullptr;
}

// A slot with a definition needs two permissions: that of the module holding the definition and
// that of the owner class. Without an owner only the general right of the current user counts.
bool Slot::MayModifyOverride() const {
  if (!owner_) return ModelObject::MayCurrentUserChange();
  if (NeedsDefinition()) {
    // A rights check makes nothing: without a definition module yet, the class's source
    // module (when there is one) is where the definition would go.
    Module* module = definition_.GetModule();
    if (!module) module = owner_->GetSourceModule(false);
    if (module && !module->MayCurrentUserChange()) return false;
  }
  return owner_->MayModifyOverride();
}

// The row is refreshed even for a slot without an owner; everything after that needs one. With
// runRules false the relation stays as it is, even if kind or value class changed.
void Slot::Changed(bool runRules) {
  Touch();
  definition_.RefreshRow();
  if (!owner_) return;
  owner_->Changed(false);
  owner_->SlotChanged(this, 0);
  ModelContext* objectbase = owner_->GetObjectbase();
  if (!objectbase) return;
  // Runs before the windows are updated, so that they show the relation as the rules leave it.
  if (runRules) objectbase->ApplySlotRelationRules(*owner_, *this);
  objectbase->SetModified();
  objectbase->UpdateWindowsShowingSlot(*this);
}

// Moves the slot to another class, or detaches it when owner is null. Returns false and changes
// nothing if the new owner is the slot's own nested class or lies within it, which would close a
// cycle. It does not call the relation rules itself.
bool Slot::SetClass(ModelClass* owner) {
  if (owner == owner_) return true;
  if (nestedClass_ && owner && (owner == nestedClass_ || nestedClass_->Encloses(owner))) {
    return false;
  }
  if (ModelClass* old = owner_) {
    // The second argument is 1 when a slot leaves its class, as in the destructor, and 0 for other
    // changes.
    if (old->slots_.Remove(this)) old->SlotChanged(this, 1);
  }
  ++placeChanges;
  owner_ = owner;
  // Must follow the assignment of owner_, because GetObjectbase answers for the new owner.
  if (ownDatatype_) ownDatatype_->SetObjectbase(GetObjectbase());
  if (owner_) {
    // The owner may list the slot already; a second entry would show it twice.
    if (!owner_->slots_.Find(this)) owner_->slots_.Append(this);
    owner_->SlotChanged(this, 0);
  }
  return true;
}

// --- kind and access

int Slot::GetKind() const {
  // A slot type answers with the kind of the type it stands for. Code that tests kind_ directly,
  // such as NeedsDefinition and ChooseKindEditor, sees the slot type itself.
  if (kind_ == KindCode(SlotKind::kSlotType) && slotType_) return slotType_->GetKind();
  return kind_;
}

// Word and space are checked separately against the length limits. With 65530 characters present,
// a six-letter word would make 65536 and is left out, while the space still fits. An invalid
// access adds nothing.
void Slot::GetAccessWord(CharString& text) const {
  if (!IsValidAccess(access_)) return;
  const char* word = AccessWord(access_);
  if (text.Length() + std::strlen(word) < 65535) text += word;
  if (text.Length() < kDisplayTextLimit) text += ' ';
}

// --- kind tests

bool Slot::IsStatic() const {
  return !IsDeclarationEntryKind(kind_) && static_.IsSet();
}

// Pure is either a body starting with "=" or one that equals the configured spelling exactly. An
// empty body gives an empty substr and fails the first test.
bool Slot::HasPureBody() const {
  if (body_.View().substr(0, 1) == "=") return true;
  return body_ == Spelling(PreProcessorRole::kPure);
}

// The mark has no field of its own: it is looked for in the return type text, followed by a space.
// With the spelling "friend", "friend int" counts and a bare "friend" does not.
bool Slot::IsFriend() const {
  if (kind_ != KindCode(SlotKind::kMethod)) return false;
  std::string word(Spelling(PreProcessorRole::kFriend));
  word += ' ';
  return returnType_.View().find(word) != std::string_view::npos;
}

// ChooseKindEditor switches on these numbers, so they must change together.
int Slot::IsConstructorOrDestructor() const {
  if (IsConstructor()) return 1;
  if (IsDestructor()) return 2;
  return 0;
}

// Goes by the name alone; a caller that cares must check the kind first, as ChooseKindEditor does.
bool Slot::IsConstructor() const {
  return owner_ && name_ == owner_->GetName();
}

bool Slot::IsDestructor() const {
  return owner_ && IsDestructorName(owner_->GetName().View());
}

// The name must start with '~'; then every '~' is dropped before comparing, so "~Foo" becomes
// "Foo" and matches class Foo.
bool Slot::IsDestructorName(std::string_view className) const {
  std::string_view name = name_.View();
  if (name.empty() || name[0] != '~') return false;
  std::string stripped;
  for (char c : name) {
    if (c != '~') stripped += c;
  }
  return stripped == className;
}

// Methods, datatypes and nested classes are refused even when the flag is set on them.
bool Slot::NeedsObjectStoreBody() const {
  ModelContext* objectbase = GetObjectbase();
  if (!objectbase || !objectbase->IsObjectStoreMode()) return false;
  if (kind_ == KindCode(SlotKind::kMethod) || kind_ == KindCode(SlotKind::kDatatype) ||
      kind_ == KindCode(SlotKind::kClass)) {
    return false;
  }
  return objectStoreBody_.IsSet();
}

// Decides whether the slot needs an entry in a source module. Pure virtual is tested first because
// it overrules the method kind; the mode-dependent cases come last because they need an
// objectbase.
bool Slot::NeedsDefinition() const {
  if (IsPureVirtual()) return false;
  if (kind_ == KindCode(SlotKind::kMethod) || kind_ == KindCode(SlotKind::kSlotType) ||
      IsStatic()) {
    return true;
  }
  ModelContext* objectbase = GetObjectbase();
  if (!objectbase) return false;
  if (objectbase->GetOwlSupport() && !name_.IsEmpty() &&
      name_ == FrameworkText(kDeclareCastableId)) {
    return true;
  }
  if (objectbase->IsObjectStoreMode()) {
    // A pair in which neither side has a simple maximum needs a definition on its own; other slots
    // depend on the body flag.
    if (partnerSlot_ && !HasSimpleCardMax() && !partnerSlot_->HasSimpleCardMax()) return true;
    return NeedsObjectStoreBody();
  }
  return false;
}

bool Slot::HasSymbolicCardMax() const {
  ModelContext* objectbase = GetObjectbase();
  return objectbase && objectbase->FindContainerClass(cardMax_.View()) != nullptr;
}

// Poet mode wins over ObjectStore mode when both are on. The datatype matters only for data
// members, where one that is not a typedef leads to the enumeration editor.
SlotEditorKind Slot::ChooseKindEditor(const Datatype* datatype) const {
  ModelContext* objectbase = GetObjectbase();
  const bool poet = objectbase && objectbase->IsPoetMode();
  const bool objectStore = !poet && objectbase && objectbase->IsObjectStoreMode();
  auto dataEditor = [&] {
    if (datatype && !datatype->IsTypedef()) {
      return poet          ? SlotEditorKind::kPoetEnumeration
             : objectStore ? SlotEditorKind::kObjectStoreEnumeration
                           : SlotEditorKind::kEnumeration;
    }
    return poet          ? SlotEditorKind::kPoetData
           : objectStore ? SlotEditorKind::kObjectStoreData
                         : SlotEditorKind::kData;
  };
  switch (kind_) {
    case KindCode(SlotKind::kReference):
    case KindCode(SlotKind::kMemberClass):
      return poet          ? SlotEditorKind::kPoetReference
             : objectStore ? SlotEditorKind::kObjectStoreReference
                           : SlotEditorKind::kReference;
    case KindCode(SlotKind::kMethod):
      // Tested before the constructor and destructor names, and it shares the destructor's editor.
      if (IsMessageTableName(name_)) return SlotEditorKind::kDestructor;
      switch (IsConstructorOrDestructor()) {
        case 1:
          return SlotEditorKind::kConstructor;
        case 2:
          return SlotEditorKind::kDestructor;
        default:
          break;
      }
      // With both frameworks on, OWL takes precedence over MFC.
      if (objectbase && objectbase->GetOwlSupport()) return SlotEditorKind::kOwlMethod;
      if (objectbase && objectbase->GetMfcSupport()) return SlotEditorKind::kMfcMethod;
      return SlotEditorKind::kMethod;
    case KindCode(SlotKind::kDatatype):
      return SlotEditorKind::kDatatype;
    case KindCode(SlotKind::kAfxMsgBegin):
    case KindCode(SlotKind::kAfxMsgEnd):
    case KindCode(SlotKind::kComment):
    case KindCode(SlotKind::kClass):
      return SlotEditorKind::kNone;
    case KindCode(SlotKind::kPreProc):
      return SlotEditorKind::kPreprocessor;
    case KindCode(SlotKind::kInclude):
      return SlotEditorKind::kInclude;
    case KindCode(SlotKind::kUserEntry):
      return SlotEditorKind::kUserEntry;
    case KindCode(SlotKind::kUserDefined):
    case KindCode(SlotKind::kSlotType):
      return dataEditor();
    default:
      // Kinds above 25 edit as data members with a datatype; the basic kinds without.
      if (!IsValidSlotKind(kind_)) return dataEditor();
      // The lambda captures by reference, so clearing the parameter here makes it choose a plain
      // data editor whatever the caller passed.
      datatype = nullptr;
      return dataEditor();
  }
}

// --- texts

bool Slot::SetInitialValue(std::string_view text) {
  // A refused text leaves the old value in place.
  if (!AcceptInitialValue(text)) return false;
  initialValue_ = text;
  return true;
}

// --- names

CharString Slot::GetQualifiedName() const {
  if (!owner_) return name_;
  CharString text = owner_->GetQualifiedName();
  text += "::";
  text += name_.View();
  return text;
}

namespace {

// The value class while the objectbase still holds it.
const ModelClass* HeldValueClass(const Slot& slot) {
  // Peeks, because GetValueClass may change the slot. Without an objectbase there is nothing to
  // check against and the pointer is returned as it is.
  const ModelClass* cls = slot.PeekValueClass();
  if (!cls) return nullptr;
  ModelContext* objectbase = slot.GetObjectbase();
  if (objectbase && !objectbase->ContainsClass(cls)) return nullptr;
  return cls;
}

}  // namespace

// Class Ns::List with parameters "int" gives "Ns::List<int>". If the class is no longer held, only
// "<int>" remains.
CharString Slot::GetValueClassText() const {
  const ModelClass* cls = HeldValueClass(*this);
  CharString text = cls ? cls->GetQualifiedName() : CharString();
  if (!GetTemplateParameters().IsEmpty()) {
    text += '<';
    text += GetTemplateParameters().View();
    text += '>';
  }
  return text;
}

// Uses GetKind, so a slot type shows the type behind it. For class Node with the reference flag
// set, a reference slot gives "Node*&" and a member class "Node&".
CharString Slot::GetDatatypeText() const {
  CharString text;
  const int kind = GetKind();
  if (kind == KindCode(SlotKind::kReference) || kind == KindCode(SlotKind::kMemberClass)) {
    text = GetValueClassText();
    if (kind == KindCode(SlotKind::kReference)) text += '*';
    if (reference_) text += '&';
  } else if (kind == KindCode(SlotKind::kDatatype)) {
    // One still waiting to be made is blank: a typedef.
    const bool isTypedef = !ownDatatype_ || ownDatatype_->IsTypedef();
    text = Spelling(isTypedef ? PreProcessorRole::kTypedef : PreProcessorRole::kEnum);
  } else if (kind == KindCode(SlotKind::kUserDefined)) {
    text = datatypeName_;
    if (reference_) text += '&';
  } else {
    text = SlotKindDisplayName(kind);
    if (reference_) text += '&';
  }
  return text;
}

// Appends only for member templates: parameters "class T" give "template <class T>" with the usual
// spelling. The leading space is added only after existing text.
void Slot::GetMethodPrefixText(CharString& text) const {
  if (kind_ != KindCode(SlotKind::kMethod) || !memberTemplate_) return;
  if (!text.IsEmpty()) text += ' ';
  text += Spelling(PreProcessorRole::kTemplate);
  text += " <";
  text += GetTemplateParameters().View();
  text += '>';
}

// --- references

ModelClass* Slot::GetValueClass() {
  // Not a plain read: a class the objectbase no longer holds is dropped here. IsRelationSlot then
  // sees no value class, and the rules remove the relation.
  if (valueClass_ && !HeldValueClass(*this)) SetValueClass(nullptr);
  return valueClass_;
}

// Keeps the class's list of users in step with the pointer. The early return prevents a second
// entry for the same class. The relation follows only when Changed runs the rules.
void Slot::SetValueClass(ModelClass* cls) {
  if (cls == valueClass_) return;
  if (valueClass_) valueClass_->valueClassUsers_.Remove(this);
  valueClass_ = cls;
  if (valueClass_) valueClass_->valueClassUsers_.Append(this);
}

// A name that is not found, or a missing objectbase, clears the value class held before.
ModelClass* Slot::ResolveValueClass(std::string_view qualifiedName) {
  ModelContext* objectbase = GetObjectbase();
  SetValueClass(objectbase ? objectbase->FindClassByQualifiedName(qualifiedName) : nullptr);
  return valueClass_;
}

// The counterpart of the check in SetClass: a class cannot be nested in itself or in a class it
// encloses. Only this side of the link is set; the destructor deletes the nested class only if
// that class names this slot as its declaring slot.
bool Slot::SetNestedClass(ModelClass* cls) {
  if (cls && owner_ && (cls == owner_ || cls->Encloses(owner_))) return false;
  nestedClass_ = cls;
  return true;
}

// Builds a postponed datatype, with the kept stamps if there are any, else blank if one is due.
// Both marks are then cleared, so later calls return the same object, or null when nothing was
// waiting.
Datatype* Slot::MakeWaitingDatatype() const {
  // Slots are never made const: the one that waits is made in place.
  Slot* self = const_cast<Slot*>(this);
  if (blankStamps_) {
    auto own = std::make_unique<Datatype>(self, kForReading);
    own->SetCreator(blankStamps_->creator.View());
    own->SetCreated(blankCreated_);
    own->SetOwnerGroupName(blankStamps_->ownerGroup.View());
    own->SetLastChanger(blankStamps_->lastChanger.View());
    own->SetChanged(blankChanged_);
    own->BumpChangeCount();
    ownDatatype_ = std::move(own);
  } else if (ownDatatypeDue_) {
    ownDatatype_ = std::make_unique<Datatype>(self, kForReading);
  }
  // Cleared only now, since the strings above are read through it.
  blankStamps_ = nullptr;
  ownDatatypeDue_ = false;
  return ownDatatype_.get();
}

// Clears the waiting marks first, or a later request would replace the datatype given here. The
// old one is destroyed on return, after the new one is in place and its link back to this slot is
// cut.
void Slot::SetOwnDatatype(std::unique_ptr<Datatype> datatype) {
  blankStamps_ = nullptr;
  ownDatatypeDue_ = false;
  std::unique_ptr<Datatype> old = std::move(ownDatatype_);
  ownDatatype_ = std::move(datatype);
  if (ownDatatype_) ownDatatype_->ownerSlot_ = this;
  if (old && old->ownerSlot_ == this) old->ownerSlot_ = nullptr;
}

// Gives up ownership without deleting; from here on, destroying the datatype is up to others. A
// datatype that is not this slot's own is ignored.
void Slot::ReleaseOwnDatatype(const Datatype* datatype) {
  if (datatype && ownDatatype_.get() == datatype) (void)ownDatatype_.release();
}

// --- modules

Module* Slot::GetDefinitionModule(bool create) {
  // Asks the class to provide a source module, unlike the rights check in MayModifyOverride. The
  // result can still be null when the class yields none.
  if (!definition_.GetModule() && create && owner_ && NeedsDefinition()) {
    if (Module* module = owner_->GetSourceModule(true)) definition_.MoveToModule(module);
  }
  return definition_.GetModule();
}

// --- editors

void Slot::GetEditWindow(PlatformWindow* parent) {
  // An editor once made is kept and shown again; without a factory nothing opens.
  if (!editDialog_) {
    ModelEditorFactory* factory = GetModelEditorFactory(GetObjectbase());
    if (!factory) return;
    editDialog_ = factory->CreateSlotEditor(*this, parent);
  }
  if (editDialog_) editDialog_->Show();
}

void Slot::CloseSecondWindow() {
  kindEditor_.reset();
  HoldKindEditorDatatype(nullptr);
}

// Lets go of the editor without deleting it, for when it is destroyed elsewhere; CloseSecondWindow
// would delete it a second time.
void Slot::ForgetSecondWindow() {
  (void)kindEditor_.release();
  HoldKindEditorDatatype(nullptr);
}

// Keeps the datatype's list of slots with an open kind editor in step with this pointer, so the
// slot is listed with one datatype at most. Null only signs off.
void Slot::HoldKindEditorDatatype(Datatype* datatype) {
  if (datatype == kindEditorDatatype_) return;
  if (Datatype* old = kindEditorDatatype_) {
    auto& slots = old->kindEditorSlots_;
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
  }
  kindEditorDatatype_ = datatype;
  if (datatype) datatype->kindEditorSlots_.push_back(this);
}

void Slot::CloseRelationEditor() {
  if (relation_) relation_->CloseWindow();
}

// Reuses an open editor. Data kinds look up their datatype by name, the other kinds choose by kind
// alone, and a kind without an editor shows nothing.
void Slot::OpenKindEditor(PlatformWindow* parent) {
  if (!kindEditor_) {
    ModelEditorFactory* factory = GetModelEditorFactory(GetObjectbase());
    if (!factory) return;
    ModelContext* objectbase = GetObjectbase();
    const bool dataWithType = kind_ == KindCode(SlotKind::kUserDefined) ||
                              kind_ == KindCode(SlotKind::kSlotType) || !IsValidSlotKind(kind_);
    if (dataWithType) {
      CreateDataSlotEditor(parent,
                           objectbase ? objectbase->FindDatatype(datatypeName_.View()) : nullptr);
    } else {
      SlotEditorKind kind = ChooseKindEditor(nullptr);
      Datatype* datatype = nullptr;
      if (kind == SlotEditorKind::kDatatype) {
        datatype = GetOwnDatatype();
        // The name is set anew at each opening, as slot or class may have been renamed since.
        if (datatype) datatype->SetName(GetQualifiedName().View());
      }
      if (kind != SlotEditorKind::kNone) {
        kindEditor_ = factory->CreateSlotKindEditor(*this, kind, datatype, parent);
        // "Edit Datatype" reads the own datatype: it closes when that is replaced.
        if (kindEditor_ && datatype) HoldKindEditorDatatype(datatype);
      }
    }
  }
  if (kindEditor_) kindEditor_->Show();
}

void Slot::CreateDataSlotEditor(PlatformWindow* parent, Datatype* datatype) {
  ModelEditorFactory* factory = GetModelEditorFactory(GetObjectbase());
  if (!factory) return;
  SlotEditorKind kind = ChooseKindEditor(datatype);
  // An enumeration kind is chosen only for a datatype that is not null, so the registration below
  // has one to hold. A typedef is not passed on to the editor.
  const bool enumeration = kind == SlotEditorKind::kEnumeration ||
                           kind == SlotEditorKind::kPoetEnumeration ||
                           kind == SlotEditorKind::kObjectStoreEnumeration;
  kindEditor_ =
      factory->CreateSlotKindEditor(*this, kind, enumeration ? datatype : nullptr, parent);
  // The editor keeps the enumeration; it must close when that goes.
  if (kindEditor_ && enumeration) HoldKindEditorDatatype(datatype);
}

// --- orderings

int Slot::CompareByName(const Slot& a, const Slot& b) {
  return a.name_.View().compare(b.name_.View());
}

// Methods sort before all other slots; within each group the datatype text decides.
int Slot::CompareByDatatypeText(const Slot& a, const Slot& b) {
  const bool aMethod = a.kind_ == KindCode(SlotKind::kMethod);
  const bool bMethod = b.kind_ == KindCode(SlotKind::kMethod);
  if (aMethod != bMethod) return aMethod ? -1 : 1;
  // Both temporary texts live until the end of the full expression, so the views stay valid during
  // the comparison.
  return a.GetDatatypeText().View().compare(b.GetDatatypeText().View());
}

// --- ElementSubject

ModuleElement* Slot::GetModuleElement(ModuleElementKind kind) {
  // The definition is a part of the slot and goes with it; callers must not delete it. Other
  // element kinds have none here.
  return kind == ModuleElementKind::kMemberDefinition ? &definition_ : nullptr;
}

CharString Slot::GetElementRecordName() const {
  return owner_ ? owner_->GetQualifiedName() : CharString();
}

// The caller lends the buffer. Without an owner it is emptied, so no text from an earlier call is
// left in it.
const CharString& Slot::ElementRecordNameIn(CharString& text) const {
  if (owner_) return owner_->QualifiedNameIn(text);
  text.Assign(std::string_view());
  return text;
}

// A slot without an owner reports 0.
int32_t Slot::GetElementSlotPosition() const {
  return owner_ ? owner_->SlotPositionOf(*this) : 0;
}

ElementSubject* Slot::GetElementClass() {
  return owner_;
}

}  // namespace zuv
