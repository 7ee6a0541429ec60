/*
 * Connects the dialog controls to the model: constructors wire the buttons and load the controls,
 * and OK or Assign writes the choices back. The two editors of a single class keep a pointer to it
 * that ReleaseFromOwner clears, so their methods test it before use, and their filling_ flag keeps
 * a fill from passing as a user's edit. The three modal dialogs work on the objectbase instead.
 * Before writing, OK or Assign asks RefuseApplyIfBusy and leaves the dialog open when that
 * refuses.
 */
#include "dialogs/class_property_dialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_rules.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "foundation/ui/creation_info.h"
#include "foundation/ui/list_box_widget.h"
#include "foundation/user_list.h"
#include "foundation/user_record.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/access_assignment.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase_kept_windows.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/stored_settings.h"
#include "objectbase/window_registry.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

// The result may be null, and the callers test it before they fill lists or mark anything
// modified.
Objectbase* ObjectbaseOf(const ModelClass& cls) {
  return ObjectbaseOfContext(cls.GetObjectbase());
}

// Looks at the first selected entry only. An entry that carries no module gives null just as a
// missing selection does, so Apply tells the two apart by the position.
Module* SelectedModule(const ControlHolder& list) {
  const uint16_t pos = list.GetSelectEntryPos(0);
  return pos == kListEnd ? nullptr : dynamic_cast<Module*>(list.GetObjectAt(pos));
}

// The outermost class of a nested class (the class itself otherwise).
ModelClass* OutermostClass(ModelClass* cls) {
  // Each turn follows the declaring slot one class outward. With C nested in B and B in A, C leads
  // to B and then to A, which has no declaring slot and ends the walk. The bound of 64 stops it
  // even if the links form a ring.
  for (int depth = 0; cls && depth < 64; ++depth) {
    Slot* declaring = cls->GetDeclaringSlot();
    ModelClass* outer = declaring ? declaring->GetClass() : nullptr;
    if (!outer || outer == cls) break;
    cls = outer;
  }
  return cls;
}

// An object without an entry leaves the selection as it was, so a caller that needs a fresh
// selection must clear the old one first.
void SelectObject(ControlHolder& list, const ListObject* object) {
  const uint16_t pos = list.PosOfObject(object);
  if (pos != kListEnd) list.SelectEntryPos(pos);
}

// No window counts as an empty selection, so callers can loop over the result or test it with
// empty() without a null check.
std::vector<ModelClass*> SelectedInWindow(DocumentWindow* window) {
  if (!window) return {};
  return window->GetSelectedClasses();
}

// The tri-state box's value: nullopt when left undetermined.
std::optional<bool> TriState(const QCheckBox& box) {
  // The partly checked state reaches the default branch. Assign then skips the setter, and each
  // class keeps its own value.
  switch (box.checkState()) {
    case Qt::Checked:
      return true;
    case Qt::Unchecked:
      return false;
    default:
      return std::nullopt;
  }
}

}  // namespace

// ------------------------------------------------------------------ class information

EditClassInformationDialog::EditClassInformationDialog(ModelClass& cls) : class_(&cls) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  // filling_ is false when this button is clicked, so a modify call raised by the replacement
  // counts as the user's edit.
  connect(defaultComment_, &QPushButton::clicked, this,
          [this] { comment_->ReplaceTextAsUser(ModelClass::GetDefaultComment().View()); });
  connect(defaultImplementation_, &QPushButton::clicked, this, [this] {
    implementation_->ReplaceTextAsUser(ModelClass::GetDefaultImplementationComment().View());
  });
  // Changes reported while filling_ is set come from Fill itself and must neither enable OK nor
  // mark the text as edited.
  comment_->SetModifyLink(Link([this](void*) -> long {
    if (!filling_) {
      commentEdited_ = true;
      ok_->setEnabled(true);
    }
    return 0;
  }));
  implementation_->SetModifyLink(Link([this](void*) -> long {
    if (!filling_) {
      implementationEdited_ = true;
      ok_->setEnabled(true);
    }
    return 0;
  }));
  // The editors get their title once, here; OnActivate later renews the title of the dialog window
  // only.
  const std::string title = cls.GetQualifiedName().Str();
  commentEditor_->SetControl(comment_);
  commentEditor_->SetTitle(title);
  implementationEditor_->SetControl(implementation_);
  implementationEditor_->SetTitle(title);
  if (Objectbase* objectbase = ObjectbaseOf(cls)) {
    comment_->SetQueryLink(ObjectbaseQueryLink(*objectbase));
    implementation_->SetQueryLink(ObjectbaseQueryLink(*objectbase));
  }
  // The modify links are already in place, so this fill relies on filling_ to keep them quiet. OK
  // then stays off until the first edit.
  Fill();
  ok_->setEnabled(false);
  comment_->setFocus(Qt::OtherFocusReason);
}

