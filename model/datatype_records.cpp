// The datatype's records in the objectbase file and on the clipboard, and the pieces
// that every model record reader shares.
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "foundation/record_writer.h"
#include "foundation/records.h"
#include "foundation/transfer_buffer.h"
#include "model/datatype.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/record_context.h"
#include "model/record_data.h"
#include "model/record_field_words.h"
#include "model/transfer_record.h"

namespace zuv {
namespace records {

// --- stamps

void ReadStamps(FileHandle& file, StampData& stamps) {
  // The five values arrive in the file's order: creator, created, owner group, last changer,
  // changed. The clipboard block read below has the owner group last.
  ModelObject::ReadStampFields(file, stamps.creator, stamps.created, stamps.ownerGroup,
                               stamps.lastChanger, stamps.changed);
  stamps.present = true;
}

// Stamps are optional on the clipboard. The marker is only peeked at, so when it is absent the
// buffer stays where it was and ReadDatatype goes on with the module name.
void ReadStamps(TransferBuffer& buffer, StampData& stamps) {
  constexpr int32_t kMarker = 4;
  stamps.present = false;
  // The size test must come first so that the peek has 4 bytes to look at. Fewer than 4 unread
  // bytes mean no stamps, not an error.
  if (buffer.Unread() < 4 || buffer.PeekInt32() != kMarker) return;
  buffer.NextInt32();
  stamps.creator = ReadText(buffer);
  stamps.created = buffer.NextInt32();
  stamps.lastChanger = ReadText(buffer);
  stamps.changed = buffer.NextInt32();
  stamps.ownerGroup = ReadText(buffer);
  // A block that breaks off halfway leaves present false, so its partial values are not applied.
  // The bad buffer also makes ReadDatatype fail.
  stamps.present = !buffer.IsBad();
}

// Without stamps, only an object that has none yet is stamped as new. With inObject set, the five
// fields stay as they are and just the change count is bumped.
void ApplyStamps(const StampData& stamps, ModelObject& object) {
  if (!stamps.present) {
    // A record without stamps: an object made for reading gets those of a new one.
    if (object.IsUnstamped()) object.StampNow();
    return;
  }
  if (stamps.inObject) {
    object.BumpChangeCount();
    return;
  }
  object.SetCreator(stamps.creator.View());
  object.SetCreated(stamps.created);
  object.SetOwnerGroupName(stamps.ownerGroup.View());
  object.SetLastChanger(stamps.lastChanger.View());
  object.SetChanged(stamps.changed);
  object.BumpChangeCount();
}

// Same cases as the copying overload, but the three texts are moved out, so the caller must not
// use them afterwards. ApplyFileDatatype takes this path.
void ApplyStamps(StampData&& stamps, ModelObject& object) {
  if (!stamps.present) {
    if (object.IsUnstamped()) object.StampNow();
    return;
  }
  if (stamps.inObject) {
    object.BumpChangeCount();
    return;
  }
  // TakeStampTexts wants the owner group before the last changer, the reverse of the clipboard
  // order. All three are texts, so a swap would compile unnoticed.
  object.TakeStampTexts(std::move(stamps.creator), std::move(stamps.ownerGroup),
                        std::move(stamps.lastChanger));
  object.SetCreated(stamps.created);
  object.SetChanged(stamps.changed);
  object.BumpChangeCount();
}

// --- clipboard items

CharString ReadText(TransferBuffer& buffer) {
  CharString text;
  buffer.ReadCharString(text);
  return text;
}

// Gives the count, or -1 with the buffer bad. The count must fit the bytes that are left, so a
// damaged one cannot cause a huge allocation: with 40 unread bytes and minBytes 4, 10 passes and
// 11 is refused.
int32_t ReadCount(TransferBuffer& buffer, uint32_t minBytes) {
  const int32_t count = buffer.NextInt32();
  if (buffer.IsBad()) return -1;
  // A minimum of 0 would divide by zero below.
  if (minBytes < 1) minBytes = 1;
  // Dividing the unread bytes, instead of multiplying the count, avoids overflow. The sign is
  // tested first, so the cast sees no negative value.
  if (count < 0 || static_cast<uint32_t>(count) > buffer.Unread() / minBytes) {
    buffer.MarkBad();
    return -1;
  }
  return count;
}

// --- modules

Module* FindModule(ModelContext* objectbase, std::string_view name) {
  if (name.empty() || !objectbase) return nullptr;
  ModuleLists* lists = objectbase->GetModuleLists();
  return lists ? lists->FindModule(name) : nullptr;
}

// The cursor is the caller's. It is left alone when the name is empty or there is no objectbase or
// module list.
Module* FindModule(ModelContext* objectbase, std::string_view name, ModuleCursor& cursor) {
  if (name.empty() || !objectbase) return nullptr;
  ModuleLists* lists = objectbase->GetModuleLists();
  return lists ? lists->FindModuleInOrder(name, cursor) : nullptr;
}

// The kind shapes a new module only. A module already listed under the name is returned unchanged,
// even if it is of another kind.
Module* FindOrMakeModule(ModelContext* objectbase, std::string_view name, NewModule kind) {
  if (name.empty() || !objectbase) return nullptr;
  ModuleLists* lists = objectbase->GetModuleLists();
  if (!lists) return nullptr;
  if (Module* module = lists->FindModule(name)) return module;
  // A new module starts from the default module's settings, and the switch below then changes what
  // the kind requires.
  Module* module = Module::ConstructFromTemplate(*lists->GetDefaultModule(), name);
  if (!module) return nullptr;
  switch (kind) {
    case NewModule::kHeader:
    case NewModule::kSource:
      module->SetHeader(kind == NewModule::kHeader);
      // Header and source modules get a file name here; a library module gets none.
      module->SetFileName(module->MakeDefaultFileName().View());
      break;
    case NewModule::kLibrary:
      module->SetLibrary(true);
      break;
  }
  return module;
}

// --- datatype, file

void WriteDatatype(FileHandle& file, const Datatype& datatype) {
  // The order of the fields is the file format and must match the newest layout that ReadDatatype
  // accepts. A new field needs a version test there, or older files would be misread.
  const Module* module = datatype.PeekModule();
  WriteRecordFields(file, [&](auto& out) {
    out.Text(datatype.GetName());
    out.Flag(datatype.IsLibraryType() ? 1 : 0);
    out.Flag(datatype.IsTypedef() ? 1 : 0);
    out.Text(datatype.GetDeclaration());
    out.Text(datatype.GetComment());
    // The count is stored in 16 bits. WriteRecord calls CheckWritable first to keep it in range,
    // so any other caller has to do the same.
    out.Int16(datatype.Elements().Count());
    for (EnumItem* item : datatype.Elements()) out.Text(item->GetText());
    // These fields stand where ReadDatatype calls ReadStamps.
    datatype.PutRecordFields(out);
    out.NameOf(module);
  });
}

void WriteBlankDatatype(FileHandle& file, const CharString& creator, int32_t created,
                        const CharString& ownerGroup, const CharString& lastChanger,
                        int32_t changed) {
  WriteRecordFields(file, [&](auto& out) {
    PutBlankDatatypeFields(out, creator, created, ownerGroup, lastChanger, changed);
  });
}

// Fields that the version lacks keep the defaults of DatatypeData. On false the data may be half
// filled and must not be applied.
bool ReadDatatype(FileHandle& file, int32_t version, DatatypeData& data) {
  StreamReadCharString(file, data.name);
  if (version >= record_version::kDatatypeLibrary) {
    // Library type comes before typedef here, while the clipboard record has typedef first.
    uint16_t w[2];  // library type, typedef
    ReadFieldWords(file, w);
    data.libraryType = FlagOf(w[0]);
    data.typedefFlag = FlagOf(w[1]);
  } else {
    StreamReadFlag(file, data.typedefFlag);
  }
  StreamReadCharString(file, data.declaration);
  StreamReadCharString(file, data.comment);
  const int32_t count = ReadInt16(file);
  // Each element text takes at least its 4-byte length. No element (most records) needs
  // no check: a damaged handle is seen at the end.
  if (count != 0 && !CheckCount(file, count, 4)) return false;
  data.elements.resize(static_cast<size_t>(count));
  for (CharString& text : data.elements) {
    StreamReadCharString(file, text);
    // Stops at the first damaged text instead of running through the remaining elements.
    if (file.IsDamaged()) return false;
  }
  if (version >= record_version::kDatatypeStamps) ReadStamps(file, data.stamps);
  if (version >= record_version::kModuleRecords) {
    StreamReadCharString(file, data.moduleName);
    // Tells an empty module name apart from a record too old to have one. ApplyFileDatatype leaves
    // the module alone only in the latter case.
    data.hasModuleName = true;
  }
  // Covers the reads above that were not tested one by one.
  return !file.IsDamaged();
}

namespace {

// Sets everything but the name and the module, which ApplyTransferDatatype handles itself. The
// data is const and can be applied again.
void ApplyCommonDatatype(const DatatypeData& data, Datatype& datatype) {
  datatype.SetLibraryType(data.libraryType != 0);
  datatype.SetTypedef(data.typedefFlag != 0);
  datatype.SetDeclaration(data.declaration.View());
  datatype.SetComment(data.comment.View());
  // The old elements go first, so applying a record replaces the list and does not extend it.
  datatype.Elements().DeleteAll();
  for (const CharString& text : data.elements) datatype.AddElement(text.View());
  ApplyStamps(data.stamps, datatype);
}

}  // namespace

// The name is taken as stored, with no search for a free one as in ApplyTransferDatatype. The
// texts are moved, so data.name, data.declaration and data.comment are spent after TakeTexts.
void ApplyFileDatatype(DatatypeData&& data, Datatype& datatype) {
  datatype.SetLibraryType(data.libraryType != 0);
  datatype.SetTypedef(data.typedefFlag != 0);
  datatype.TakeTexts(std::move(data.name), std::move(data.declaration), std::move(data.comment));
  if (!datatype.Elements().IsEmpty()) datatype.Elements().DeleteAll();
  for (const CharString& text : data.elements) datatype.AddElement(text.View());
  ApplyStamps(std::move(data.stamps), datatype);
  if (data.hasModuleName && datatype.GetObjectbase()) {
    // The module is looked up but not created, so it must already be listed when the datatype is
    // read. An empty or unknown name passes null to MoveToModule.
    datatype.MoveToModule(FindModule(datatype.GetObjectbase(), data.moduleName.View()));
  }
}

// --- datatype, clipboard

void WriteDatatype(TransferBuffer& buffer, const Datatype& datatype) {
  // The clipboard layout differs from the file's: typedef comes first as 32 bits, then the library
  // flag as one byte. ReadDatatype for the buffer must follow each change made here.
  buffer.AppendCharString(datatype.GetName());
  buffer.AppendInt32(datatype.IsTypedef() ? 1 : 0);
  buffer.AppendByte(datatype.IsLibraryType() ? 1 : 0);
  buffer.AppendCharString(datatype.GetDeclaration());
  buffer.AppendCharString(datatype.GetComment());
  buffer.AppendInt32(datatype.Elements().Count());
  for (EnumItem* item : datatype.Elements()) buffer.AppendCharString(item->GetText());
  datatype.WriteClipboardRecord(buffer);
  const Module* module = datatype.PeekModule();
  // No module is written as an empty name, which ApplyTransferDatatype turns back into
  // MoveToModule(nullptr).
  buffer.AppendCharString(module ? module->GetName() : CharString());
}

bool ReadDatatype(TransferBuffer& buffer, DatatypeData& data) {
  data.name = ReadText(buffer);
  // The writer stores 0 or 1, so narrowing to 8 bits loses nothing.
  data.typedefFlag = static_cast<uint8_t>(buffer.NextInt32());
  data.libraryType = buffer.NextByte();
  data.declaration = ReadText(buffer);
  data.comment = ReadText(buffer);
  // Each element text takes at least its 4-byte length, which limits the count before the resize.
  const int32_t count = ReadCount(buffer, 4);
  if (count < 0) return false;
  data.elements.resize(static_cast<size_t>(count));
  for (CharString& text : data.elements) text = ReadText(buffer);
  ReadStamps(buffer, data.stamps);
  data.moduleName = ReadText(buffer);
  data.hasModuleName = true;
  return !buffer.IsBad();
}

// An empty taken function means that names are checked against the objectbase. A caller can pass
// its own test to decide which names are in use.
void ApplyTransferDatatype(const DatatypeData& data, Datatype& datatype,
                           const std::function<bool(std::string_view)>& taken) {
  ModelContext* objectbase = datatype.GetObjectbase();
  CharString name = data.name;
  auto isTaken = [&](std::string_view n) {
    return taken ? taken(n) : objectbase->FindDatatype(n) != nullptr;
  };
  // A slot's own datatype is in no list and may share a global datatype's name.
  if (objectbase && !datatype.IsLocal()) {
    // Each try starts again from the stored name: if "Color" and "Color1" are taken, the result is
    // "Color2", not "Color12". The counter has 64 bits, so it can reach the 32-bit limit without
    // overflowing.
    for (int64_t counter = 1; isTaken(name.View()) && counter < std::numeric_limits<int32_t>::max();
         ++counter) {
      name = data.name;
      name += std::to_string(counter);
    }
  }
  datatype.SetName(name.View());
  ApplyCommonDatatype(data, datatype);
  if (!objectbase) return;
  // Unlike the file path, a module that is not found is created, as a header. If that fails, the
  // datatype stays in the module it is in.
  if (data.moduleName.IsEmpty()) {
    datatype.MoveToModule(nullptr);
  } else if (Module* module =
                 FindOrMakeModule(objectbase, data.moduleName.View(), NewModule::kHeader)) {
    datatype.MoveToModule(module);
  }
}

}  // namespace records

// --- Datatype

bool Datatype::CheckWritable(std::string& message) const {
  if (elements_.Count() <= kMaxStoredElements) return true;
  message = "Datatype " + name_.Str() + ": " + std::to_string(elements_.Count()) +
            " elements are more than the objectbase file can hold (" +
            std::to_string(kMaxStoredElements) + ").";
  return false;
}

bool Datatype::WriteRecord(FileHandle& file, RecordContext& context) const {
  std::string message;
  // Refused before anything is written, so no partial record of this datatype gets into the file.
  if (!CheckWritable(message)) return context.Refuse(file, message);
  records::WriteDatatype(file, *this);
  return true;
}

// Reads into a separate record first, so a failed read leaves this datatype untouched.
bool Datatype::ReadRecord(FileHandle& file, RecordContext& context) {
  records::DatatypeData data;
  if (!records::ReadDatatype(file, context.GetVersion(), data)) return false;
  records::ApplyFileDatatype(std::move(data), *this);
  return true;
}

void Datatype::WriteTransfer(TransferBuffer& buffer) const {
  records::WriteDatatype(buffer, *this);
}

// As with ReadRecord, nothing is applied after a failure. This one also reports the bad block,
// which DatatypeTransferRecord::Read leaves to its caller.
bool Datatype::ReadTransfer(TransferBuffer& buffer) {
  records::DatatypeData data;
  if (!records::ReadDatatype(buffer, data)) {
    buffer.MarkBad();
    buffer.ReportBadBlock();
    return false;
  }
  records::ApplyTransferDatatype(data, *this);
  return true;
}

// --- DatatypeTransferRecord

DatatypeTransferRecord::DatatypeTransferRecord() = default;
// Defaulted here because deleting the held record needs the complete DatatypeData type.
DatatypeTransferRecord::~DatatypeTransferRecord() = default;
DatatypeTransferRecord::DatatypeTransferRecord(DatatypeTransferRecord&&) noexcept = default;
DatatypeTransferRecord& DatatypeTransferRecord::operator=(DatatypeTransferRecord&&) noexcept =
    default;

// Only parses and keeps the record; ApplyTo can then be called later and more than once. After a
// failure nothing is held and ApplyTo does nothing.
bool DatatypeTransferRecord::Read(TransferBuffer& buffer) {
  data_ = std::make_unique<records::DatatypeData>();
  if (buffer.IsBad() || !records::ReadDatatype(buffer, *data_)) {
    data_.reset();
    buffer.MarkBad();
    return false;
  }
  return true;
}

void DatatypeTransferRecord::ApplyTo(Datatype& datatype) const {
  if (data_) records::ApplyTransferDatatype(*data_, datatype);
}

void DatatypeTransferRecord::ApplyTo(Datatype& datatype,
                                     const std::function<bool(std::string_view)>& taken) const {
  if (data_) records::ApplyTransferDatatype(*data_, datatype, taken);
}

}  // namespace zuv
