/*
 * Edits a module's fields and its list of elements, which follow two paths. New, delete, move and
 * sort act on the model at once and end in ChangedAtOnce or the same marks, while the fields wait
 * for OK, which runs Check and then Apply. rowElements_ mirrors the element rows and must change
 * with them, because other methods ask it whether an element still has a row. Calls that open
 * dialogs or destroy elements may clear module_ through ReleaseFromOwner, so it is tested again
 * after them.
 */
#include "dialogs/edit_module_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <memory>

#include "dialogs/dialog_rules.h"
#include "dialogs/kind_editor_dialogs.h"
#include "dialogs/module_element_removal.h"
#include "dialogs/module_move_dialogs.h"
#include "dialogs/module_objectbase.h"
#include "dialogs/text_field.h"
#include "foundation/resource_text.h"
#include "foundation/ui/selection_list_widget.h"
#include "frame/module_element_pictures.h"
#include "model/model_context.h"
#include "model/modules/include_blocker_symbol.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"

namespace zuv {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads b as far as a is long. The casts keep
  // negative char values out of std::tolower, for which they are undefined. "Main.h" and "MAIN.H"
  // count as equal.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Another module of the lists with the file name (the objectbase compares file names
// ignoring case).
bool FileNameTakenByOther(const Module& module, std::string_view fileName) {
  // A module outside any list has nothing to collide with.
  const ModuleLists* lists = module.GetLists();
  if (!lists) return false;
  for (Module* other : lists->Modules()) {
    if (other != &module && SameIgnoringCase(other->GetFileName().View(), fileName)) return true;
  }
  return false;
}

std::unique_ptr<SelectionRow> RowOf(ModuleElement* element) {
  return std::make_unique<SelectionRow>(element, element->Describe().Str(),
                                        ModuleElementPicture(element->GetIconId()));
}

}  // namespace