EditClassInformationDialog::~EditClassInformationDialog() {
  // The class is told to forget its window only while it still names this dialog, so destroying an
  // old dialog cannot unregister a newer one.
  if (class_ && class_->GetEditDialog() == this) class_->ForgetEditWindow();
}

// Cuts the tie to the class. The class has to be told first, since the pointer is needed for that;
// once it is null, Fill, Apply and OnOk return at once and the destructor leaves the class alone.
void EditClassInformationDialog::ReleaseFromOwner() {
  if (class_ && class_->GetEditDialog() == this) class_->ForgetEditWindow();
  class_ = nullptr;
}

// The title is set on every activation, so a class renamed in the meantime shows its current name
// even when the texts are not filled again.
void EditClassInformationDialog::OnActivate() {
  if (class_) setWindowTitle(ToQString(class_->GetQualifiedName().View()));
  RefreshIfStale();
}

void EditClassInformationDialog::Fill() {
  if (!class_) return;
  filling_ = true;
  ShowCreationInfo(*class_, *created_, *changed_);
  comment_->SetText(class_->GetComment().View());
  implementation_->SetText(class_->GetImplementationComment().View());
  setWindowTitle(ToQString(class_->GetQualifiedName().View()));
  // The right is read anew at each fill. Without it the texts can still be read here but not
  // edited.
  const bool may = class_->MayCurrentUserChange();
  comment_->SetReadOnly(!may);
  implementation_->SetReadOnly(!may);
  // The flags are reset before filling_ is released, so the texts just shown are the baseline from
  // which edits count.
  commentEdited_ = false;
  implementationEdited_ = false;
  filling_ = false;
  MarkShown();
}

void EditClassInformationDialog::OnOk() {
  if (!class_) return;
  // An editor that refuses to close keeps the dialog open with nothing written. The order matters
  // slightly: if the comment editor refuses, the implementation editor has already been closed.
  if (!implementationEditor_->CloseEditor()) return;
  if (!commentEditor_->CloseEditor()) return;
  // Without the right to change the class, the dialog just closes. A busy refusal returns before
  // Close, so the typed text is still there for another try.
  if (class_->MayCurrentUserChange()) {
    if (RefuseApplyIfBusy()) return;
    Apply();
  }
  Close();
}

void EditClassInformationDialog::Apply() {
  if (!class_ || !MayApply(*class_)) return;
  bool written = false;
  // Only what was edited here: a text changed elsewhere since the fill stays.
  if (commentEdited_) {
    // Text edited back to its stored value is not assigned again, and the module gets no change
    // mark. The class is still reported as changed below, because written is set either way.
    const std::string text = comment_->GetText();
    if (text != class_->GetComment().View()) {
      class_->AssignComment(text);
      if (Module* module = class_->GetModule()) MarkModelObjectChanged(module, false);
    }
    written = true;
  }
  if (implementationEdited_) {
    class_->AssignImplementationComment(implementation_->GetText());
    written = true;
  }
  // One call covers both texts, after both are stored. With neither edited, the class is not
  // reported as changed.
  if (written) class_->Changed(false);
  // With the flags cleared, another Apply writes nothing until the user edits again.
  commentEdited_ = false;
  implementationEdited_ = false;
}

// ------------------------------------------------------------------ class modules

