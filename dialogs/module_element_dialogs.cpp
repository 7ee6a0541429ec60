/*
 * Lets the user edit one module element per dialog: a comment, an include, a preprocessor
 * statement, a free text entry or a meta command. A constructor connects the controls and shows
 * the element's values; user changes then set flags and enable OK. OnOk checks rights and the busy
 * state, Apply writes the values to the element, and FinishApply reports the change to the module.
 * The element can be detached while the dialog exists, so Fill, OnOk and Apply first test element_
 * for null.
 */
#include "dialogs/module_element_dialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_rules.h"
#include "dialogs/module_objectbase.h"
#include "dialogs/slot_entry_dialogs.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "objectbase/objectbase_of.h"

namespace zuv {

namespace {

// The module's name for the full-screen editor's title.
std::string EditorTitle(const ModuleElement& element) {
  // An element that belongs to no module gets an empty title.
  return element.GetModule() ? element.GetModule()->GetName().Str() : std::string();
}

// Without an objectbase there is nothing to query, and the control simply stays without a link.
void SetQueryLink(SourceEditControl& control, const ModuleElement& element) {
  if (Objectbase* objectbase = ObjectbaseOfElement(element)) {
    control.SetQueryLink(ObjectbaseQueryLink(*objectbase));
  }
}

}  // namespace

// ------------------------------------------------------------------ shared

bool ModuleElementEditor::MayChange() const {
  // A detached element can't be changed. An element without a module can, as there is no module
  // whose rights could forbid it; otherwise MayApply decides.
  if (!element_) return false;
  const Module* module = element_->GetModule();
  return !module || MayApply(*module);
}

// Call this only after the new values have been set, because the row is refreshed from the
// element. element_ must not be null; the Apply methods test that before they get here.
void ModuleElementEditor::FinishApply() {
  Module* module = element_->GetModule();
  MarkModelObjectChanged(module, false);
  element_->RefreshRow();
  SetModuleObjectbaseModified(module);
}

// The element's back pointer is cleared only if it names this editor, so another editor registered
// in the meantime stays known. Afterwards element_ is null, which makes a second call do nothing
// and MayChange return false.
void ModuleElementEditor::ForgetElement() {
  if (element_ && element_->GetEditor() == this) element_->ForgetEditor();
  element_ = nullptr;
}

// ------------------------------------------------------------------ 8101

EditCommentElementDialog::EditCommentElementDialog(CommentElement& element)
    : ModuleElementEditor(element) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  // OK stays disabled until one of the handlers below sees a change.
  ok_->setEnabled(false);
  editor_->SetControl(text_);
  editor_->SetTitle(EditorTitle(element));
  filling_ = true;
  text_->SetText(element.GetText().View());
  singleLine_->setChecked(element.GetStyle() == CommentElement::kLineStyle);
  filling_ = false;
  // The text is set before this link exists, and filling_ covers any later filling. Text and style
  // have separate flags, so Apply writes only the part that was touched.
  text_->SetModifyLink(Link([this](void*) -> long {
    if (filling_) return 0;
    textEdited_ = true;
    ok_->setEnabled(true);
    return 0;
  }));
  // Qt sends clicked for user actions but not for setChecked, so no test of filling_ is needed
  // here.
  connect(singleLine_, &QCheckBox::clicked, this, [this] {
    styleEdited_ = true;
    ok_->setEnabled(true);
  });
  SetQueryLink(*text_, element);
  if (!MayChange()) {
    singleLine_->setEnabled(false);
    text_->SetReadOnly(true);
  }
  MarkShown();
  text_->setFocus(Qt::OtherFocusReason);
}

EditCommentElementDialog::~EditCommentElementDialog() {
  ForgetElement();
}

// The unchecked cast is valid because the constructor accepts nothing but a CommentElement. A null
// element_ stays null.
CommentElement* EditCommentElementDialog::Element() const {
  return static_cast<CommentElement*>(element_);
}

void EditCommentElementDialog::OnOk() {
  if (!element_) return;
  // Comes before Apply, which reads text_. If the full-screen editor doesn't close, the dialog
  // stays open and nothing is applied.
  if (!editor_->CloseEditor()) return;
  if (MayChange()) {
    // When busy, the dialog stays open with the edits intact, so the user can press OK again
    // later.
    if (RefuseApplyIfBusy()) return;
    Apply();
  }
  Close();
}

