/*
 * Takes a source import from the user's choices down to the importer hook. ImportSourceFiles asks
 * for files, ImportChosenFiles asks for the options, and ImportFiles stores them, queues the paths
 * and starts the run; RunImportDialogs comes in with a directory and a list of names instead. An
 * ImportRun keeps the session, the messages, the busy guard and the progress window of one run
 * together, so it must exist before a path is queued, and its end closes them in a fixed order.
 * The options reach the importer through the objectbase's import options, not as arguments.
 */
#include "objectbase/source_import.h"

#include <memory>
#include <optional>

#include "foundation/file_helpers.h"
#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/refused_list.h"
#include "foundation/resource_text.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_import.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/source_file_importer.h"
#include "platform/message_run.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

// The pieces of a text between separators, empty ones left out.
std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // The last piece ends at size(), so start becomes size() + 1 and the loop stops. For "a;;b"
  // start runs through 0, 2, 3 and 5; at 2 the separator is found at once, so no piece is added.
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// The first occurrence keeps its place, which fixes the order of the include path. The comparison
// is exact: two spellings of one directory both stay.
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
  ServicesImportProgress(ImportSession& session, PlatformWindow* parent)
      : session_(session), parent_(parent) {}
  ~ServicesImportProgress() override {
    // Closes only what Show opened, so a view that was never shown leaves another progress window
    // alone.
    if (shown_) ProgressWindow::Close();
  }
  void Show() override {
    // The window gets the address of the session's cancel flag, so the session has to outlive it.
    ProgressWindow::Open(parent_, LoadResourceString(kTextProgressTitle), true,
                         session_.CancelFlag());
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
  ImportSession& session_;
  PlatformWindow* parent_;
  bool shown_ = false;
};

// One run of the importer: its session, from the progress window's making to its
// deletion. The session goes with the run, however the run ends.
class ImportRun {
 public:
  ImportRun(Objectbase& ob, PlatformWindow* parent)
      : ob_(ob),
        session_(ob),
        messages_(ob.WindowServices(), LoadResourceString(kTextProgressTitle),
                  [this] { *session_.CancelFlag() = true; }) {
    if (MainApplication* app = ob.Wiring().application) busy_.emplace(*app);
    // An installed factory takes precedence over the services' window. It may return null; the run
    // then goes on without a progress view.
    if (const ImportProgressFactory& factory = ob_.Hooks().dialogs.importProgress) {
      progress_ = factory(ob_, parent);
    } else {
      progress_ = std::make_unique<ServicesImportProgress>(session_, parent);
    }
    if (progress_) {
      session_.SetProgress(progress_.get());
      progress_->Show();
    }
    // Comes before the first path is queued or imported, so that what is cleared here cannot
    // belong to this run.
    if (SourceFileImporter* importer = Importer()) importer->BeginImportRun(ob_);
  }
  ~ImportRun() {
    // The session lets go of the view before the view is deleted. After this body the members go
    // in reverse order: busy_, messages_ and last session_, whose cancel flag the messages'
    // callback sets.
    session_.SetProgress(nullptr);
    progress_.reset();
  }
  // The cancel callback holds this and the services' view refers to session_, so a copy or an
  // assignment would leave them pointing into another run.
  ImportRun(const ImportRun&) = delete;
  ImportRun& operator=(const ImportRun&) = delete;

  // At the front of the queue, and in the progress window's list by its name.
  void Queue(const std::string& path) {
    session_.QueueFile(path);
    if (progress_) progress_->AddFileToParse(GetFileName(path));
  }
  void ImportNow(const std::string& path) {
    if (SourceFileImporter* importer = Importer()) importer->ImportPath(ob_, path, true);
  }
  SourceFileImporter* Importer() const {
    return RequireHook(ob_.Hooks().sourceFileImporter, "sourceFileImporter");
  }
  // Imports the queue until it is empty or the user cancelled; then the empty modules go.
  void Run(ObjectbaseQuestions& questions) {
    ob_.GetWindowRegistry().SetAutoRepaint(false);
    session_.ImportQueue([this](const std::string& path) { ImportNow(path); });
    // Repainting is on again before the questions about empty modules and the message about
    // refused files can appear.
    ob_.GetWindowRegistry().SetAutoRepaint(true);
    (void)ob_.RemoveEmptyModules(questions);
    if (!session_.RefusedFiles().empty()) {
      ob_.WindowServices().ShowInfo(
          RefusedListText("These files were not imported: their modules belong "
                          "to a group whose objects you may not change.",
                          session_.RefusedFiles()),
          0, GetObjectbaseFrame(&ob_).GetApplicationWindow());
    }
  }

