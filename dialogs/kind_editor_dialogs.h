#pragma once
// The kind editors of member data, on one base: the data slot editor, the reference slot
// editor (value class and template parameters) and the enumeration slot editor (the
// initial value chosen among the enumeration's elements), each in a plain, a POET and an
// ObjectStore edition. OK writes what differs, the minimum cardinality always, stamps what
// the generator must write again and tells the slot it changed.
#include "dialogs/kind_editor_layouts.h"

namespace zuv {

class Datatype;
class Slot;

// Titles of the reference editor before its first activation (the slot's name follows).
inline constexpr int32_t kTextReferenceSlotTitle = 1122;
inline constexpr int32_t kTextMemberClassSlotTitle = 1123;
// An empty field that needs a value.
inline constexpr int32_t kTextEnterValue = 1972;
// The file stores the minimum cardinality in 16 bits.
inline constexpr int32_t kCardMinHighest = 32767;

class SlotKindEditorDialog : public KindEditorLayout {
 public:
  ~SlotKindEditorDialog() override;

  void Fill() override;
  uint64_t GetObjectChangeTime() const override;
  void OnActivate() override;
  // False when a value was refused (its message shown, nothing written). A user without
  // the right to change the slot writes nothing.
  bool Apply();

  Slot* GetSlot() const { return slot_; }
  // The enumeration the editor shows (null in the other families, and once closed).
  Datatype* GetDatatype() const { return datatype_; }

 protected:
  SlotKindEditorDialog(Slot& slot, KindEditorFamily family, KindEditorEdition edition,
                       Datatype* datatype);
  void ReleaseFromOwner() override;

 private:
  void ConnectLinks();
  void OnOk();
  void SetModified();
  std::string InitialValueText() const;

  Slot* slot_;
  Datatype* datatype_;
  bool filling_ = false;
  bool titled_ = false;
};

// The nine editors by name.
class EditDataSlotDialog : public SlotKindEditorDialog {
 public:
  explicit EditDataSlotDialog(Slot& slot)
      : SlotKindEditorDialog(slot, KindEditorFamily::kData, KindEditorEdition::kPlain, nullptr) {}
};
class EditPoetDataSlotDialog : public SlotKindEditorDialog {
 public:
  explicit EditPoetDataSlotDialog(Slot& slot)
      : SlotKindEditorDialog(slot, KindEditorFamily::kData, KindEditorEdition::kPoet, nullptr) {}
};
class EditObjectStoreDataSlotDialog : public SlotKindEditorDialog {
 public:
  explicit EditObjectStoreDataSlotDialog(Slot& slot)
      : SlotKindEditorDialog(slot, KindEditorFamily::kData, KindEditorEdition::kObjectStore,
                             nullptr) {}
};
class EditReferenceSlotDialog : public SlotKindEditorDialog {
 public:
  explicit EditReferenceSlotDialog(Slot& slot)
      : SlotKindEditorDialog(slot, KindEditorFamily::kReference, KindEditorEdition::kPlain,
                             nullptr) {}
};
class EditPoetReferenceSlotDialog : public SlotKindEditorDialog {
 public:
  explicit EditPoetReferenceSlotDialog(Slot& slot)
      : SlotKindEditorDialog(slot, KindEditorFamily::kReference, KindEditorEdition::kPoet,
                             nullptr) {}
};
class EditObjectStoreReferenceSlotDialog : public SlotKindEditorDialog {
 public:
  explicit EditObjectStoreReferenceSlotDialog(Slot& slot)
      : SlotKindEditorDialog(slot, KindEditorFamily::kReference, KindEditorEdition::kObjectStore,
                             nullptr) {}
};
class EditEnumerationSlotDialog : public SlotKindEditorDialog {
 public:
  EditEnumerationSlotDialog(Slot& slot, Datatype* datatype)
      : SlotKindEditorDialog(slot, KindEditorFamily::kEnumeration, KindEditorEdition::kPlain,
                             datatype) {}
};
class EditPoetEnumerationSlotDialog : public SlotKindEditorDialog {
 public:
  EditPoetEnumerationSlotDialog(Slot& slot, Datatype* datatype)
      : SlotKindEditorDialog(slot, KindEditorFamily::kEnumeration, KindEditorEdition::kPoet,
                             datatype) {}
};
class EditObjectStoreEnumerationSlotDialog : public SlotKindEditorDialog {
 public:
  EditObjectStoreEnumerationSlotDialog(Slot& slot, Datatype* datatype)
      : SlotKindEditorDialog(slot, KindEditorFamily::kEnumeration, KindEditorEdition::kObjectStore,
                             datatype) {}
};

}  // namespace zuv