void EditCommentElementDialog::Apply() {
  // The rights are tested again although OnOk has done so, which keeps the rule intact for callers
  // that reach Apply by another way.
  if (!element_ || !MayChange() || !(textEdited_ || styleEdited_)) return;
  // The whole text, never cut.
  if (textEdited_) Element()->SetText(text_->GetText());
  if (styleEdited_) {
    Element()->SetStyle(singleLine_->isChecked() ? CommentElement::kLineStyle
                                                 : CommentElement::kBlockStyle);
  }
  FinishApply();
}

// ------------------------------------------------------------------ 8000

EditIncludeDialog::EditIncludeDialog(IncludeModuleElement& element)
    : EditIncludeSlotDialogLayout(kEditIncludeElementDialogId, "Edit include"),
      ModuleElementEditor(element) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  // This handler is already in place when Fill runs below. Without the filling_ test, a selection
  // made by Fill could pass for a choice by the user.
  moduleList_.SetSelectHandler(Link([this](void*) -> long {
    if (!filling_) {
      moduleEdited_ = true;
      ok_->setEnabled(true);
    }
    return 0;
  }));
  connect(library_, &QCheckBox::clicked, this, [this] {
    libraryEdited_ = true;
    ok_->setEnabled(true);
  });
  Fill();
  module_->setFocus(Qt::OtherFocusReason);
}

EditIncludeDialog::~EditIncludeDialog() {
  ForgetElement();
}

IncludeModuleElement* EditIncludeDialog::Element() const {
  return static_cast<IncludeModuleElement*>(element_);
}

void EditIncludeDialog::Fill() {
  if (!element_) return;
  filling_ = true;
  // Emptying the list first lets Fill run repeatedly without duplicate entries.
  moduleList_.Clear();
  if (Objectbase* objectbase = ObjectbaseOfElement(*element_)) {
    FillModuleList(ModelStoreOf(*objectbase), moduleList_, false);
  }
  // An include without a target leaves the list without a selection, and OnOk then insists on a
  // choice.
  if (Module* target = Element()->GetTarget()) {
    moduleList_.SelectEntryPos(moduleList_.PosOfObject(target));
  }
  library_->setChecked(Element()->IsLibraryInclude());
  const bool may = MayChange();
  module_->setEnabled(may);
  library_->setEnabled(may);
  filling_ = false;
  MarkShown();
}

void EditIncludeDialog::OnOk() {
  if (!element_) return;
  if (!MayChange()) {
    Close();  // such a user closes without applying
    return;
  }
  // kListEnd as the position of the first selected entry means that nothing is selected. The
  // message is shown at the field and the dialog stays open.
  if (moduleList_.GetSelectEntryPos(0) == kListEnd) {
    ShowFieldError(module_, LoadResourceString(kTextChooseIncludedModule));
    return;
  }
  if (RefuseApplyIfBusy()) return;
  Apply();
  Close();
}

void EditIncludeDialog::Apply() {
  if (!element_ || !MayChange() || !(moduleEdited_ || libraryEdited_)) return;
  if (moduleEdited_) {
    // The position is tested once more, since Apply doesn't depend on OnOk having run; without a
    // selection the old module is kept.
    const uint16_t pos = moduleList_.GetSelectEntryPos(0);
    if (pos != kListEnd) Element()->SetModule(dynamic_cast<Module*>(moduleList_.GetObjectAt(pos)));
  }
  if (libraryEdited_) Element()->SetLibraryInclude(library_->isChecked());
  FinishApply();
}

// ------------------------------------------------------------------ 8010, 8012

ElementTextDialog::ElementTextDialog(OwnedModuleElement& element, const SlotTextLayoutTexts& texts)
    : SlotTextDialogLayout(texts), ModuleElementEditor(element) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  text_->SetModifyLink(Link([this](void*) -> long {
    if (filling_) return 0;
    edited_ = true;
    ok_->setEnabled(true);
    return 0;
  }));
  editor_->SetControl(text_);
  editor_->SetTitle(EditorTitle(element));
  SetQueryLink(*text_, element);
  text_->SetSyntaxHighlighting(true);
}

// Must be called from the constructor of the final class. Fill uses the virtual methods Text and
// ShowWithoutRights, and while the base constructor runs, such calls don't reach the overrides of
// the derived class.
void ElementTextDialog::Start() {
  Fill();
  text_->setFocus(Qt::OtherFocusReason);
}

ElementTextDialog::~ElementTextDialog() {
  ForgetElement();
}

