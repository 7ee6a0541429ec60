/*
 * Lets the user pick a view for a window, edit the views and name them. Creating, renaming and
 * deleting change the model store at once and mark it modified, whichever button ends the dialog;
 * comment, flag and class choice are gathered into a ViewEdit only by OnOk. EditViewsDialog keeps
 * the shown view in current_, and filling_ silences its select handlers while code changes the
 * lists. SelectViewDialog keeps its choice in chosen_ and drops it after each run of the edit
 * dialog, which may have deleted that view.
 */
#include "dialogs/view_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "dialogs/dialog_rules.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "foundation/ui/creation_info.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/relation_lists.h"
#include "model/view.h"
#include "objectbase/document_window.h"
#include "objectbase/model_store.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/view_edit.h"
#include "objectbase/window_registry.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

constexpr std::string_view kViewNameField = "View name";

// Gives null for the no-entry position and also for an entry whose object is not a View, so
// callers need just one test.
View* ViewAt(const ControlHolder& list, uint16_t pos) {
  return pos == kListEnd ? nullptr : dynamic_cast<View*>(list.GetObjectAt(pos));
}

// Compares addresses and never looks into view, so it can be asked about a pointer whose view may
// have been deleted meanwhile.
bool IsViewOf(const Objectbase& objectbase, const View* view) {
  for (const View* item : ModelStoreOf(objectbase).Views()) {
    if (item == view) return true;
  }
  return false;
}

}  // namespace

// Null is ignored. The view is freed last, after windows, relation lists and store have let go of
// it, since those steps still use its address. The loop walks a copy of the window list, so a
// change to the registry during the calls cannot upset it.
void DeleteView(Objectbase& objectbase, View* view) {
  if (!view) return;
  // The document windows hold their view themselves: none may keep pointing at it.
  for (DocumentWindow* window :
       std::vector<DocumentWindow*>(WindowRegistryOf(objectbase).Windows())) {
    if (window->GetView() == view) {
      window->SetView(nullptr);
      window->RequestRedraw(RedrawKind::kRebuild);
    }
  }
  RelationListsOf(objectbase).RemoveViewPositions(view);
  ModelStoreOf(objectbase).Views().Remove(view);
  delete view;
  ContextOf(objectbase).SetModified();
}

// ------------------------------------------------------------------ view name

ViewNameDialog::ViewNameDialog(QWidget* parent, Objectbase& objectbase, const View* renamed)
    : ViewNameDialogLayout(parent), objectbase_(&objectbase), renamed_(renamed) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  name_->setFocus(Qt::OtherFocusReason);
}

std::string ViewNameDialog::GetName() const {
  return FromQString(name_->text());
}

void ViewNameDialog::OnOk() {
  const std::string name = GetName();
  if (!CheckNameGiven(name_, kViewNameField, name)) return;
  for (const View* view : ModelStoreOf(*objectbase_).Views()) {
    // With views A and B, renaming A to A passes because A itself is skipped, while renaming it to
    // B shows the error and leaves the dialog open.
    if (view != renamed_ && view->GetName() == name) {
      ShowFieldError(name_, LoadResourceString(kTextViewNameTaken));
      return;
    }
  }
  EndDialog(1);
}

// ------------------------------------------------------------------ edit views

