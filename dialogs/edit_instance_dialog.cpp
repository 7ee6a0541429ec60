/*
 * Edits one instance in a modeless window: Fill copies the model into the controls, a user edit
 * enables OK, and Apply writes back the texts that differ. While filling_ is set, changes the
 * dialog makes to its own controls do not count as edits. Apply runs its checks before the first
 * write, then marks the declaration and definition modules according to which texts changed.
 * ReleaseFromOwner clears the instance pointer, so Fill, Apply and the module button test it
 * first.
 */
#include "dialogs/edit_instance_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialog_rules.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "foundation/ui/creation_info.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/relation_lists.h"
#include "objectbase/objectbase_kept_windows.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

constexpr int32_t kTextInstanceNameTaken = 968;
constexpr char kInstanceNameField[] = "Name";

// An instance without a class has no objectbase. The null leaves both module lists empty, the
// comment without a query link and the name search without a result.
Objectbase* ObjectbaseOf(const Instance& instance) {
  ModelClass* cls = instance.GetClass();
  return cls ? ObjectbaseOfContext(cls->GetObjectbase()) : nullptr;
}

void SelectModule(ControlHolder& list, const Module* module) {
  if (module) list.SelectEntry(module->GetDisplayName().View());
}

}  // namespace

EditInstanceDialog::EditInstanceDialog(Instance& instance)
    : instance_(&instance), objectbase_(ObjectbaseOf(instance)) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  connect(modules_, &QPushButton::clicked, this, [this] { OnModules(); });
  // Qt sends textEdited for typing but not for setText, so Fill does not trigger these
  // connections.
  for (QLineEdit* edit : {name_, template_, constructor_}) {
    connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(); });
  }
  // The comment and both module lists share this handler, and SetModified ignores it while
  // filling_ is set.
  Link modified([this](void*) -> long {
    SetModified();
    return 0;
  });
  comment_->SetModifyLink(modified);
  declarationList_.SetSelectHandler(modified);
  definitionList_.SetSelectHandler(modified);
  if (objectbase_) comment_->SetQueryLink(ObjectbaseQueryLink(*objectbase_));
  Fill();
  // Comes after Fill, so that the window opens with OK disabled whatever the filling triggered.
  ok_->setEnabled(false);
  name_->setFocus(Qt::OtherFocusReason);
}

EditInstanceDialog::~EditInstanceDialog() {
  // The instance forgets the window only if it still names this one. After ReleaseFromOwner the
  // pointer is null and nothing is left to do here.
  if (instance_ && instance_->GetEditDialog() == this) instance_->ForgetEditWindow();
}

void EditInstanceDialog::ReleaseFromOwner() {
  if (instance_ && instance_->GetEditDialog() == this) instance_->ForgetEditWindow();
  instance_ = nullptr;
}

uint64_t EditInstanceDialog::GetObjectChangeTime() const {
  return instance_ ? instance_->ChangeCount() : 0;
}

void EditInstanceDialog::SetModified() {
  if (!filling_) ok_->setEnabled(true);
}

void EditInstanceDialog::FillModuleLists() {
  // Fill calls this with filling_ already set, OnModules with it clear. Restoring the earlier
  // value keeps Fill's guard up until Fill itself ends.
  const bool wasFilling = filling_;
  filling_ = true;
  declarationList_.Clear();
  definitionList_.Clear();
  if (objectbase_) {
    FillModuleList(ModelStoreOf(*objectbase_), declarationList_, true);
    FillModuleList(ModelStoreOf(*objectbase_), definitionList_, true);
  }
  SelectModule(declarationList_, instance_->GetDeclarationModule());
  SelectModule(definitionList_, instance_->GetDefinitionModule());
  filling_ = wasFilling;
}

void EditInstanceDialog::Fill() {
  if (!instance_) return;
  filling_ = true;
  Instance& instance = *instance_;
  name_->setText(ToQString(instance.GetName().View()));
  template_->setText(ToQString(instance.GetTemplateParameters().View()));
  constructor_->setText(ToQString(instance.GetConstructorParameters().View()));
  comment_->SetText(instance.GetComment().View());
  ShowCreationInfo(instance, *created_, *changed_);
  FillModuleLists();
  const bool may = instance.MayCurrentUserChange();
  for (QWidget* control :
       std::initializer_list<QWidget*>{name_, template_, constructor_, declaration_, definition_}) {
    control->setEnabled(may);
  }
  // The comment becomes read-only instead of disabled like the other fields.
  comment_->SetReadOnly(!may);
  filling_ = false;
  MarkShown();
}