void ElementTextDialog::Fill() {
  if (!element_) return;
  // The modify link was set in the constructor, so without this flag loading the text would count
  // as an edit and enable OK.
  filling_ = true;
  text_->SetText(Text());
  filling_ = false;
  if (!MayChange()) ShowWithoutRights();
  MarkShown();
}

void ElementTextDialog::OnOk() {
  if (!element_) return;
  // As in the comment editor, the full-screen editor has to close before the text is read.
  if (!editor_->CloseEditor()) return;
  if (MayChange()) {
    if (RefuseApplyIfBusy()) return;
    Apply();
  }
  Close();
}

void ElementTextDialog::Apply() {
  if (!element_ || !MayChange() || !edited_) return;
  // The whole text, never cut.
  SetText(text_->GetText());
  FinishApply();
}

EditPreprocessorStatementDialog::EditPreprocessorStatementDialog(PreProcDefinition& element)
    : ElementTextDialog(element, kPreprocessorElementTexts) {
  Start();
}

// Returns a view and not a copy, so use it before the element's text changes. element_ must be
// set, which Fill has tested.
std::string_view EditPreprocessorStatementDialog::Text() const {
  return static_cast<PreProcDefinition*>(element_)->GetText().View();
}

// Can be const because it changes the element pointed to, not the dialog itself.
void EditPreprocessorStatementDialog::SetText(std::string_view text) const {
  static_cast<PreProcDefinition*>(element_)->SetText(text);
}

// The text is made read-only here, whereas EditUserEntryDialog disables the whole control.
void EditPreprocessorStatementDialog::ShowWithoutRights() {
  text_->SetReadOnly(true);
}

EditUserEntryDialog::EditUserEntryDialog(UserEntry& element)
    : ElementTextDialog(element, kUserEntryElementTexts) {
  Start();
}

std::string_view EditUserEntryDialog::Text() const {
  return static_cast<UserEntry*>(element_)->GetText().View();
}

void EditUserEntryDialog::SetText(std::string_view text) const {
  static_cast<UserEntry*>(element_)->SetText(text);
}

void EditUserEntryDialog::ShowWithoutRights() {
  text_->setEnabled(false);
}

// ------------------------------------------------------------------ 8020

EditMetaCommandDialog::EditMetaCommandDialog(MetaCommand& element) : ModuleElementEditor(element) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  // The handler doesn't record which button was clicked; Apply finds that out from the checked
  // states.
  for (QRadioButton* button : types_) {
    connect(button, &QRadioButton::clicked, this, [this] {
      edited_ = true;
      ok_->setEnabled(true);
    });
  }
  ok_->setEnabled(false);
  Fill();
}

EditMetaCommandDialog::~EditMetaCommandDialog() {
  ForgetElement();
}

MetaCommand* EditMetaCommandDialog::Element() const {
  return static_cast<MetaCommand*>(element_);
}

void EditMetaCommandDialog::Fill() {
  if (!element_) return;
  const auto type = static_cast<int>(Element()->GetType());
  // A type from a file outside 0-3 checks none.
  for (QRadioButton* button : types_) button->setAutoExclusive(false);
  // While buttons are exclusive, Qt refuses to uncheck the checked one, so exclusivity is off
  // during this loop. A type of 7 matches no i from 0 to 3 and leaves all four unchecked; a type
  // of 1 checks only types_[1].
  for (int i = 0; i < 4; ++i) types_[i]->setChecked(i == type);
  // Switched on again so that a click by the user clears the previous choice.
  for (QRadioButton* button : types_) button->setAutoExclusive(true);
  const bool may = MayChange();
  for (QRadioButton* button : types_) button->setEnabled(may);
  MarkShown();
}

void EditMetaCommandDialog::OnOk() {
  if (!element_) return;
  if (MayChange()) {
    if (RefuseApplyIfBusy()) return;
    Apply();
  }
  Close();
}

void EditMetaCommandDialog::Apply() {
  if (!element_ || !MayChange() || !edited_) return;
  // The starting value stands for the third button, which has no branch below: if types_[2] is
  // checked, no condition holds and kDatatypeInclude remains. edited_ ensures that a button was
  // clicked before this point.
  MetaCommandType type = MetaCommandType::kDatatypeInclude;
  if (types_[0]->isChecked()) {
    type = MetaCommandType::kModuleComment;
  } else if (types_[1]->isChecked()) {
    type = MetaCommandType::kIncludes;
  } else if (types_[3]->isChecked()) {
    type = MetaCommandType::kForwards;
  }
  Element()->SetType(type);
  FinishApply();
}

}  // namespace zuv
