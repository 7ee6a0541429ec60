/*
 * Keeps a list box in step with the objectbase's datatypes and turns button clicks into changes of
 * the model. The selection is not stored here: the handlers that need it read it from the list box
 * through SelectedDatatypes. New, paste and a finished deletion lead to Fill, which rebuilds the
 * list and then sets the buttons. Cut joins the other two paths, so CopySelected must succeed
 * before DeleteDatatypes runs. ReleaseFromOwner sets objectbase_ to null, which is why the
 * handlers that touch the model test it first.
 */
#include "dialogs/edit_datatypes_dialog.h"

#include <QPushButton>
#include <QWidget>

#include <unordered_set>

#include "dialogs/dialog_rules.h"
#include "dialogs/edit_container_classes_dialog.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "foundation/transfer_buffer.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/objectbase_list_fillers.h"
#include "model/datatype.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace zuv {

EditDatatypesDialog::EditDatatypesDialog(Objectbase& objectbase) : objectbase_(&objectbase) {
  connect(ok_, &QPushButton::clicked, this, [this] { Close(); });
  connect(new_, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(edit_, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(cut_, &QPushButton::clicked, this, [this] { OnCut(); });
  connect(copy_, &QPushButton::clicked, this, [this] { OnCopy(); });
  connect(paste_, &QPushButton::clicked, this, [this] { OnPaste(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  datatypeList_.SetSelectHandler(Link([this](void*) -> long {
    OnSelect();
    return 0;
  }));
  datatypeList_.SetSecondHandler(Link([this](void*) -> long {
    OnEdit();
    return 0;
  }));
  Fill();
  ok_->setEnabled(true);
}

// The registry is told to forget the window only while it still names this one, so a successor
// registered in the meantime keeps its entry.
EditDatatypesDialog::~EditDatatypesDialog() {
  if (objectbase_ && objectbase_->GetWindowRegistry().GetDatatypesWindow() == this)
    objectbase_->GetWindowRegistry().ForgetDatatypesWindow();
}

void EditDatatypesDialog::ReleaseFromOwner() {
  if (objectbase_ && objectbase_->GetWindowRegistry().GetDatatypesWindow() == this)
    objectbase_->GetWindowRegistry().ForgetDatatypesWindow();
  // With the pointer null, the destructor no longer reaches into the objectbase, which may be gone
  // by then.
  objectbase_ = nullptr;
}

// The highest change count stands for the whole list: counts of 4, 9 and 7 give 9. An empty list
// or a released objectbase gives 0.
uint64_t EditDatatypesDialog::GetObjectChangeTime() const {
  uint64_t latest = 0;
  if (!objectbase_) return latest;
  for (const Datatype* datatype : objectbase_->GetDatatypeList()) {
    if (datatype->ChangeCount() > latest) latest = datatype->ChangeCount();
  }
  return latest;
}

// Calls that arrive while changing_ is set are dropped, not queued; the Fill at the end of
// DeleteDatatypes makes up for them.
void EditDatatypesDialog::Refill() {
  if (!changing_) Fill();
}

void EditDatatypesDialog::Fill() {
  datatypeList_.Clear();
  if (objectbase_) FillDatatypeListBox(objectbase_->GetModelStore(), datatypeList_, false);
  // The old entries went with Clear, so the buttons have to be worked out again here. OnNew and
  // OnPaste select entries after Fill and therefore update the buttons once more.
  UpdateButtons();
  MarkShown();
}

void EditDatatypesDialog::OnActivate() {
  // The clipboard may have changed while another window was active, and the paste button depends
  // on it even when no datatype did.
  UpdateButtons();
  RefreshIfStale();
}

// Returns the datatypes in list order, so front() is the topmost selected one. Entries whose
// object is not a Datatype are passed over.
std::vector<Datatype*> EditDatatypesDialog::SelectedDatatypes() const {
  std::vector<Datatype*> chosen;
  const uint16_t count = datatypeList_.GetEntryCount();
  ListControl* control = datatypeList_.GetControl();
  for (uint16_t pos = 0; pos < count; ++pos) {
    if (!control->IsEntryPosSelected(pos)) continue;
    if (auto* datatype = dynamic_cast<Datatype*>(datatypeList_.GetObjectAt(pos))) {
      chosen.push_back(datatype);
    }
  }
  return chosen;
}

// One datatype without the right refuses the whole set. An empty set gives true, so callers test
// for emptiness themselves.
bool EditDatatypesDialog::MayChangeAll(const std::vector<Datatype*>& datatypes) const {
  for (const Datatype* datatype : datatypes) {
    if (!datatype->MayCurrentUserChange()) return false;
  }
  return true;
}

void EditDatatypesDialog::UpdateButtons() {
  const std::vector<Datatype*> chosen = SelectedDatatypes();
  const bool any = !chosen.empty();
  const bool may = any && MayChangeAll(chosen);
  // A datatype the user may not change still opens (read-only) when it is the only one.
  edit_->setEnabled(any && (may || datatypeList_.GetEntryCount() == 1));
  // Copying changes nothing in the model and needs no right, while delete and cut need it for the
  // whole selection.
  copy_->setEnabled(any);
  delete_->setEnabled(may);
  cut_->setEnabled(may);
  paste_->setEnabled(objectbase_ &&
                     ServicesOf(objectbase_).ClipboardSize(ClipboardFormat::Datatypes) > 0);
}

void EditDatatypesDialog::OnSelect() {
  UpdateButtons();
}

void EditDatatypesDialog::OnNew() {
  if (!objectbase_ || RefuseApplyIfBusy()) return;
  auto* datatype = new Datatype(objectbase_);
  datatype->SetName(LoadResourceString(kTextNewItemName));
  objectbase_->GetDatatypeList().Append(datatype);
  objectbase_->SetModified();
  Fill();
  const uint16_t pos = datatypeList_.PosOfObject(datatype);
  // Fill has just rebuilt the list, so the position is looked up afterwards; kListEnd means the
  // list does not show the new datatype, and then nothing is selected.
  if (pos != kListEnd) {
    datatypeList_.GetControl()->SelectEntryPos(pos);
    UpdateButtons();
  }
  datatype->OpenEditor(nullptr, objectbase_);
}

void EditDatatypesDialog::OnEdit() {
  if (!objectbase_) return;
  // With several datatypes selected, only the topmost one is opened.
  const std::vector<Datatype*> chosen = SelectedDatatypes();
  if (chosen.empty()) {
    ShowFieldError(list_, LoadResourceString(kTextNoDatatypeSelected));
    return;
  }
  // The editor disables what the user may not change.
  chosen.front()->OpenEditor(nullptr, objectbase_);
}

// The caller must have checked rights and a non-null objectbase_. After the loop the vector holds
// dangling pointers, so only its emptiness is read from then on.
void EditDatatypesDialog::DeleteDatatypes(const std::vector<Datatype*>& datatypes) {
  changing_ = true;
  // Each goes out of the list and closes its editor and the enumeration editors that
  // show it.
  for (Datatype* datatype : datatypes) delete datatype;
  changing_ = false;
  if (!datatypes.empty()) objectbase_->SetModified();
  Fill();
}

void EditDatatypesDialog::OnDelete() {
  if (!objectbase_) return;
  const std::vector<Datatype*> chosen = SelectedDatatypes();
  if (chosen.empty()) {
    ShowFieldError(list_, LoadResourceString(kTextNoDatatypeSelected));
    return;
  }
  // The rights can differ from what the buttons showed when they were last set, so they are
  // checked again and the buttons corrected.
  if (!MayChangeAll(chosen)) {
    UpdateButtons();
    return;
  }
  if (RefuseApplyIfBusy()) return;
  Question question;
  question.text = LoadResourceString(kTextDeleteDatatypes);
  question.buttons = QuestionButtons::OkCancel;
  question.defaultAnswer = Answer::Ok;
  question.helpId = kEditDatatypesDialogId;
  if (ServicesOf(objectbase_).Ask(question) != Answer::Ok) return;
  // The selection is read anew instead of reusing chosen, whose pointers date from before the
  // question; what goes is what is selected when the answer comes.
  DeleteDatatypes(SelectedDatatypes());
}

// Each datatype is written to one buffer in turn, and the names go along as text: A and B give
// "A\nB\n". The caller guarantees a non-null objectbase_. The result tells OnCut whether it may
// delete.
bool EditDatatypesDialog::CopySelected(const std::vector<Datatype*>& datatypes) {
  if (datatypes.empty()) return false;
  ShowWaitPointer();
  TransferBuffer buffer(ServicesOf(objectbase_));
  buffer.Reset();
  std::string names;
  // In list order, one name a line.
  for (const Datatype* datatype : datatypes) {
    datatype->WriteTransfer(buffer);
    names += datatype->GetName().View();
    names += '\n';
  }
  const bool overflowed = buffer.HasOverflowed();
  const bool put = buffer.PutToClipboard(ClipboardFormat::Datatypes, names);
  // The normal pointer comes back before a message can appear, so the user does not answer it
  // under the wait pointer.
  ShowNormalPointer();
  // A block too large has been reported by the buffer; a refusing clipboard here.
  if (!put && !overflowed) ShowFieldError(list_, LoadResourceString(kTextClipboardRefused));
  return put;
}

void EditDatatypesDialog::OnCopy() {
  if (!objectbase_) return;
  CopySelected(SelectedDatatypes());
  UpdateButtons();
}

void EditDatatypesDialog::OnCut() {
  if (!objectbase_) return;
  const std::vector<Datatype*> chosen = SelectedDatatypes();
  if (chosen.empty() || !MayChangeAll(chosen)) {
    UpdateButtons();
    return;
  }
  if (RefuseApplyIfBusy()) return;
  // Only what the clipboard took goes: a refused copy deletes nothing.
  if (!CopySelected(chosen)) {
    UpdateButtons();
    return;
  }
  // The same vector that was copied is deleted, so the clipboard and the deletion cannot differ.
  // Unlike OnDelete, no question is asked.
  DeleteDatatypes(chosen);
}

void EditDatatypesDialog::OnPaste() {
  if (!objectbase_ || RefuseApplyIfBusy()) return;
  TransferBuffer buffer(ServicesOf(objectbase_));
  if (!buffer.LoadFromClipboard(ClipboardFormat::Datatypes)) {
    UpdateButtons();
    return;
  }
  // Names taken get the first free number.
  const std::vector<Datatype*> pasted = objectbase_->PasteDatatypeList(buffer);
  buffer.Free();
  Fill();
  if (!pasted.empty()) {
    ListControl* control = datatypeList_.GetControl();
    // Starting from no selection leaves just the pasted datatypes selected, ready for a following
    // edit or cut.
    control->SetNoSelection();
    // One walk over the list, not one search per datatype.
    const std::unordered_set<const ListObject*> made(pasted.begin(), pasted.end());
    const uint16_t count = datatypeList_.GetEntryCount();
    for (uint16_t pos = 0; pos < count; ++pos) {
      if (made.count(datatypeList_.GetObjectAt(pos))) control->SelectEntryPos(pos);
    }
    UpdateButtons();
  }
}

// The two entries differ in lifetime. The datatypes window is handed over as a unique_ptr and
// ignores the parent, while the container classes dialog lives on the stack and is gone when
// Execute returns. Its true does not depend on how the user closed it.
void AddDatatypeDialogs(ObjectbaseDialogs& dialogs) {
  dialogs.datatypesWindow = [](Objectbase& objectbase,
                               PlatformWindow*) -> std::unique_ptr<ObjectbaseListWindow> {
    return std::make_unique<EditDatatypesDialog>(objectbase);
  };
  dialogs.modal[ObjectbaseDialogKind::kContainerClasses] = [](Objectbase& objectbase,
                                                              PlatformWindow* parent) {
    // The cast gives null when the parent is null or no QWidget, and the dialog then opens without
    // a parent.
    EditContainerClassesDialog dialog(dynamic_cast<QWidget*>(parent), objectbase);
    dialog.Execute();
    return true;
  };
}

}  // namespace zuv
