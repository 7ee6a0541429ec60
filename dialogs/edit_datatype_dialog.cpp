/*
 * Edits one datatype, either an enumeration with a box of elements or a typedef with a definition
 * text, and writes it back on OK. Fill loads the controls with filling_ set, so that loading does
 * not count as a user's change; later edits enable OK. OnOk validates the name and closes the text
 * editors, then Apply checks rights and module and writes. The datatype may be released while the
 * window is open: datatype_ is then null, and the handlers that need it test it first.
 * rememberedPos_ and typingElement_ track the user's work in the element box.
 */
#include "dialogs/edit_datatype_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <vector>

#include "dialogs/dialog_rules.h"
#include "dialogs/edit_datatypes_dialog.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/order_editor.h"
#include "foundation/resource_text.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/creation_info.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_kept_windows.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

constexpr char kNameField[] = "Name";
constexpr char kElementField[] = "Element";

// Strips blanks and tabs only. The result points into the caller's text and must not outlive it; a
// text of blanks alone comes back empty.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The text element of "~Sort"'s working list.
struct ElementItem : ListObject {
  // ObjectList holds ListObject pointers, so a plain string needs this wrapper to be ordered.
  explicit ElementItem(std::string t) : text(std::move(t)) {}
  std::string text;
};

}  // namespace

bool IsEnumerationElement(std::string_view text) {
  // Splits at the first "=". "red" passes, and so does "red = 4" with name "red" and value "4";
  // "red =" and "= 4" fail on their empty side. The value must be non-empty but is not tested as
  // an expression.
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) return IsCppIdentifier(Trimmed(text));
  return IsCppIdentifier(Trimmed(text.substr(0, equals))) &&
         !Trimmed(text.substr(equals + 1)).empty();
}

// The cast leaves objectbase_ null when the datatype's context is no Objectbase; the query link,
// the module list and the rename everywhere are then left out.
EditDatatypeDialog::EditDatatypeDialog(Datatype& datatype)
    : datatype_(&datatype), objectbase_(dynamic_cast<Objectbase*>(datatype.GetObjectbase())) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  connect(default_, &QPushButton::clicked, this, [this] { OnDefault(); });
  connect(enumeration_, &QRadioButton::clicked, this, [this] { OnEnumeration(); });
  connect(typedef_, &QRadioButton::clicked, this, [this] { OnTypedef(); });
  connect(library_, &QCheckBox::clicked, this, [this] { SetModified(); });
  connect(name_, &QLineEdit::textEdited, this, [this] { SetModified(); });
  connect(modulesButton_, &QPushButton::clicked, this, [this] { OnModules(); });
  connect(sort_, &QPushButton::clicked, this, [this] { OnSort(); });
  Link modified([this](void*) -> long {
    SetModified();
    return 0;
  });
  comment_->SetModifyLink(modified);
  definition_->SetModifyLink(modified);
  moduleList_.SetSelectHandler(modified);
  definition_->SetSyntaxHighlighting(true);
  elementList_.SetSelectHandler(Link([this](void*) -> long {
    OnElementSelected();
    return 0;
  }));
  if (QLineEdit* field = elements_->lineEdit()) {
    connect(field, &QLineEdit::textEdited, this, [this] { OnElementEdited(); });
  }
  if (objectbase_) comment_->SetQueryLink(ObjectbaseQueryLink(*objectbase_));
  Fill();
  ok_->setEnabled(false);
}

// ReleaseFromOwner sets datatype_ to null, so ForgetEditor is called once at most, by whichever of
// the two runs first.
EditDatatypeDialog::~EditDatatypeDialog() {
  if (datatype_) datatype_->ForgetEditor();
}

void EditDatatypeDialog::ReleaseFromOwner() {
  if (datatype_) datatype_->ForgetEditor();
  datatype_ = nullptr;
}

uint64_t EditDatatypeDialog::GetObjectChangeTime() const {
  return datatype_ ? datatype_->ChangeCount() : 0;
}

void EditDatatypeDialog::SetModified() {
  if (!filling_) ok_->setEnabled(true);
}

