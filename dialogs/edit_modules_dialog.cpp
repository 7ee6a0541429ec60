/*
 * Lists an objectbase's modules and lets the user create, edit, delete and generate them. Creating
 * and deleting change the model at once; OK only removes empty modules and closes. Fill sets up
 * the list for a fresh window, while Refill rebuilds it after a change and tries to keep the
 * selection. Each operation starts by testing objectbase_, which ReleaseFromOwner clears, and
 * those that alter or generate modules also stop if applying is refused as busy.
 */
#include "dialogs/edit_modules_dialog.h"

#include <QPushButton>

#include <string>
#include <vector>

#include "dialogs/dialog_rules.h"
#include "dialogs/module_element_removal.h"
#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/user_questions.h"
#include "generator/module_file_writer.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "objectbase/objectbase.h"

namespace zuv {

EditModulesDialog::EditModulesDialog(Objectbase& objectbase) : objectbase_(&objectbase) {
  moduleList_.SetSelectHandler(Link([this](void*) -> long {
    OnSelect();
    return 0;
  }));
  moduleList_.SetSecondHandler(Link([this](void*) -> long {
    OnEdit();
    return 0;
  }));
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(new_, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(edit_, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(generate_, &QPushButton::clicked, this, [this] { OnGenerate(); });
  Fill();
}

EditModulesDialog::~EditModulesDialog() {
  ReleaseFromOwner();
}

void EditModulesDialog::ReleaseFromOwner() {
  // The registry forgets the window only if it still names this one. A second call, from the
  // destructor, finds a null pointer.
  if (objectbase_ && objectbase_->GetWindowRegistry().GetModulesWindow() == this)
    objectbase_->GetWindowRegistry().ForgetModulesWindow();
  objectbase_ = nullptr;
}

uint64_t EditModulesDialog::GetObjectChangeTime() const {
  // The highest change count among the modules stands for the whole list, so an edit to one module
  // is enough to raise it; without modules it is 0.
  uint64_t latest = 0;
  if (!objectbase_) return latest;
  for (Module* module : objectbase_->GetModuleLists()->Modules()) {
    latest = std::max(latest, module->ChangeCount());
  }
  return latest;
}

void EditModulesDialog::FillList() {
  FillModuleList(objectbase_->GetModelStore(), moduleList_, true);
  // The default module always, last: new modules are made from it.
  Module* defaultModule = objectbase_->GetModelStore().Modules().GetDefaultModule();
  moduleList_.InsertEntryWithObject(defaultModule->GetDisplayName().View(), defaultModule);
}

void EditModulesDialog::Fill() {
  if (!objectbase_) return;
  FillList();
  edit_->setEnabled(false);
  delete_->setEnabled(false);
  MarkShown();
}

void EditModulesDialog::Refill() {
  if (!objectbase_ || IsClosed()) return;
  // Only compared, never used: the module may be going (this runs from its destructor).
  const uint16_t first = moduleList_.GetSelectEntryPos(0);
  const ListObject* selected = first == kListEnd ? nullptr : moduleList_.GetObjectAt(first);
  // Filling again loses the selection, so the first selected module is looked up by its address
  // and selected anew if still listed. Further selected entries are not restored.
  FillList();
  const uint16_t pos = moduleList_.PosOfObject(selected);
  if (selected && pos != kListEnd) moduleList_.SelectEntryPos(pos);
  // Brings the buttons in line with the selection, which is empty if the module has gone.
  OnSelect();
  MarkShown();
}

Module* EditModulesDialog::FirstSelectedModule() const {
  const uint16_t pos = moduleList_.GetSelectEntryPos(0);
  return pos == kListEnd ? nullptr : dynamic_cast<Module*>(moduleList_.GetObjectAt(pos));
}

void EditModulesDialog::OnSelect() {
  const uint16_t count = moduleList_.GetSelectEntryCount();
  // Editing takes exactly one module, while deleting and generating need at least one.
  edit_->setEnabled(count == 1);
  delete_->setEnabled(count > 0);
  generate_->setEnabled(count > 0);
}

void EditModulesDialog::OnEdit() {
  if (Module* module = FirstSelectedModule()) module->OpenEditDialog(nullptr);
}

void EditModulesDialog::OnNew() {
  if (!objectbase_ || RefuseApplyIfBusy()) return;
  const std::string base = LoadResourceString(kTextNewModuleName);
  std::string name = base;
  // Tries the plain name first, then appends 1, 2 and so on until no module has it. If the base
  // name and the base name with 1 are taken, the result ends in 2.
  for (int n = 1; objectbase_->GetModuleLists()->FindModule(name); ++n)
    name = base + std::to_string(n);
  Module* module = Module::ConstructFromTemplate(
      *objectbase_->GetModelStore().Modules().GetDefaultModule(), name);
  objectbase_->SetModified();
  module->OpenEditDialog(nullptr);
  // The window may have been released while the editor was being opened.
  if (!objectbase_) return;
  const std::string text = module->GetDisplayName().Str();
  // The list may have been refilled with the new module already, so a row is added only if none is
  // found. That avoids a second entry for it.
  uint16_t pos = moduleList_.PosOfObject(module);
  if (pos == kListEnd) pos = moduleList_.InsertEntryWithObject(text, module);
  moduleList_.SetNoSelection();
  moduleList_.SelectEntryPos(pos);
  OnSelect();
  MarkShown();
}

void EditModulesDialog::OnDelete() {
  if (!objectbase_ || RefuseApplyIfBusy()) return;
  Module* module = FirstSelectedModule();
  // The default module stays, because OnNew uses it as the template for new ones.
  if (!module || module->IsDefault()) return;
  if (!CheckModuleChangeable(module, modules_)) return;
  std::vector<ModuleElement*> elements;
  // The confirmation covers every element of the module, as they go with it.
  for (ModuleElement* element : module->Elements()) elements.push_back(element);
  if (!ConfirmElementRemoval(ServicesOf(objectbase_), elements)) return;
  // A local copy, so the remaining steps do not depend on objectbase_ staying set while the module
  // is destroyed.
  Objectbase* objectbase = objectbase_;
  // Nothing names the module once it is gone; its destruction refills this list.
  objectbase->DetachModule(module);
  objectbase->GetModuleLists()->DeleteModule(module);
  objectbase->SetModified();
}

void EditModulesDialog::OnGenerate() {
  if (!objectbase_ || RefuseApplyIfBusy()) return;
  std::vector<Module*> chosen;
  const uint16_t count = moduleList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    if (!moduleList_.IsEntryPosSelected(pos)) continue;
    if (auto* module = dynamic_cast<Module*>(moduleList_.GetObjectAt(pos)))
      chosen.push_back(module);
  }
  if (chosen.empty()) return;
  bool cancelled = false;
  // The progress window gets the address of the flag, which the loop reads before each module.
  // Cancelling therefore takes effect between modules, not within one.
  ProgressWindow::Open(nullptr, LoadResourceString(kTextGeneratingSources), true, &cancelled);
  (void)objectbase_->Document().EnterDirectory();
  for (Module* module : chosen) {
    if (cancelled) break;
    // Library modules are passed over even when selected.
    if (module->IsLibrary()) continue;
    ProgressWindow::SetSecondLineText(module->GetName().View());
    // The first module that fails ends the run; those after it are not generated.
    if (!module->Generate(false)) break;
  }
  // Reached after a cancel or a failure too, so the progress window closes and kept files are
  // reported in each case.
  ProgressWindow::Close();
  GetModuleFileWriter().ReportKeptFiles(ServicesOf(objectbase_));
}

void EditModulesDialog::OnOk() {
  if (!objectbase_ || RefuseApplyIfBusy()) return;
  UserQuestions questions(objectbase_->WindowServices());
  // The window stays open when the removal returns false.
  if (objectbase_->RemoveEmptyModules(questions)) Close();
}

}  // namespace zuv
