#pragma once
// The window of a combo box: an editable Qt combo box that shows a ListControl of the
// combo kind (an ObjectListBox, not owned) and writes the user's choice and typing back.
#include <QComboBox>

#include "foundation/list_control.h"

namespace zuv {

class ComboBoxWidget : public QComboBox, public ListControlView {
 public:
  ComboBoxWidget(ListControl& control, QWidget* parent = nullptr);
  ~ComboBoxWidget() override;

  ListControl* Control() const { return control_; }

  // ListControlView
  void ListChanged() override;
  void ListDestroyed() override;

 private:
  void Rebuild();

  ListControl* control_;
  bool syncing_ = false;
};

}  // namespace zuv
