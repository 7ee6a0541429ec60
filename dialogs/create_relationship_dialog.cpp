/*
 * Lets the user pick one class from the objectbase of a given class. Each selection updates
 * target_, which decides whether OK is enabled and holds the class that
 * RunCreateRelationshipDialog returns.
 */
#include "dialogs/create_relationship_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "foundation/ui/list_box_widget.h"
#include "frame/objectbase_list_fillers.h"
#include "model/model_class.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"

namespace zuv {

CreateRelationshipDialog::CreateRelationshipDialog(QWidget* parent, ModelClass& from)
    : CreateRelationshipDialogLayout(parent), fromClass_(&from) {
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (target_) EndDialog(1);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
  classList_.SetSelectHandler(Link([this](void*) -> long {
    OnSelect();
    return 0;
  }));
  ok_->setEnabled(false);
  Fill();
  classes_->setFocus(Qt::OtherFocusReason);
}

void CreateRelationshipDialog::Fill() {
  from_->setText(ToQString(fromClass_->GetQualifiedName().View()));
  classList_.Clear();
  // Without an objectbase the list stays empty, so nothing can be chosen and OK remains off.
  if (auto* objectbase = ObjectbaseOfContext(fromClass_->GetObjectbase())) {
    FillClassListBox(ModelStoreOf(*objectbase), classList_, false);
  }
}

void CreateRelationshipDialog::OnSelect() {
  const uint16_t pos = classList_.GetSelectEntryPos();
  // An entry that is no ModelClass clears the target just as an empty selection does, so an
  // earlier choice cannot linger.
  target_ = pos == kListEnd ? nullptr : dynamic_cast<ModelClass*>(classList_.GetObjectAt(pos));
  ok_->setEnabled(target_ != nullptr);
}

void CreateRelationshipDialog::OnCancel() {
  target_ = nullptr;
  EndDialog(0);
}

// Blocks until the dialog ends and returns null unless OK confirmed a class.
ModelClass* RunCreateRelationshipDialog(QWidget* parent, ModelClass& from) {
  CreateRelationshipDialog dialog(parent, from);
  // Escape and the close box end with 0 too, whatever was chosen.
  if (dialog.Execute() != 1) return nullptr;
  return dialog.GetTargetClass();
}

}  // namespace zuv
