#pragma once
// The dialogs that edit classes as a whole: the two editors a class keeps (its comments,
// its modules), and the three modal dialogs over the objectbase (flags and module of
// several classes, the slot list options, the groups objects belong to).
#include <string>

#include "dialogs/class_property_dialog_layouts.h"
#include "foundation/object_list.h"

namespace zuv {

class DocumentWindow;
class GroupRecord;
class ModelClass;
class Module;
class Objectbase;

inline constexpr int32_t kTextMoveMembersQuestion = 1419;
inline constexpr int32_t kTextNoGroupChosen = 1144;

class EditClassInformationDialog : public EditClassInformationDialogLayout {
 public:
  explicit EditClassInformationDialog(ModelClass& cls);
  ~EditClassInformationDialog() override;

  void Fill() override;
  // Never refilled: what the user typed stays until the dialog closes.
  uint64_t GetObjectChangeTime() const override { return 0; }
  void OnActivate() override;
  void Apply();

 protected:
  void ReleaseFromOwner() override;

 private:
  void OnOk();
  ModelClass* class_;
  bool filling_ = false;
  // Which texts the user changed since the fill; only those are written.
  bool commentEdited_ = false;
  bool implementationEdited_ = false;
};

class EditClassModulesDialog : public EditClassModulesDialogLayout {
 public:
  explicit EditClassModulesDialog(ModelClass& cls);
  ~EditClassModulesDialog() override;

  void Fill() override;
  uint64_t GetObjectChangeTime() const override;
  void OnActivate() override;
  // False when a module may not be changed (nothing written).
  bool Apply();

 protected:
  void ReleaseFromOwner() override;

 private:
  void OnOk();
  ModelClass* class_;
  bool filling_ = false;
  // The class has no source module yet: the list's entry without a module stands for
  // the one OK makes.
  bool sourcePending_ = false;
};

class EditMultipleClassesDialog : public EditMultipleClassesDialogLayout {
 public:
  // window: the diagram window whose selection "~sel. class." takes (may be null).
  EditMultipleClassesDialog(QWidget* parent, DocumentWindow* window, Objectbase& objectbase);

 private:
  void ShowSelection();
  void SelectFromWindow();
  void Assign();
  bool DatabaseMode() const;

  DocumentWindow* window_;
  Objectbase* objectbase_;
  bool moduleChosen_ = false;
};

class SlotListOptionsDialog : public SlotListOptionsDialogLayout {
 public:
  SlotListOptionsDialog(QWidget* parent, Objectbase& objectbase);

 private:
  void OnOk();
  Objectbase* objectbase_;
};

class EditAccessDialog : public EditAccessDialogLayout {
 public:
  // groups: the groups the objects may be assigned to (the application's).
  EditAccessDialog(QWidget* parent, DocumentWindow* window, Objectbase& objectbase,
                   const ObjectListOf<GroupRecord>& groups);

  // The id of the kind of object shown (644 classes ... 647 datatypes).
  int32_t ShownKind() const { return shownKind_; }

 private:
  void Show(int32_t kind);
  void Assign();
  void FindObjects();
  void SelectFromWindow();
  void OnClose();
  GroupRecord* ChosenGroup() const;

  DocumentWindow* window_;
  Objectbase* objectbase_;
  int32_t shownKind_ = kClassesId;
};

}  // namespace zuv