// Switches visibility only. The radio buttons and the contents of the hidden controls stay as they
// are.
void EditDatatypeDialog::ShowKind(bool enumeration) {
  definition_->setVisible(!enumeration);
  definitionEditor_->setVisible(!enumeration);
  elements_->setVisible(enumeration);
  sort_->setVisible(enumeration);
  kindLabel_->setText(enumeration ? QStringLiteral("enum") : QStringLiteral("typedef"));
}

void EditDatatypeDialog::FillElements() {
  elementList_.Clear();
  datatype_->FillElementListBox(elementList_);
  SetComboText(*elements_, elementList_, "");
  rememberedPos_ = kListEnd;
}

void EditDatatypeDialog::FillModuleList() {
  // Fill calls this with filling_ already set, OnModules from outside a fill. Restoring the
  // earlier value instead of writing false keeps Fill's guard up for the rest of its run.
  const bool wasFilling = filling_;
  filling_ = true;
  moduleList_.Clear();
  if (objectbase_) {
    // Shown in "Global types" when it has no module; only OK moves it there. The module
    // is made, when it is not yet, before the list is filled.
    Module* module = datatype_->PeekModule();
    if (!module) module = objectbase_->GetModelStore().Modules().GetGlobalTypesModule();
    zuv::FillModuleList(objectbase_->GetModelStore(), moduleList_, true);
    const uint16_t pos = module ? moduleList_.PosOfObject(module) : kListEnd;
    if (pos != kListEnd) moduleList_.GetControl()->SelectEntryPos(pos);
  }
  filling_ = wasFilling;
}

void EditDatatypeDialog::Fill() {
  if (!datatype_) return;
  filling_ = true;
  Datatype& datatype = *datatype_;
  // The name is shown whole: a cut name would differ on every OK.
  name_->setText(ToQString(datatype.GetName().View()));
  library_->setChecked(datatype.IsLibraryType());
  const bool enumeration = !datatype.IsTypedef();
  ShowKind(enumeration);
  if (enumeration) {
    FillElements();
    enumeration_->setChecked(true);
  } else {
    definition_->SetText(datatype.GetDeclaration().View());
    typedef_->setChecked(true);
  }
  typingElement_ = false;
  comment_->SetText(datatype.GetComment().View());
  ShowCreationInfo(datatype, *created_, *changed_);
  const bool local = datatype.IsLocal();
  // Must precede the rights test: this loop can enable controls, which the test below turns off
  // again for a user without the right.
  for (QWidget* control :
       std::initializer_list<QWidget*>{modules_, modulesButton_, name_, library_}) {
    control->setEnabled(!local);
  }
  if (!local) FillModuleList();
  if (!datatype.MayCurrentUserChange()) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             name_, library_, elements_, enumeration_, typedef_, modules_, sort_, default_}) {
      control->setEnabled(false);
    }
    definition_->SetReadOnly(true);
    comment_->SetReadOnly(true);
  }
  filling_ = false;
  name_->setFocus(Qt::OtherFocusReason);
  MarkShown();
}

// Reloading the stored elements drops entries that were changed in the box but not applied. The
// datatype itself keeps its kind until Apply reads the radio buttons.
void EditDatatypeDialog::OnEnumeration() {
  if (!datatype_) return;
  ShowKind(true);
  // The stored elements come back only to an enumeration; a typedef's box stays empty.
  if (!datatype_->IsTypedef()) FillElements();
  SetModified();
  typingElement_ = false;
}

void EditDatatypeDialog::OnTypedef() {
  if (!datatype_) return;
  ShowKind(false);
  if (datatype_->IsTypedef()) definition_->SetText(datatype_->GetDeclaration().View());
  SetModified();
  typingElement_ = false;
}

void EditDatatypeDialog::OnDefault() {
  if (!datatype_ || !MayApply(*datatype_)) return;
  comment_->ReplaceTextAsUser(GetDefaultDatatypeComment().View());
  SetModified();
}

std::string EditDatatypeDialog::ElementText() const {
  return FromQString(elements_->currentText());
}

uint16_t EditDatatypeDialog::FindElement(const std::string& text) const {
  const uint16_t count = elementList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    if (elementList_.GetEntry(pos) == text) return pos;
  }
  return kListEnd;
}

