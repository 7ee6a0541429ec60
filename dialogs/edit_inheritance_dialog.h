#pragma once
// "Edit inheritance" (301): the virtual flag, access and template arguments of one
// inheritance link, as its subclass sees it. The link keeps the editor from first use.
#include "frame/object_edit_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zuv {

class InheritanceLink;
class ModelClass;

inline constexpr int32_t kEditInheritanceDialogId = 301;

class EditInheritanceDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kTemplateId = 433;
  static constexpr int32_t kSuperclassId = 595;
  static constexpr int32_t kSubclassId = 594;

  EditInheritanceDialogLayout();
  ~EditInheritanceDialogLayout() override;

 protected:
  QCheckBox* virtual_;
  QRadioButton* public_;
  QRadioButton* protected_;
  QRadioButton* private_;
  QLineEdit* template_;
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
  QLabel* superclassName_;
  QLabel* subclassName_;
};

class EditInheritanceDialog : public EditInheritanceDialogLayout {
 public:
  // subclass: the class whose superclass list holds the link.
  EditInheritanceDialog(InheritanceLink& link, ModelClass* subclass);
  ~EditInheritanceDialog() override;

  void Fill() override;
  // Never refilled on activation.
  uint64_t GetObjectChangeTime() const override { return 0; }
  void Apply();
  // The link is still one of the subclass's superclass links.
  bool IsLinkAlive() const;

 protected:
  void ReleaseFromOwner() override;

 private:
  void OnOk();
  int32_t ReadAccess() const;

  InheritanceLink* link_;
  ModelClass* subclass_;
  bool filling_ = false;
  bool templateEdited_ = false;
  bool virtualEdited_ = false;
  bool accessEdited_ = false;
};

}  // namespace zuv