 private:
  Objectbase& ob_;
  ImportSession session_;  // declared first: it outlives the progress window
  // The messages of the whole run, whichever progress window shows it; their list comes
  // after the window has gone.
  MessageRun messages_;
  // Stays empty when the objectbase has no application.
  std::optional<BusyGuard> busy_;
  std::unique_ptr<ImportProgressView> progress_;
};

// "Import source..." over the application window.
bool ConfirmImportOptions(Objectbase& ob) {
  // Without an installed dialog the import counts as not confirmed, and the callers stop.
  const ModalDialogRunner* run = ob.Hooks().dialogs.Find(ObjectbaseDialogKind::kImportSource);
  return run && (*run)(ob, GetObjectbaseFrame(&ob).GetApplicationWindow());
}

}  // namespace

void ObjectbaseFrame::ImportSourceFiles(Objectbase& ob, PlatformWindow* parent,
                                        std::vector<Module*>& modules,
                                        ObjectbaseQuestions& questions) {
  (void)zuv::ImportSourceFiles(ob, parent, &modules, questions);
}

bool ImportSourceFiles(Objectbase& ob, PlatformWindow* parent, const std::vector<Module*>* modules,
                       ObjectbaseQuestions& questions) {
  const SelectImportFilesRunner& select = ob.Hooks().dialogs.selectImportFiles;
  if (!select) return false;
  std::vector<std::string> chosen;
  if (!select(ob, parent, modules, chosen)) return false;
  ShowWaitPointer();
  // False here means that the options were not confirmed; the pointer goes back to normal either
  // way.
  const bool imported = ImportChosenFiles(ob, chosen, parent, questions);
  ShowNormalPointer();
  return imported;
}

bool ImportChosenFiles(Objectbase& ob, const std::vector<std::string>& chosen,
                       PlatformWindow* parent, ObjectbaseQuestions& questions) {
  if (!ConfirmImportOptions(ob)) return false;
  // The dialog answers only whether it was confirmed, so the choices are read back from the import
  // options. ImportFiles then stores the same values again, as it does for callers that bring
  // their own.
  SourceImportChoices choices;
  choices.mode = ob.GetImportOptions().mode;
  choices.includePath = ob.GetImportOptions().includePath.Str();
  choices.importAsLibrary = GetImportAsLibrary();
  choices.assignComments = ob.GetImportOptions().assignComments;
  ImportFiles(ob, chosen, choices, parent, questions);
  return true;
}

void ImportFiles(Objectbase& ob, const std::vector<std::string>& chosen,
                 const SourceImportChoices& choices, PlatformWindow* parent,
                 ObjectbaseQuestions& questions) {
  ob.GetImportOptions().mode = choices.mode;
  ob.GetImportOptions().includePath = choices.includePath;
  SetImportAsLibrary(choices.importAsLibrary);
  ob.GetImportOptions().assignComments = choices.assignComments;
  // The include path's own directories go in first, so they are ahead of those of the chosen
  // files. With "inc;src" and files whose directories are src and lib, the new path is
  // "inc;src;lib;".
  std::vector<std::string> directories;
  for (const std::string& piece : SplitText(ob.GetImportOptions().includePath.View(), ';'))
    AddOnce(directories, piece);
  for (const std::string& path : chosen) AddOnce(directories, GetDirectory(path));

  ImportRun run(ob, parent);
  // Whole paths: two files of one name in two directories are two files.
  for (const std::string& path : chosen) run.Queue(path);
  std::string includePath;
  for (const std::string& directory : directories) includePath += directory + ";";
  // Must be stored before Run imports the first file. The constructor of run, with its
  // BeginImportRun, still saw the path as it was chosen.
  ob.GetImportOptions().includePath = includePath;
  run.Run(questions);
}

bool RunImportDialogs(Objectbase& ob, std::string_view directory, std::string_view fileList,
                      ObjectbaseQuestions& questions) {
  if (!ConfirmImportOptions(ob)) return false;
  ImportRun run(ob, GetObjectbaseFrame(&ob).GetApplicationWindow());
  // Comes before the names are used, because the importer takes relative names from the current
  // directory.
  MakeDirectoryCurrent(std::string(directory));
  // "a.cpp b.cpp" queues two names; "a.cpp" alone is imported at once and never enters the
  // progress window's list through Queue. Run follows in both cases: it works off what that import
  // queued and removes the empty modules.
  if (fileList.find(' ') != std::string_view::npos) {
    for (const std::string& name : SplitText(fileList, ' ')) run.Queue(name);
  } else if (!fileList.empty()) {
    run.ImportNow(std::string(fileList));
  }
  run.Run(questions);
  return true;
}

}  // namespace zuv
