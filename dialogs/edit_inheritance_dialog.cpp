/*
 * Edits how one class inherits from another: access, virtual and template parameters of a single
 * InheritanceLink. The layout class builds the controls, and the dialog class fills them from the
 * link and writes them back. User input sets one edited flag per property, and Apply writes just
 * the flagged properties whose value differs. The link can leave the subclass while the dialog is
 * open, so Fill, OnOk and Apply ask IsLinkAlive before they use its values.
 */
#include "dialogs/edit_inheritance_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/class_creation_dialog_layouts.h"
#include "dialogs/dialog_rules.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "platform/qt/qt_text.h"

namespace zuv {

EditInheritanceDialogLayout::EditInheritanceDialogLayout()
    : ObjectEditDialog(kEditInheritanceDialogId) {
  setWindowTitle(QStringLiteral("Edit inheritance"));
  virtual_ = MakeCheckBox(this, "virtual", "");
  public_ = new QRadioButton(MnemonicText("public"), this);
  protected_ = new QRadioButton(MnemonicText("protected"), this);
  private_ = new QRadioButton(MnemonicText("private"), this);
  template_ = new QLineEdit(this);
  SetHelpText(*template_,
              "Template parameters for the inheritance. Necessary if the superclass is a "
              "template class.");
  ok_ = MakeOkButton(this);
  help_ = MakeHelpButton(this, kEditInheritanceDialogId);
  cancel_ = MakeCancelButton(this);
  QLabel* templateLabel = MakeLabel(this, "template- parameters", template_);
  SetControlId(*templateLabel, 100);
  QLabel* subclassLabel = MakeLabel(this, "Subclass:");
  SetControlId(*subclassLabel, 101);
  // Both name labels start empty; Fill puts in the qualified names.
  superclassName_ = MakeLabel(this, "");
  subclassName_ = MakeLabel(this, "");
  QLabel* superclassLabel = MakeLabel(this, "Superclass:");
  SetControlId(*superclassLabel, 332);
  QGroupBox* mode = MakeGroupBox(this, "Inheritance mode");
  SetControlId(*mode, 109);
  QGroupBox* classes = MakeGroupBox(this, "");
  SetControlId(*classes, 102);
  QGroupBox* templates = MakeGroupBox(this, "");
  SetControlId(*templates, 104);

  SetControlId(*virtual_, kVirtualBoxId);
  SetControlId(*public_, kPublicButtonId);
  SetControlId(*protected_, kProtectedButtonId);
  SetControlId(*private_, kPrivateButtonId);
  SetControlId(*template_, kTemplateId);
  SetControlId(*ok_, 1);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*cancel_, 2);
  SetControlId(*superclassName_, kSuperclassId);
  SetControlId(*subclassName_, kSubclassId);

  auto* classLayout = new QGridLayout(classes);
  classLayout->addWidget(superclassLabel, 0, 0);
  classLayout->addWidget(superclassName_, 0, 1);
  classLayout->addWidget(subclassLabel, 1, 0);
  classLayout->addWidget(subclassName_, 1, 1);
  // Adding the buttons to this layout makes the group box their parent. Radio buttons with the
  // same parent exclude one another, so public, protected and private need no button group, and
  // the check box stays independent.
  auto* modeLayout = new QGridLayout(mode);
  modeLayout->addWidget(virtual_, 0, 0);
  modeLayout->addWidget(public_, 0, 1);
  modeLayout->addWidget(protected_, 1, 1);
  modeLayout->addWidget(private_, 2, 1);
  auto* templateLayout = new QVBoxLayout(templates);
  templateLayout->addWidget(templateLabel);
  templateLayout->addWidget(template_);
  auto* content = new QVBoxLayout;
  content->addWidget(classes);
  content->addWidget(mode);
  content->addWidget(templates);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, help_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(content, 1);
  top->addLayout(buttons);
}

EditInheritanceDialogLayout::~EditInheritanceDialogLayout() = default;

// The signals used here, clicked and textEdited, come from the user alone. setChecked and setText
// in Fill do not raise them, so loading values neither sets an edited flag nor enables OK.
EditInheritanceDialog::EditInheritanceDialog(InheritanceLink& link, ModelClass* subclass)
    : link_(&link), subclass_(subclass) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  connect(virtual_, &QCheckBox::clicked, this, [this] {
    virtualEdited_ = true;
    ok_->setEnabled(true);
  });
  for (QRadioButton* button : {public_, protected_, private_}) {
    connect(button, &QRadioButton::clicked, this, [this] {
      accessEdited_ = true;
      ok_->setEnabled(true);
    });
  }
  connect(template_, &QLineEdit::textEdited, this, [this] {
    templateEdited_ = true;
    ok_->setEnabled(true);
  });
  Fill();
  // OK stays disabled until the first edit, when one of the handlers above enables it.
  ok_->setEnabled(false);
}

