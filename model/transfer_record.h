#pragma once
// Clipboard records read whole before anything is changed. A paste reads every record
// of its block first and applies them only when the whole block was sound, so that a
// damaged block changes nothing. ModelClass::ReadTransfer and Slot::ReadTransfer are a
// read and an apply of one record.
#include <functional>
#include <memory>
#include <string_view>

namespace zuv {

class Datatype;
class ModelClass;
class Slot;
class TransferBuffer;
class TransferContext;

namespace records {
enum class NewModule;
struct ClassData;
struct DatatypeData;
struct SlotData;
}  // namespace records

class ClassTransferRecord {
 public:
  ClassTransferRecord();
  ~ClassTransferRecord();
  ClassTransferRecord(ClassTransferRecord&&) noexcept;
  ClassTransferRecord& operator=(ClassTransferRecord&&) noexcept;

  // Reads the class record at the cursor. False, with the block marked bad (the caller
  // reports it), when the record is damaged or another record stands there.
  bool Read(TransferBuffer& buffer);
  // The class takes the record's fields, slots and instances; the slots' value classes
  // are resolved when the context finishes.
  void ApplyTo(ModelClass& cls, TransferContext& context) const;
  // The modules that ApplyTo looks up or makes by name (nested classes too), each with
  // how it would be made, in the order it asks for them; a name may come more than once.
  void ForEachModuleName(
      const std::function<void(std::string_view, records::NewModule)>& visit) const;

 private:
  std::unique_ptr<records::ClassData> data_;
};

class SlotTransferRecord {
 public:
  SlotTransferRecord();
  ~SlotTransferRecord();
  SlotTransferRecord(SlotTransferRecord&&) noexcept;
  SlotTransferRecord& operator=(SlotTransferRecord&&) noexcept;

  // As ClassTransferRecord::Read, for a slot record.
  bool Read(TransferBuffer& buffer);
  // The slot (made for its owner) takes the record's fields.
  void ApplyTo(Slot& slot, TransferContext& context) const;

 private:
  std::unique_ptr<records::SlotData> data_;
};

class DatatypeTransferRecord {
 public:
  DatatypeTransferRecord();
  ~DatatypeTransferRecord();
  DatatypeTransferRecord(DatatypeTransferRecord&&) noexcept;
  DatatypeTransferRecord& operator=(DatatypeTransferRecord&&) noexcept;

  // As ClassTransferRecord::Read, for a datatype record (which has no tag).
  bool Read(TransferBuffer& buffer);
  // What Datatype::ReadTransfer does with the record: a global datatype gets a free
  // name, a module named and missing is made.
  void ApplyTo(Datatype& datatype) const;
  // The same, asking taken whether a name is in use (a paste of many records keeps the
  // names in a table instead of walking the list for each).
  void ApplyTo(Datatype& datatype, const std::function<bool(std::string_view)>& taken) const;

 private:
  std::unique_ptr<records::DatatypeData> data_;
};

}  // namespace zuv