EditClassModulesDialog::EditClassModulesDialog(ModelClass& cls) : class_(&cls) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  // The modules may differ after that window, so both lists are rebuilt. The refill replaces a
  // choice not yet applied with the modules the class has now.
  connect(modules_, &QPushButton::clicked, this, [this] {
    if (!class_) return;
    if (Objectbase* objectbase = ObjectbaseOf(*class_)) ShowModulesWindow(*objectbase, nullptr);
    Fill();
  });
  // A choice in either list enables OK; filling_ keeps the selections made by Fill from doing so.
  for (ControlHolder* list : {&declarationList_, &sourceList_}) {
    list->SetSelectHandler(Link([this](void*) -> long {
      if (!filling_) ok_->setEnabled(true);
      return 0;
    }));
  }
  Fill();
  ok_->setEnabled(false);
  declaration_->setFocus(Qt::OtherFocusReason);
}

EditClassModulesDialog::~EditClassModulesDialog() {
  if (class_ && class_->GetModulesDialog() == this) class_->ForgetModulesWindow();
}

// After this, GetObjectChangeTime reports 0, and OnOk, Fill and the modules button do nothing.
void EditClassModulesDialog::ReleaseFromOwner() {
  if (class_ && class_->GetModulesDialog() == this) class_->ForgetModulesWindow();
  class_ = nullptr;
}

// Unlike the comment editor, this dialog reports the real change count of the class, so a change
// made elsewhere can lead to a refill on activation.
uint64_t EditClassModulesDialog::GetObjectChangeTime() const {
  return class_ ? class_->ChangeCount() : 0;
}

void EditClassModulesDialog::OnActivate() {
  if (class_) setWindowTitle(ToQString(class_->GetQualifiedName().View()));
  RefreshIfStale();
}

// Rebuilds both lists from the objectbase and selects what the class uses now. For the source it
// tries the class's own module, then that of the outermost class, and last a pending entry.
void EditClassModulesDialog::Fill() {
  if (!class_) return;
  filling_ = true;
  Objectbase* objectbase = ObjectbaseOf(*class_);
  declarationList_.Clear();
  sourceList_.Clear();
  if (objectbase) {
    FillModuleList(ModelStoreOf(*objectbase), declarationList_, true);
    FillModuleList(ModelStoreOf(*objectbase), sourceList_, true);
  }
  // For a nested class the declaration list is disabled and nothing is selected in it; Apply
  // ignores that list in the same case.
  const bool nested = class_->IsNested();
  declaration_->setEnabled(!nested);
  if (!nested) SelectObject(declarationList_, class_->GetModule());
  // Filling makes no module: a class without a source module is shown the one OK
  // will make, as an entry of its own.
  sourcePending_ = false;
  if (Module* source = class_->GetSourceModule(false)) {
    SelectObject(sourceList_, source);
  } else {
    // A class that is not nested is its own outermost class. The comparison then skips a second
    // lookup that would give the same null.
    ModelClass* outer = OutermostClass(class_);
    Module* outerSource = outer != class_ ? outer->GetSourceModule(false) : nullptr;
    if (outerSource) {
      SelectObject(sourceList_, outerSource);
    } else if (objectbase) {
      // The name comes from the outermost class: for Inner nested in Outer the base is "Outer
      // source", which MakeUniqueModuleName turns into a free name before " (new)" is added.
      std::string name = outer->GetName().Str() + " source";
      name = ContextOf(*objectbase).GetModuleLists()->MakeUniqueModuleName(name).Str();
      // The entry carries no object, and Apply recognises it by that. The name is for display:
      // Apply does not pass it on but calls GetSourceModule(true).
      const uint16_t pos = sourceList_.InsertEntry(name + " (new)");
      sourceList_.SelectEntryPos(pos);
      sourcePending_ = true;
    }
  }
  // This has to follow the nesting test, which would otherwise enable the declaration list again
  // for a user who may not change the class.
  const bool may = class_->MayCurrentUserChange();
  if (!may) {
    declaration_->setEnabled(false);
    source_->setEnabled(false);
  }
  filling_ = false;
  MarkShown();
}

void EditClassModulesDialog::OnOk() {
  if (!class_) return;
  // The busy test applies only to a user who could write. For others Apply returns true without
  // writing, and the dialog closes.
  if (class_->MayCurrentUserChange() && RefuseApplyIfBusy()) return;
  if (Apply()) Close();
}