EditInheritanceDialog::~EditInheritanceDialog() {
  // A link that already points to another editor keeps it.
  if (link_ && link_->GetEditDialog() == this) link_->ForgetEditWindow();
}

void EditInheritanceDialog::ReleaseFromOwner() {
  if (link_ && link_->GetEditDialog() == this) link_->ForgetEditWindow();
  // Later calls see a null link: Fill and Apply return at once, and OnOk only closes.
  link_ = nullptr;
}

// Searches the subclass's own links for this very pointer. An equal link to the same superclass
// does not count, and without a subclass the answer is false.
bool EditInheritanceDialog::IsLinkAlive() const {
  if (!link_ || !subclass_) return false;
  for (const InheritanceLink* link : subclass_->SuperclassLinks()) {
    if (link == link_) return true;
  }
  return false;
}

// Turns the buttons into the link's access number: 1 for public, 2 for protected and 0 for
// private, which is also the answer when no button is checked.
int32_t EditInheritanceDialog::ReadAccess() const {
  if (public_->isChecked()) return 1;
  if (protected_->isChecked()) return 2;
  return 0;
}

// Loads the link's values and drops pending edits by clearing the flags. The class names are shown
// even when the link has left the subclass, but the values are then not read and the inputs are
// disabled.
void EditInheritanceDialog::Fill() {
  if (!link_) return;
  filling_ = true;
  ModelClass* superclass = link_->GetClass();
  superclassName_->setText(superclass ? ToQString(superclass->GetQualifiedName().View())
                                      : QString());
  subclassName_->setText(subclass_ ? ToQString(subclass_->GetQualifiedName().View()) : QString());
  const bool alive = IsLinkAlive();
  if (alive) {
    virtual_->setChecked(link_->IsVirtual());
    const int32_t access = link_->GetAccess();
    public_->setChecked(access == 1);
    protected_->setChecked(access == 2);
    // Any number other than 1 or 2 shows as private. A link with such a number keeps it unless the
    // user clicks an access button, because Apply looks at accessEdited_ first.
    private_->setChecked(access != 1 && access != 2);
    // Parameters are loaded only for a template superclass; otherwise the field's text is not
    // touched.
    if (superclass && superclass->IsTemplate()) {
      template_->setText(ToQString(link_->GetTemplateParameters().View()));
    }
  }
  // A link gone from the subclass leaves nothing to edit.
  const bool may = alive && subclass_->MayCurrentUserChange();
  for (QWidget* input :
       std::initializer_list<QWidget*>{virtual_, public_, protected_, private_, template_}) {
    input->setEnabled(may);
  }
  templateEdited_ = virtualEdited_ = accessEdited_ = false;
  filling_ = false;
  MarkShown();
}

// A busy refusal returns before Close, so the dialog stays open with its edits. When the link is
// gone or the right is missing, nothing is applied and the dialog just closes.
void EditInheritanceDialog::OnOk() {
  if (link_ && IsLinkAlive() && subclass_->MayCurrentUserChange()) {
    if (RefuseApplyIfBusy()) return;
    Apply();
  }
  Close();
}

// The conditions are tested here as well, so the method does not rely on OnOk having done it.
void EditInheritanceDialog::Apply() {
  if (!link_ || !IsLinkAlive() || !MayApply(*subclass_)) return;
  bool changed = false;
  // Only what was edited here is written.
  if (templateEdited_) {
    const std::string text = FromQString(template_->text());
    if (text != link_->GetTemplateParameters().View()) {
      link_->SetTemplateParametersText(text.c_str());
      changed = true;
    }
  }
  if (virtualEdited_ && virtual_->isChecked() != link_->IsVirtual()) {
    link_->SetVirtual(virtual_->isChecked());
    changed = true;
  }
  // The flag alone is not enough. On a public link, a click on protected and then back on public
  // sets accessEdited_, but ReadAccess gives 1 again and nothing is written.
  if (accessEdited_ && ReadAccess() != link_->GetAccess()) {
    link_->SetAccess(ReadAccess());
    changed = true;
  }
  subclass_->Changed(false);
  if (changed) {
    // The module is marked only when a value was really written, and a subclass may have no
    // module.
    if (Module* module = subclass_->GetModule()) MarkModelObjectChanged(module, false);
  }
  // The values are now in the link, so a further Apply without new input writes no property again.
  templateEdited_ = virtualEdited_ = accessEdited_ = false;
}

}  // namespace zuv
