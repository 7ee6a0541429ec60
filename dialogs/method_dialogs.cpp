/*
 * Connects the method editor controls to a slot: Fill copies the slot's values into them and Apply
 * writes back those that differ. User edits only enable OK; nothing reaches the slot until OnOk
 * has closed the fullscreen editors, checked the user's right and called Apply. The slot is not
 * owned and may go first, in which case ReleaseFromOwner clears slot_ and the methods that need it
 * return early. For a constructor the slot's return type holds the initializer list, and both
 * directions depend on that.
 */
#include "dialogs/method_dialogs.h"

#include <QCheckBox>
#include <QPushButton>

#include "dialogs/dialog_rules.h"
#include "dialogs/edit_comment_dialog.h"
#include "dialogs/text_field.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "frame/objectbase_query_link.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

void ForgetMethodEditorIn(Slot* slot, const ModelEditor* editor) {
  // The slot is told to forget its editor only if it is still this one, so an editor that goes
  // away late cannot clear the entry of another.
  if (slot && slot->GetKindEditor() == editor) slot->ForgetSecondWindow();
}

bool Ticked(const QCheckBox* box) {
  return box->isChecked();
}

}  // namespace

MethodEditorDialog::MethodEditorDialog(Slot& slot, MethodEdition edition)
    : MethodEditorLayout(edition), slot_(&slot) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  connect(comment_, &QPushButton::clicked, this, [this] { OnComment(); });
  // textEdited and clicked report only what the user does, so setting text or check marks from
  // code does not count as a change.
  for (TextField* field : {returnType_, parameters_, throwList_, ddvtIndex_}) {
    if (field) connect(field, &QLineEdit::textEdited, this, [this] { SetModified(); });
  }
  for (QCheckBox* box : {virtual_, const_, inline_, throw_, afxMsg_}) {
    if (box) connect(box, &QCheckBox::clicked, this, [this] { SetModified(); });
  }
  Link modified([this](void*) -> long {
    SetModified();
    return 0;
  });
  auto* objectbase = ObjectbaseOfContext(slot.GetObjectbase());
  const std::string title = slot.GetQualifiedName().Str();
  auto setUpCode = [&](SourceEditControl* code, EditorButton* button) {
    // The initializers exist only in the constructor edition. Code and button are made together,
    // so testing the code control covers the button too.
    if (!code) return;
    code->SetModifyLink(modified);
    code->SetSyntaxHighlighting(true);
    if (objectbase) code->SetQueryLink(ObjectbaseQueryLink(*objectbase));
    button->SetControl(code);
    button->SetTitle(title);
  };
  setUpCode(body_, bodyEditor_);
  setUpCode(initializers_, initializersEditor_);
  Fill();

  // An empty slot starts in its first declaration field, any other in the body. A constructor with
  // only an initializer list counts as filled, because that list is stored as the return type; a
  // destructor always starts in the body.
  const bool empty = slot.GetReturnType().IsEmpty() && slot.GetParameterList().IsEmpty() &&
                     slot.GetBody().IsEmpty();
  QWidget* first = returnType_ ? static_cast<QWidget*>(returnType_) : parameters_;
  if (empty && first && edition != MethodEdition::kDestructor) {
    first->setFocus(Qt::OtherFocusReason);
  } else {
    body_->setFocus(Qt::OtherFocusReason);
  }
  ok_->setEnabled(false);
}

MethodEditorDialog::~MethodEditorDialog() {
  // After ReleaseFromOwner slot_ is null and this does nothing, so a slot that is already gone is
  // not touched.
  ForgetMethodEditorIn(slot_, this);
}

void MethodEditorDialog::ReleaseFromOwner() {
  ForgetMethodEditorIn(slot_, this);
  slot_ = nullptr;
}

uint64_t MethodEditorDialog::GetObjectChangeTime() const {
  return slot_ ? slot_->ChangeCount() : 0;
}

void MethodEditorDialog::OnActivate() {
  if (!slot_) return;
  // Read from the slot again at each activation, so a changed name shows up in an open editor.
  setWindowTitle(ToQString(slot_->GetQualifiedName().View()));
  ObjectEditDialog::OnActivate();
}

void MethodEditorDialog::SetModified() {
  if (!filling_) ok_->setEnabled(true);
}

void MethodEditorDialog::Fill() {
  if (!slot_) return;
  // Guards against the code controls, whose modify link also calls SetModified: while this is set,
  // loading text cannot enable OK.
  filling_ = true;
  const Slot& slot = *slot_;
  body_->SetText(slot.GetBody().View());
  if (parameters_) parameters_->SetBytes(slot.GetParameterList().View());
  if (returnType_) returnType_->SetBytes(slot.GetReturnType().View());
  if (initializers_) initializers_->SetText(slot.GetReturnType().View());
  inline_->setChecked(slot.IsInline());
  if (virtual_) virtual_->setChecked(slot.IsVirtual());
  if (const_) const_->setChecked(slot.IsConst());
  if (ddvtIndex_) ddvtIndex_->SetBytes(slot.GetDdvtIndex().View());
  if (afxMsg_) afxMsg_->setChecked(slot.IsAfxMsg());
  throwList_->SetBytes(slot.GetThrowList().View());
  throw_->setChecked(slot.HasThrowList());

  const bool may = slot.MayCurrentUserChange();
  // Without the right to change the slot, the code controls become read-only instead of disabled,
  // so long text can still be read and scrolled.
  for (SourceEditControl* code : {body_, initializers_}) {
    if (code) code->SetReadOnly(!may);
  }
  for (QWidget* control :
       std::initializer_list<QWidget*>{returnType_, parameters_, virtual_, const_, inline_, throw_,
                                       throwList_, ddvtIndex_, afxMsg_}) {
    if (control) control->setEnabled(may);
  }
  filling_ = false;
  MarkShown();
}

