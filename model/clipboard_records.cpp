// The clipboard records of classes (with their slots and instances), single slots and
// single instances. A reader takes a whole record, nested classes included, before it
// changes the model, so a damaged block leaves nothing half-read behind.
#include <memory>
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/transfer_buffer.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/record_context.h"
#include "model/record_data.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "model/transfer_record.h"

namespace zuv {

// The plain values of the records, read before the model changes.
namespace records {

// Declared ahead because a slot may own a class while a class holds its slots by value.
struct ClassData;

// The members stand in the order ParseSlot reads them. Flags stay raw bytes, and classes, modules
// and slot types stay names, until ApplySlot turns them into model values.
struct SlotData {
  CharString name;
  // 1 for a constructor, 2 for a destructor, 0 for any other slot, as Slot::WriteTransfer sets it.
  int32_t role = 0;
  uint8_t staticFlag = 0;
  int32_t access = 0;
  int32_t kind = 0;
  CharString comment;
  CharString implementationComment;
  uint8_t virtualFlag = 0;
  uint8_t inlineFlag = 0;
  uint8_t constFlag = 0;
  CharString returnType;
  CharString parameterList;
  CharString body;
  int32_t cardMin = 0;
  CharString cardMax;
  CharString initialValue;
  // Only a name: the transfer context gets it together with the slot, to be resolved later.
  CharString valueClass;
  CharString datatypeName;
  CharString enumValue;
  records::StampData stamps;
  records::DatatypeData ownDatatype;
  uint8_t memberTemplate = 0;
  CharString templateParameters;
  CharString ddvtIndex;
  uint8_t afxMsg = 0;
  uint8_t objectStoreBody = 0;
  uint8_t reference = 0;
  CharString slotType;
  CharString definitionModule;
  // Null unless the slot is of the class kind and a class record followed it.
  std::unique_ptr<ClassData> nested;
  CharString includedModule;
  uint8_t includeFlag = 0;
  // Shared by the preprocessor and the user entry kinds; the kind tells which setter receives it.
  CharString kindText;
  uint8_t throwFlag = 0;
  CharString throwList;
};

struct InstanceData {
  CharString name;
  CharString comment;
  CharString parameters;
  records::StampData stamps;
  CharString templateParameters;
  CharString declarationModule;
  CharString definitionModule;
};

// Owns the whole tree below it: slots, the classes nested in them, and instances. Modules and the
// class type are names, looked up in the receiving objectbase on applying.
struct ClassData {
  CharString name;
  CharString declarationModule;
  CharString implementationModule;
  CharString comment;
  CharString implementationComment;
  uint8_t persistent = 0;
  uint8_t libraryClass = 0;
  records::StampData stamps;
  std::vector<SlotData> slots;
  std::vector<InstanceData> instances;
  uint8_t templateFlag = 0;
  CharString templateParameters;
  CharString classType;
  CharString classHeadText;
};

}  // namespace records

namespace {

// Each record opens with one of these as a 32-bit number, which the readers look at before they
// consume anything.
constexpr int32_t kSlotTag = 0;
constexpr int32_t kClassTag = 1;
constexpr int32_t kInstanceTag = 2;
// Classes nested deeper than this are not read (only a damaged block gets here).
constexpr int kMaxNestingDepth = 256;

using records::ClassData;
using records::InstanceData;
using records::ReadText;
using records::SlotData;

// Needed ahead because ParseSlot and ParseClass call each other for nested classes.
bool ParseClass(TransferBuffer& buffer, ClassData& d, int depth);

// Reads the fields in exactly the order Slot::WriteTransfer appends them. The fields carry no
// names, so one added, dropped or moved on one side only shifts everything after it. On false, d
// is partly filled and the callers discard it.
bool ParseSlot(TransferBuffer& buffer, SlotData& d, int depth) {
  if (buffer.NextInt32() != kSlotTag) return false;
  d.name = ReadText(buffer);
  d.role = buffer.NextInt32();
  d.staticFlag = buffer.NextByte();
  d.access = buffer.NextInt32();
  d.kind = buffer.NextInt32();
  // The kind decides which fields follow, so it has to be known good before reading on.
  if (buffer.IsBad() || !IsValidAccess(d.access) || !IsValidSlotKind(d.kind)) return false;
  d.comment = ReadText(buffer);
  d.implementationComment = ReadText(buffer);
  d.virtualFlag = buffer.NextByte();
  d.inlineFlag = buffer.NextByte();
  d.constFlag = buffer.NextByte();
  d.returnType = ReadText(buffer);
  d.parameterList = ReadText(buffer);
  d.body = ReadText(buffer);
  d.cardMin = buffer.NextInt32();
  d.cardMax = ReadText(buffer);
  d.initialValue = ReadText(buffer);
  d.valueClass = ReadText(buffer);
  d.datatypeName = ReadText(buffer);
  d.enumValue = ReadText(buffer);
  records::ReadStamps(buffer, d.stamps);
  // A datatype stands here for every slot, since the writer puts an empty one when the slot has
  // none of its own.
  if (buffer.IsBad() || !records::ReadDatatype(buffer, d.ownDatatype)) return false;
  d.memberTemplate = buffer.NextByte();
  d.templateParameters = ReadText(buffer);
  d.ddvtIndex = ReadText(buffer);
  d.afxMsg = buffer.NextByte();
  d.objectStoreBody = buffer.NextByte();
  d.reference = buffer.NextByte();
  // Present for this one kind only, and ahead of the definition module, not among the kind's other
  // fields below.
  if (d.kind == kKindSlotType) d.slotType = ReadText(buffer);
  d.definitionModule = ReadText(buffer);
  switch (d.kind) {
    case kKindClass:
      if (!buffer.IsBad() && buffer.Unread() >= 4 && buffer.PeekInt32() == kClassTag) {
        // Depth grows by one with each nested class. The outermost call starts at 0, so classes
        // down to depth 256 are read, and a class inside a slot of that last one fails the record
        // instead of recursing further.
        if (depth >= kMaxNestingDepth) return false;
        d.nested = std::make_unique<ClassData>();
        if (!ParseClass(buffer, *d.nested, depth + 1)) return false;
      }
      break;
    case kKindInclude:
      d.includedModule = ReadText(buffer);
      d.includeFlag = buffer.NextByte();
      break;
    case kKindPreProc:
    case kKindUserEntry:
      d.kindText = ReadText(buffer);
      break;
    default:
      break;
  }
  // The throw fields follow whatever the kind added, so every case above must consume exactly what
  // the writer appended for it.
  d.throwFlag = buffer.NextByte();
  d.throwList = ReadText(buffer);
  // The single reads are not tested one by one; this answer relies on the buffer staying bad after
  // a failed one.
  return !buffer.IsBad();
}

bool ParseInstance(TransferBuffer& buffer, InstanceData& d) {
  if (buffer.NextInt32() != kInstanceTag) return false;
  d.name = ReadText(buffer);
  d.comment = ReadText(buffer);
  d.parameters = ReadText(buffer);
  records::ReadStamps(buffer, d.stamps);
  d.templateParameters = ReadText(buffer);
  d.declarationModule = ReadText(buffer);
  d.definitionModule = ReadText(buffer);
  return !buffer.IsBad();
}

// The counterpart of ModelClass::WriteTransfer, field for field. The template fields, the class
// type and the head text come after the slots and instances, so they are reached only when every
// one of those parsed.
bool ParseClass(TransferBuffer& buffer, ClassData& d, int depth) {
  if (buffer.NextInt32() != kClassTag) return false;
  d.name = ReadText(buffer);
  d.declarationModule = ReadText(buffer);
  d.implementationModule = ReadText(buffer);
  d.comment = ReadText(buffer);
  d.implementationComment = ReadText(buffer);
  d.persistent = buffer.NextByte();
  d.libraryClass = buffer.NextByte();
  records::ReadStamps(buffer, d.stamps);
  // Every record takes at least its 4-byte tag.
  const int32_t slots = records::ReadCount(buffer, 4);
  // A negative count means failure, while 0 is an ordinary class without slots.
  if (slots < 0) return false;
  for (int32_t i = 0; i < slots; ++i) {
    // The slot is made in place and then filled. The reference to it serves this one call only,
    // since the next emplace_back may move the elements.
    d.slots.emplace_back();
    // The depth is passed on unchanged: slots do not deepen the nesting, only a class inside a
    // slot does.
    if (!ParseSlot(buffer, d.slots.back(), depth)) return false;
  }
  const int32_t instances = records::ReadCount(buffer, 4);
  if (instances < 0) return false;
  for (int32_t i = 0; i < instances; ++i) {
    d.instances.emplace_back();
    if (!ParseInstance(buffer, d.instances.back())) return false;
  }
  d.templateFlag = buffer.NextByte();
  d.templateParameters = ReadText(buffer);
  d.classType = ReadText(buffer);
  d.classHeadText = ReadText(buffer);
  return !buffer.IsBad();
}

// The first block of a damaged record: the block is marked bad and reported.
bool Damaged(TransferBuffer& buffer) {
  // Marking the block keeps the other readers here from starting on it, as they test IsBad first.
  // The false result lets a reader return this call directly.
  buffer.MarkBad();
  buffer.ReportBadBlock();
  return false;
}

// Looks through all classes of the objectbase, not only the instance's own, so a pasted instance
// is renamed even when the name is taken in another class. Without an objectbase no name counts as
// taken.
bool HasInstanceNamed(ModelContext* objectbase, std::string_view name) {
  if (!objectbase) return false;
  for (ModelClass* cls : objectbase->GetClassList()) {
    if (cls->FindInstance(name)) return true;
  }
  return false;
}

void ApplyClass(const ClassData& d, ModelClass& cls, TransferContext& context);

// Sets every value on a slot that exists already. The slot's owner and objectbase are taken as
// they are now, so a slot has to be placed in its class before this is called.
void ApplySlot(const SlotData& d, Slot& slot, TransferContext& context) {
  ModelClass* owner = slot.GetClass();
  ModelContext* objectbase = slot.GetObjectbase();
  // Constructors and destructors are named after the receiving class, not by the stored name:
  // pasted into a class Bar, role 1 gives "Bar" and role 2 gives "~Bar". Without an owner the
  // stored name is used.
  if (d.role == 1 && owner) {
    slot.SetName(owner->GetName().View());
  } else if (d.role == 2 && owner) {
    CharString name("~");
    name += owner->GetName().View();
    slot.SetName(name.View());
  } else {
    slot.SetName(d.name.View());
  }
  slot.SetStatic(StoredFlag::FromByte(d.staticFlag));
  slot.SetAccess(d.access);
  slot.SetKind(d.kind);
  slot.SetComment(d.comment.View());
  slot.SetImplementationComment(d.implementationComment.View());
  slot.SetVirtual(StoredFlag::FromByte(d.virtualFlag));
  slot.SetInline(StoredFlag::FromByte(d.inlineFlag));
  slot.SetConst(StoredFlag::FromByte(d.constFlag));
  slot.SetReturnType(d.returnType.View());
  slot.SetParameterList(d.parameterList.View());
  slot.SetBody(d.body.View());
  slot.SetCardMin(d.cardMin);
  // The setter gets an empty text when c_str() answers null.
  slot.SetCardMaxText(d.cardMax.c_str() ? d.cardMax.c_str() : "");
  slot.SetInitialValue(d.initialValue.View());
  // The value class is found (or made) once the whole paste is in.
  slot.SetValueClass(nullptr);
  context.AddSlot(&slot, d.valueClass.View());
  slot.SetDatatypeName(d.datatypeName.View());
  slot.SetEnumValue(d.enumValue.View());
  records::ApplyStamps(d.stamps, slot);
  // The record's datatype is used only when the slot has one of its own to fill.
  if (Datatype* own = slot.GetOwnDatatype()) records::ApplyTransferDatatype(d.ownDatatype, *own);
  slot.SetTemplateMember(StoredFlag::FromByte(d.memberTemplate));
  slot.SetTemplateParametersText(d.templateParameters.c_str() ? d.templateParameters.c_str() : "");
  slot.SetDdvtIndex(d.ddvtIndex.View());
  slot.SetAfxMsg(StoredFlag::FromByte(d.afxMsg));
  slot.SetNeedsObjectStoreBody(StoredFlag::FromByte(d.objectStoreBody));
  slot.SetReference(StoredFlag::FromByte(d.reference));
  if (d.kind == kKindSlotType) {
    // Without an objectbase there is nowhere to look the name up, and the slot type is cleared.
    slot.SetSlotType(objectbase ? objectbase->FindSlotType(d.slotType.View()) : nullptr);
  }
  switch (d.kind) {
    case kKindClass:
      // A slot that has a nested class already keeps it, and the record's class is not applied
      // over it.
      if (d.nested && !slot.GetNestedClass()) {
        // The class is tied to its slot first, since naming it also names the slot that declares
        // it. It joins the objectbase only when filled, with its name and slots in place.
        auto* nested = new ModelClass(objectbase, &slot);
        slot.SetNestedClass(nested);
        ApplyClass(*d.nested, *nested, context);
        if (objectbase) objectbase->AddClass(nested);
      }
      break;
    case kKindInclude:
      // The included module goes through FindModule, not through FindOrMakeModule as the modules
      // of classes and instances do.
      slot.SetIncludedModule(records::FindModule(objectbase, d.includedModule.View()));
      slot.SetIncludeFlag(StoredFlag::FromByte(d.includeFlag));
      break;
    case kKindPreProc:
      slot.SetPreProcDefinition(d.kindText.View());
      break;
    case kKindUserEntry:
      slot.SetUserEntry(d.kindText.View());
      break;
    default:
      break;
  }
  slot.SetHasThrowList(StoredFlag::FromByte(d.throwFlag));
  slot.SetThrowList(d.throwList.View());
  // Asked after all the values above are set. The definition goes to the source module of the
  // receiving class, whatever module the slot was copied from; a slot that needs no definition, or
  // has no owner, is given none.
  if (slot.NeedsDefinition() && owner) {
    slot.MoveDefinitionToModule(owner->GetSourceModule(true));
  } else {
    slot.MoveDefinitionToModule(nullptr);
  }
}

// The objectbase is reached through the instance's class, so the class must be set before this
// call; without it the name is taken over untested.
void ApplyInstance(const InstanceData& d, Instance& instance) {
  ModelContext* objectbase = instance.GetClass() ? instance.GetClass()->GetObjectbase() : nullptr;
  CharString name = d.name;
  // Each try starts again from the stored name: if "item" is taken, "item1" is tried, then
  // "item2", not "item12". The counter is 64 bits wide and bounded, so it cannot overflow; at the
  // bound the last name tried is kept.
  for (int64_t counter = 1; HasInstanceNamed(objectbase, name.View()) && counter < INT32_MAX;
       ++counter) {
    name = d.name;
    name += std::to_string(counter);
  }
  instance.SetName(name.View());
  instance.SetCommentText(d.comment.c_str() ? d.comment.c_str() : "");
  instance.SetConstructorParameters(d.parameters.View());
  records::ApplyStamps(d.stamps, instance);
  instance.SetTemplateParameters(d.templateParameters.View());
  using records::NewModule;
  instance.MoveDeclarationToModule(
      records::FindOrMakeModule(objectbase, d.declarationModule.View(), NewModule::kLibrary));
  instance.MoveDefinitionToModule(
      records::FindOrMakeModule(objectbase, d.definitionModule.View(), NewModule::kLibrary));
}

// Overwrites the class's values and replaces its slots, while the record's instances are added to
// those it holds. It recurses through ApplySlot for nested classes.
void ApplyClass(const ClassData& d, ModelClass& cls, TransferContext& context) {
  ModelContext* objectbase = cls.GetObjectbase();
  using records::NewModule;
  // The name comes before the slots, because constructor and destructor slots take theirs from it.
  cls.AssignOwnName(d.name.View());
  cls.MoveToModule(
      records::FindOrMakeModule(objectbase, d.declarationModule.View(), NewModule::kHeader));
  // The modules too are set before the slots, which ask the class for its source module when they
  // need a definition.
  cls.SetImplementationModule(
      records::FindOrMakeModule(objectbase, d.implementationModule.View(), NewModule::kSource));
  cls.AssignComment(d.comment.View());
  cls.AssignImplementationComment(d.implementationComment.View());
  cls.SetPersistent(StoredFlag::FromByte(d.persistent));
  cls.SetLibraryClass(StoredFlag::FromByte(d.libraryClass));
  records::ApplyStamps(d.stamps, cls);
  cls.Slots().DeleteAll();
  for (const SlotData& sd : d.slots) {
    auto* slot = new Slot(&cls);  // appends itself to the class's slots
    ApplySlot(sd, *slot, context);
  }
  for (const InstanceData& id : d.instances) {
    auto* instance = new Instance("");
    // Must come before ApplyInstance, which finds the objectbase through the class.
    instance->SetClass(&cls);
    ApplyInstance(id, *instance);
    // Appended only after naming, so that the search for a free name does not meet the instance
    // itself.
    cls.Instances().Append(instance);
  }
  cls.SetTemplate(StoredFlag::FromByte(d.templateFlag));
  cls.SetTemplateParameters(d.templateParameters.View());
  ClassType* type = objectbase ? objectbase->FindClassType(d.classType.View()) : nullptr;
  // A class type unknown to this objectbase is replaced by the first one it has; the type is null
  // when there is none or no objectbase.
  if (!type && objectbase) {
    ObjectList::Node* first = objectbase->GetClassTypes().First();
    type = first ? static_cast<ClassType*>(first->item) : nullptr;
  }
  cls.SetClassType(type);
  cls.SetClassHeadText(d.classHeadText.View());
}

// The value class as long as the objectbase holds it.
const ModelClass* LiveValueClass(const Slot& slot) {
  const ModelClass* cls = slot.PeekValueClass();
  ModelContext* objectbase = slot.GetObjectbase();
  // A class no longer in the objectbase counts as no value class, so the writer puts an empty name
  // instead of following the pointer. Without an objectbase the pointer is returned as it stands.
  if (cls && objectbase && !objectbase->ContainsClass(cls)) return nullptr;
  return cls;
}

}  // namespace

// --- writers

void ModelClass::WriteTransfer(TransferBuffer& buffer) const {
  buffer.AppendInt32(kClassTag);
  buffer.AppendCharString(GetName());
  const Module* declaration = GetModule();
  // A missing module is written as an empty text and not left out, so that the fields after it
  // keep their places.
  buffer.AppendCharString(declaration ? declaration->GetName() : CharString());
  const Module* source = implementationModule_.Get();
  buffer.AppendCharString(source ? source->GetName() : CharString());
  buffer.AppendCharString(comment_);
  buffer.AppendCharString(implementationComment_);
  buffer.AppendByte(persistent_.Byte());
  buffer.AppendByte(libraryClass_.Byte());
  // Stands where ParseClass reads the stamps.
  WriteClipboardRecord(buffer);
  // The reader takes exactly this many slot records, so the loop must write one for each slot
  // counted.
  buffer.AppendInt32(slots_.Count());
  for (Slot* slot : slots_) slot->WriteTransfer(buffer);
  buffer.AppendInt32(instances_.Count());
  for (Instance* instance : instances_) instance->WriteTransfer(buffer);
  buffer.AppendByte(template_.Byte());
  buffer.AppendCharString(templateParameters_);
  buffer.AppendCharString(classType_ ? classType_->GetName() : CharString());
  buffer.AppendCharString(classHeadText_);
}

void Slot::WriteTransfer(TransferBuffer& buffer) const {
  buffer.AppendInt32(kSlotTag);
  buffer.AppendCharString(name_);
  // Written beside the name so that the reader can rename these slots after the class they land
  // in.
  buffer.AppendInt32(IsConstructor() ? 1 : (IsDestructor() ? 2 : 0));
  buffer.AppendByte(static_.Byte());
  buffer.AppendInt32(access_);
  buffer.AppendInt32(kind_);
  buffer.AppendCharString(comment_);
  buffer.AppendCharString(GetImplementationComment());
  buffer.AppendByte(virtual_.Byte());
  buffer.AppendByte(inline_.Byte());
  buffer.AppendByte(const_.Byte());
  buffer.AppendCharString(returnType_);
  buffer.AppendCharString(parameterList_);
  buffer.AppendCharString(body_);
  buffer.AppendInt32(cardMin_);
  buffer.AppendCharString(cardMax_);
  buffer.AppendCharString(initialValue_);
  const ModelClass* value = LiveValueClass(*this);
  buffer.AppendCharString(value ? StoredClassName(*value, owner_) : CharString());
  buffer.AppendCharString(datatypeName_);
  buffer.AppendCharString(GetEnumValue());
  WriteClipboardRecord(buffer);
  if (const Datatype* own = GetOwnDatatype()) {
    records::WriteDatatype(buffer, *own);
  } else {
    // The reader expects a datatype in every slot record, so a temporary one bound to no
    // objectbase is written to fill the place.
    Datatype empty(static_cast<ModelContext*>(nullptr), nullptr);
    records::WriteDatatype(buffer, empty);
  }
  buffer.AppendByte(memberTemplate_.Byte());
  buffer.AppendCharString(GetTemplateParameters());
  buffer.AppendCharString(GetDdvtIndex());
  buffer.AppendByte(afxMsg_.Byte());
  buffer.AppendByte(objectStoreBody_.Byte());
  buffer.AppendByte(reference_.Byte());
  // The condition must stay the same as in ParseSlot, which decides by the kind alone whether this
  // text is there.
  if (kind_ == kKindSlotType) {
    buffer.AppendCharString(slotType_ ? slotType_->GetName() : CharString());
  }
  const Module* definition = definition_.GetModule();
  buffer.AppendCharString(definition ? definition->GetName() : CharString());
  switch (kind_) {
    case kKindClass:
      if (nestedClass_) nestedClass_->WriteTransfer(buffer);
      break;
    case kKindInclude:
      buffer.AppendCharString(includedModule_.Get() ? includedModule_.Get()->GetName()
                                                    : CharString());
      buffer.AppendByte(includeFlag_.Byte());
      break;
    case kKindPreProc:
      buffer.AppendCharString(GetPreProcDefinition());
      break;
    case kKindUserEntry:
      buffer.AppendCharString(GetUserEntry());
      break;
    default:
      break;
  }
  buffer.AppendByte(throwFlag_.Byte());
  buffer.AppendCharString(GetThrowList());
}

void Instance::WriteTransfer(TransferBuffer& buffer) const {
  buffer.AppendInt32(kInstanceTag);
  buffer.AppendCharString(name_);
  buffer.AppendCharString(comment_);
  buffer.AppendCharString(constructorParameters_);
  WriteClipboardRecord(buffer);
  buffer.AppendCharString(templateParameters_);
  const Module* declaration = GetDeclarationModule();
  const Module* definition = GetDefinitionModule();
  buffer.AppendCharString(declaration ? declaration->GetName() : CharString());
  buffer.AppendCharString(definition ? definition->GetName() : CharString());
}

// --- readers

bool ModelClass::ReadTransfer(TransferBuffer& buffer, TransferContext* context) {
  // A block of another sort is refused without being consumed or marked bad, so the caller can
  // still offer it to another reader. The length is tested before the peek, so that a whole tag is
  // there to look at.
  if (buffer.IsBad() || buffer.Unread() < 4 || buffer.PeekInt32() != kClassTag) return false;
  ClassData d;
  // The model is untouched up to here; parsing fills only the local data.
  if (!ParseClass(buffer, d, 0)) return Damaged(buffer);
  // Collects the value classes to resolve when the caller passes no context, and its Finish then
  // does so at once. With a caller's context this one stays empty, and finishing is left to the
  // caller, after the last record of the paste.
  TransferContext own(objectbase_);
  ApplyClass(d, *this, context ? *context : own);
  own.Finish();
  return true;
}

bool Slot::ReadTransfer(TransferBuffer& buffer, TransferContext* context) {
  if (buffer.IsBad() || buffer.Unread() < 4 || buffer.PeekInt32() != kSlotTag) return false;
  SlotData d;
  // A slot read on its own starts at depth 0, as a class does, so a class nested in it is at depth
  // 1.
  if (!ParseSlot(buffer, d, 0)) return Damaged(buffer);
  TransferContext own(GetObjectbase());
  ApplySlot(d, *this, context ? *context : own);
  own.Finish();
  return true;
}

// Takes no context, as an instance names no value class that would have to wait for the rest of
// the paste.
bool Instance::ReadTransfer(TransferBuffer& buffer) {
  if (buffer.IsBad() || buffer.Unread() < 4 || buffer.PeekInt32() != kInstanceTag) return false;
  InstanceData d;
  if (!ParseInstance(buffer, d)) return Damaged(buffer);
  ApplyInstance(d, *this);
  return true;
}

// --- records read whole

ClassTransferRecord::ClassTransferRecord() = default;
// Defined here because destroying the data needs the full ClassData, which this file defines; the
// same holds for the moves below.
ClassTransferRecord::~ClassTransferRecord() = default;
ClassTransferRecord::ClassTransferRecord(ClassTransferRecord&&) noexcept = default;
ClassTransferRecord& ClassTransferRecord::operator=(ClassTransferRecord&&) noexcept = default;

// Parses without touching the model, so several records can be read before the first is applied.
// Unlike ReadTransfer it marks the buffer bad for a wrong tag too, and reports nothing. After a
// failure no data is left, and the other methods then do nothing.
bool ClassTransferRecord::Read(TransferBuffer& buffer) {
  data_ = std::make_unique<ClassData>();
  if (buffer.IsBad() || buffer.PeekInt32() != kClassTag || !ParseClass(buffer, *data_, 0)) {
    data_.reset();
    buffer.MarkBad();
    return false;
  }
  return true;
}

// The data is only read, so one record can be applied to several classes. The caller finishes the
// context.
void ClassTransferRecord::ApplyTo(ModelClass& cls, TransferContext& context) const {
  if (data_) ApplyClass(*data_, cls, context);
}

namespace {

// Names the modules that applying the record may have to find or make, with the kind each would
// get: the class's own first, then those of its slots' datatypes and nested classes, then its
// instances'. A name used in several places is visited each time.
void VisitModuleNames(const ClassData& d,
                      const std::function<void(std::string_view, records::NewModule)>& visit,
                      int depth) {
  using records::NewModule;
  auto named = [&visit](const CharString& name, NewModule kind) {
    // An empty text stands for no module and is passed over.
    if (!name.IsEmpty()) visit(name.View(), kind);
  };
  named(d.declarationModule, NewModule::kHeader);
  named(d.implementationModule, NewModule::kSource);
  for (const SlotData& slot : d.slots) {
    named(slot.ownDatatype.moduleName, NewModule::kHeader);
    // The same bound as in ParseSlot, so it cuts off nothing that parsing let through.
    if (slot.nested && depth < kMaxNestingDepth) VisitModuleNames(*slot.nested, visit, depth + 1);
  }
  for (const InstanceData& instance : d.instances) {
    named(instance.declarationModule, NewModule::kLibrary);
    named(instance.definitionModule, NewModule::kLibrary);
  }
}

}  // namespace

void ClassTransferRecord::ForEachModuleName(
    const std::function<void(std::string_view, records::NewModule)>& visit) const {
  if (data_) VisitModuleNames(*data_, visit, 0);
}

SlotTransferRecord::SlotTransferRecord() = default;
SlotTransferRecord::~SlotTransferRecord() = default;
SlotTransferRecord::SlotTransferRecord(SlotTransferRecord&&) noexcept = default;
SlotTransferRecord& SlotTransferRecord::operator=(SlotTransferRecord&&) noexcept = default;

bool SlotTransferRecord::Read(TransferBuffer& buffer) {
  data_ = std::make_unique<SlotData>();
  // The tag is tested here and consumed by ParseSlot, which tests it again.
  if (buffer.IsBad() || buffer.PeekInt32() != kSlotTag || !ParseSlot(buffer, *data_, 0)) {
    data_.reset();
    buffer.MarkBad();
    return false;
  }
  return true;
}

// The slot must already stand in its class, whose name and source module are used; its value class
// stays unset until the context is finished.
void SlotTransferRecord::ApplyTo(Slot& slot, TransferContext& context) const {
  if (data_) ApplySlot(*data_, slot, context);
}

}  // namespace zuv
