// The slot record of the objectbase file.
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "foundation/class_type.h"
#include "foundation/record_writer.h"
#include "foundation/records.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/record_context.h"
#include "model/record_data.h"
#include "model/record_field_words.h"
#include "model/slot.h"
#include "model/slot_kind.h"

namespace zuv {

namespace {

// A block beyond this size (a long text's) is not kept for the next record.
constexpr uint32_t kKeptSlotRecordBlock = 1024;
constexpr size_t kKeptOwnDatatypeElements = 64;

// The slot's own datatype record, read into the same texts record after record: most
// hold nothing but their stamps, which are only compared with the shared ones.
records::DatatypeData& OwnDatatypeRecord() {
  thread_local records::DatatypeData data;
  auto keepSmall = [](CharString& text) {
    if (text.Capacity() > kKeptSlotRecordBlock) text = CharString();
  };
  keepSmall(data.name);
  keepSmall(data.declaration);
  keepSmall(data.comment);
  keepSmall(data.stamps.creator);
  keepSmall(data.stamps.ownerGroup);
  keepSmall(data.stamps.lastChanger);
  if (data.elements.capacity() > kKeptOwnDatatypeElements) data.elements = {};
  // What an older version leaves out reads as a new record has it.
  data.libraryType = 0;
  data.stamps.present = false;
  data.hasModuleName = false;
  if (!data.moduleName.IsEmpty()) data.moduleName = CharString();
  return data;
}

// The main texts of a record read for a slot that holds some already.
struct SlotMainTexts {
  CharString name;
  CharString comment;
  CharString returnType;
  CharString parameterList;
  CharString body;
  CharString cardMax;
  CharString initialValue;
  CharString datatypeName;
};

struct SlotFileData {
  int32_t staticFlag = 0;
  int32_t access = 0;
  int32_t kind = 0;
  uint8_t virtualFlag = 0;
  uint8_t inlineFlag = 0;
  uint8_t constFlag = 0;
  int32_t cardMin = 0;
  CharString valueClass;
  CharString enumValue;
  records::StampData stamps;
  uint8_t transient = 0;
  uint8_t ondemand = 0;
  uint8_t depend = 0;
  bool hasOwnDatatype = false;
  // Null when the own datatype was taken as a shared blank one without reading its fields.
  records::DatatypeData* ownDatatype = nullptr;
  uint8_t memberTemplate = 0;
  CharString templateParameters;
  CharString slotType;
  CharString implementationComment;
  CharString ddvtIndex;
  int32_t afxMsg = 0;
  int32_t objectStoreBody = 0;
  int32_t reference = 0;
  bool hasDefinitionModule = false;
  CharString definitionModule;
  bool hasKindValues = false;
  int32_t nestedPosition = 0;
  CharString includedModule;
  int32_t includeFlag = 0;
  CharString kindText;  // PreProc definition or User entry
  int32_t throwFlag = 0;
  CharString throwList;
};

// Where the main texts of a slot record go: SlotMainTexts, or straight into a slot that
// holds nothing yet.
struct SlotTextFields {
  CharString* name;
  CharString* comment;
  CharString* returnType;
  CharString* parameterList;
  CharString* body;
  CharString* cardMax;
  CharString* initialValue;
  CharString* datatypeName;
};

SlotTextFields FieldsOf(SlotMainTexts& t) {
  return {&t.name, &t.comment, &t.returnType,   &t.parameterList,
          &t.body, &t.cardMax, &t.initialValue, &t.datatypeName};
}

// The stamps go straight into stamped when it is made for reading. takeBlank(file) takes
// the own datatype's record when it knows it as a blank one, and answers whether it did.
template <typename TakeBlank>
bool ReadSlotData(FileHandle& file, const RecordContext& context, SlotFileData& d,
                  const SlotTextFields& t, ModelObject& stamped, TakeBlank&& takeBlank) {
  namespace rv = record_version;
  const int32_t v = context.GetVersion();
  StreamReadCharString(file, *t.name);
  {
    uint16_t w[3];  // static, access, kind
    records::ReadFieldWords(file, w);
    d.staticFlag = records::Int16Of(w[0]);
    d.access = records::Int16Of(w[1]);
    d.kind = records::Int16Of(w[2]);
  }
  if (file.IsDamaged()) return false;
  if (!AcceptStoredAccess(d.access, file) || !AcceptStoredSlotKind(d.kind, file)) return false;
  StreamReadCharString(file, *t.comment);
  StreamReadFlag(file, d.virtualFlag);
  StreamReadCharString(file, *t.returnType);
  StreamReadCharString(file, *t.parameterList);
  StreamReadCharString(file, *t.body);
  if (v >= rv::kSlotFlags) {
    uint16_t w[3];  // inline, const, minimum cardinality
    records::ReadFieldWords(file, w);
    d.inlineFlag = records::FlagOf(w[0]);
    d.constFlag = records::FlagOf(w[1]);
    d.cardMin = records::Int16Of(w[2]);
  } else {
    StreamReadInt16(file, d.cardMin);
  }
  if (v >= rv::kCardMaxText) {
    StreamReadCharString(file, *t.cardMax);
  } else {
    *t.cardMax = std::to_string(ReadInt16(file));
  }
  StreamReadCharString(file, *t.initialValue);
  StreamReadCharString(file, d.valueClass);
  StreamReadCharString(file, *t.datatypeName);
  StreamReadCharString(file, d.enumValue);
  if (v >= rv::kStamps) records::ReadStamps(file, d.stamps, stamped);
  // The kind word says which database fields the file holds.
  if (context.IsPoetFile() && v >= rv::kOwnDatatype) {
    uint16_t w[3];  // transient, on demand, depend
    records::ReadFieldWords(file, w);
    d.transient = records::FlagOf(w[0]);
    d.ondemand = records::FlagOf(w[1]);
    d.depend = records::FlagOf(w[2]);
  }
  d.hasOwnDatatype = v >= (context.IsPoetFile() ? rv::kPoetOwnDatatype : rv::kOwnDatatype);
  if (d.hasOwnDatatype && !(v >= rv::kModuleRecords && takeBlank(file))) {
    d.ownDatatype = &OwnDatatypeRecord();
    if (!records::ReadDatatype(file, v, *d.ownDatatype)) return false;
  }
  if (v >= rv::kTemplates) {
    StreamReadFlag(file, d.memberTemplate);
    StreamReadCharString(file, d.templateParameters);
  }
  if (d.kind == kKindSlotType) StreamReadCharString(file, d.slotType);
  if (v >= rv::kImplementationComment) StreamReadCharString(file, d.implementationComment);
  if (v >= rv::kDdvtIndex) StreamReadCharString(file, d.ddvtIndex);
  if (v >= rv::kReference) {
    static_assert(rv::kAfxMsg < rv::kReference);
    if (context.IsObjectStoreFile()) {
      uint16_t w[3];  // message map flag, ObjectStore body, reference
      records::ReadFieldWords(file, w);
      d.afxMsg = records::Int16Of(w[0]);
      d.objectStoreBody = records::Int16Of(w[1]);
      d.reference = records::Int16Of(w[2]);
    } else {
      uint16_t w[2];  // message map flag, reference
      records::ReadFieldWords(file, w);
      d.afxMsg = records::Int16Of(w[0]);
      d.reference = records::Int16Of(w[1]);
    }
  } else if (v >= rv::kAfxMsg) {
    StreamReadInt16(file, d.afxMsg);
  }
  if (v >= rv::kModuleRecords) {
    StreamReadCharString(file, d.definitionModule);
    d.hasDefinitionModule = true;
  }
  if (v >= rv::kKindValues) {
    d.hasKindValues = true;
    switch (d.kind) {
      case kKindClass:
        StreamReadInt32(file, d.nestedPosition);
        break;
      case kKindInclude:
        StreamReadCharString(file, d.includedModule);
        StreamReadInt16(file, d.includeFlag);
        break;
      case kKindPreProc:
      case kKindUserEntry:
        StreamReadCharString(file, d.kindText);
        break;
      default:
        break;
    }
  }
  if (v >= rv::kThrowList) {
    StreamReadInt16(file, d.throwFlag);
    StreamReadCharString(file, d.throwList);
  }
  return !file.IsDamaged();
}

}  // namespace

bool Slot::WriteRecord(FileHandle& file, RecordContext& context) const {
  // Refuse what the fixed-width fields cannot hold before anything is written.
  if (cardMin_ < -32768 || cardMin_ > 32767) {
    return context.Refuse(file, "Slot " + GetQualifiedName().Str() + ": the minimum cardinality " +
                                    std::to_string(cardMin_) +
                                    " does not fit into the objectbase file (-32768 to 32767).");
  }
  if (!IsValidAccess(access_)) {
    return context.Refuse(file, "Slot " + GetQualifiedName().Str() + ": unknown access code " +
                                    std::to_string(access_) + ".");
  }
  std::string message;
  if (ownDatatype_ && !ownDatatype_->CheckWritable(message)) {
    return context.Refuse(file, "Slot " + GetQualifiedName().Str() + ": " + message);
  }

  const RareTexts& rare = Rare();
  const bool live = valueClass_ && context.HoldsClass(valueClass_);
  static const CharString kNoClass;
  const CharString& valueClassName =
      live ? context.StoredClassNameOf(*valueClass_, owner_) : kNoClass;
  const bool poet = context.IsPoetFile();
  WriteRecordFields(file, [&](auto& out) {
    out.Text(name_);
    out.Int16(static_.Byte());
    out.Int16(access_);
    out.Int16(kind_);
    out.Text(comment_);
    out.Int16(virtual_.Byte());
    out.Text(returnType_);
    out.Text(parameterList_);
    out.Text(body_);
    out.Int16(inline_.Byte());
    out.Int16(const_.Byte());
    out.Int16(cardMin_);
    out.Text(cardMax_);
    out.Text(initialValue_);
    out.Text(valueClassName);
    out.Text(datatypeName_);
    out.Text(rare.enumValue);
    PutRecordFields(out);
    if (poet) {
      out.Int16(transient_.Byte());
      out.Int16(ondemand_.Byte());
      out.Int16(depend_.Byte());
    }
  });
  if (ownDatatype_) {
    records::WriteDatatype(file, *ownDatatype_);
  } else if (blankStamps_) {
    records::WriteBlankDatatype(file, blankStamps_->creator, blankCreated_,
                                blankStamps_->ownerGroup, blankStamps_->lastChanger, blankChanged_);
  } else if (const Datatype* due = GetOwnDatatype()) {
    records::WriteDatatype(file, *due);
  } else {
    Datatype empty(static_cast<ModelContext*>(nullptr), nullptr);
    records::WriteDatatype(file, empty);
  }
  const bool objectStore = context.IsObjectStoreFile();
  const int32_t nestedPosition =
      kind_ == kKindClass && nestedClass_ ? context.IndexOf(nestedClass_) : 0;
  WriteRecordFields(file, [&](auto& out) {
    out.Int16(memberTemplate_.Byte());
    out.Text(rare.templateParameters);
    if (kind_ == kKindSlotType) out.NameOf(slotType_);
    out.Text(rare.implementationComment);
    out.Text(rare.ddvtIndex);
    out.Int16(afxMsg_.Byte());
    if (objectStore) out.Int16(objectStoreBody_.Byte());
    out.Int16(reference_.Byte());
    out.NameOf(definition_.GetModule());
    switch (kind_) {
      case kKindClass:
        out.Int32(nestedPosition);
        break;
      case kKindInclude:
        out.NameOf(includedModule_.Get());
        out.Int16(includeFlag_.Byte());
        break;
      case kKindPreProc:
        out.Text(rare.preProcDefinition);
        break;
      case kKindUserEntry:
        out.Text(rare.userEntry);
        break;
      default:
        break;
    }
    out.Int16(throwFlag_.Byte());
    out.Text(rare.throwList);
  });
  return true;
}

namespace {

// The shared stamp texts of blank datatypes, and the ones found last (most records of a
// file repeat them). Kept for the program's life.
template <typename Texts>
struct SharedStampTexts {
  std::deque<Texts> all;
  const Texts* last = nullptr;
};
template <typename Texts>
SharedStampTexts<Texts>& SharedBlankStampTable() {
  static auto* shared = new SharedStampTexts<Texts>();  // lives as long as the program
  return *shared;
}

// Whether the words at p agree with image wherever mask has bits.
bool SameMaskedWords(const char* p, const void* image, const void* mask, size_t words) {
  const auto* expectedBytes = static_cast<const char*>(image);
  const auto* careBytes = static_cast<const char*>(mask);
  for (size_t i = 0; i < words; ++i) {
    uint64_t read, expected, care;
    std::memcpy(&read, p + 8 * i, 8);
    std::memcpy(&expected, expectedBytes + 8 * i, 8);
    std::memcpy(&care, careBytes + 8 * i, 8);
    if (((read ^ expected) & care) != 0) return false;
  }
  return true;
}

// A record's image padded to whole words, and the mask of the bytes that must match: all
// but those where a second image of it, written with other values, differs.
struct MaskedImage {
  std::string image;
  std::string mask;
  uint32_t bytes = 0;
};
MaskedImage MaskedImageOf(const std::string& one, const std::string& other) {
  MaskedImage masked{one, std::string(one.size(), static_cast<char>(-1)),
                     static_cast<uint32_t>(one.size())};
  for (size_t i = 0; i < one.size(); ++i) {
    if (one[i] != other[i]) masked.mask[i] = 0;
  }
  const size_t padded = (one.size() + 7) / 8 * 8;
  masked.image.resize(padded, 0);
  masked.mask.resize(padded, 0);
  return masked;
}

// The lead of a blank datatype record, alike in all of them.
const MaskedImage& BlankDatatypeLead() {
  static const auto* lead = [] {
    const std::string image = RecordImage([](auto& out) { records::PutBlankDatatypeLead(out); });
    return new MaskedImage(MaskedImageOf(image, image));  // lives as long as the program
  }();
  return *lead;
}

}  // namespace

const Slot::BlankStampTexts* Slot::ShareBlankStampTexts(const CharString& creator,
                                                        const CharString& ownerGroup,
                                                        const CharString& lastChanger) {
  // Kept for the program's life, so their number is bounded: beyond it the datatypes are
  // made at once.
  constexpr size_t kMostShared = 64;
  SharedStampTexts<BlankStampTexts>& shared = SharedBlankStampTable<BlankStampTexts>();
  auto same = [&](const BlankStampTexts& texts) {
    return texts.creator == creator && texts.ownerGroup == ownerGroup &&
           texts.lastChanger == lastChanger;
  };
  if (shared.last && same(*shared.last)) return shared.last;
  for (const BlankStampTexts& texts : shared.all) {
    if (same(texts)) return shared.last = &texts;
  }
  if (shared.all.size() >= kMostShared) return nullptr;
  // Written with both times 0 and with every bit of them set: the bytes that differ are
  // the times'.
  auto image = [&](int32_t times) {
    return RecordImage([&](auto& out) {
      records::PutBlankDatatypeFields(out, creator, times, ownerGroup, lastChanger, times);
    });
  };
  MaskedImage masked = MaskedImageOf(image(0), image(-1));
  BlankStampTexts texts{creator, ownerGroup, lastChanger, {}, {}, masked.bytes, 0, 0};
  texts.createdAt = static_cast<uint32_t>(masked.mask.find('\0'));
  texts.changedAt = static_cast<uint32_t>(masked.mask.find_last_of('\0', masked.bytes - 1) - 3);
  texts.record = std::move(masked.image);
  texts.recordMask = std::move(masked.mask);
  return shared.last = &shared.all.emplace_back(std::move(texts));
}

const Slot::BlankStampTexts* Slot::TakeSharedBlankDatatype(FileHandle& file, int32_t& created,
                                                           int32_t& changed) {
  // Exactly the bytes that a read field by field would take as this blank datatype, so
  // anything else (other bytes, or a record past the buffer's end) goes that way. The
  // buffer's slack lets the last word be read whole.
  static_assert(FileHandle::kReadSlack >= 8);
  if (file.IsDamaged()) return nullptr;
  auto take = [&](const BlankStampTexts& texts) {
    const char* p = file.PeekBuffered(texts.recordBytes);
    if (!p || !SameMaskedWords(p, texts.record.data(), texts.recordMask.data(),
                               texts.record.size() / 8)) {
      return false;
    }
    created = static_cast<int32_t>(records_detail::GetLe32(p + texts.createdAt));
    changed = static_cast<int32_t>(records_detail::GetLe32(p + texts.changedAt));
    file.TakeBuffered(texts.recordBytes);
    return true;
  };
  SharedStampTexts<BlankStampTexts>& shared = SharedBlankStampTable<BlankStampTexts>();
  if (shared.last && take(*shared.last)) return shared.last;
  // Other records than blank ones are told apart once, not by each of the shared texts.
  const MaskedImage& blank = BlankDatatypeLead();
  const char* lead = file.PeekBuffered(blank.bytes);
  if (!lead ||
      !SameMaskedWords(lead, blank.image.data(), blank.mask.data(), blank.image.size() / 8)) {
    return nullptr;
  }
  for (const BlankStampTexts& texts : shared.all) {
    if (&texts != shared.last && take(texts)) return shared.last = &texts;
  }
  return nullptr;
}

void Slot::ApplyNewDefaults() {
  if (Datatype* own = GetOwnDatatype()) own->ApplyNewDefaults();
  if (!IsUnstamped()) return;
  cardMax_ = "1";
  comment_ = GetDefaultComment();
  SetImplementationComment(GetDefaultImplementationComment().View());
  StampNow();
}

bool Slot::ReadRecord(FileHandle& file, RecordContext& context, bool discard) {
  namespace rv = record_version;
  SlotFileData d;
  // Only a slot whose own datatype is not made yet can take a blank one as shared texts.
  const bool waiting = !ownDatatype_ && (ownDatatypeDue_ || blankStamps_);
  const BlankStampTexts* takenBlank = nullptr;
  int32_t blankCreated = 0;
  int32_t blankChanged = 0;
  auto takeBlank = [&](FileHandle& f) {
    if (waiting) takenBlank = TakeSharedBlankDatatype(f, blankCreated, blankChanged);
    return takenBlank != nullptr;
  };
  // A slot made for reading holds nothing yet: its main texts are read in place, and
  // emptied again when the record is damaged.
  const bool inPlace = IsUnstamped();
  std::unique_ptr<SlotMainTexts> main;
  if (!inPlace) main = std::make_unique<SlotMainTexts>();
  auto refuse = [&] {
    records::DropStamps(d.stamps, *this);
    if (inPlace) {
      for (CharString* text : {&name_, &comment_, &returnType_, &parameterList_, &body_, &cardMax_,
                               &initialValue_, &datatypeName_}) {
        *text = CharString();
      }
    }
    ApplyNewDefaults();
    return false;
  };
  const SlotTextFields fields =
      inPlace ? SlotTextFields{&name_, &comment_, &returnType_,   &parameterList_,
                               &body_, &cardMax_, &initialValue_, &datatypeName_}
              : FieldsOf(*main);
  if (!ReadSlotData(file, context, d, fields, *this, takeBlank)) return refuse();

  ModelContext* objectbase = GetObjectbase();
  // The nested class of a kind-25 slot: a class of the table that no other slot
  // declares yet, and that does not enclose this slot's class.
  ModelClass* nested = nullptr;
  const bool takesNested = !discard && d.hasKindValues && d.kind == kKindClass;
  if (takesNested) {
    nested = context.GetClassAt(d.nestedPosition);
    if (nested &&
        (nested->GetDeclaringSlot() || nested == owner_ || (owner_ && nested->Encloses(owner_)))) {
      file.MarkDamaged("a nested class is declared twice or inside itself");
      return refuse();
    }
  }

  if (main) {
    name_ = std::move(main->name);
    comment_ = std::move(main->comment);
    returnType_ = std::move(main->returnType);
    parameterList_ = std::move(main->parameterList);
    body_ = std::move(main->body);
    cardMax_ = std::move(main->cardMax);
    initialValue_ = std::move(main->initialValue);
    datatypeName_ = std::move(main->datatypeName);
  }
  static_ = StoredFlag::FromByte(static_cast<uint8_t>(d.staticFlag));
  access_ = d.access;
  kind_ = static_cast<uint8_t>(d.kind);
  virtual_ = StoredFlag::FromByte(d.virtualFlag);
  inline_ = StoredFlag::FromByte(d.inlineFlag);
  const_ = StoredFlag::FromByte(d.constFlag);
  cardMin_ = d.cardMin;
  if (d.valueClass.IsEmpty() || discard) {
    // A scratch slot goes right after its record: its value class would serve nobody.
    if (valueClass_) SetValueClass(nullptr);
  } else if (objectbase && objectbase == context.GetObjectbase()) {
    // Resolved once every class and nesting is known (FinishSlots).
    SetValueClass(nullptr);
    context.DeferValueClass(this, std::move(d.valueClass));
  } else {
    // A slot of another objectbase than the read's: found there now, and again once every
    // class and nesting is known.
    std::string_view name = d.valueClass.View();
    if (name.starts_with(kTopLevelPrefix)) name.remove_prefix(kTopLevelPrefix.size());
    SetValueClass(objectbase ? objectbase->FindClassByQualifiedName(name) : nullptr);
    context.DeferValueClass(this, std::move(d.valueClass));
  }
  TakeRare(&RareTexts::enumValue, std::move(d.enumValue));
  records::ApplyStamps(std::move(d.stamps), *this);
  // Only a POET file holds the flags: the objectbase's mode is asked only then.
  const bool poet = (d.transient | d.ondemand | d.depend) != 0 && context.KeepsPoetFields();
  transient_ = StoredFlag::FromByte(poet ? d.transient : 0);
  ondemand_ = StoredFlag::FromByte(poet ? d.ondemand : 0);
  depend_ = StoredFlag::FromByte(poet ? d.depend : 0);
  if (waiting) {
    // Not made yet: a blank one stays waiting, with the record's stamps.
    const BlankStampTexts* blank = takenBlank;
    if (!blank && d.ownDatatype && records::IsBlankDatatype(*d.ownDatatype)) {
      const records::StampData& stamps = d.ownDatatype->stamps;
      blank = ShareBlankStampTexts(stamps.creator, stamps.ownerGroup, stamps.lastChanger);
      blankCreated = stamps.created;
      blankChanged = stamps.changed;
    }
    if (blank) {
      blankStamps_ = blank;
      blankCreated_ = blankCreated;
      blankChanged_ = blankChanged;
      ownDatatypeDue_ = false;
    } else {
      blankStamps_ = nullptr;
      ownDatatypeDue_ = true;
      (void)MakeWaitingDatatype();
    }
  }
  if (d.ownDatatype && ownDatatype_) {
    records::ApplyFileDatatype(std::move(*d.ownDatatype), *ownDatatype_);
  } else if (ownDatatype_) {
    ownDatatype_->ApplyNewDefaults();
  }
  memberTemplate_ = StoredFlag::FromByte(d.memberTemplate);
  TakeRare(&RareTexts::templateParameters, std::move(d.templateParameters));
  if (d.kind == kKindSlotType) {
    slotType_ = objectbase ? objectbase->FindSlotType(d.slotType.View()) : nullptr;
    if (!slotType_) kind_ = 0;
  }
  TakeRare(&RareTexts::implementationComment, std::move(d.implementationComment));
  TakeRare(&RareTexts::ddvtIndex, std::move(d.ddvtIndex));
  afxMsg_ = StoredFlag::FromByte(static_cast<uint8_t>(d.afxMsg));
  objectStoreBody_ = StoredFlag::FromByte(d.objectStoreBody != 0 && context.KeepsObjectStoreBody()
                                              ? static_cast<uint8_t>(d.objectStoreBody)
                                              : 0);
  reference_ = StoredFlag::FromByte(static_cast<uint8_t>(d.reference));

  if (d.hasDefinitionModule) {
    // Most slots name no module of their own: no look-up, and nothing to move.
    Module* module = owner_ && !d.definitionModule.IsEmpty()
                         ? records::FindModule(objectbase, d.definitionModule.View())
                         : nullptr;
    if (module != definition_.GetModule()) definition_.MoveToModule(module);
  } else if (NeedsDefinition() && owner_) {
    definition_.MoveToModule(inline_ ? owner_->GetModule() : owner_->GetSourceModule(true));
  } else {
    definition_.MoveToModule(nullptr);
  }

  if (d.hasKindValues) {
    switch (d.kind) {
      case kKindClass:
        if (takesNested) {
          if (!nested) {
            nested = new ModelClass(objectbase, this);
            if (objectbase) objectbase->AddClass(nested);
          }
          nestedClass_ = nested;
          nested->SetDeclaringSlot(this);
          if (nested->GetOwnName() != name_) nested->AssignOwnName(name_.View());
        }
        break;
      case kKindInclude:
        SetIncludedModule(records::FindModule(objectbase, d.includedModule.View()));
        includeFlag_ = StoredFlag::FromByte(static_cast<uint8_t>(d.includeFlag));
        break;
      case kKindPreProc:
        TakeRare(&RareTexts::preProcDefinition, std::move(d.kindText));
        break;
      case kKindUserEntry:
        TakeRare(&RareTexts::userEntry, std::move(d.kindText));
        break;
      default:
        break;
    }
  }
  throwFlag_ = StoredFlag::FromByte(static_cast<uint8_t>(d.throwFlag));
  TakeRare(&RareTexts::throwList, std::move(d.throwList));
  return true;
}

}  // namespace zuv
