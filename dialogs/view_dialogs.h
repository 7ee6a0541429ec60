#pragma once
// The view dialogs: "Select view" picks the view of a diagram window, "Edit views" makes,
// renames and deletes views at once and writes the chosen classes of one on OK, "Name of
// the view" asks for a name no other view has.
#include <string>

#include "dialogs/view_dialog_layouts.h"

namespace zuv {

class DocumentWindow;
class Objectbase;
class View;

inline constexpr int32_t kTextViewNameTaken = 962;

class ViewNameDialog : public ViewNameDialogLayout {
 public:
  // renamed: the view being renamed, whose own name is no clash (null for a new view).
  ViewNameDialog(QWidget* parent, Objectbase& objectbase, const View* renamed);
  std::string GetName() const;

 private:
  void OnOk();
  Objectbase* objectbase_;
  const View* renamed_;
};

class EditViewsDialog : public EditViewsDialogLayout {
 public:
  // window: the diagram window "~from graph" reads (may be null).
  EditViewsDialog(QWidget* parent, DocumentWindow* window, Objectbase& objectbase);

  View* CurrentView() const { return current_; }

 private:
  void FillViewList();
  void OnViewSelected();
  void ShowView(View* view);
  void EnableViewButtons(bool on);
  void SelectViewEntry(const View* view);
  void OnNew();
  void OnRename();
  void OnDelete();
  void OnFromGraph();
  void OnOk();

  DocumentWindow* window_;
  Objectbase* objectbase_;
  View* current_ = nullptr;
  bool classesChanged_ = false;
  bool filling_ = false;
};

class SelectViewDialog : public SelectViewDialogLayout {
 public:
  SelectViewDialog(QWidget* parent, DocumentWindow* window, Objectbase& objectbase);

  // The view chosen (after OK), or null.
  View* GetSelectedView() const { return chosen_; }

 private:
  void FillViewList();
  void OnSelect();
  void OnEdit();
  void OnOk();
  void Forget();

  DocumentWindow* window_;
  Objectbase* objectbase_;
  View* chosen_ = nullptr;
  bool viewsEdited_ = false;
};

// Takes the view out of the objectbase and every window and class, and deletes it.
void DeleteView(Objectbase& objectbase, View* view);

}  // namespace zuv