EditViewsDialog::EditViewsDialog(QWidget* parent, DocumentWindow* window, Objectbase& objectbase)
    : EditViewsDialogLayout(parent), window_(window), objectbase_(&objectbase) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(new_, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(rename_, &QPushButton::clicked, this, [this] { OnRename(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(fromGraph_, &QPushButton::clicked, this, [this] { OnFromGraph(); });
  viewList_.SetSelectHandler(Link([this](void*) -> long {
    OnViewSelected();
    return 0;
  }));
  classList_.SetSelectHandler(Link([this](void*) -> long {
    // Only a user's click counts: ShowView and OnFromGraph hold filling_ while they select entries
    // themselves.
    if (!filling_) classesChanged_ = true;
    return 0;
  }));
  comment_->SetQueryLink(ObjectbaseQueryLink(objectbase));
  EnableViewButtons(false);
  ok_->setEnabled(false);
  FillViewList();
  // Every class is listed; OK leaves alone the membership of those the user may not
  // change.
  FillClassListBox(ModelStoreOf(objectbase), classList_, false);
  // Comes after the class list is filled and puts the dialog into its state without a view:
  // nothing selected, comment read-only, view buttons off.
  ShowView(nullptr);
  views_->setFocus(Qt::OtherFocusReason);
}

void EditViewsDialog::FillViewList() {
  filling_ = true;
  // The member function hides the free function of the same name, so without zuv:: this call would
  // not compile. filling_ is false again on return, and callers that select an entry afterwards
  // have to set it anew.
  zuv::FillViewList(ModelStoreOf(*objectbase_), viewList_);
  filling_ = false;
}

void EditViewsDialog::EnableViewButtons(bool on) {
  for (QPushButton* button : {rename_, delete_, fromGraph_}) button->setEnabled(on);
}

void EditViewsDialog::SelectViewEntry(const View* view) {
  const uint16_t pos = viewList_.PosOfObject(view);
  // A view that is not in the list leaves the selection as it is.
  if (pos != kListEnd) viewList_.SelectEntryPos(pos);
}

// Shows the view's comment, flag, stamps and classes (nothing for null).
void EditViewsDialog::ShowView(View* view) {
  filling_ = true;
  current_ = view;
  classesChanged_ = false;
  ListControl* classes = classList_.GetControl();
  classes->SetUpdateMode(false);
  classes->SetNoSelection();
  if (view) {
    // One pass over the list, not one search per class.
    std::unordered_set<const ModelClass*> members;
    for (const ModelClass* cls : view->GetClassList()) members.insert(cls);
    const uint16_t count = classList_.GetEntryCount();
    // For a view with classes B and D and a list of A, B, C, D, this selects positions 1 and 3.
    for (uint16_t pos = 0; pos < count; ++pos) {
      if (members.count(dynamic_cast<const ModelClass*>(classList_.GetObjectAt(pos)))) {
        classes->SelectEntryPos(pos);
      }
    }
  }
  classes->SetUpdateMode(true);
  // False for no view too, so the one value locks comment, check box and view buttons in both
  // cases.
  const bool may = view && view->MayCurrentUserChange();
  comment_->SetText(view ? view->GetText().View() : std::string_view());
  comment_->SetReadOnly(!may);
  autoAdd_->setChecked(view && view->GetAutoAdd() != 0);
  autoAdd_->setEnabled(may);
  if (view) {
    ShowCreationInfo(*view, *created_, *changed_);
  } else {
    created_->setText(QStringLiteral("created"));
    changed_->setText(QStringLiteral("changed"));
  }
  EnableViewButtons(may);
  filling_ = false;
}

void EditViewsDialog::OnViewSelected() {
  // Refilling or selecting by code must not reload the controls, which would discard what the user
  // has entered.
  if (filling_) return;
  View* view = ViewAt(viewList_, viewList_.GetSelectEntryPos(0));
  // OK stays enabled from here on, even if the view is deleted later; OnOk copes with a null
  // current_.
  if (view) ok_->setEnabled(true);
  ShowView(view);
}

void EditViewsDialog::OnNew() {
  ViewNameDialog name(this, *objectbase_, nullptr);
  if (name.Execute() != 1) return;
  // Asked after the name dialog, since the state may have changed while that was open.
  if (RefuseApplyIfBusy()) return;
  auto* view = new View();
  view->SetName(CharString(name.GetName()));
  ModelStoreOf(*objectbase_).Views().Append(view);
  // The list changed now, whatever OK or Cancel do later.
  ContextOf(*objectbase_).SetModified();
  FillViewList();
  // Keeps OnViewSelected out, so that ShowView runs once, from the direct call below.
  filling_ = true;
  SelectViewEntry(view);
  filling_ = false;
  ShowView(view);  // a new view starts without classes
  // Has to follow ShowView, which clears the flag. OK then passes on the class selection even if
  // the user leaves it empty.
  classesChanged_ = true;
  EnableViewButtons(true);
  ok_->setEnabled(true);
}

void EditViewsDialog::OnRename() {
  if (!current_ || !MayApply(*current_)) return;
  ViewNameDialog name(this, *objectbase_, current_);
  if (name.Execute() != 1) return;
  // The view may have gone while the name dialog was open, so it is looked up by address before
  // anything touches it.
  if (RefuseApplyIfBusy() || !IsViewOf(*objectbase_, current_)) return;
  current_->SetName(CharString(name.GetName()));
  current_->Touch();
  ContextOf(*objectbase_).SetModified();
  FillViewList();
  // ShowView is not run here, so comment text and class marks not yet applied survive the
  // renaming.
  filling_ = true;
  SelectViewEntry(current_);
  filling_ = false;
  classesChanged_ = true;
  EnableViewButtons(true);
  ok_->setEnabled(true);
}

void EditViewsDialog::OnDelete() {
  if (!current_ || !MayApply(*current_) || RefuseApplyIfBusy()) return;
  View* view = current_;
  // Resets current_ before the view is freed, so it cannot be left dangling; the local copy keeps
  // the address for DeleteView.
  ShowView(nullptr);
  DeleteView(*objectbase_, view);
  FillViewList();
}

void EditViewsDialog::OnFromGraph() {
  if (!window_ || !current_) return;
  filling_ = true;
  for (ModelClass* cls : window_->GetSelectedClasses()) {
    const uint16_t pos = classList_.PosOfObject(cls);
    // Only adds to the selection. With A and B marked and B and C selected in the graph, the
    // result is A, B and C, and just C sets classesChanged_.
    if (pos == kListEnd || classList_.IsEntryPosSelected(pos)) continue;
    classList_.SelectEntryPos(pos);
    classesChanged_ = true;  // a class it selects is a change like a click
  }
  filling_ = false;
}

void EditViewsDialog::OnOk() {
  View* view = current_;
  if (view && IsViewOf(*objectbase_, view)) {
    if (RefuseApplyIfBusy()) return;
    ViewEdit edit;
    // Without a change, edit.classes stays as constructed and no class list is passed on; text and
    // flag are passed each time.
    if (classesChanged_) {
      std::vector<ModelClass*> chosen;
      const uint16_t count = classList_.GetEntryCount();
      for (uint16_t pos = 0; pos < count; ++pos) {
        auto* cls = dynamic_cast<ModelClass*>(classList_.GetObjectAt(pos));
        if (cls && classList_.IsEntryPosSelected(pos)) chosen.push_back(cls);
      }
      edit.classes = std::move(chosen);
    }
    edit.text = comment_->GetText();
    edit.autoAdd = autoAdd_->isChecked();
    // What the user may not change stays, and the message says so.
    (void)ApplyViewEdit(*objectbase_, *view, edit, nullptr);
  }
  // Also reached when no view is shown, for example after a deletion, so the result 1 does not
  // prove that an edit was applied.
  EndDialog(1);
}

// ------------------------------------------------------------------ select view

SelectViewDialog::SelectViewDialog(QWidget* parent, DocumentWindow* window, Objectbase& objectbase)
    : SelectViewDialogLayout(parent), window_(window), objectbase_(&objectbase) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(edit_, &QPushButton::clicked, this, [this] { OnEdit(); });
  viewList_.SetSelectHandler(Link([this](void*) -> long {
    OnSelect();
    return 0;
  }));
  ok_->setEnabled(false);
  exclusive_->setEnabled(false);
  FillViewList();
  views_->setFocus(Qt::OtherFocusReason);
}

void SelectViewDialog::FillViewList() {
  zuv::FillViewList(ModelStoreOf(*objectbase_), viewList_);
}

// Clears the choice and both controls that depend on it together, so OK cannot be clicked without
// a chosen view.
void SelectViewDialog::Forget() {
  chosen_ = nullptr;
  ok_->setEnabled(false);
  exclusive_->setEnabled(false);
}

void SelectViewDialog::OnSelect() {
  View* view = ViewAt(viewList_, viewList_.GetSelectEntryPos(0));
  if (!view) {
    Forget();
    return;
  }
  chosen_ = view;
  // Shows the window's present setting, not one of the view; without a window the box is
  // unchecked.
  exclusive_->setChecked(window_ && window_->IsViewExclusive());
  ok_->setEnabled(true);
  exclusive_->setEnabled(view->MayCurrentUserChange());
}

void SelectViewDialog::OnEdit() {
  EditViewsDialog edit(this, window_, *objectbase_);
  // Stays set once any edit dialog has ended with OK, even if a later one is cancelled.
  if (edit.Execute() == 1) viewsEdited_ = true;
  // New, renamed and deleted views are done either way: the list shows them, and the
  // choice is made again.
  FillViewList();
  // Last, so a selection reported during the refill is dropped as well, and chosen_ cannot keep
  // pointing to a deleted view.
  Forget();
}

void SelectViewDialog::OnOk() {
  if (viewsEdited_) ContextOf(*objectbase_).SetModified();
  // Only the exclusive flag is handed to the window here; the chosen view itself is available
  // through GetSelectedView.
  if (chosen_ && window_) window_->SetViewExclusive(exclusive_->isChecked());
  EndDialog(1);
}

}  // namespace zuv