// rememberedPos_ is the entry whose text the field last matched. With "red" and "green" listed and
// "green" shown it is 1, and clearing the field in one step removes entry 1. Deleting letter by
// letter first gives "gree", which matches nothing, so the position becomes kListEnd and the entry
// stays.
void EditDatatypeDialog::OnElementEdited() {
  const std::string text = ElementText();
  if (text.empty()) {
    // The user cleared the chosen element: it goes.
    if (rememberedPos_ != kListEnd && rememberedPos_ < elementList_.GetEntryCount()) {
      elementList_.RemoveEntryAt(rememberedPos_);
      SetComboText(*elements_, elementList_, "");
    }
    typingElement_ = false;
  } else {
    typingElement_ = true;
  }
  // Looked up after the removal, which shifts the entries behind the removed one.
  rememberedPos_ = FindElement(text);
  SetModified();
}

void EditDatatypeDialog::OnElementSelected() {
  const std::string text = ElementText();
  if (text.empty() && rememberedPos_ != kListEnd && rememberedPos_ < elementList_.GetEntryCount()) {
    elementList_.RemoveEntryAt(rememberedPos_);
  }
  rememberedPos_ = FindElement(text);
  SetModified();
  // A choice from the list ends the typing, so OnOk does not take the chosen text for a new
  // element.
  typingElement_ = false;
}

bool EditDatatypeDialog::AddTypedElement() {
  const std::string text = ElementText();
  if (!IsEnumerationElement(text)) {
    ShowFieldError(elements_, FormatResourceText(kTextNoIdentifier, kElementField, text.c_str()));
    return false;
  }
  // An element already listed is not added twice, yet the call succeeds and clears the field.
  if (FindElement(text) == kListEnd) elementList_.InsertEntry(text);
  SetComboText(*elements_, elementList_, "");
  rememberedPos_ = kListEnd;
  typingElement_ = false;
  return true;
}

void EditDatatypeDialog::OnSort() {
  if (!datatype_ || !MayApply(*datatype_)) return;
  // items owns the wrappers and order merely points at them. order is declared later and so
  // destroyed first, before the wrappers it refers to are freed.
  std::vector<std::unique_ptr<ElementItem>> items;
  ObjectList order(Ownership::Shares);
  const uint16_t count = elementList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    items.push_back(std::make_unique<ElementItem>(elementList_.GetEntry(pos)));
    order.Append(items.back().get());
  }
  OrderListDescription request;
  request.list = &order;
  // The casts rely on order holding nothing but ElementItem objects, as the loop above ensures.
  request.text = [](ListObject* item) { return CharString(static_cast<ElementItem*>(item)->text); };
  request.compare = [](ListObject* a, ListObject* b) {
    return static_cast<ElementItem*>(a)->text.compare(static_cast<ElementItem*>(b)->text);
  };
  if (RunChangeOrderDialog(UpperLayersOf(objectbase_).changeOrder, request) != 1) return;
  elementList_.Clear();
  for (ObjectList::Node* node = order.First(); node; node = node->next) {
    elementList_.InsertEntry(static_cast<ElementItem*>(node->item)->text);
  }
  SetComboText(*elements_, elementList_, "");
  rememberedPos_ = kListEnd;
  order.Clear();
  SetModified();
}

void EditDatatypeDialog::OnModules() {
  if (!datatype_ || !objectbase_) return;
  ShowModulesWindow(*objectbase_, nullptr);
  // datatype_ is tested again because the datatype may have been released while the modules window
  // was shown.
  if (datatype_ && !datatype_->IsLocal()) FillModuleList();
}

Module* EditDatatypeDialog::SelectedModule() const {
  const uint16_t pos = moduleList_.GetSelectEntryPos();
  return pos == kListEnd ? nullptr : dynamic_cast<Module*>(moduleList_.GetObjectAt(pos));
}

