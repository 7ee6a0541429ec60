/*
 * Builds the controls of the instance dialogs and arranges them. Each constructor creates the
 * controls as children of the dialog, gives them help texts and ids, and only then puts them into
 * group boxes and layouts. The order of creation matters, because Qt's default Tab order follows
 * it and not the place in the layout. The controls stay reachable through protected members, so
 * that a deriving class can fill and read them.
 */
#include "dialogs/instance_dialog_layouts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"

namespace zuv {

namespace {

// The edit belongs to its Qt parent, so callers keep the pointer without deleting it.
QLineEdit* MakeEdit(QWidget* parent, int32_t id, const char* helpText) {
  auto* edit = new QLineEdit(parent);
  SetHelpText(*edit, helpText);
  SetControlId(*edit, id);
  return edit;
}

}  // namespace

// The name field is created before the buttons and therefore comes first in the Tab order. One
// field serves for several instances, since its help text invites names separated by commas; the
// text is not split here.
AddInstanceDialogLayout::AddInstanceDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kAddInstanceDialogId) {
  setWindowTitle(QStringLiteral("Add instance"));
  name_ = MakeEdit(this, kNameId,
                   "Name of the new instance. You can enter multiple names separated by comma");
  ok_ = MakeOkButton(this, "~Add", "Add the new instances");
  help_ = MakeHelpButton(this, kAddInstanceDialogId);
  cancel_ = MakeCancelButton(this);
  SetControlId(*ok_, 1);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*cancel_, 2);
  QGroupBox* group = MakeGroupBox(this, "Name of new instance");
  auto* groupLayout = new QVBoxLayout(group);
  // Adding the field to the group's layout makes the group its new parent. Its place in the Tab
  // order stays, as both are in the same window.
  groupLayout->addWidget(name_);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {ok_, help_, cancel_}) buttons->addWidget(b);
  auto* top = new QVBoxLayout(this);
  top->addWidget(group);
  top->addLayout(buttons);
  name_->setMinimumWidth(320);
}

AddInstanceDialogLayout::~AddInstanceDialogLayout() = default;

EditInstanceDialogLayout::EditInstanceDialogLayout() : ObjectEditDialog(kEditInstanceDialogId) {
  setWindowTitle(QStringLiteral("Edit instance"));
  // Both holders need their list box before the ListBoxWidgets further down are built, because
  // those take the control by reference from GetControl().
  declarationList_.CreateListBox();
  definitionList_.CreateListBox();

  // Template order, which is also the Tab order.
  name_ = MakeEdit(this, kNameId, "Name of the instance");
  template_ = MakeEdit(this, kTemplateId, "Template parameters of the instance");
  constructor_ = MakeEdit(this, kConstructorId, "Constructor parameters of the instance");
  comment_ = new SourceEditControl(this);
  SetHelpText(*comment_,
              "Description of the instance. Right mouse button for popup menu. F11 for query in "
              "the objectbase.");
  SetControlId(*comment_, kCommentId);
  // Each label is given the control it names, so the labels can only be made after the controls.
  QLabel* nameLabel = MakeLabel(this, "Name", name_);
  QLabel* constructorLabel = MakeLabel(this, "Constructor parameter", constructor_);
  QLabel* commentLabel = MakeLabel(this, "Comment", comment_);
  QLabel* templateLabel = MakeLabel(this, "Template parameter", template_);
  // These two labels name no control. Unlike the field labels they get ids and are kept in
  // members, so that their text can be reached after construction.
  created_ = MakeLabel(this, "Created by");
  changed_ = MakeLabel(this, "changed by");
  SetControlId(*created_, kCreatedId);
  SetControlId(*changed_, kChangedId);
  // The widget shows the list that the holder owns; both must refer to the same control for
  // entries put into the holder to appear here.
  declaration_ = new ListBoxWidget(*declarationList_.GetControl(), this);
  SetHelpText(*declaration_,
              "Module, where the extern-declaration of the instance is generated into");
  SetControlId(*declaration_, kDeclarationModuleId);
  definition_ = new ListBoxWidget(*definitionList_.GetControl(), this);
  SetHelpText(*definition_, "Module, where the definition of the instance is generated into");
  SetControlId(*definition_, kDefinitionModuleId);
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  modules_ = MakePushButton(this, "~Modules", "Edit modules");
  help_ = MakeHelpButton(this, kEditInstanceDialogId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*modules_, kModulesId);
  SetControlId(*help_, kHelpButtonId);
  QGroupBox* fields = MakeGroupBox(this, "");
  QGroupBox* modules = MakeGroupBox(this, "Modules");
  QLabel* declarationLabel = MakeLabel(this, "Decl.", declaration_);
  QLabel* definitionLabel = MakeLabel(this, "Impl.", definition_);

  // Grid rows follow the order name, template, constructor, comment, the same as the order of
  // creation above.
  auto* grid = new QGridLayout(fields);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(name_, 0, 1);
  grid->addWidget(templateLabel, 1, 0);
  grid->addWidget(template_, 1, 1);
  grid->addWidget(constructorLabel, 2, 0);
  grid->addWidget(constructor_, 2, 1);
  grid->addWidget(commentLabel, 3, 0, Qt::AlignTop);
  grid->addWidget(comment_, 3, 1);
  declaration_->setMinimumHeight(56);
  definition_->setMinimumHeight(56);
  auto* moduleLayout = new QGridLayout(modules);
  moduleLayout->addWidget(declarationLabel, 0, 0);
  moduleLayout->addWidget(declaration_, 0, 1);
  moduleLayout->addWidget(definitionLabel, 1, 0);
  moduleLayout->addWidget(definition_, 1, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, modules_, help_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(fields, 0, 0);
  // The button column starts at row 0 and spans two rows, so it stands beside both the fields and
  // the modules group. The two label lines below span both columns instead.
  top->addLayout(buttons, 0, 1, 2, 1);
  top->addWidget(modules, 1, 0);
  top->addWidget(created_, 2, 0, 1, 2);
  top->addWidget(changed_, 3, 0, 1, 2);
}

EditInstanceDialogLayout::~EditInstanceDialogLayout() = default;

}  // namespace zuv