// Reads the selections, checks both modules, asks about the members and only then writes. Both
// checks come before the first write, so a refused source module cannot leave a declaration
// already moved.
bool EditClassModulesDialog::Apply() {
  if (!class_ || !MayApply(*class_)) return true;  // such a user closes without applying
  const bool nested = class_->IsNested();
  // A list without a selection keeps the class's module.
  Module* decl = nested ? nullptr : SelectedModule(declarationList_);
  const uint16_t sourcePos = sourceList_.GetSelectEntryPos(0);
  // The pending entry must still be the selected one. If the user picked an existing module
  // instead, GetObjectAt is not null and that module is used below.
  const bool makeSource =
      sourcePending_ && sourcePos != kListEnd && sourceList_.GetObjectAt(sourcePos) == nullptr;
  Module* src = makeSource ? nullptr : SelectedModule(sourceList_);
  if (!CheckModuleChangeable(decl, declaration_)) return false;
  if (!CheckModuleChangeable(src, source_)) return false;

  const bool moveDeclaration = decl && decl != class_->GetModule();
  Module* currentSource = class_->GetSourceModule(false);
  // Selecting the module already in use is no move. A nested class that was shown the module of
  // its outermost class has none of its own, so keeping that entry does count as a move and sets
  // it.
  const bool moveSource = src && src != currentSource;
  bool moveMembers = false;
  // One question covers both moves, and the answer applies to both. Making a new source module
  // asks nothing by itself, since src is null then.
  if (moveDeclaration || moveSource) {
    moveMembers = ServicesOf(class_->GetObjectbase())
                      .AskYesNo(LoadResourceString(kTextMoveMembersQuestion)) == Answer::Yes;
  }
  bool written = false;
  // The second condition covers a source module that came into being after the last fill: it is
  // kept, and none is made.
  if (makeSource && !currentSource) {
    written = class_->GetSourceModule(true) != nullptr;
  }
  if (moveDeclaration) {
    if (moveMembers) {
      // Only inline slots of the two kinds tested here go along with the declaration.
      for (Slot* slot : class_->Slots()) {
        const int kind = slot->GetKind();
        if (slot->IsInline() &&
            (kind == KindCode(SlotKind::kMethod) || kind == KindCode(SlotKind::kSlotType))) {
          slot->MoveDefinitionToModule(decl);
        }
      }
    }
    class_->MoveToModule(decl);
    written = true;
  }
  if (moveSource) {
    if (moveMembers) {
      // The opposite inline test: definitions outside the class go to the source module, while
      // inline ones are left to the declaration loop above.
      for (Slot* slot : class_->Slots()) {
        if (slot->NeedsDefinition() && !slot->IsInline()) slot->MoveDefinitionToModule(src);
      }
    }
    class_->SetImplementationModule(src);
    written = true;
  }
  // Marked once for all the steps above. If no step wrote anything, the objectbase keeps its
  // state.
  if (written) {
    if (Objectbase* objectbase = ObjectbaseOf(*class_)) ContextOf(*objectbase).SetModified();
  }
  return true;
}

// ------------------------------------------------------------------ multiple classes

EditMultipleClassesDialog::EditMultipleClassesDialog(QWidget* parent, DocumentWindow* window,
                                                     Objectbase& objectbase)
    : EditMultipleClassesDialogLayout(parent), window_(window), objectbase_(&objectbase) {
  connect(close_, &QPushButton::clicked, this, [this] { EndDialog(1); });
  connect(assign_, &QPushButton::clicked, this, [this] { Assign(); });
  connect(selectFromWindow_, &QPushButton::clicked, this, [this] { SelectFromWindow(); });
  // Each change of the class selection recomputes the boxes, the module shown and what is enabled.
  classList_.SetSelectHandler(Link([this](void*) -> long {
    ShowSelection();
    return 0;
  }));
  // Until this flag is set, the module shown is information only, and Assign moves no class to it.
  moduleList_.SetSelectHandler(Link([this](void*) -> long {
    moduleChosen_ = true;
    return 0;
  }));
  persistent_->setVisible(DatabaseMode());
  FillClassListBox(ModelStoreOf(objectbase), classList_, false);
  // Evaluated once for the window passed in. With no window or no class selected there, the button
  // stays off.
  selectFromWindow_->setEnabled(!SelectedInWindow(window_).empty());
  FillModuleList(ModelStoreOf(objectbase), moduleList_, false);
  ShowSelection();
  classes_->setFocus(Qt::OtherFocusReason);
}

