// The class record of the objectbase file.
#include <utility>

#include "foundation/class_type.h"
#include "foundation/record_writer.h"
#include "foundation/records.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/record_context.h"
#include "model/record_data.h"
#include "model/slot.h"

namespace zuv {

namespace {

// Old files give the module file names in fixed fields of this width.
constexpr int32_t kOldFileNameField = 128;

// The module of that name; made from the default module when missing (old files).
Module* FindOrMakeOldModule(ModelContext* objectbase, std::string_view name, bool header) {
  ModuleLists* lists = objectbase ? objectbase->GetModuleLists() : nullptr;
  if (!lists) return nullptr;
  if (Module* module = lists->FindModule(name)) return module;
  Module* module = Module::ConstructFromTemplate(*lists->GetDefaultModule(), name);
  if (module) module->SetHeader(header);
  return module;
}

// The texts of a class record that are only looked up, never kept: read into the same
// blocks record after record, so that a long module name makes no block of its own.
struct LookupTexts {
  CharString declarationModule;
  CharString implementationModule;
  CharString classType;
};

// A block beyond this size (a damaged record's) is not kept for the next record.
constexpr uint32_t kKeptLookupBlock = 1024;

LookupTexts& ClassLookupTexts() {
  thread_local LookupTexts texts;
  for (CharString* text :
       {&texts.declarationModule, &texts.implementationModule, &texts.classType}) {
    if (text->Capacity() > kKeptLookupBlock) *text = CharString();
  }
  return texts;
}

struct ClassFileData {
  CharString comment;
  // Versions 10 to 24: the file names of the two modules. Filled only by those versions'
  // reads (which always end them), so that no other record clears them.
  char declarationFile[kOldFileNameField];
  char implementationFile[kOldFileNameField];
  // Versions from 25: the module names (from 36) or the header base name (25 to 35).
  LookupTexts& lookups = ClassLookupTexts();
  CharString& declarationModule = lookups.declarationModule;
  CharString& implementationModule = lookups.implementationModule;
  uint8_t persistent = 0;
  uint8_t libraryClass = 0;
  bool hasFlags = false;
  records::StampData stamps;
  uint8_t templateFlag = 0;
  CharString templateParameters;
  CharString& classType = lookups.classType;
  CharString implementationComment;
  uint8_t showSlots = 0;
  uint8_t subclassesHidden = 0;
  int32_t abstract = 0;
  CharString classHeadText;
};

// The stamps go straight into stamped when it is made for reading.
bool ReadClassData(FileHandle& file, int32_t v, ClassFileData& d, ModelObject& stamped) {
  namespace rv = record_version;
  // The texts kept from the record before are empty where this version lacks them.
  if (v < rv::kModuleNames) d.declarationModule.Assign(std::string_view());
  if (v < rv::kModuleRecords) d.implementationModule.Assign(std::string_view());
  if (v < rv::kTemplates) d.classType.Assign(std::string_view());
  StreamReadCharString(file, d.comment);
  if (v >= rv::kModuleRecords) {
    StreamReadCharString(file, d.declarationModule);
    StreamReadCharString(file, d.implementationModule);
    StreamReadFlag(file, d.persistent);
    StreamReadFlag(file, d.libraryClass);
    d.hasFlags = true;
  } else if (v >= rv::kModuleNames) {
    StreamReadCharString(file, d.declarationModule);
    (void)ReadString(file);
    (void)ReadString(file);
    StreamReadFlag(file, d.persistent);
    (void)ReadString(file);
    StreamReadFlag(file, d.libraryClass);
    d.hasFlags = true;
  } else if (v >= rv::kClassModuleFiles) {
    StreamReadCharStringData(file, d.declarationFile, kOldFileNameField);
    StreamReadCharStringData(file, d.implementationFile, kOldFileNameField);
  }
  records::ReadStamps(file, d.stamps, stamped);
  if (v >= rv::kTemplates) {
    StreamReadFlag(file, d.templateFlag);
    StreamReadCharString(file, d.templateParameters);
    StreamReadCharString(file, d.classType);
  }
  if (v >= rv::kImplementationComment) StreamReadCharString(file, d.implementationComment);
  if (v >= rv::kShowFlags) {
    StreamReadFlag(file, d.showSlots);
    StreamReadFlag(file, d.subclassesHidden);
  }
  if (v >= rv::kAbstract) {
    StreamReadInt16(file, d.abstract);
    StreamReadCharString(file, d.classHeadText);
  }
  return !file.IsDamaged();
}

}  // namespace

void ModelClass::AssignOwnName(std::string_view name) {
  name_ = name;
  OwnNameAssigned();
}

void ModelClass::TakeOwnName(CharString&& name) {
  name_ = std::move(name);
  OwnNameAssigned();
}

void ModelClass::OwnNameAssigned() {
  if (declaringSlot_) declaringSlot_->SetName(name_.View());
  if (objectbase_) objectbase_->ClassNameChanged(*this);
}

bool ModelClass::WriteRecord(FileHandle& file, RecordContext& context) const {
  (void)context;
  const Module* declaration = GetModule();
  WriteRecordFields(file, [&](auto& out) {
    out.Text(comment_);
    out.NameOf(declaration);
    out.NameOf(implementationModule_.Get());
    out.Flag(persistent_.Byte());
    out.Flag(libraryClass_.Byte());
    PutRecordFields(out);
    out.Flag(template_.Byte());
    out.Text(templateParameters_);
    out.NameOf(classType_);
    out.Text(implementationComment_);
    out.Flag(showSlots_.Byte());
    out.Flag(subclassesHidden_.Byte());
    out.Int16(abstract_.Byte());
    out.Text(classHeadText_);
  });
  return true;
}

bool ModelClass::ReadRecord(FileHandle& file, RecordContext& context, std::string_view storedName) {
  namespace rv = record_version;
  const int32_t v = context.GetVersion();
  if (v < 1) {  // such files hold no class records
    ApplyNewDefaults();
    return true;
  }
  ClassFileData d;
  if (!ReadClassData(file, v, d, *this)) {
    records::DropStamps(d.stamps, *this);
    ApplyNewDefaults();
    return false;
  }
  // What the record of an older version lacks, a class made for reading takes from a new one.
  const bool madeForReading = IsUnstamped();

  ModelContext* objectbase = objectbase_ ? objectbase_ : context.GetObjectbase();
  const std::string_view name = storedName.empty() ? name_.View() : storedName;
  comment_ = std::move(d.comment);

  if (v >= rv::kModuleRecords) {
    ModuleCursor& inOrder = context.ModulesInOrder();
    MoveToModule(records::FindModule(objectbase, d.declarationModule.View(), inOrder));
    implementationModule_.Set(
        records::FindModule(objectbase, d.implementationModule.View(), inOrder));
  } else if (v >= rv::kModuleNames) {
    CharString header(d.declarationModule);
    header += " header";
    MoveToModule(records::FindModule(objectbase, header.View()));
    CharString source(name);
    source += " source";
    implementationModule_.Set(records::FindModule(objectbase, source.View()));
  } else if (v >= rv::kClassModuleFiles) {
    if (!GetModule()) {
      CharString header(name);
      header += " header";
      MoveToModule(FindOrMakeOldModule(objectbase, header.View(), true));
    }
    if (!implementationModule_.Get()) {
      CharString source(name);
      source += " source";
      implementationModule_.Set(FindOrMakeOldModule(objectbase, source.View(), false));
    }
    if (Module* module = GetModule()) module->SetFileName(d.declarationFile);
    if (Module* source = implementationModule_.Get()) source->SetFileName(d.implementationFile);
  }
  if (d.hasFlags) {
    persistent_ = StoredFlag::FromByte(d.persistent);
    libraryClass_ = StoredFlag::FromByte(d.libraryClass);
  }
  if (v < rv::kModuleNames) {
    if (Module* module = GetModule()) module->SetLibrary(libraryClass_.IsSet());
  }

  records::ApplyStamps(std::move(d.stamps), *this);

  if (v >= rv::kTemplates) {
    template_ = StoredFlag::FromByte(d.templateFlag);
    templateParameters_ = std::move(d.templateParameters);
    ClassType* type = objectbase ? objectbase->FindClassType(d.classType.View()) : nullptr;
    if (!type && objectbase) {
      ObjectList::Node* first = objectbase->GetClassTypes().First();
      type = first ? static_cast<ClassType*>(first->item) : nullptr;
    }
    classType_ = type;
  } else if (madeForReading) {
    TakeFirstClassType();
  }

  // The slot section makes the slots again.
  slots_.DeleteAll();

  if (v >= rv::kImplementationComment) {
    implementationComment_ = std::move(d.implementationComment);
  } else if (madeForReading) {
    implementationComment_ = GetDefaultImplementationComment();
  }
  if (v >= rv::kShowFlags) {
    showSlots_ = StoredFlag::FromByte(d.showSlots);
    subclassesHidden_ = StoredFlag::FromByte(d.subclassesHidden);
  }
  abstract_ = StoredFlag::FromByte(static_cast<uint8_t>(d.abstract));
  classHeadText_ = std::move(d.classHeadText);
  return true;
}

}  // namespace zuv
