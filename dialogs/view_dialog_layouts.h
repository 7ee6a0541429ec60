/*
 * Declares the layout classes from which the view dialogs derive. The controls are protected raw
 * pointers set by the constructors, so derived dialogs can use them while outside code sees only
 * the public id constants. Each list box is paired with a ControlHolder that gives access to its
 * entries, their objects and the selection.
 */
#pragma once
// The controls of "Select view" (316), "Edit views" (317) and "Name of the view" (318),
// in template order.
#include <cstdint>

#include "foundation/control_holder.h"
#include "frame/modal_dialog_base.h"

// Forward declarations are enough for pointers; ControlHolder is a value member and needs its full
// header.
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zuv {

class ListBoxWidget;
class SourceEditControl;

inline constexpr int32_t kSelectViewDialogId = 316;
inline constexpr int32_t kEditViewsDialogId = 317;
inline constexpr int32_t kViewNameDialogId = 318;

class SelectViewDialogLayout : public ModalDialogBase {
 public:
  // Ids need to be distinct only within one dialog: 601 is the view list here and in the edit
  // dialog as well.
  static constexpr int32_t kViewsId = 601;
  static constexpr int32_t kExclusiveId = 602;
  static constexpr int32_t kEditId = 525;

  explicit SelectViewDialogLayout(QWidget* parent);
  ~SelectViewDialogLayout() override;

 protected:
  ControlHolder viewList_;
  ListBoxWidget* views_;
  QCheckBox* exclusive_;
  QPushButton* edit_;
  QPushButton* help_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

class EditViewsDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kViewsId = 601;
  static constexpr int32_t kCommentId = 481;
  static constexpr int32_t kAutoAddId = 608;
  static constexpr int32_t kNewId = 604;
  static constexpr int32_t kDeleteId = 514;
  static constexpr int32_t kRenameId = 605;
  static constexpr int32_t kFromGraphId = 475;
  static constexpr int32_t kCreatedId = 606;
  static constexpr int32_t kChangedId = 607;
  static constexpr int32_t kClassesId = 603;

  explicit EditViewsDialogLayout(QWidget* parent);
  ~EditViewsDialogLayout() override;

 protected:
  // viewList_ belongs to views_ and classList_ to classes_; the constructor ties each pair
  // together.
  ControlHolder viewList_;
  ControlHolder classList_;
  ListBoxWidget* views_;
  SourceEditControl* comment_;
  QCheckBox* autoAdd_;
  QPushButton* new_;
  QPushButton* delete_;
  QPushButton* rename_;
  QPushButton* fromGraph_;
  QPushButton* help_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QLabel* created_;
  QLabel* changed_;
  ListBoxWidget* classes_;
};

class ViewNameDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kNameId = 508;

  explicit ViewNameDialogLayout(QWidget* parent);

 protected:
  QLineEdit* name_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace zuv
