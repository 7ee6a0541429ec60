#pragma once
// Pieces that the model's record readers and writers share. A reader first reads a
// record whole into plain values, and changes the model only when nothing was damaged.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/model_object.h"
#include "model/modules/module_cursor.h"

namespace zuv {

class Datatype;
class FileHandle;
class ModelContext;
class Module;
class TransferBuffer;

namespace records {

// The model-object stamps.
struct StampData {
  CharString creator;
  int32_t created = 0;
  CharString ownerGroup;
  CharString lastChanger;
  int32_t changed = 0;
  bool present = false;
  // Read straight into the object's own fields; the texts here stay empty.
  bool inObject = false;
};

// File order: creator, created, owner group, last changer, changed.
void ReadStamps(FileHandle& file, StampData& stamps);
// The same into the object's own fields when it is made for reading (nothing to keep
// there yet), else into stamps. Either way ApplyStamps gives them to the object, or
// DropStamps forgets them when the rest of the record is damaged.
inline void ReadStamps(FileHandle& file, StampData& stamps, ModelObject& object) {
  if (!object.IsUnstamped()) return ReadStamps(file, stamps);
  object.ReadOwnStamps(file);
  stamps.present = true;
  stamps.inObject = true;
}
inline void DropStamps(const StampData& stamps, ModelObject& object) {
  if (stamps.inObject) object.ForgetReadStamps();
}
// Clipboard block: present only behind the marker 4.
void ReadStamps(TransferBuffer& buffer, StampData& stamps);
void ApplyStamps(const StampData& stamps, ModelObject& object);
// The same, taking the texts over.
void ApplyStamps(StampData&& stamps, ModelObject& object);

// A datatype record of either form.
struct DatatypeData {
  CharString name;
  uint8_t libraryType = 0;
  uint8_t typedefFlag = 1;
  CharString declaration;
  CharString comment;
  std::vector<CharString> elements;
  StampData stamps;
  bool hasModuleName = false;
  CharString moduleName;
};

void WriteDatatype(FileHandle& file, const Datatype& datatype);
// The fields of the record of a datatype that holds nothing but its stamps (no name, no
// texts, no elements, no module, a typedef), for a field sink of foundation/record_writer.h:
// what WriteDatatype writes for such a datatype. The lead, up to the stamps, is alike in
// every such record.
template <typename Sink>
void PutBlankDatatypeLead(Sink& out) {
  out.EmptyText();  // name
  out.Flag(0);      // library type
  out.Flag(1);      // typedef
  out.EmptyText();  // declaration
  out.EmptyText();  // comment
  out.Int16(0);     // elements
}
template <typename Sink>
void PutBlankDatatypeFields(Sink& out, const CharString& creator, int32_t created,
                            const CharString& ownerGroup, const CharString& lastChanger,
                            int32_t changed) {
  PutBlankDatatypeLead(out);
  out.Text(creator);
  out.Int32(created);
  out.Text(ownerGroup);
  out.Text(lastChanger);
  out.Int32(changed);
  out.EmptyText();  // module
}
void WriteBlankDatatype(FileHandle& file, const CharString& creator, int32_t created,
                        const CharString& ownerGroup, const CharString& lastChanger,
                        int32_t changed);
// Whether a record read is of such a datatype, with stamps.
inline bool IsBlankDatatype(const DatatypeData& data) {
  return data.stamps.present && data.name.IsEmpty() && data.libraryType == 0 &&
         data.typedefFlag != 0 && data.declaration.IsEmpty() && data.comment.IsEmpty() &&
         data.elements.empty() && data.moduleName.IsEmpty();
}
// Reads a file record of the version; false when the file is damaged.
bool ReadDatatype(FileHandle& file, int32_t version, DatatypeData& data);
// Applies a file record: the module is looked up, never made.
void ApplyFileDatatype(DatatypeData&& data, Datatype& datatype);

void WriteDatatype(TransferBuffer& buffer, const Datatype& datatype);
// Reads a clipboard record; false (the block marked bad) when it is damaged.
bool ReadDatatype(TransferBuffer& buffer, DatatypeData& data);
// Applies a clipboard record: a global datatype's name is made free, a missing module
// is made.
void ApplyTransferDatatype(const DatatypeData& data, Datatype& datatype,
                           const std::function<bool(std::string_view)>& taken = {});

// Clipboard texts and counts.
CharString ReadText(TransferBuffer& buffer);
// A count of items of at least minBytes each that the rest of the block can hold;
// otherwise -1 and the block marked bad.
int32_t ReadCount(TransferBuffer& buffer, uint32_t minBytes);

// How a module named on the clipboard is made when the target has none.
enum class NewModule { kHeader, kSource, kLibrary };
// The module of that name; made from the default module when missing (null for an
// empty name, or without module lists).
Module* FindOrMakeModule(ModelContext* objectbase, std::string_view name, NewModule kind);
// The module of that name, or null.
Module* FindModule(ModelContext* objectbase, std::string_view name);
// The same for look-ups that mostly follow the order of the modules (a load's records).
Module* FindModule(ModelContext* objectbase, std::string_view name, ModuleCursor& cursor);

}  // namespace records
}  // namespace zuv
