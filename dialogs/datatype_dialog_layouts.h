/*
 * Declares the two layout classes on which the datatype editors are built. Each holds its list
 * objects as members and its controls as plain pointers, which the constructor sets before a
 * derived class's own constructor body runs. The public ids let other code address a control by
 * number.
 */
#pragma once
// The controls of "Edit Datatype" (256) and "Edit datatypes" (257), in template order.
#include <cstdint>

#include "foundation/control_holder.h"
#include "frame/object_edit_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zuv {

class ComboBoxWidget;
class EditorButton;
class ListBoxWidget;
class SourceEditControl;

// These numbers also serve as the help ids: the constructors pass them to the help buttons.
inline constexpr int32_t kEditDatatypeDialogId = 256;
inline constexpr int32_t kEditDatatypesDialogId = 257;

class EditDatatypeDialogLayout : public ObjectEditDialog {
 public:
  // Ids have to differ within one dialog. The constructor also gives 100, 102, 103, 105 and 107 to
  // a label and the group boxes, so a new id must avoid those too.
  static constexpr int32_t kNameId = 508;
  static constexpr int32_t kLibraryId = 593;
  static constexpr int32_t kModuleListId = 7901;
  static constexpr int32_t kModulesId = 7902;
  static constexpr int32_t kEnumerationId = 634;
  static constexpr int32_t kTypedefId = 635;
  static constexpr int32_t kCreatedId = 527;
  static constexpr int32_t kChangedId = 528;
  static constexpr int32_t kCommentId = 481;
  static constexpr int32_t kCommentEditorId = 532;
  static constexpr int32_t kDefaultId = 507;
  static constexpr int32_t kKindLabelId = 106;
  static constexpr int32_t kDefinitionId = 510;
  static constexpr int32_t kElementsId = 509;
  static constexpr int32_t kSortId = 614;
  static constexpr int32_t kDefinitionEditorId = 8820;

  EditDatatypeDialogLayout();
  ~EditDatatypeDialogLayout() override;

 protected:
  // Must have its control created before modules_ is built on it.
  ControlHolder moduleList_;
  ObjectListBox elementList_;
  // None of these pointers has an initializer, so a control added here holds an indeterminate
  // value until the constructor assigns it.
  QLineEdit* name_;
  QCheckBox* library_;
  ListBoxWidget* modules_;
  QPushButton* modulesButton_;
  QRadioButton* enumeration_;
  QRadioButton* typedef_;
  QLabel* created_;
  QLabel* changed_;
  SourceEditControl* comment_;
  EditorButton* commentEditor_;
  QPushButton* default_;
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
  QLabel* kindLabel_;
  SourceEditControl* definition_;
  ComboBoxWidget* elements_;
  QPushButton* sort_;
  EditorButton* definitionEditor_;
};

class EditDatatypesDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kListId = 515;
  static constexpr int32_t kNewId = 513;
  static constexpr int32_t kEditId = 525;
  static constexpr int32_t kCutId = 562;
  static constexpr int32_t kCopyId = 563;
  static constexpr int32_t kPasteId = 564;
  static constexpr int32_t kDeleteId = 514;

  EditDatatypesDialogLayout();
  ~EditDatatypesDialogLayout() override;

 protected:
  ControlHolder datatypeList_;
  ListBoxWidget* list_;
  QPushButton* ok_;
  QPushButton* new_;
  QPushButton* edit_;
  QPushButton* cut_;
  QPushButton* copy_;
  QPushButton* paste_;
  QPushButton* delete_;
  QPushButton* help_;
};

}  // namespace zuv
