/*
 * Gives the import dialogs their behaviour. The object and source dialogs load their controls from
 * the objectbase's import data and write them back in Apply(), which runs on OK only, so Cancel
 * changes nothing. The file selection gathers its result in paths_, which the caller fetches after
 * OK. The progress window works the other way round: the running import calls it to move files
 * between its lists, and all it sends back is the request to cancel.
 */
#include "dialogs/import_dialogs.h"

#include <QCloseEvent>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/import_name_list.h"
#include "foundation/resource_text.h"
#include "model/modules/module.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_import.h"
#include "platform/paths.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Where "~Add" left its file dialog; kept for the program run.
std::string& LastImportFolder() {
  // Shared by all instances of the dialog and empty until a file has been chosen.
  static std::string folder;
  return folder;
}

// A module's file as the import takes it: a relative name is the objectbase's.
std::string ModulePath(const Objectbase& ob, const Module& module) {
  return ResolvePath(module.GetFullPath().View(), ob.Document().GetDirectory().View());
}

}  // namespace

// ---- "Import from Objectbase..." -------------------------------------------------------------

ImportFromObjectbaseChoiceDialog::ImportFromObjectbaseChoiceDialog(QWidget* parent,
                                                                   Objectbase& objectbase)
    : ImportFromObjectbaseDialogLayout(parent), objectbase_(&objectbase) {
  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(all, &QPushButton::clicked, this, [this] {
    // Selects the heading entries too; Apply() leaves them out.
    for (uint16_t pos = 0; pos < objects_.GetEntryCount(); ++pos) objects_.SelectEntryPos(pos);
    ok->setEnabled(true);
  });
  // Does not disable OK: pressed after "~all", it leaves OK usable, and Apply() then stores an
  // empty name list.
  connect(none, &QPushButton::clicked, this, [this] { objects_.SetNoSelection(); });
  connect(asLibrary, &QCheckBox::clicked, this, [this] { ok->setEnabled(true); });
  objects_.SetSelectHandler(Link([this](void*) -> long {
    ok->setEnabled(true);
    return 0;
  }));

  // Replaces the first "%s" only: with the path "parts.db" the label reads "Import from Objectbase
  // parts.db". A text without the mark stays as it is.
  std::string text = FromQString(title->text());
  const size_t mark = text.find("%s");
  if (mark != std::string::npos)
    text.replace(mark, 2, objectbase.GetImportOptions().objectbasePath.View());
  title->setText(ToQString(text));
  // kinds_ runs parallel to the list, kinds_[pos] describing entry pos. Nothing may insert, remove
  // or reorder entries after this, or Apply() would pair names with the wrong kinds.
  kinds_ = objectbase.ImportNames().FillListBox(objects_);
  asLibrary->setChecked(GetImportAsLibrary());
  // Comes last, so the dialog opens with OK disabled whatever the filling did; a click or
  // selection enables it.
  ok->setEnabled(false);
}

void ImportFromObjectbaseChoiceDialog::Apply() {
  // Collected as copies before the name list is cleared, since that same list supplied the
  // entries. With a heading and two objects all selected, only the two objects are collected.
  std::vector<std::pair<std::string, int32_t>> chosen;
  for (uint16_t pos = 0; pos < objects_.GetEntryCount() && pos < kinds_.size(); ++pos) {
    if (!objects_.IsEntryPosSelected(pos) || kinds_[pos] == kImportNameHeading) continue;
    chosen.emplace_back(objects_.GetEntryText(pos), kinds_[pos]);
  }
  ImportNameList& names = objectbase_->ImportNames();
  names.Clear();
  for (const auto& [name, kind] : chosen) names.Add(std::string_view(name), kind);
  SetImportAsLibrary(asLibrary->isChecked());
}

void ImportFromObjectbaseChoiceDialog::OnOk() {
  Apply();
  EndDialog(1);
}

// ---- "Select files to import" --------------------------------------------------------------

std::vector<std::string> GetChosenFiles(const std::string& path, bool all) {
  // Without the option the path is returned as given, with no check that it exists.
  if (!all) return {path};
  namespace fs = std::filesystem;
  // With the option, the chosen file only names a directory and an extension. For "src/b.cpp" and
  // a directory holding c.h, b.cpp and a.cpp, the result is the two .cpp files in src, a.cpp
  // first.
  const std::string directory = GetDirectory(path);
  const std::string extension = GetExtension(path);
  std::vector<std::string> names;
  std::error_code error;
  // An empty directory means the current one, which has to be spelled "." to be listed. With the
  // error code an unreadable directory does not throw but gives an empty result, without even the
  // chosen file.
  fs::directory_iterator entries(directory.empty() ? fs::path(".") : fs::path(directory), error);
  if (error) return names;
  for (const fs::directory_entry& entry : entries) {
    std::error_code typeError;
    // A failing query counts as "not a regular file", so one unreadable entry is skipped and the
    // rest still go in. Subdirectories are not searched.
    if (!entry.is_regular_file(typeError)) continue;
    const std::string name = entry.path().filename().string();
    // The mask "*.ext"; a name without extension stands for every file.
    if (!extension.empty() && GetExtension(name) != extension) continue;
    names.push_back(name);
  }
  // The directory iterator promises no order; sorting makes the list the same each time.
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) paths.push_back(JoinPath(directory, name));
  return paths;
}