// Either of the two modes is enough. The answer decides whether the persistent box is visible and
// enabled, and whether Assign reads it.
bool EditMultipleClassesDialog::DatabaseMode() const {
  return ContextOf(*objectbase_).IsPoetMode() || ContextOf(*objectbase_).IsObjectStoreMode();
}

void EditMultipleClassesDialog::ShowSelection() {
  std::vector<ModelClass*> selected;
  const uint16_t count = classList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    if (!classList_.IsEntryPosSelected(pos)) continue;
    if (auto* cls = dynamic_cast<ModelClass*>(classList_.GetObjectAt(pos))) selected.push_back(cls);
  }
  const bool database = DatabaseMode();
  // With no class selected the boxes show no definite value and nothing can be assigned. The early
  // return also matters for the code below, as front() needs a vector that is not empty.
  if (selected.empty()) {
    persistent_->setCheckState(Qt::PartiallyChecked);
    library_->setCheckState(Qt::PartiallyChecked);
    persistent_->setEnabled(false);
    library_->setEnabled(false);
    assign_->setEnabled(false);
    return;
  }
  const ModelClass* first = selected.front();
  bool libraryMixed = false, persistentMixed = false, moduleMixed = false, allChangeable = true;
  // Comparing with the first class is enough to find a mixture: for library flags true, true,
  // false the third differs and sets libraryMixed. A single class never counts as mixed.
  for (const ModelClass* cls : selected) {
    libraryMixed = libraryMixed || cls->IsLibraryClass() != first->IsLibraryClass();
    persistentMixed = persistentMixed || cls->IsPersistent() != first->IsPersistent();
    moduleMixed = moduleMixed || cls->GetModule() != first->GetModule();
    allChangeable = allChangeable && cls->MayCurrentUserChange();
  }
  persistent_->setEnabled(database);
  library_->setEnabled(true);
  assign_->setEnabled(true);
  module_->setEnabled(true);
  // A mixture is shown as partly checked, so assigning without touching the box leaves the
  // differing values alone.
  persistent_->setCheckState(persistentMixed         ? Qt::PartiallyChecked
                             : first->IsPersistent() ? Qt::Checked
                                                     : Qt::Unchecked);
  library_->setCheckState(libraryMixed              ? Qt::PartiallyChecked
                          : first->IsLibraryClass() ? Qt::Checked
                                                    : Qt::Unchecked);
  // A selection made here is not a choice of the user's.
  if (!moduleMixed && first->GetModule()) {
    // The old selection is cleared first because SelectObject does nothing when the module has no
    // entry; the module of an earlier selection would then stay on show.
    moduleList_.SetNoSelection();
    SelectObject(moduleList_, first->GetModule());
  } else {
    moduleList_.SetNoSelection();
  }
  // This comes last so that it overrides the enabling above. One class the user may not change
  // locks the controls for the whole selection.
  if (!allChangeable) {
    library_->setEnabled(false);
    assign_->setEnabled(false);
    persistent_->setEnabled(false);
    module_->setEnabled(false);
  }
}

// Classes of the window that have no entry in the list are passed over. The closing call brings
// the boxes in line with the new selection.
void EditMultipleClassesDialog::SelectFromWindow() {
  for (ModelClass* cls : SelectedInWindow(window_)) {
    const uint16_t pos = classList_.PosOfObject(cls);
    if (pos != kListEnd) classList_.SelectEntryPos(pos);
  }
  ShowSelection();
}

