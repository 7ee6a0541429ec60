#pragma once
// "Edit group": a group's name and level. OK stores them (a renamed group is renamed in
// its users' records too, so they keep their rights); Cancel, Escape and the close box
// leave the group as it was. The list dialog writes the users file.
#include <cstdint>
#include <string>

#include "dialogs/user_dialog_layouts.h"
#include "foundation/user_record.h"

namespace zuv {

class MainApplication;

class EditGroupDialog : public EditGroupDialogLayout {
 public:
  static constexpr int32_t kSpinStep = 10;
  static constexpr int32_t kSpinLimit = 990;

  // newGroup: the group is not yet in the group list.
  EditGroupDialog(QWidget* parent, MainApplication& app, GroupRecord& group, bool newGroup);

  int Execute();
  void OnSpin(bool up);

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnOk();
  void Refuse(const std::string& text, QWidget* field);

  MainApplication& app_;
  GroupRecord& group_;
  bool newGroup_;
  std::string savedName_;
  int32_t savedLevel_;
};

}  // namespace zuv
