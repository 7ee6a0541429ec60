#pragma once
// "List of groups / users": every user or every group with "~edit", "~new" and
// "~delete", which act at once; "~close" writes the users file when anything changed.
#include <cstdint>
#include <vector>

#include "dialogs/user_dialog_layouts.h"

namespace zuv {

class ListObject;
class MainApplication;

class UserGroupListDialog : public UserGroupListDialogLayout {
 public:
  static constexpr uint16_t kNoSelection = 0xFFFF;

  UserGroupListDialog(QWidget* parent, MainApplication& app, bool showsUsers);

  bool ShowsUsers() const { return showsUsers_; }
  bool ListChanged() const { return listChanged_; }
  uint16_t SelectedPos() const { return selectedPos_; }
  // The record of each entry, in list order.
  const std::vector<ListObject*>& Entries() const { return entries_; }

  void OnSelect();
  void OnEdit();
  void OnNew();
  void OnDelete();
  void OnClose();

 protected:
  // Escape and the close box: what the buttons changed is kept, so it is written too.
  void reject() override;

 private:
  QString EntryText(ListObject* record) const;
  void UpdateButtons();
  bool WriteIfChanged();

  MainApplication& app_;
  bool showsUsers_;
  uint16_t selectedPos_ = kNoSelection;
  bool listChanged_ = false;
  std::vector<ListObject*> entries_;
};

}  // namespace zuv
