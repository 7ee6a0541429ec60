#pragma once
// List controls whose entries each carry an object: ControlHolder owns a list box (single
// or multiple selection) beside the objects of its entries, ObjectListBox is a combo box
// with them built in. Neither owns the objects. Entry i pairs with object i (null for an
// entry without object).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/list_control.h"
#include "foundation/object_list.h"

namespace zuv {

// Style bits of the list controls made by the helpers.
inline constexpr uint32_t kListStyleSorted = 0x0001;

// The objects beside a control's entries, position for position.
class EntryObjects {
 public:
  // Inserts the text and pairs the object with the position where the entry actually
  // went (a sorted control chooses it). Answers that position, kListEnd when full.
  uint16_t Insert(ListControl& control, std::string_view text, ListObject* object, uint16_t pos);
  // The first entry carrying the object, kListEnd when none; entries without object are
  // passed over.
  uint16_t PosOf(const ListObject* object) const;
  ListObject* At(uint16_t pos) const;
  // Pairs another object with an entry; the entry text stays.
  void Replace(ListObject* object, uint16_t pos);
  void Remove(ListControl& control, uint16_t pos);
  void Clear() { objects_.clear(); }
  size_t Count() const { return objects_.size(); }

 private:
  std::vector<ListObject*> objects_;
};

class ControlHolder {
 public:
  ControlHolder() = default;
  ~ControlHolder();
  ControlHolder(const ControlHolder&) = delete;
  ControlHolder& operator=(const ControlHolder&) = delete;

  // Makes the held control (a window shows it, see foundation/ui); a control made
  // before is replaced and its objects forgotten.
  ListControl& CreateListBox() { return CreateListBoxWithStyle(0); }
  ListControl& CreateListBoxWithStyle(uint32_t style);
  ListControl& CreateMultiListBox() { return CreateMultiListBoxWithStyle(0); }
  ListControl& CreateMultiListBoxWithStyle(uint32_t style);
  ListControl& CreateComboBox() { return CreateComboBoxWithStyle(0); }
  ListControl& CreateComboBoxWithStyle(uint32_t style);

  // Deletes the control; the objects stay alive.
  void DestroyControl();
  ListControl* GetControl() const { return control_.get(); }

  // The insert operations answer the position where the entry went.
  uint16_t InsertEntryWithObject(std::string_view text, ListObject* object,
                                 uint16_t pos = kListEnd);
  uint16_t InsertEntry(std::string_view text, uint16_t pos = kListEnd);
  uint16_t PosOfObject(const ListObject* object) const;
  ListObject* GetObjectAt(uint16_t pos) const;
  void ReplaceObjectAt(ListObject* object, uint16_t pos);
  void RemoveEntryAt(uint16_t pos);
  void RemoveEntry(std::string_view text);
  void RemoveEntry(uint16_t pos) = delete;  // a position goes to RemoveEntryAt
  uint16_t GetEntryPos(std::string_view text) const;
  // Removes every entry; the objects stay alive.
  void Clear();

  Link SetSelectHandler(Link link);
  Link GetSelectHandler() const;
  Link SetSecondHandler(Link link);
  Link GetSecondHandler() const;

  uint16_t GetEntryCount() const;
  std::string GetEntryText(uint16_t pos) const;
  bool IsEntryPosSelected(uint16_t pos) const;
  uint16_t GetSelectEntryCount() const;
  uint16_t GetSelectEntryPos(uint16_t n = 0) const;
  // The text of the n-th selected entry, empty when none.
  std::string GetSelectEntry(uint16_t n = 0) const;
  std::string GetSelectedText(uint16_t n = 0) const { return GetSelectEntry(n); }
  void SelectEntry(std::string_view text, bool select = true);
  void SelectEntryPos(uint16_t pos, bool select = true);
  void SetNoSelection();
  // Removes every selection and redraws.
  void ListBoxUpdate();
  // Redrawing off while filling, on again afterwards.
  void SetUpdateMode(bool on);

 private:
  ListControl& Make(ListKind kind, uint32_t style);

  std::unique_ptr<ListControl> control_;
  EntryObjects objects_;
};

// A combo box whose entries carry objects.
class ObjectListBox : public ListControl {
 public:
  ObjectListBox() : ObjectListBox(0) {}
  explicit ObjectListBox(uint32_t style);

  uint16_t InsertEntryWithObject(std::string_view text, ListObject* object,
                                 uint16_t pos = kListEnd);
  uint16_t InsertEntry(std::string_view text, uint16_t pos = kListEnd);
  uint16_t PosOfObject(const ListObject* object) const { return objects_.PosOf(object); }
  ListObject* GetObjectAt(uint16_t pos) const { return objects_.At(pos); }
  void ReplaceObjectAt(ListObject* object, uint16_t pos) { objects_.Replace(object, pos); }
  void RemoveEntryAt(uint16_t pos) { objects_.Remove(*this, pos); }
  void RemoveEntry(std::string_view text);
  void RemoveEntry(uint16_t pos) = delete;  // a position goes to RemoveEntryAt
  void Clear();

 private:
  EntryObjects objects_;
};

// The position of the entry whose text equals the combo box's edit text exactly,
// kListEnd when none.
uint16_t ComboBoxFindTextEntry(const ListControl& comboBox);

}  // namespace zuv