void EditInstanceDialog::OnModules() {
  if (!instance_ || !objectbase_) return;
  ShowModulesWindow(*objectbase_, nullptr);
  // Tested again after the modules window was shown, because FillModuleLists uses the instance
  // without a test of its own. The refill brings in modules added or renamed meanwhile.
  if (instance_) FillModuleLists();
}

// Null means no selected entry, or one that is not a module; Apply then leaves that half of the
// instance where it is.
Module* EditInstanceDialog::SelectedModule(const ControlHolder& list) {
  const uint16_t pos = list.GetSelectEntryPos();
  return pos == kListEnd ? nullptr : dynamic_cast<Module*>(list.GetObjectAt(pos));
}

// Looks through the instances of all classes in the objectbase, so a name has to be unique across
// classes and not just within one.
Instance* EditInstanceDialog::FindOtherInstance(std::string_view name) const {
  if (!objectbase_) return nullptr;
  for (ModelClass* cls : ContextOf(*objectbase_).GetClassList()) {
    for (Instance* other : cls->Instances()) {
      if (other != instance_ && other->GetName() == name) return other;
    }
  }
  return nullptr;
}

bool EditInstanceDialog::Apply() {
  // False keeps the window open, true lets OnOk close it.
  if (!instance_) return false;
  if (RefuseApplyIfBusy()) return false;
  Instance& instance = *instance_;
  // Every check before anything is written; a chosen module that became closed to the
  // user meanwhile is named before the instance's own rights.
  Module* declaration = SelectedModule(declarationList_);
  Module* definition = SelectedModule(definitionList_);
  if (!CheckModuleChangeable(declaration, declaration_)) return false;
  if (!CheckModuleChangeable(definition, definition_)) return false;
  if (!MayApply(instance)) return true;  // nothing is written for such a user
  const std::string name = FromQString(name_->text());
  const bool nameChanged = name != instance.GetName().View();
  // An unchanged name skips both checks, so the other fields can be saved without judging the
  // existing name again.
  if (nameChanged) {
    if (!CheckIdentifier(name_, kInstanceNameField, name)) return false;
    if (FindOtherInstance(name)) {
      ShowFieldError(name_, FormatResourceText(kTextInstanceNameTaken, name.c_str()));
      return false;
    }
  }

  // Name and template parameters affect both modules, constructor parameters the definition alone.
  // Changing just the constructor text from "1" to "2" therefore marks the definition module and
  // leaves the declaration module unmarked.
  bool declarationChanged = false;
  bool definitionChanged = false;
  if (nameChanged) {
    instance.SetName(name);
    declarationChanged = definitionChanged = true;
  }
  const std::string constructor = FromQString(constructor_->text());
  if (constructor != instance.GetConstructorParameters().View()) {
    instance.SetConstructorParameters(constructor);
    definitionChanged = true;
  }
  const std::string templateText = FromQString(template_->text());
  if (templateText != instance.GetTemplateParameters().View()) {
    instance.SetTemplateParameters(templateText);
    declarationChanged = definitionChanged = true;
  }
  // A comment stamps no module.
  const std::string comment = comment_->GetText();
  if (comment != instance.GetComment().View()) instance.SetCommentText(comment.c_str());
  // The moves come before the marks, so the modules marked below are those the instance reports
  // after moving.
  if (declaration) instance.MoveDeclarationToModule(declaration);
  if (definition) instance.MoveDefinitionToModule(definition);
  if (declarationChanged) {
    if (Module* module = instance.GetDeclarationModule()) MarkModelObjectChanged(module, false);
  }
  if (definitionChanged) {
    if (Module* module = instance.GetDefinitionModule()) MarkModelObjectChanged(module, false);
  }
  // Reached after every accepted Apply, even if no field differed.
  instance.Touch();
  if (objectbase_) {
    ContextOf(*objectbase_).SetModified();
    // Only a new name rebuilds the windows that show the class.
    if (nameChanged)
      RelationHostOf(*objectbase_)
          .UpdateWindows(RedrawKind::kRebuild, instance.GetClass(), nullptr);
  }
  return true;
}

void EditInstanceDialog::OnOk() {
  if (Apply()) Close();
}

}  // namespace zuv
