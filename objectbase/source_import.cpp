#include "objectbase/source_import.h"

#include <memory>
#include <optional>

#include "foundation/file_helpers.h"
#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_import.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/source_file_importer.h"
#include "platform/paths.h"

namespace zuv {
namespace {

// The pieces of a text between separators, empty ones left out.
std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

void AddOnce(std::vector<std::string>& list, std::string_view text) {
  if (text.empty()) return;
  for (const std::string& present : list) {
    if (present == text) return;
  }
  list.emplace_back(text);
}

constexpr int32_t kTextProgressLine = 943;
constexpr int32_t kTextProgressTitle = 944;

// Until the import window is installed, the progress window of the services shows the
// file and the line; its Cancel sets the import's cancel flag.
class ServicesImportProgress : public ImportProgressView {
 public:
  ServicesImportProgress(Objectbase& ob, PlatformWindow* parent) : ob_(ob), parent_(parent) {}
  ~ServicesImportProgress() override {
    if (shown_) ProgressWindow::Close();
  }
  void Show() override {
    ProgressWindow::Open(parent_, LoadResourceString(kTextProgressTitle), true,
                         &ob_.importCancelled);
    shown_ = true;
  }
  void AddFileToParse(const std::string& name) override { (void)name; }
  void SetCurrentFile(const std::string& name) override {
    if (shown_) ProgressWindow::SetFirstLineText(name);
  }
  void SetCount(int32_t line) override {
    if (shown_) ProgressWindow::SetSecondLineText(FormatResourceText(kTextProgressLine, line));
  }

 private:
  Objectbase& ob_;
  PlatformWindow* parent_;
  bool shown_ = false;
};

// One run of the importer: from the progress window's making to its deletion.
class ImportRun {
 public:
  ImportRun(Objectbase& ob, PlatformWindow* parent) : ob_(ob) {
    if (MainApplication* app = GetApplicationOrNull()) busy_.emplace(*app);
    ob_.importCancelled = 0;
    if (const ImportProgressFactory& factory = GetObjectbaseDialogs().importProgress) {
      progress_ = factory(ob_, parent);
    } else {
      progress_ = std::make_unique<ServicesImportProgress>(ob_, parent);
    }
    if (progress_) {
      ob_.importProgressWindow = progress_->GetWindow();
      ob_.SetImportProgress(progress_.get());
      progress_->Show();
    }
    ob_.queuedFiles.clear();
    ob_.importedFiles.clear();
    if (SourceFileImporter* importer = Importer()) importer->BeginImportRun(ob_);
  }
  ~ImportRun() {
    ob_.queuedFiles.clear();
    ob_.importedFiles.clear();
    ob_.importProgressWindow = nullptr;
    ob_.SetImportProgress(nullptr);
    progress_.reset();
  }
  ImportRun(const ImportRun&) = delete;
  ImportRun& operator=(const ImportRun&) = delete;

  // At the front of the queue, and in the progress window's list by its name.
  void Queue(const std::string& path) {
    ob_.queuedFiles.push_front(path);
    if (progress_) progress_->AddFileToParse(GetFileName(path));
  }
  void ImportNow(const std::string& path) {
    if (SourceFileImporter* importer = Importer()) importer->ImportPath(ob_, path, 1);
  }
  SourceFileImporter* Importer() const {
    return RequireHook(ob_.Hooks().sourceFileImporter, "sourceFileImporter");
  }
  // Imports the queue until it is empty or the user cancelled; then the empty modules go.
  void Run() {
    ob_.SetAutoRepaint(0);
    while (!ob_.queuedFiles.empty() && !ob_.importCancelled) {
      // The importer may queue more names in front: the entry goes wherever it is now.
      auto entry = ob_.queuedFiles.begin();
      const std::string path = *entry;
      ImportNow(path);
      ob_.queuedFiles.erase(entry);
    }
    ob_.queuedFiles.clear();
    ob_.importedFiles.clear();
    ob_.SetAutoRepaint(1);
    (void)ob_.RemoveEmptyModules();
  }

 private:
  Objectbase& ob_;
  std::optional<BusyGuard> busy_;
  std::unique_ptr<ImportProgressView> progress_;
};

// "Import source..." over the application window.
bool ConfirmImportOptions(Objectbase& ob) {
  const ModalDialogRunner* run = GetObjectbaseDialogs().Find(ObjectbaseDialogKind::kImportSource);
  return run && (*run)(ob, GetObjectbaseFrame().GetApplicationWindow());
}

}  // namespace

void ObjectbaseFrame::ImportSourceFiles(Objectbase& ob, PlatformWindow* parent,
                                        std::vector<Module*>& modules) {
  (void)zuv::ImportSourceFiles(ob, parent, &modules);
}

bool ImportSourceFiles(Objectbase& ob, PlatformWindow* parent,
                       const std::vector<Module*>* modules) {
  ob.moduleBeingImported = nullptr;
  const SelectImportFilesRunner& select = GetObjectbaseDialogs().selectImportFiles;
  if (!select) return false;
  std::vector<std::string> chosen;
  if (!select(ob, parent, modules, chosen)) return false;
  ShowWaitPointer();
  const bool imported = ImportChosenFiles(ob, chosen, parent);
  ShowNormalPointer();
  return imported;
}

bool ImportChosenFiles(Objectbase& ob, const std::vector<std::string>& chosen,
                       PlatformWindow* parent) {
  if (!ConfirmImportOptions(ob)) return false;
  SourceImportChoices choices;
  choices.mode = ob.importMode;
  choices.includePath = ob.includePath.Str();
  choices.importAsLibrary = GetImportAsLibrary();
  choices.assignComments = ob.assignComments != 0;
  ImportFiles(ob, chosen, choices, parent);
  return true;
}

void ImportFiles(Objectbase& ob, const std::vector<std::string>& chosen,
                 const SourceImportChoices& choices, PlatformWindow* parent) {
  ob.importMode = choices.mode;
  ob.includePath = choices.includePath;
  SetImportAsLibrary(choices.importAsLibrary);
  ob.assignComments = choices.assignComments ? 1 : 0;
  std::vector<std::string> directories;
  for (const std::string& piece : SplitText(ob.includePath.View(), ';'))
    AddOnce(directories, piece);
  for (const std::string& path : chosen) AddOnce(directories, GetDirectory(path));

  ImportRun run(ob, parent);
  // Whole paths: two files of one name in two directories are two files.
  for (const std::string& path : chosen) run.Queue(path);
  std::string includePath;
  for (const std::string& directory : directories) includePath += directory + ";";
  ob.includePath = includePath;
  run.Run();
}

bool RunImportDialogs(Objectbase& ob, std::string_view directory, std::string_view fileList) {
  if (!ConfirmImportOptions(ob)) return false;
  ImportRun run(ob, GetObjectbaseFrame().GetApplicationWindow());
  MakeDirectoryCurrent(std::string(directory));
  if (fileList.find(' ') != std::string_view::npos) {
    for (const std::string& name : SplitText(fileList, ' ')) run.Queue(name);
  } else if (!fileList.empty()) {
    run.ImportNow(std::string(fileList));
  }
  run.Run();
  return true;
}

}  // namespace zuv