SelectImportFilesDialog::SelectImportFilesDialog(QWidget* parent, Objectbase& objectbase,
                                                 const std::vector<Module*>* offered)
    : SelectImportFilesDialogLayout(parent), objectbase_(&objectbase) {
  connect(ok, &QPushButton::clicked, this, [this] { EndDialog(1); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(modules, &QPushButton::clicked, this, [this] { OnModules(false); });
  connect(newModules, &QPushButton::clicked, this, [this] { OnModules(true); });
  files_.SetSelectHandler(Link([this](void*) -> long {
    remove->setEnabled(files_.GetSelectEntryCount() > 0);
    return 0;
  }));
  // Without offered modules the list starts empty, and OK stays disabled until a path is added.
  if (offered) {
    // By full path: a bare file name would be taken from the working directory.
    std::vector<std::string> paths;
    for (Module* module : *offered) {
      if (module) paths.push_back(ModulePath(objectbase, *module));
    }
    AddPaths(paths);
  }
  // AddPaths() has put off the redraw; this shows the list at once.
  RefillList();
  remove->setEnabled(false);
}

void SelectImportFilesDialog::AddPaths(const std::vector<std::string>& paths) {
  // The list shows the paths in their order, so a new one only goes to its end. The
  // list box redraws once when the adds of this turn of the event loop are done.
  files_.SetUpdateMode(false);
  for (const std::string& path : paths) {
    // A path that Append() refuses is not listed either, because OnRemove() uses one position for
    // both the list and paths_.
    if (path.empty() || !paths_.Append(path)) continue;
    (void)files_.InsertEntry(path);  // past what a list box shows it stays unlisted
  }
  // However many calls come before control returns to the event loop, only the first starts a
  // timer. With this as context, the timer's function is dropped if the dialog is destroyed first.
  if (!redrawPending_) {
    redrawPending_ = true;
    QTimer::singleShot(0, this, [this] {
      redrawPending_ = false;
      files_.SetUpdateMode(true);
    });
  }
  // Adding selects nothing: only OK can change (counting the selection is a walk).
  ok->setEnabled(!paths_.Empty());
}

void SelectImportFilesDialog::RefillList() {
  redrawPending_ = false;
  files_.SetUpdateMode(false);
  files_.Clear();
  // When the list box takes no more, the remaining paths stay in paths_ and are still part of the
  // result.
  for (const std::string& path : paths_.Texts()) {
    if (files_.InsertEntry(path) == kListEnd) break;
  }
  files_.SetUpdateMode(true);
  UpdateButtons();
}

void SelectImportFilesDialog::UpdateButtons() {
  // OK depends on the collected paths, not on the selection: everything in paths_ is imported,
  // selected or not.
  ok->setEnabled(!paths_.Empty());
  remove->setEnabled(files_.GetSelectEntryCount() > 0);
}

void SelectImportFilesDialog::OnAdd() {
  FileDialogRequest request;
  request.caption = "Add source files";
  request.filters = LoadResourceString(kTextImportFileFilters);
  request.directory = LastImportFolder();
  request.parent = this;
  request.optionText = "All";
  // Again after every choice, until the user cancels.
  for (;;) {
    // A new variable in every round, so the option starts unchecked each time and the request must
    // be given its address again.
    bool all = false;
    request.optionChecked = &all;
    std::optional<std::string> path = ServicesOf(objectbase_).AskOpenPath(request);
    if (!path || path->empty()) break;
    // Kept for the next round as well as for the next time the dialog is opened.
    LastImportFolder() = GetDirectory(*path);
    request.directory = LastImportFolder();
    AddPaths(GetChosenFiles(*path, all));
  }
}

void SelectImportFilesDialog::OnRemove() {
  // Takes the first selected position each time, because a removal shifts the entries behind it.
  // With 1 and 3 selected, 1 goes first and the former 3 is then found at 2. A position beyond
  // paths_ ends the loop.
  while (files_.GetSelectEntryCount() > 0) {
    const uint16_t pos = files_.GetSelectEntryPos(0);
    if (pos >= paths_.Size()) break;
    paths_.RemoveAt(pos);
    files_.RemoveEntryAt(pos);
  }
  UpdateButtons();
}

void SelectImportFilesDialog::OnModules(bool changedOnly) {
  std::vector<std::string> offered;
  for (Module* module : objectbase_->GetModuleLists()->Modules()) {
    // The condition names what to leave out. With changedOnly that is a module whose stored time
    // is not older than the one ReadFileTime() gives: 100 against 120 is offered, 120 against 120
    // is not. Otherwise library modules are left out.
    if (changedOnly ? module->GetFileTime() >= module->ReadFileTime() : module->IsLibrary()) {
      continue;
    }
    offered.push_back(ModulePath(*objectbase_, *module));
  }
  AddPaths(offered);
}

// ---- "Import source..." --------------------------------------------------------------------

ImportSourceDialog::ImportSourceDialog(QWidget* parent, Objectbase& objectbase)
    : ImportSourceDialogLayout(parent), objectbase_(&objectbase) {
  connect(ok, &QPushButton::clicked, this, [this] {
    Apply();
    EndDialog(1);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  // Each button is compared with the mode separately, so an unknown mode checks none.
  importAll->setChecked(objectbase.GetImportOptions().mode == kImportAll);
  executeInclude->setChecked(objectbase.GetImportOptions().mode == kImportExecuteInclude);
  selectedOnly->setChecked(objectbase.GetImportOptions().mode == kImportSelectedOnly);
  includePath->SetBytes(objectbase.GetImportOptions().includePath.View());
  oemFont->setChecked(GetImportSourceInOemFont());
  asLibrary->setChecked(GetImportAsLibrary());
  assignComments->setChecked(objectbase.GetImportOptions().assignComments);
}

void ImportSourceDialog::Apply() {
  Objectbase& ob = *objectbase_;
  // With no button checked the last branch applies, so OK replaces an unknown mode with
  // kImportSelectedOnly.
  if (executeInclude->isChecked()) {
    ob.GetImportOptions().mode = kImportExecuteInclude;
  } else if (selectedOnly->isChecked()) {
    ob.GetImportOptions().mode = kImportSelectedOnly;
  } else if (importAll->isChecked()) {
    ob.GetImportOptions().mode = kImportAll;
  } else {
    ob.GetImportOptions().mode = kImportSelectedOnly;
  }
  ob.GetImportOptions().includePath = includePath->Bytes();
  // This setting and the library mark go through free functions and not through the objectbase's
  // import options.
  SetImportSourceInOemFont(oemFont->isChecked());
  SetImportAsLibrary(asLibrary->isChecked());
  ob.GetImportOptions().assignComments = assignComments->isChecked();
}

// ---- "Import from source" ------------------------------------------------------------------

ImportFromSourceDialog::ImportFromSourceDialog(Objectbase& objectbase,
                                               PlatformWindow* applicationWindow)
    : objectbase_(&objectbase), applicationWindow_(applicationWindow) {
  // A window of the application window, so that a window manager keeps it above that
  // window, also when a message box of the run raises the application window.
  if (QWidget* parent = dynamic_cast<QWidget*>(applicationWindow_))
    setParent(parent, windowFlags() | Qt::Dialog);
  connect(cancel, &QPushButton::clicked, this, [this] { CancelImport(); });
  // Paired with the destructor: the application window stays disabled for exactly the lifetime of
  // this object.
  if (applicationWindow_) applicationWindow_->EnableInput(false);
}

// Enabling the window again sends a nested change event, but isEnabled() is true by then, so it
// stops there. For the same reason EnableInput(false) has no lasting effect on this window.
void ImportFromSourceDialog::changeEvent(QEvent* event) {
  // The run disables the application window, which takes its child windows along:
  // this window stays usable, so that its Cancel can be pressed.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) setEnabled(true);
  ImportFromSourceDialogLayout::changeEvent(event);
}

ImportFromSourceDialog::~ImportFromSourceDialog() {
  // Runs however the import ended, so a cancelled one gives the application window back too.
  if (applicationWindow_) applicationWindow_->EnableInput(true);
}

void ImportFromSourceDialog::Show() {
  show();
  raise();
  activateWindow();
}

void ImportFromSourceDialog::AddFileToParse(const std::string& name) {
  toParse_.InsertEntry(name);
}

void ImportFromSourceDialog::AddParsingFile(const std::string& name) {
  parsing_.InsertEntry(name);
}

void ImportFromSourceDialog::SetCurrentFile(const std::string& name) {
  currentFile->setText(ToQString(name));
}

void ImportFromSourceDialog::MoveFileToParsed(const std::string& name) {
  // Both lists are searched because AddParsingFile() does not take the name out of the first. The
  // name must match the text it was added with; one found in neither list still goes to the parsed
  // files.
  for (ControlHolder* list : {&toParse_, &parsing_}) {
    const uint16_t pos = list->GetEntryPos(name);
    if (pos != kListEnd) list->RemoveEntryAt(pos);
  }
  parsed_.InsertEntry(name);
}

void ImportFromSourceDialog::SetCount(int32_t line) {
  // Limits how often the label is redrawn. A count that arrives too early is dropped, not kept for
  // later, so the label can lag behind the parser.
  if (countThrottle_.Due(objectbase_->WindowServices().ProgressIntervalMs()))
    count->setText(QString::number(line));
}

void ImportFromSourceDialog::closeEvent(QCloseEvent* event) {
  // The window stays until the import deletes it.
  event->ignore();
  CancelImport();
}

void ImportFromSourceDialog::CancelImport() {
  // Only passes the request on; the window stays open until the import destroys it.
  objectbase_->CancelImport();
}

}  // namespace zuv
