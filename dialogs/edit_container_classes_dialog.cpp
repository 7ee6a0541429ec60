/*
 * Shows the container classes of an objectbase in a list and edits the selected one through the
 * fields below it. List entries carry a pointer to their model object, so handlers get from a
 * selection to the object without searching by name. Selecting an entry copies the object into the
 * fields; they go back into it only in OnChange, while OnNew and OnDelete change the store
 * directly. These three call RefuseApplyIfBusy before they write and mark the objectbase modified
 * afterwards.
 */
#include "dialogs/edit_container_classes_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_rules.h"
#include "foundation/resource_text.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "frame/objectbase_list_fillers.h"
#include "model/container_class.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "objectbase/model_store.h"
#include "objectbase/objectbase_kept_windows.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

constexpr char kCardinalityField[] = "Maximum cardinality";
constexpr char kClassField[] = "Use class";
constexpr int32_t kTextNewContainerName = 1132;

}  // namespace

EditContainerClassesDialogLayout::EditContainerClassesDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kEditContainerClassesDialogId) {
  setWindowTitle(QStringLiteral("Edit container classes"));
  list_ = CreateListBox(containerList_, this);
  SetHelpText(*list_, "List of the defined container classes");
  SetControlId(*list_, kListId);
  name_ = new QLineEdit(this);
  SetHelpText(*name_, "Name of the maximum cardinality");
  SetControlId(*name_, kNameId);
  QLabel* nameLabel = MakeLabel(this, "Maximum cardinality", name_);
  SetControlId(*nameLabel, 332);
  class_ = new ComboBoxWidget(classList_, this);
  SetHelpText(*class_, "Name of the container class");
  SetControlId(*class_, kClassId);
  QLabel* classLabel = MakeLabel(this, "Use class", class_);
  SetControlId(*classLabel, 333);
  template_ = MakeCheckBox(this, "template", "Container class is a template class");
  SetControlId(*template_, kTemplateId);
  include_ =
      MakeCheckBox(this, "#include module", "Generates an #include if the container class is used");
  SetControlId(*include_, kIncludeId);
  modules_ = CreateListBox(moduleList_, this);
  SetHelpText(*modules_, "Module to be included");
  SetControlId(*modules_, kModuleListId);
  close_ = MakeOkButton(this, "~Close", "Close dialog");
  new_ = MakePushButton(this, "~New", "Create a new container class");
  change_ = MakePushButton(this, "Ch~ange", "Change the selected container class");
  delete_ = MakePushButton(this, "~Delete", "Delete the selected container class");
  modulesButton_ = MakePushButton(this, "~Modules...", "Edit modules");
  help_ = MakeHelpButton(this, kEditContainerClassesDialogId);
  SetControlId(*close_, kCloseId);
  SetControlId(*new_, kNewId);
  SetControlId(*change_, kChangeId);
  SetControlId(*delete_, kDeleteId);
  SetControlId(*modulesButton_, kModulesId);
  SetControlId(*help_, kHelpButtonId);
  // Enter in a field of a Qt dialog can press an auto-default button. With that turned off, Enter
  // does not create, change or delete a container class.
  for (QPushButton* b : {new_, change_, delete_, modulesButton_}) b->setAutoDefault(false);
  QGroupBox* group = MakeGroupBox(this, 101, "");
  list_->setMinimumSize(300, 140);
  modules_->setMinimumHeight(70);
  // The controls were created as children of the dialog. A Qt layout reparents its widgets to the
  // widget it lays out, so these become children of the group box.
  auto* fields = new QGridLayout(group);
  fields->addWidget(list_, 0, 0, 1, 3);
  fields->addWidget(nameLabel, 1, 0);
  fields->addWidget(name_, 1, 1, 1, 2);
  fields->addWidget(classLabel, 2, 0);
  fields->addWidget(class_, 2, 1);
  fields->addWidget(template_, 2, 2);
  fields->addWidget(include_, 3, 0);
  fields->addWidget(modules_, 3, 1, 1, 2);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({close_, new_, change_, delete_, modulesButton_, help_}));
  resize(560, 360);
}

EditContainerClassesDialogLayout::~EditContainerClassesDialogLayout() = default;

