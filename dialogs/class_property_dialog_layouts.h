/*
 * Declares the controls and template ids of five dialogs, whose behaviour is added by derived
 * classes. Widgets are held as protected raw pointers, so a derived dialog wires and fills them
 * directly. Each list box is paired with a ControlHolder: entries, their objects and the selection
 * go through the holder, while focus and enabling go through the widget. Ids are scoped to their
 * class, so one number may serve several dialogs, as 463 and 475 do.
 */
#pragma once
// The controls of the dialogs that edit classes as a whole, in template order: "Edit
// class information" (261) and "Edit modules" of a class (260), both modeless; "Edit
// multiple classes" (262), "Edit slotlist options" (263) and "Edit access" (303), modal.
#include <cstdint>

#include "foundation/control_holder.h"
#include "frame/modal_dialog_base.h"
#include "frame/object_edit_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zuv {

class EditorButton;
class ListBoxWidget;
class SourceEditControl;

inline constexpr int32_t kEditClassInformationDialogId = 261;
inline constexpr int32_t kEditClassModulesDialogId = 260;
inline constexpr int32_t kEditMultipleClassesDialogId = 262;
inline constexpr int32_t kSlotListOptionsDialogId = 263;
inline constexpr int32_t kEditAccessDialogId = 303;

// Each of the two texts has three members that belong together: the edit control, a button that
// puts in the default text, and an EditorButton that the derived dialog ties to the control with
// SetControl.
class EditClassInformationDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kCreatedId = 527;
  static constexpr int32_t kChangedId = 528;
  static constexpr int32_t kCommentId = 481;
  static constexpr int32_t kDefaultCommentId = 507;
  static constexpr int32_t kCommentEditorId = 383;
  static constexpr int32_t kImplementationId = 421;
  static constexpr int32_t kDefaultImplementationId = 901;
  static constexpr int32_t kImplementationEditorId = 384;

  EditClassInformationDialogLayout();
  ~EditClassInformationDialogLayout() override;

 protected:
  QLabel* created_;
  QLabel* changed_;
  SourceEditControl* comment_;
  QPushButton* defaultComment_;
  EditorButton* commentEditor_;
  SourceEditControl* implementation_;
  QPushButton* defaultImplementation_;
  EditorButton* implementationEditor_;
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
};

// The two lists are filled with the same modules, and the derived dialog reads just the first
// selected entry of each.
class EditClassModulesDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kDeclarationId = 413;
  static constexpr int32_t kSourceId = 7904;
  static constexpr int32_t kModulesId = 414;

  EditClassModulesDialogLayout();
  ~EditClassModulesDialogLayout() override;

 protected:
  ControlHolder declarationList_;
  ControlHolder sourceList_;
  ListBoxWidget* declaration_;
  ListBoxWidget* source_;
  QPushButton* ok_;
  QPushButton* modules_;
  QPushButton* cancel_;
};

class EditMultipleClassesDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kClassesId = 603;
  static constexpr int32_t kPersistentId = 586;
  static constexpr int32_t kLibraryId = 587;
  static constexpr int32_t kSelectFromWindowId = 475;
  static constexpr int32_t kAssignId = 463;
  static constexpr int32_t kModuleId = 416;

  explicit EditMultipleClassesDialogLayout(QWidget* parent);
  ~EditMultipleClassesDialogLayout() override;

 protected:
  ControlHolder classList_;
  ControlHolder moduleList_;
  ListBoxWidget* classes_;
  // Both boxes also use the partly checked state: it shows that the selected classes differ, and a
  // box left that way writes nothing.
  QCheckBox* persistent_;
  QCheckBox* library_;
  QPushButton* close_;  // 1 "~Close"
  QPushButton* selectFromWindow_;
  QPushButton* assign_;
  QPushButton* help_;
  ListBoxWidget* module_;
};

class SlotListOptionsDialogLayout : public ModalDialogBase {
 public:
  // The filter boxes and their bits, the sort and display buttons and their values.
  struct FilterBox {
    int32_t id;
    const char* text;
    const char* helpText;
    // The bits of the checked boxes are ORed into one mask, so boxes with bits 1 and 4 would give
    // 5.
    uint32_t bit;
  };
  struct ValueButton {
    int32_t id;
    const char* text;
    const char* helpText;
    // Compared with the stored setting to find the button to check. A display value is narrowed to
    // uint8_t on OK, so it must lie within 0 to 255.
    int32_t value;
  };
  // Entry i of a table describes the widget at index i of the matching array below, so tables and
  // arrays must keep the same length and order.
  static const FilterBox kFilterBoxes[6];
  static const ValueButton kSortButtons[5];
  static const ValueButton kDisplayButtons[3];

  explicit SlotListOptionsDialogLayout(QWidget* parent);

 protected:
  QCheckBox* filter_[6];
  QRadioButton* sort_[5];
  QRadioButton* display_[3];
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
};

class EditAccessDialogLayout : public ModalDialogBase {
 public:
  // These four ids also name the kind of object listed: they are the argument of
  // EditAccessDialog::Show and the result of ShownKind.
  static constexpr int32_t kClassesId = 644;
  static constexpr int32_t kModulesId = 645;
  static constexpr int32_t kInstancesId = 646;
  static constexpr int32_t kDatatypesId = 647;
  static constexpr int32_t kGroupsId = 465;
  static constexpr int32_t kObjectsId = 539;
  static constexpr int32_t kAssignId = 463;
  static constexpr int32_t kFindObjectsId = 464;
  static constexpr int32_t kSelectFromWindowId = 475;

  explicit EditAccessDialogLayout(QWidget* parent);
  ~EditAccessDialogLayout() override;

 protected:
  ControlHolder groupList_;
  ControlHolder objectList_;
  QRadioButton* showClasses_;
  QRadioButton* showModules_;
  QRadioButton* showInstances_;
  QRadioButton* showDatatypes_;
  ListBoxWidget* groups_;
  ListBoxWidget* objects_;
  QPushButton* close_;  // 1 "~Close"
  QPushButton* assign_;
  QPushButton* findObjects_;
  QPushButton* selectFromWindow_;
  QPushButton* help_;
};

}  // namespace zuv