void EditMultipleClassesDialog::Assign() {
  if (RefuseApplyIfBusy()) return;
  Module* module = SelectedModule(moduleList_);
  if (!CheckModuleChangeable(module, module_)) return;
  // Outside the database modes the value stays empty, so the hidden box never reaches
  // SetPersistent.
  const std::optional<bool> persistent =
      DatabaseMode() ? TriState(*persistent_) : std::optional<bool>();
  const std::optional<bool> library = TriState(*library_);
  const uint16_t count = classList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    if (!classList_.IsEntryPosSelected(pos)) continue;
    auto* cls = dynamic_cast<ModelClass*>(classList_.GetObjectAt(pos));
    // Classes the user may not change keep what they have.
    if (!cls || !MayApply(*cls)) continue;
    // Placed after the test above, so a selection without a changeable class leaves the objectbase
    // unmarked.
    ContextOf(*objectbase_).SetModified();
    // Only a definite box writes. With one library class and one other selected, a partly checked
    // box keeps both as they are, while a checked one makes both library classes.
    if (library) cls->SetLibraryClass(*library);
    if (persistent) cls->SetPersistent(*persistent);
    // A move needs a choice made by the user, a selected module and a class that is not in it yet.
    if (moduleChosen_ && module && module != cls->GetModule()) cls->MoveToModule(module);
    // Update generation sees the new flags.
    cls->Changed(false);
  }
}

// ------------------------------------------------------------------ slot list options

SlotListOptionsDialog::SlotListOptionsDialog(QWidget* parent, Objectbase& objectbase)
    : SlotListOptionsDialogLayout(parent), objectbase_(&objectbase) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  const uint32_t filter = static_cast<uint32_t>(SettingsOf(objectbase).displayFilter);
  for (int i = 0; i < 6; ++i) {
    filter_[i]->setChecked((filter & kFilterBoxes[i].bit) != 0);
    // Qt sends clicked for the user's clicks but not for setChecked, so loading the stored options
    // does not enable OK.
    connect(filter_[i], &QCheckBox::clicked, this, [this] { ok_->setEnabled(true); });
  }
  // A value outside the buttons leaves its group without a checked button.
  for (int i = 0; i < 5; ++i) {
    sort_[i]->setChecked(kSortButtons[i].value == SettingsOf(objectbase).slotSortMode);
    connect(sort_[i], &QRadioButton::clicked, this, [this] { ok_->setEnabled(true); });
  }
  for (int i = 0; i < 3; ++i) {
    display_[i]->setChecked(kDisplayButtons[i].value == SettingsOf(objectbase).slotDisplayMode);
    connect(display_[i], &QRadioButton::clicked, this, [this] { ok_->setEnabled(true); });
  }
  ok_->setEnabled(false);
}

void SlotListOptionsDialog::OnOk() {
  if (RefuseApplyIfBusy()) return;
  StoredSettings& settings = SettingsOf(*objectbase_);
  // The mask is built anew from the boxes: checked boxes with bits 2 and 8 would give 10, and with
  // no box checked it is 0.
  uint32_t filter = 0;
  for (int i = 0; i < 6; ++i) {
    if (filter_[i]->isChecked()) filter |= kFilterBoxes[i].bit;
  }
  // Starting from the stored value keeps the setting when no button of the group is checked. The
  // display mode below works the same way.
  int32_t sort = settings.slotSortMode;
  for (int i = 0; i < 5; ++i) {
    if (sort_[i]->isChecked()) {
      sort = kSortButtons[i].value;
      break;
    }
  }
  uint8_t display = settings.slotDisplayMode;
  for (int i = 0; i < 3; ++i) {
    if (display_[i]->isChecked()) {
      display = static_cast<uint8_t>(kDisplayButtons[i].value);
      break;
    }
  }
  // The options are saved with the objectbase.
  const bool changed = static_cast<int32_t>(filter) != settings.displayFilter ||
                       sort != settings.slotSortMode || display != settings.slotDisplayMode;
  // The comparison above must come before these three writes, as afterwards the values would no
  // longer differ.
  settings.displayFilter = static_cast<int32_t>(filter);
  settings.slotDisplayMode = display;
  settings.slotSortMode = sort;
  if (changed) ContextOf(*objectbase_).SetModified();
  // The windows are rebuilt even when no option changed; only the modified mark depends on that.
  WindowRegistryOf(*objectbase_).RepaintViewWindows(RedrawKind::kRebuild, nullptr);
  EndDialog(1);
}

// ------------------------------------------------------------------ access