EditModuleDialog::EditModuleDialog(Module& module) : module_(&module) {
  SelectionList& list = elements_->List();
  list.SetLink7(Link([this](void*) -> long {
    OnSelectionChanged();
    return 0;
  }));
  list.SetDoubleClickHandler(Link([this](void*) -> long {
    OnEdit();
    return 0;
  }));
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  connect(default_, &QPushButton::clicked, this, [this] { OnDefault(); });
  connect(comment_, &QPushButton::clicked, this, [this] { OnComment(); });
  connect(moveOut_, &QPushButton::clicked, this, [this] { OnMoveOut(); });
  connect(moveIn_, &QPushButton::clicked, this, [this] { OnMoveIn(); });
  connect(edit_, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(sort_, &QPushButton::clicked, this, [this] { OnSort(); });
  // Each menu action carries its item id as data, and OnNew picks the element type by it.
  connect(newMenu_, &QMenu::triggered, this,
          [this](QAction* action) { OnNew(action->data().toInt()); });
  Fill();
  name_->setFocus(Qt::OtherFocusReason);
}

EditModuleDialog::~EditModuleDialog() {
  ReleaseFromOwner();
}

void EditModuleDialog::ReleaseFromOwner() {
  // The module forgets the window only if it still names this one. The destructor calls this too,
  // and then a null module ends it.
  if (module_ && module_->GetEditDialog() == this) module_->ForgetEditDialog();
  module_ = nullptr;
}

uint64_t EditModuleDialog::GetObjectChangeTime() const {
  return module_ ? module_->ChangeCount() : 0;
}

bool EditModuleDialog::MayChange() const {
  return module_ && module_->MayCurrentUserChange();
}

// ------------------------------------------------------------------ rows

void EditModuleDialog::FillRows() {
  // Rows and set are rebuilt together from the module's elements; entries for rows that are gone
  // would mislead RefreshElementRow and OnDelete.
  module_->FillElementList(elements_->List(), ModuleElementPictures());
  rowElements_.clear();
  for (ModuleElement* element : module_->Elements()) rowElements_.insert(element);
}

void EditModuleDialog::InsertRows(uint16_t row, const std::vector<ModuleElement*>& elements) {
  // The rows are built first and handed over in one call, in the order of the vector, while the
  // set gains the same elements.
  std::vector<std::unique_ptr<SelectionRow>> rows;
  rows.reserve(elements.size());
  for (ModuleElement* element : elements) {
    rows.push_back(RowOf(element));
    rowElements_.insert(element);
  }
  elements_->List().InsertRows(row, std::move(rows));
}

void EditModuleDialog::RemoveRowOf(ModuleElement* element) {
  // An element missing from the set has no row, which saves the search in the list.
  if (rowElements_.erase(element) == 0) return;
  elements_->List().RemoveObject(element);
}

std::vector<ModuleElement*> EditModuleDialog::RowElements() const {
  const SelectionList& list = elements_->List();
  std::vector<ModuleElement*> elements;
  elements.reserve(list.GetRowCount());
  for (uint16_t row = 0; row < list.GetRowCount(); ++row) {
    // The cast relies on the list holding module elements and nothing else.
    elements.push_back(static_cast<ModuleElement*>(list.GetRowObject(row)));
  }
  return elements;
}

void EditModuleDialog::ApplyRowOrder() {
  // Rows to model, the opposite direction of FillRows. Whatever order the list shows replaces the
  // module's own.
  module_->ReorderElements(RowElements());
}

std::vector<ModuleElement*> EditModuleDialog::SelectedElements() const {
  const SelectionList& list = elements_->List();
  std::vector<ModuleElement*> elements;
  for (uint16_t row = 0; row < list.GetRowCount(); ++row) {
    if (list.IsRowSelected(row)) {
      elements.push_back(static_cast<ModuleElement*>(list.GetRowObject(row)));
    }
  }
  return elements;
}

uint16_t EditModuleDialog::FirstSelectedRow() const {
  // Gives kNoRow when nothing is selected, which InsertRows takes as the end of the list.
  return elements_->List().NextSelectedRow(0);
}

void EditModuleDialog::RefreshElementRow(ModuleElement& element, bool remove) {
  if (!rowElements_.contains(&element)) return;
  SelectionList& list = elements_->List();
  const uint16_t row = list.FindRowOfObject(&element);
  // The set named an element the list does not show. Dropping the entry brings the two back into
  // agreement.
  if (row == kNoRow) {
    rowElements_.erase(&element);
    return;
  }
  // The row is replaced by removing and inserting it, which would lose its selection, so that is
  // remembered and set again.
  const bool selected = list.IsRowSelected(row);
  list.RemoveRow(row);
  if (remove) {
    rowElements_.erase(&element);
  } else {
    list.InsertRow(&element, element.Describe().View(), ModuleElementPicture(element.GetIconId()),
                   row);
    if (selected) list.SetRowSelected(row, true);
  }
  // Removing a row can change the number of selected ones, on which the buttons depend.
  OnSelectionChanged();
}

// ------------------------------------------------------------------ fill

void EditModuleDialog::Fill() {
  if (!module_) return;
  FillRows();
  name_->SetBytes(module_->GetName().View());
  const bool isDefault = module_->IsDefault();
  // For the default module these fields stay unfilled; they are disabled below, and neither Check
  // nor Apply reads them.
  if (!isDefault) {
    fileName_->SetBytes(module_->GetFileName().View());
    blocker_->SetBytes(module_->GetIncludeBlocker().View());
    header_->setChecked(module_->IsHeader());
    library_->setChecked(module_->IsLibrary());
  }
  const bool may = MayChange();
  // The default module keeps only its name and its elements.
  for (QWidget* control :
       std::initializer_list<QWidget*>{fileName_, blocker_, header_, library_, default_}) {
    control->setEnabled(may && !isDefault);
  }
  for (QWidget* control : std::initializer_list<QWidget*>{name_, moveIn_, new_, sort_}) {
    control->setEnabled(may);
  }
  OnSelectionChanged();
  MarkShown();
}

void EditModuleDialog::OnSelectionChanged() {
  const uint16_t selected = elements_->List().GetSelectedCount();
  const bool may = MayChange();
  moveOut_->setEnabled(selected > 0 && may);
  delete_->setEnabled(selected > 0 && may);
  // Editing needs exactly one row but not the right to change the module, so any user can open an
  // element.
  edit_->setEnabled(selected == 1);
}

// Each change made at once counts as an edit of the objectbase and as shown here.
void EditModuleDialog::ChangedAtOnce() {
  SetModuleObjectbaseModified(module_);
  MarkShown();
}

// ------------------------------------------------------------------ buttons

void EditModuleDialog::OnEdit() {
  const uint16_t row = FirstSelectedRow();
  if (!module_ || row == kNoRow) return;
  static_cast<ModuleElement*>(elements_->List().GetRowObject(row))->OpenEditor(nullptr);
}

void EditModuleDialog::OnNew(int32_t itemId) {
  if (!MayChange() || RefuseApplyIfBusy()) return;
  // Taken before the editor opens: the new element goes in front of the first selected row, or to
  // the end without a selection. With row 2 selected it becomes row 2 and the old one moves to row
  // 3.
  const uint16_t row = FirstSelectedRow();
  ModuleElement* before =
      row == kNoRow ? nullptr : static_cast<ModuleElement*>(elements_->List().GetRowObject(row));
  ModuleElement* element = nullptr;
  switch (itemId) {
    case kNewCommentId:
      element = new CommentElement(module_);
      break;
    case kNewIncludeId:
      element = new IncludeModuleElement(module_);
      break;
    case kNewPreProcId:
      element = new PreProcDefinition(module_);
      break;
    case kNewUserEntryId:
      element = new UserEntry(module_);
      break;
    case kNewMetaCommandId:
      element = new MetaCommand(module_, MetaCommandType::kModuleComment);
      break;
    default:
      // An unknown item id leaves before anything is created or marked.
      return;
  }
  // The row follows after this call. Until then the element is not in rowElements_, so a
  // RefreshElementRow for it does nothing.
  element->OpenEditor(nullptr);
  InsertRows(row, {element});
  // The list keeps the rows' order, so a refill shows the element where it was put.
  if (before) module_->PlaceElementBefore(*element, before);
  ChangedAtOnce();
}

void EditModuleDialog::OnDelete() {
  if (!MayChange() || RefuseApplyIfBusy()) return;
  // A copy of the selection, because the rows change while elements are destroyed.
  const std::vector<ModuleElement*> chosen = SelectedElements();
  if (chosen.empty() ||
      !ConfirmElementRemoval(ServicesOf(ContextOf(module_ ? module_->GetLists() : nullptr)),
                             chosen)) {
    return;
  }
  bool deleted = false;
  // The set is asked before the element because it compares addresses only, whereas GetModule
  // would read an object that may already be gone.
  for (ModuleElement* element : chosen) {
    // A model object deleted earlier in the loop may have taken other chosen elements
    // with it; their rows are gone then.
    if (!module_ || !rowElements_.contains(element) || element->GetModule() != module_) continue;
    // No row is taken away in this loop; that is the part of RefreshElementRow with its remove
    // flag.
    element->Destroy();
    deleted = true;
  }
  if (!module_) return;
  if (deleted) ChangedAtOnce();
  OnSelectionChanged();
}

void EditModuleDialog::OnMoveOut() {
  if (!MayChange() || RefuseApplyIfBusy()) return;
  const std::vector<ModuleElement*> chosen = SelectedElements();
  if (chosen.empty()) return;
  Module* target = nullptr;
  {
    MoveOutDialog dialog(this, *module_);
    if (dialog.Execute() != 1) return;
    target = dialog.GetTargetModule();
  }
  // The module is tested again because the modal dialog has run in between.
  if (!module_ || !target) return;
  // The target gains elements, so the user needs the right to change it as well as this module.
  if (!CheckModuleChangeable(target, elements_)) return;
  // Out to the own module moves nothing and keeps every row.
  if (target == module_) return;
  // The selection dates from before the dialog, so an element that has lost its row or changed
  // module since is passed over.
  for (ModuleElement* element : chosen) {
    if (rowElements_.contains(element) && element->GetModule() == module_) {
      element->MoveToModule(target);
    }
  }
  ChangedAtOnce();
}

void EditModuleDialog::OnMoveIn() {
  if (!MayChange() || RefuseApplyIfBusy()) return;
  // The place is fixed before the dialog opens and corrected below if rows above it leave.
  uint16_t row = FirstSelectedRow();
  Module* source = nullptr;
  std::vector<ModuleElement*> chosen;
  bool move = true;
  {
    MoveInDialog dialog(this, *module_);
    if (dialog.Execute() != 1) return;
    source = dialog.GetSourceModule();
    chosen = dialog.GetChosenElements();
    move = dialog.MovesElements();
  }
  if (!module_ || !source || chosen.empty()) return;
  // Copying leaves the source as it is, so only a move needs the right to change it.
  if (move && !CheckModuleChangeable(source, elements_)) return;
  std::vector<ModuleElement*> placed;
  placed.reserve(chosen.size());
  for (ModuleElement* element : chosen) {
    // An element that has left the source since it was chosen is skipped.
    if (element->GetModule() != source) continue;
    ModuleElement* taken = element;
    if (!move) {
      std::unique_ptr<ModuleElement> copy = element->Clone();
      if (!copy) continue;     // classes, members, instances and datatypes are not copied
      taken = copy.release();  // the module owns it once it is in
    } else if (source == module_) {
      // Moved within this module: it leaves its row for the new place.
      if (row != kNoRow) {
        const uint16_t at = elements_->List().FindRowOfObject(element);
        // Removing a row above the target shifts the target up by one. With row 5 and the element
        // at 2, the target becomes 4. If the element is at 5 itself, the number stays and then
        // means the row that followed it.
        if (at != kNoRow && at < row) --row;
      }
      RemoveRowOf(element);
    }
    // Originals and copies enter the module the same way. The call gives no position, so the place
    // comes from the rows afterwards.
    taken->MoveToModule(module_);
    placed.push_back(taken);
  }
  if (placed.empty()) return;
  // Every row goes to the remembered place: they end up there in reverse order.
  if (row != kNoRow) std::reverse(placed.begin(), placed.end());
  // With A, B and C chosen and row 2 as the place, rows 2 to 4 become C, B, A. Without a selection
  // they are appended as A, B, C.
  InsertRows(row, placed);
  // Has to follow the insertion, since it is the rows that tell the module where the new elements
  // belong.
  ApplyRowOrder();
  ChangedAtOnce();
  OnSelectionChanged();
}

void EditModuleDialog::OnSort() {
  if (!MayChange() || RefuseApplyIfBusy()) return;
  // The module takes the displayed order first, so that sorting starts from what the user sees.
  ApplyRowOrder();
  const int result = module_->ChangeElementOrder();
  if (!module_) return;
  // The rows are rebuilt for any result, but only a result of 1 marks the module and the
  // objectbase as changed.
  FillRows();
  if (result == 1) {
    MarkModelObjectChanged(module_, false);
    SetModuleObjectbaseModified(module_);
  }
  OnSelectionChanged();
  MarkShown();
}

void EditModuleDialog::OnComment() {
  if (module_) module_->OpenCommentDialog(nullptr);
}

void EditModuleDialog::OnDefault() {
  // The default module has no file name or blocker to propose.
  if (!MayChange() || module_->IsDefault()) return;
  // For the name and header flag typed; the module keeps its own until OK.
  const CharString fileName = module_->MakeDefaultFileName(name_->Bytes(), header_->isChecked());
  fileName_->SetBytes(fileName.View());
  blocker_->SetBytes(
      MakeIncludeBlockerSymbol(module_->GetIncludeBlocker().View(), fileName.View()).View());
}

// ------------------------------------------------------------------ OK

bool EditModuleDialog::Check() {
  // Checks run in the order name, file name, blocker and stop at the first failure. Nothing is
  // written here.
  const std::string name = name_->Bytes();
  if (!CheckNameGiven(name_, "Name", name)) return false;
  // The objectbase's module lists, reached through the context it gives the modules.
  ModelContext* objectbase =
      ObjectbaseOfModule(*module_) ? ContextOf(module_->GetLists()) : nullptr;
  // An unchanged name is not looked up. Otherwise the search uses the objectbase's module lists,
  // or the module's own lists when there is no objectbase; with neither, no duplicate can be
  // found.
  if (name != module_->GetName().View()) {
    const Module* other =
        objectbase ? objectbase->GetModuleLists()->FindModule(name)
                   : (module_->GetLists() ? module_->GetLists()->FindModule(name) : nullptr);
    if (other && other != module_) {
      ShowFieldError(name_, LoadResourceString(kTextModuleNameTaken));
      return false;
    }
  }
  if (module_->IsDefault()) return true;
  const std::string fileName = fileName_->Bytes();
  if (fileName.empty()) {
    ShowFieldError(fileName_, FormatResourceText(kTextEnterValue, "File name"));
    return false;
  }
  // An empty file name is refused above even if unchanged, but the search for duplicates runs only
  // for a new one.
  if (fileName != module_->GetFileName().View() && FileNameTakenByOther(*module_, fileName)) {
    ShowFieldError(fileName_, LoadResourceString(kTextModuleNameTaken));
    return false;
  }
  const std::string blocker = blocker_->Bytes();
  // An empty blocker is allowed; any other text has to be an identifier.
  if (!blocker.empty() && !CheckIdentifier(blocker_, "#include blocker", blocker)) return false;
  return true;
}

void EditModuleDialog::OnOk() {
  if (!module_) return;
  if (!MayChange()) {
    Close();  // such a user closes without applying
    return;
  }
  if (RefuseApplyIfBusy() || !Check()) return;
  Apply();
  Close();
}

void EditModuleDialog::Apply() {
  // The right is asked again here because Apply is public and can be called without OnOk.
  if (!module_ || !MayApply(*module_)) return;
  // The displayed order becomes the generation order.
  ApplyRowOrder();
  module_->SetName(name_->Bytes());
  if (!module_->IsDefault()) {
    const std::string fileName = fileName_->Bytes();
    const std::string blocker = blocker_->Bytes();
    // Both comparisons are made before the setters run, since afterwards the old values are gone
    // and the including modules would not be marked.
    const bool fileChanged = fileName != module_->GetFileName().View();
    const bool blockerChanged = blocker != module_->GetIncludeBlocker().View();
    if (fileChanged) module_->SetFileName(fileName);
    module_->SetHeader(header_->isChecked());
    if (blockerChanged) module_->SetIncludeBlocker(blocker);
    // The modules that include this one write its file name or guard symbol.
    if (fileChanged || blockerChanged) {
      for (IncludeModuleElement* include : module_->IncludingElements()) {
        MarkModelObjectChanged(include->GetModule(), false);
      }
    }
    module_->SetLibrary(library_->isChecked());
  }
  // The local copy keeps the pointer for the second call, even if module_ is cleared during the
  // first.
  Module* module = module_;
  MarkModelObjectChanged(module, true);
  SetModuleObjectbaseModified(module);
}

}  // namespace zuv