EditContainerClassesDialog::EditContainerClassesDialog(QWidget* parent, Objectbase& objectbase)
    : EditContainerClassesDialogLayout(parent), objectbase_(&objectbase) {
  connect(close_, &QPushButton::clicked, this, [this] { EndDialog(0); });
  connect(new_, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(change_, &QPushButton::clicked, this, [this] { OnChange(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(modulesButton_, &QPushButton::clicked, this, [this] { OnModules(); });
  // clicked reports the user's clicks only; the setChecked calls in OnSelect and OnClassChosen do
  // not raise it.
  connect(template_, &QCheckBox::clicked, this, [this] { change_->setEnabled(true); });
  connect(include_, &QCheckBox::clicked, this, [this] { change_->setEnabled(true); });
  containerList_.SetSelectHandler(Link([this](void*) -> long {
    OnSelect();
    return 0;
  }));
  classList_.SetSelectHandler(Link([this](void*) -> long {
    OnClassChosen();
    return 0;
  }));
  Fill();
  list_->setFocus(Qt::OtherFocusReason);
}

// A container class named "Many" over the template class "List" gives "Many -> List<...>". OnNew
// and OnChange use the same text, so an entry looks alike whether loaded, new or changed.
std::string EditContainerClassesDialog::ListText(const ContainerClass& container) {
  std::string text = container.GetName().Str();
  text += " -> ";
  text += container.GetClassName().View();
  if (container.IsTemplate()) text += "<...>";
  return text;
}

void EditContainerClassesDialog::Fill() {
  containerList_.Clear();
  for (ContainerClass* container : ModelStoreOf(*objectbase_).ContainerClasses()) {
    containerList_.InsertEntryWithObject(ListText(*container), container);
  }
  classList_.Clear();
  FillClassNameList(ModelStoreOf(*objectbase_), classList_);
  FillModuleList();
  // Both buttons need a selected container class and stay off until OnSelect finds one. A chosen
  // class or a clicked box also turns on "Ch~ange", so OnChange tests the selection itself.
  change_->setEnabled(false);
  delete_->setEnabled(false);
}

void EditContainerClassesDialog::FillModuleList() {
  moduleList_.Clear();
  // The qualifier is needed: inside the class the bare name finds this member, which hides the
  // free function.
  zuv::FillModuleList(ModelStoreOf(*objectbase_), moduleList_, true);
}

// The result is the store's own object, not a copy: setters called on it take effect at once, and
// it must not be used after OnDelete has removed it.
ContainerClass* EditContainerClassesDialog::Selected() const {
  const uint16_t pos = containerList_.GetSelectEntryPos();
  return pos == kListEnd ? nullptr : dynamic_cast<ContainerClass*>(containerList_.GetObjectAt(pos));
}

Module* EditContainerClassesDialog::SelectedModule() const {
  const uint16_t pos = moduleList_.GetSelectEntryPos();
  return pos == kListEnd ? nullptr : dynamic_cast<Module*>(moduleList_.GetObjectAt(pos));
}

// The entry is found by its module, whatever the list shows for it.
void EditContainerClassesDialog::SelectModule(const Module* module) {
  ListControl* control = moduleList_.GetControl();
  const uint16_t pos = module ? moduleList_.PosOfObject(module) : kListEnd;
  if (pos == kListEnd) {
    control->SetNoSelection();
  } else {
    control->SelectEntryPos(pos);
  }
}

void EditContainerClassesDialog::OnSelect() {
  ContainerClass* container = Selected();
  if (!container) {
    name_->clear();
    SetComboText(*class_, classList_, "");
    template_->setChecked(false);
    include_->setChecked(false);
    SelectModule(nullptr);
    change_->setEnabled(false);
    delete_->setEnabled(false);
    return;
  }
  name_->setText(ToQString(container->GetName().View()));
  SetComboText(*class_, classList_, container->GetClassName().View());
  template_->setChecked(container->IsTemplate());
  include_->setChecked(container->GeneratesInclude());
  // The object keeps its module by name, the list by object, hence the lookup. A name with no
  // module in the list leaves the list unselected, which OnChange takes as keeping the stored
  // name.
  SelectModule(
      ContextOf(*objectbase_).GetModuleLists()->FindModule(container->GetIncludeName().View()));
  change_->setEnabled(true);
  delete_->setEnabled(true);
}

void EditContainerClassesDialog::OnClassChosen() {
  // The entry is found through the combo box's text. A typed name that matches no class ends here
  // and leaves the boxes and the module as they are.
  const uint16_t pos = ComboBoxFindTextEntry(classList_);
  auto* cls = pos == kListEnd ? nullptr : dynamic_cast<ModelClass*>(classList_.GetObjectAt(pos));
  if (!cls) return;
  template_->setChecked(cls->IsTemplate());
  include_->setChecked(true);
  // A class whose module is not offered leaves the module chosen before.
  if (Module* module = cls->GetModule(); module && moduleList_.PosOfObject(module) != kListEnd) {
    SelectModule(module);
  }
  change_->setEnabled(true);
}

void EditContainerClassesDialog::OnNew() {
  if (RefuseApplyIfBusy()) return;
  Module* globalTypes = ModelStoreOf(*objectbase_).Modules().GetGlobalTypesModule();
  // The new object goes into the store with a resource text as its name and an empty class name;
  // OnChange demands a class before it accepts the fields. Without a global types module the
  // include name starts empty.
  auto* container = new ContainerClass(LoadResourceString(kTextNewContainerName), "", 0, 0,
                                       globalTypes ? globalTypes->GetName().View() : "");
  ModelStoreOf(*objectbase_).ContainerClasses().Append(container);
  const uint16_t pos = containerList_.InsertEntryWithObject(ListText(*container), container);
  if (pos != kListEnd) containerList_.GetControl()->SelectEntryPos(pos);
  OnSelect();
  ContextOf(*objectbase_).SetModified();
}

// The checks come before the first setter, so a refused change leaves the container class as it
// was. Of several problems only the first is reported.
void EditContainerClassesDialog::OnChange() {
  ContainerClass* container = Selected();
  if (!container) {
    ShowFieldError(list_, LoadResourceString(kTextNoContainerSelected));
    return;
  }
  const std::string name = FromQString(name_->text());
  const std::string className = FromQString(class_->currentText());
  if (!CheckNameGiven(name_, kCardinalityField, name)) return;
  if (!CheckNameGiven(class_, kClassField, className)) return;
  // Only a changed name is looked up: keeping "Many" while switching its class skips the search.
  if (name != container->GetName().View()) {
    ContainerClass* other = ContextOf(*objectbase_).FindContainerClass(name);
    if (other && other != container) {
      ShowFieldError(name_, LoadResourceString(kTextContainerNameTaken));
      return;
    }
  }
  if (RefuseApplyIfBusy()) return;
  container->SetName(name);
  container->SetClassName(className);
  container->SetTemplate(template_->isChecked());
  container->SetGeneratesInclude(include_->isChecked());
  // The generator looks the module up by its name. No module chosen keeps the include,
  // which may name a module the user may not change or one of an older file.
  if (Module* module = SelectedModule()) container->SetIncludeName(module->GetName().View());
  const uint16_t pos = containerList_.PosOfObject(container);
  if (pos != kListEnd) {
    // The entry's text is built from the name, class and template flag, so the entry is removed
    // and inserted again at the same position. Removal takes away the selected entry, so it is
    // selected anew.
    containerList_.RemoveEntryAt(pos);
    containerList_.InsertEntryWithObject(ListText(*container), container, pos);
    containerList_.GetControl()->SelectEntryPos(pos);
  }
  ContextOf(*objectbase_).SetModified();
}

void EditContainerClassesDialog::OnDelete() {
  ContainerClass* container = Selected();
  if (!container) {
    ShowFieldError(list_, LoadResourceString(kTextNoContainerSelected));
    return;
  }
  if (ServicesOf(ContextOf(objectbase_))
          .AskYesNo(LoadResourceString(kTextDeleteContainerClass), kEditContainerClassesDialogId) !=
      Answer::Yes) {
    return;
  }
  if (RefuseApplyIfBusy()) return;
  const uint16_t pos = containerList_.PosOfObject(container);
  // The entry holds a pointer to the object, so it leaves the list before RemoveAndDelete frees
  // the object.
  if (pos != kListEnd) containerList_.RemoveEntryAt(pos);
  ModelStoreOf(*objectbase_).ContainerClasses().RemoveAndDelete(container);
  // The fields keep their texts; "~Change" and "~Delete" ask for a selection again.
  ContextOf(*objectbase_).SetModified();
}

void EditContainerClassesDialog::OnModules() {
  Module* chosen = SelectedModule();
  ShowModulesWindow(*objectbase_, nullptr);
  // The set of modules may differ after the window was shown, so the list is rebuilt. That drops
  // the selection, which is set again from the remembered module; if it is no longer listed,
  // nothing is selected.
  FillModuleList();
  SelectModule(chosen);
}

}  // namespace zuv