EditAccessDialog::EditAccessDialog(QWidget* parent, DocumentWindow* window, Objectbase& objectbase,
                                   const ObjectListOf<GroupRecord>& groups)
    : EditAccessDialogLayout(parent), window_(window), objectbase_(&objectbase) {
  connect(close_, &QPushButton::clicked, this, [this] { OnClose(); });
  connect(assign_, &QPushButton::clicked, this, [this] { Assign(); });
  connect(findObjects_, &QPushButton::clicked, this, [this] { FindObjects(); });
  connect(selectFromWindow_, &QPushButton::clicked, this, [this] { SelectFromWindow(); });
  connect(showClasses_, &QRadioButton::clicked, this, [this] { Show(kClassesId); });
  connect(showModules_, &QRadioButton::clicked, this, [this] { Show(kModulesId); });
  connect(showInstances_, &QRadioButton::clicked, this, [this] { Show(kInstancesId); });
  connect(showDatatypes_, &QRadioButton::clicked, this, [this] { Show(kDatatypesId); });
  FillGroupListBox(groupList_, groups);
  showClasses_->setChecked(true);
  // setChecked sends no clicked signal, so the first list has to be filled by this explicit call.
  Show(kClassesId);
  groups_->setFocus(Qt::OtherFocusReason);
}

// Replaces the whole object list with one kind, which drops the selection made in the previous
// one. A value other than the three cases lists classes.
void EditAccessDialog::Show(int32_t kind) {
  objectList_.Clear();
  switch (kind) {
    case kModulesId:
      FillModuleList(ModelStoreOf(*objectbase_), objectList_, false);
      break;
    case kInstancesId:
      FillInstanceList(ModelStoreOf(*objectbase_), objectList_, false);
      break;
    case kDatatypesId:
      FillDatatypeListBox(ModelStoreOf(*objectbase_), objectList_, false);
      break;
    default:
      FillClassListBox(ModelStoreOf(*objectbase_), objectList_, false);
      break;
  }
  // The window supplies classes, so its selection can only be taken over while classes are listed.
  selectFromWindow_->setEnabled(kind == kClassesId && !SelectedInWindow(window_).empty());
  shownKind_ = kind;
}

// Gives null without a selection and also for an entry that is no GroupRecord. Both callers then
// report the error at the group list.
GroupRecord* EditAccessDialog::ChosenGroup() const {
  const uint16_t pos = groupList_.GetSelectEntryPos(0);
  return pos == kListEnd ? nullptr : dynamic_cast<GroupRecord*>(groupList_.GetObjectAt(pos));
}

void EditAccessDialog::Assign() {
  GroupRecord* group = ChosenGroup();
  if (!group) {
    ShowFieldError(groups_, LoadResourceString(kTextNoGroupChosen));
    return;
  }
  if (RefuseApplyIfBusy()) return;
  // The text shown in the list goes along with each object. An empty collection is passed on as
  // well.
  std::vector<std::pair<ModelObject*, std::string>> chosen;
  const uint16_t count = objectList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    if (!objectList_.IsEntryPosSelected(pos)) continue;
    if (auto* object = dynamic_cast<ModelObject*>(objectList_.GetObjectAt(pos))) {
      chosen.emplace_back(object, objectList_.GetEntryText(pos));
    }
  }
  // Objects the user may not change keep their group; the message names them.
  (void)AssignOwnerGroup(ContextOf(*objectbase_), chosen, *group, nullptr);
}

// Selects the listed objects that belong to the chosen group. Entries selected before are not
// cleared here, and objects of other kinds are not searched, as only the current list is.
void EditAccessDialog::FindObjects() {
  GroupRecord* group = ChosenGroup();
  if (!group) {
    ShowFieldError(groups_, LoadResourceString(kTextNoGroupChosen));
    return;
  }
  const uint16_t count = objectList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    auto* object = dynamic_cast<ModelObject*>(objectList_.GetObjectAt(pos));
    if (object && object->HasOwnerGroup(*group)) objectList_.SelectEntryPos(pos);
  }
}

void EditAccessDialog::SelectFromWindow() {
  // Repeats the rule behind the button's enabled state, so classes are never looked up in a list
  // of another kind.
  if (shownKind_ != kClassesId) return;
  for (ModelClass* cls : SelectedInWindow(window_)) {
    const uint16_t pos = objectList_.PosOfObject(cls);
    if (pos != kListEnd) objectList_.SelectEntryPos(pos);
  }
}

void EditAccessDialog::OnClose() {
  ContextOf(*objectbase_).SetModified();
  EndDialog(1);
}

}  // namespace zuv