void EditDatatypeDialog::OnOk() {
  if (!datatype_) return;
  // With "blue" typed, the first OK adds it and returns; AddTypedElement clears typingElement_, so
  // the second OK applies. An invalid element keeps the flag, and OK goes no further until the
  // text is corrected or cleared.
  if (enumeration_->isChecked() && typingElement_ && !ElementText().empty()) {
    // The typed element joins the box; the next OK applies.
    AddTypedElement();
    return;
  }
  const std::string shownName = datatype_->GetName().Str();
  // Both sides go through the same conversion, so a name that does not survive it unchanged is not
  // taken for a rename; the stored name is then kept as it is.
  const bool nameChanged = name_->text() != ToQString(shownName);
  const std::string name = nameChanged ? FromQString(name_->text()) : shownName;
  if (!datatype_->IsLocal() && MayApply(*datatype_)) {
    if (!CheckNameGiven(name_, kNameField, name)) return;
    // A name left alone skips the identifier and duplicate tests, so a datatype whose stored name
    // would fail them can still be changed.
    if (nameChanged) {
      if (!CheckIdentifier(name_, kNameField, name)) return;
      if (objectbase_) {
        Datatype* other = objectbase_->FindDatatype(name);
        if (other && other != datatype_) {
          ShowFieldError(name_, LoadResourceString(kTextDatatypeNameTaken));
          return;
        }
      }
    }
  }
  if (!commentEditor_->CloseEditor() || !definitionEditor_->CloseEditor()) return;
  if (Apply()) Close();
}

// Answers whether the window may close, not whether something was written: a user without the
// right gets true with no change. The false returns come before the first write, so a refused
// apply leaves the datatype untouched.
bool EditDatatypeDialog::Apply() {
  if (!datatype_) return false;
  if (RefuseApplyIfBusy()) return false;
  Datatype& datatype = *datatype_;
  const bool local = datatype.IsLocal();
  if (!MayApply(datatype)) return true;  // nothing is written for such a user
  Module* module = nullptr;
  if (!local && objectbase_) {
    module = SelectedModule();
    if (!module) module = objectbase_->GetModelStore().Modules().GetGlobalTypesModule();
    if (!CheckModuleChangeable(module, modules_)) return false;
  }

  const std::string oldName = datatype.GetName().Str();
  const bool nameChanged = !local && name_->text() != ToQString(oldName);
  const std::string name = nameChanged ? FromQString(name_->text()) : oldName;
  // A new datatype still bears the name every new one gets: nothing else means it, and
  // renaming that name everywhere would reach whatever else is still called so.
  const bool newOne = oldName == LoadResourceString(kTextNewItemName);
  if (nameChanged && !oldName.empty() && !newOne && objectbase_) {
    // With warnings switched off the rename goes everywhere without a question. When asked, No is
    // the default answer, and the datatype itself is still renamed below.
    bool everywhere = true;
    if (objectbase_->GetLayoutOptions().warnings.IsSet()) {
      Question question;
      question.text = LoadResourceString(kTextRenameDatatypeEverywhere);
      question.defaultAnswer = Answer::No;
      question.helpId = kEditDatatypeDialogId;
      everywhere = ServicesOf(objectbase_).Ask(question) == Answer::Yes;
    }
    if (everywhere) objectbase_->RenameIdentifier(oldName, name, true, false);
  }
  datatype.SetLibraryType(library_->isChecked() ? 1 : 0);
  if (typedef_->isChecked()) {
    datatype.SetTypedef(1);
    const std::string definition = definition_->GetText();
    if (definition != datatype.GetDeclaration().View()) datatype.SetDeclaration(definition);
  } else {
    datatype.SetTypedef(0);
    // The elements are rebuilt in the order of the box. That order matters in C++: an enumerator
    // without a value gets the one before it plus 1.
    datatype.Elements().DeleteAll();
    const uint16_t count = elementList_.GetEntryCount();
    for (uint16_t pos = 0; pos < count; ++pos) datatype.AddElement(elementList_.GetEntry(pos));
  }
  const std::string comment = comment_->GetText();
  if (comment != datatype.GetComment().View()) datatype.SetComment(comment);
  datatype.SetName(name);
  // A datatype that is local or has no Objectbase gets no module of its own. The change is then
  // marked on the module of the owning slot's class, as far as slot, class and module exist.
  if (local || !objectbase_) {
    datatype.MoveToModule(nullptr);
    // A slot's own datatype is written with the class declaration.
    if (Slot* owner = datatype.GetOwner()) {
      if (ModelClass* cls = owner->GetClass()) {
        if (Module* declaration = cls->GetModule()) MarkModelObjectChanged(declaration, false);
      }
    }
  } else {
    datatype.MoveToModule(module);
    MarkModelObjectChanged(module, false);
  }
  datatype.Touch();
  if (ModelContext* context = datatype.GetObjectbase()) context->SetModified();
  return true;
}

}  // namespace zuv
