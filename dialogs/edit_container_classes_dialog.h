#pragma once
// "Edit container classes": the modal table of the classes that stand for maximum
// cardinalities in generated code. New, change and delete act on the objectbase at once;
// "~Close" ends the run.
#include <cstdint>
#include <string>

#include "foundation/control_holder.h"
#include "frame/modal_dialog_base.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zuv {

class ComboBoxWidget;
class ContainerClass;
class ListBoxWidget;
class Module;
class Objectbase;

inline constexpr int32_t kEditContainerClassesDialogId = 276;
inline constexpr int32_t kTextContainerNameTaken = 1185;
inline constexpr int32_t kTextNoContainerSelected = 1186;
inline constexpr int32_t kTextDeleteContainerClass = 1380;

class EditContainerClassesDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kListId = 428;
  static constexpr int32_t kNameId = 499;
  static constexpr int32_t kClassId = 484;
  static constexpr int32_t kTemplateId = 432;
  static constexpr int32_t kIncludeId = 426;
  static constexpr int32_t kModuleListId = 7901;
  static constexpr int32_t kCloseId = 430;
  static constexpr int32_t kNewId = 604;
  static constexpr int32_t kChangeId = 429;
  static constexpr int32_t kDeleteId = 514;
  static constexpr int32_t kModulesId = 7902;

  explicit EditContainerClassesDialogLayout(QWidget* parent);
  ~EditContainerClassesDialogLayout() override;

 protected:
  ControlHolder containerList_;
  ObjectListBox classList_;
  ControlHolder moduleList_;
  ListBoxWidget* list_;
  QLineEdit* name_;
  ComboBoxWidget* class_;
  QCheckBox* template_;
  QCheckBox* include_;
  ListBoxWidget* modules_;
  QPushButton* close_;
  QPushButton* new_;
  QPushButton* change_;
  QPushButton* delete_;
  QPushButton* modulesButton_;
  QPushButton* help_;
};

class EditContainerClassesDialog : public EditContainerClassesDialogLayout {
 public:
  // Execute always answers 0: every change took effect at once.
  EditContainerClassesDialog(QWidget* parent, Objectbase& objectbase);

  // The list text: name, " -> ", class name and "<...>" after a template.
  static std::string ListText(const ContainerClass& container);

 private:
  void Fill();
  void FillModuleList();
  ContainerClass* Selected() const;
  Module* SelectedModule() const;
  void SelectModule(const Module* module);
  void OnSelect();
  void OnClassChosen();
  void OnNew();
  void OnChange();
  void OnDelete();
  void OnModules();

  Objectbase* objectbase_;
};

}  // namespace zuv