void MethodEditorDialog::Apply() {
  if (!slot_ || !MayApply(*slot_)) return;
  Slot& slot = *slot_;
  ChangeMarks marks;
  // The caller works out the difference before the write, while the slot still has its old value.
  // If only const was ticked, just SetConst runs and marks holds only what MethodValueMarks gives
  // for kConst in this edition.
  auto change = [&](MethodValue value, bool differs, auto write) {
    if (!differs) return;
    write();
    marks |= MethodValueMarks(edition_, value);
  };
  auto text = [](const CharString& stored, const std::string& shown) { return stored != shown; };

  const bool throwFlag = Ticked(throw_);
  change(MethodValue::kThrowFlag, throwFlag != slot.HasThrowList(),
         [&] { slot.SetHasThrowList(throwFlag); });
  // Unticking throw on a slot with the list "A" stamps the flag through the change above, then
  // empties the list through the else branch, ignoring the text still in the field.
  if (throwFlag) {
    const std::string list = throwList_->Bytes();
    change(MethodValue::kThrowList, text(slot.GetThrowList(), list),
           [&] { slot.SetThrowList(list); });
  } else if (!slot.GetThrowList().IsEmpty()) {
    // No list without the flag; it is not generated, so nothing is stamped, but the
    // objectbase must still be saved.
    slot.SetThrowList("");
    if (ModelContext* objectbase = slot.GetObjectbase()) objectbase->SetModified();
  }
  if (ddvtIndex_) {
    const std::string index = ddvtIndex_->Bytes();
    change(MethodValue::kDdvtIndex, text(slot.GetDdvtIndex(), index),
           [&] { slot.SetDdvtIndex(index); });
  }
  if (returnType_ || initializers_) {
    // A constructor has no return type field, so its initializer list is written to the same slot
    // value from which Fill loaded it.
    const std::string returnType = returnType_ ? returnType_->Bytes() : initializers_->GetText();
    change(MethodValue::kReturnType, text(slot.GetReturnType(), returnType),
           [&] { slot.SetReturnType(returnType); });
  }
  const std::string body = body_->GetText();
  change(MethodValue::kBody, text(slot.GetBody(), body), [&] { slot.SetBody(body); });
  if (parameters_) {
    const std::string parameters = parameters_->Bytes();
    change(MethodValue::kParameters, text(slot.GetParameterList(), parameters),
           [&] { slot.SetParameterList(parameters); });
  }
  if (afxMsg_) {
    change(MethodValue::kAfxMsg, Ticked(afxMsg_) != slot.IsAfxMsg(),
           [&] { slot.SetAfxMsg(Ticked(afxMsg_)); });
  }
  change(MethodValue::kInline, Ticked(inline_) != slot.IsInline(), [&] {
    slot.SetInline(Ticked(inline_));
    // An inline definition goes with the declaration, another one into the source module.
    if (ModelClass* cls = slot.GetClass()) {
      // IsInline is asked after SetInline and so gives the new state, which picks the target
      // module. A slot without a class keeps its definition where it is.
      slot.MoveDefinitionToModule(slot.IsInline() ? cls->GetModule() : cls->GetSourceModule(true));
    }
  });
  if (virtual_) {
    change(MethodValue::kVirtual, Ticked(virtual_) != slot.IsVirtual(),
           [&] { slot.SetVirtual(Ticked(virtual_)); });
  }
  if (const_) {
    change(MethodValue::kConst, Ticked(const_) != slot.IsConst(),
           [&] { slot.SetConst(Ticked(const_)); });
  }
  // Stamped once, after all values are written, with the union of the marks collected above.
  StampMethodChange(slot, marks);
}

void MethodEditorDialog::OnOk() {
  if (!slot_) return;
  // Both fullscreen editors must close before Apply reads the text. If either refuses, the dialog
  // stays open and nothing is written.
  if (!bodyEditor_->CloseEditor()) return;
  if (initializersEditor_ && !initializersEditor_->CloseEditor()) return;
  // A user without the right to change the slot can still leave with OK; the dialog then closes
  // without writing. A busy refusal, in contrast, keeps it open with the edits intact.
  if (slot_->MayCurrentUserChange()) {
    if (RefuseApplyIfBusy()) return;
    Apply();
  }
  Close();
}

void MethodEditorDialog::OnComment() {
  // The comment is stored at once; this editor's own OK stays as it was.
  if (slot_) RunEditCommentDialog(*slot_, this);
}

}  // namespace zuv
