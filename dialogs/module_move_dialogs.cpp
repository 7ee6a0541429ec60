/*
 * Runs the two choosing dialogs on list boxes whose entries carry the module or element they show.
 * A select handler turns the selected entry into a pointer and decides whether OK is enabled; the
 * getters hand the choice over after the dialog has ended. Moving out needs one target module.
 * Moving in takes two steps, since the selected source module fills the element list, from which
 * OnOk collects the elements.
 */
#include "dialogs/module_move_dialogs.h"

#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_rules.h"
#include "dialogs/module_objectbase.h"
#include "dialogs/text_field.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/objectbase_list_fillers.h"
#include "model/modules/module.h"
#include "objectbase/objectbase_of.h"

namespace zuv {

// ------------------------------------------------------------------ 8030

MoveOutDialog::MoveOutDialog(QWidget* parent, Module& source) : MoveOutDialogLayout(parent) {
  // The target is tested here as well as through the button's enabled state, so the dialog cannot
  // end with 1 while GetTargetModule() is null.
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (targetModule_) EndDialog(1);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  targetList_.SetSelectHandler(Link([this](void*) -> long {
    OnSelect();
    return 0;
  }));
  source_->SetBytes(source.GetName().View());
  // Elements may go only where the user may write.
  if (Objectbase* objectbase = ObjectbaseOfModule(source)) {
    FillModuleList(ModelStoreOf(*objectbase), targetList_, true);
  }
  ok_->setEnabled(false);
  target_->setFocus(Qt::OtherFocusReason);
}

MoveOutDialog::~MoveOutDialog() = default;

void MoveOutDialog::OnSelect() {
  const uint16_t pos = targetList_.GetSelectEntryPos(0);
  // kListEnd means that nothing is selected. An entry whose object is not a Module also gives
  // null, which disables OK.
  targetModule_ = pos == kListEnd ? nullptr : dynamic_cast<Module*>(targetList_.GetObjectAt(pos));
  ok_->setEnabled(targetModule_ != nullptr);
}

// ------------------------------------------------------------------ 8040

MoveInDialog::MoveInDialog(QWidget* parent, Module& destination) : MoveInDialogLayout(parent) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(move_, &QRadioButton::clicked, this, [this] { moveElements_ = true; });
  connect(copy_, &QRadioButton::clicked, this, [this] { moveElements_ = false; });
  sourceList_.SetSelectHandler(Link([this](void*) -> long {
    OnSourceSelect();
    return 0;
  }));
  elementList_.SetSelectHandler(Link([this](void*) -> long {
    OnElementSelect();
    return 0;
  }));
  // setChecked() emits no clicked signal, so the handler above does not run; the start value of
  // moveElements_ has to agree with this button.
  move_->setChecked(true);
  target_->SetBytes(destination.GetName().View());
  if (Objectbase* objectbase = ObjectbaseOfModule(destination)) {
    // The list is not narrowed to changeable modules, because a copy leaves its source as it is;
    // OnOk checks the right once a move is chosen.
    FillModuleList(ModelStoreOf(*objectbase), sourceList_, false);
  }
  ok_->setEnabled(false);
  source_->setFocus(Qt::OtherFocusReason);
}

MoveInDialog::~MoveInDialog() = default;

void MoveInDialog::OnSourceSelect() {
  const uint16_t pos = sourceList_.GetSelectEntryPos(0);
  sourceModule_ = pos == kListEnd ? nullptr : dynamic_cast<Module*>(sourceList_.GetObjectAt(pos));
  if (sourceModule_) {
    sourceModule_->FillElementListBox(elementList_);
  } else {
    elementList_.Clear();
  }
  ok_->setEnabled(sourceModule_ != nullptr);
}

void MoveInDialog::OnElementSelect() {
  ok_->setEnabled(elementList_.GetSelectEntryPos(0) != kListEnd);
}

void MoveInDialog::OnOk() {
  moveElements_ = move_->isChecked();
  // Moving takes the elements out of their module: that needs the right to change it.
  if (moveElements_ && sourceModule_ && !CheckModuleChangeable(sourceModule_, source_)) return;
  // Emptied first so that the list holds this selection only, in case an earlier one was
  // collected.
  chosenElements_.clear();
  const uint16_t count = elementList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    if (!elementList_.IsEntryPosSelected(pos)) continue;
    if (auto* element = dynamic_cast<ModuleElement*>(elementList_.GetObjectAt(pos))) {
      chosenElements_.push_back(element);
    }
  }
  // Without a chosen element the dialog ends with 0, so a result of 1 guarantees at least one.
  EndDialog(chosenElements_.empty() ? 0 : 1);
}

}  // namespace zuv
