#pragma once
// "Edit relationship": the modeless editor of one relationship and its reverse
// direction: type, names, cardinalities, comment, and whether slots implement the two
// directions. The relation makes it on first use and owns it; the check and the apply
// are the model's (RelationEditing), the dialog only reads its controls into a choice.
#include "dialogs/relationship_dialog_layouts.h"
#include "model/relation_editing.h"

namespace zuv {

class Objectbase;
class Relation;

class EditRelationshipDialog : public EditRelationshipDialogLayout {
 public:
  // newRelation: both "Create slot" boxes start checked.
  EditRelationshipDialog(Relation& relation, bool newRelation);
  ~EditRelationshipDialog() override;

  void Fill() override;
  uint64_t GetObjectChangeTime() const override;

  // The controls as a choice.
  RelationChoice ReadChoice() const;
  // True when the choice may be applied; else its message is shown and OK disabled.
  bool Check();
  // Writes the choice; false when nothing could be written.
  bool Apply();

  Relation* GetRelation() const { return relation_; }

 protected:
  void ReleaseFromOwner() override;

 private:
  void ConnectLinks();
  void OnOk();
  void OnEditSlot(bool reverse);
  void OnTypeChanged();
  void OnNameChanged();
  void OnReverseNameChanged();
  void OnCreateSlotClicked();
  void OnCreateReverseSlotClicked();
  void SetModified();
  // Enables a control that edits a value only for a user who may change it.
  void EnableValue(QWidget* control, bool on);
  void EnableReverseValue(QWidget* control, bool on);
  // The inheritance state of the type and name handlers.
  void ShowInheritance(bool touchCreateSlot);
  void FillNameLists();
  QWidget* FieldWidget(RelationField field) const;
  bool HasEditing() const { return relation_ && objectbase_; }
  RelationEditing Editing() const;

  Relation* relation_;
  Objectbase* objectbase_;
  bool isNewRelation_;
  RelationSnapshot snapshot_;
  bool mayChange_ = false;
  bool mayChangeReverse_ = false;
  bool filling_ = false;
};

}  // namespace zuv
