/*
 * Keeps a list control and a vector of object pointers in step, so that an entry's position also
 * finds its object. Insertions let the control settle the position first and then put the object
 * at that index; removals take out both sides. ControlHolder and ObjectListBox both leave this
 * pairing to EntryObjects, the one passing its held control and the other itself. Without a
 * control, ControlHolder's calls do nothing or answer as an empty list would.
 */
#include "foundation/control_holder.h"

namespace zuv {

uint16_t EntryObjects::Insert(ListControl& control, std::string_view text, ListObject* object,
                              uint16_t pos) {
  uint16_t at = control.InsertEntry(text, pos);
  // Nothing is paired for a refused entry, so the vector stays as it was.
  if (at == kListEnd) return kListEnd;
  // Entries made behind the helper's back (directly on the control) have no object.
  if (objects_.size() + 1 < control.GetEntryCount()) {
    // The count already includes the new entry, so the vector is padded to one less. With no
    // objects and three direct entries, an insertion makes the count 4, and three nulls are added
    // before the object goes in.
    objects_.resize(control.GetEntryCount() - 1, nullptr);
  }
  size_t index = at < objects_.size() ? at : objects_.size();
  objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), object);
  return at;
}

uint16_t EntryObjects::PosOf(const ListObject* object) const {
  // Null marks an entry without object, so searching for it would otherwise find the first such
  // entry.
  if (!object) return kListEnd;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i] == object) return static_cast<uint16_t>(i);
  }
  return kListEnd;
}

ListObject* EntryObjects::At(uint16_t pos) const {
  // The vector can be shorter than the control's list after direct insertions; such entries answer
  // null, just like those paired with null.
  return pos < objects_.size() ? objects_[pos] : nullptr;
}

void EntryObjects::Replace(ListObject* object, uint16_t pos) {
  if (pos < objects_.size()) objects_[pos] = object;
}

void EntryObjects::Remove(ListControl& control, uint16_t pos) {
  // RemoveEntry passes kListEnd on when its text is not found, and this test drops it.
  if (pos >= control.GetEntryCount()) return;
  if (pos < objects_.size()) objects_.erase(objects_.begin() + pos);
  control.RemoveEntry(pos);
}

// ---- ControlHolder ------------------------------------------------------------------

ControlHolder::~ControlHolder() {
  DestroyControl();
}

// The old pairs go first, since their positions mean nothing in the new control. References to the
// previous control dangle afterwards, because assigning the pointer deletes it.
ListControl& ControlHolder::Make(ListKind kind, uint32_t style) {
  objects_.Clear();
  control_ = std::make_unique<ListControl>(kind, (style & kListStyleSorted) != 0);
  return *control_;
}

ListControl& ControlHolder::CreateListBoxWithStyle(uint32_t style) {
  return Make(ListKind::Single, style);
}
ListControl& ControlHolder::CreateMultiListBoxWithStyle(uint32_t style) {
  return Make(ListKind::Multiple, style);
}
ListControl& ControlHolder::CreateComboBoxWithStyle(uint32_t style) {
  return Make(ListKind::Combo, style);
}

void ControlHolder::DestroyControl() {
  control_.reset();
  objects_.Clear();
}

uint16_t ControlHolder::InsertEntryWithObject(std::string_view text, ListObject* object,
                                              uint16_t pos) {
  return control_ ? objects_.Insert(*control_, text, object, pos) : kListEnd;
}

uint16_t ControlHolder::InsertEntry(std::string_view text, uint16_t pos) {
  return InsertEntryWithObject(text, nullptr, pos);
}

uint16_t ControlHolder::PosOfObject(const ListObject* object) const {
  return objects_.PosOf(object);
}

ListObject* ControlHolder::GetObjectAt(uint16_t pos) const {
  return objects_.At(pos);
}

void ControlHolder::ReplaceObjectAt(ListObject* object, uint16_t pos) {
  objects_.Replace(object, pos);
}

void ControlHolder::RemoveEntryAt(uint16_t pos) {
  if (control_) objects_.Remove(*control_, pos);
}

void ControlHolder::RemoveEntry(std::string_view text) {
  RemoveEntryAt(GetEntryPos(text));
}

uint16_t ControlHolder::GetEntryPos(std::string_view text) const {
  return control_ ? control_->GetEntryPos(text) : kListEnd;
}

void ControlHolder::Clear() {
  objects_.Clear();
  if (control_) control_->Clear();
}

// With no control the link is not kept, so handlers can be set only after one of the create calls.
Link ControlHolder::SetSelectHandler(Link link) {
  return control_ ? control_->SetSelectHandler(std::move(link)) : Link();
}
Link ControlHolder::GetSelectHandler() const {
  return control_ ? control_->GetSelectHandler() : Link();
}
Link ControlHolder::SetSecondHandler(Link link) {
  return control_ ? control_->SetSecondHandler(std::move(link)) : Link();
}
Link ControlHolder::GetSecondHandler() const {
  return control_ ? control_->GetSecondHandler() : Link();
}

uint16_t ControlHolder::GetEntryCount() const {
  return control_ ? control_->GetEntryCount() : 0;
}
std::string ControlHolder::GetEntryText(uint16_t pos) const {
  return control_ ? control_->GetEntry(pos) : std::string();
}
bool ControlHolder::IsEntryPosSelected(uint16_t pos) const {
  return control_ && control_->IsEntryPosSelected(pos);
}
uint16_t ControlHolder::GetSelectEntryCount() const {
  return control_ ? control_->GetSelectEntryCount() : 0;
}
uint16_t ControlHolder::GetSelectEntryPos(uint16_t n) const {
  return control_ ? control_->GetSelectEntryPos(n) : kListEnd;
}
std::string ControlHolder::GetSelectEntry(uint16_t n) const {
  return control_ ? control_->GetSelectEntry(n) : std::string();
}
void ControlHolder::SelectEntry(std::string_view text, bool select) {
  if (control_) control_->SelectEntry(text, select);
}
void ControlHolder::SelectEntryPos(uint16_t pos, bool select) {
  if (control_) control_->SelectEntryPos(pos, select);
}
void ControlHolder::SetNoSelection() {
  if (control_) control_->SetNoSelection();
}
void ControlHolder::ListBoxUpdate() {
  SetNoSelection();
}
void ControlHolder::SetUpdateMode(bool on) {
  if (control_) control_->SetUpdateMode(on);
}

// ---- ObjectListBox ------------------------------------------------------------------

ObjectListBox::ObjectListBox(uint32_t style)
    : ListControl(ListKind::Combo, (style & kListStyleSorted) != 0) {}

uint16_t ObjectListBox::InsertEntryWithObject(std::string_view text, ListObject* object,
                                              uint16_t pos) {
  return objects_.Insert(*this, text, object, pos);
}

uint16_t ObjectListBox::InsertEntry(std::string_view text, uint16_t pos) {
  // The helper calls InsertEntry through a ListControl reference. That must reach the base class's
  // version: were it virtual, the call would land here again and never end.
  return objects_.Insert(*this, text, nullptr, pos);
}

void ObjectListBox::RemoveEntry(std::string_view text) {
  RemoveEntryAt(GetEntryPos(text));
}

void ObjectListBox::Clear() {
  objects_.Clear();
  // The qualifier is needed, as a plain Clear would call this method again.
  ListControl::Clear();
}

uint16_t ComboBoxFindTextEntry(const ListControl& comboBox) {
  return comboBox.GetEntryPos(comboBox.GetEditText());
}

}  // namespace zuv
