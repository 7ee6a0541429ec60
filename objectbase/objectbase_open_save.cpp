#include "objectbase/objectbase_open_save.h"

#include "foundation/file_helpers.h"
#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "objectbase/modules_changed_check.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_file.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

ObjectbaseFrame defaultFrame;

Services& CurrentServices() {
  MainApplication* app = GetApplicationOrNull();
  return app ? app->GetServices() : GetServices();
}

// "path: text (reason)".
std::string PathMessage(const std::string& path, const std::string& text,
                        const std::string& reason) {
  std::string message = path + ": " + text;
  if (!reason.empty()) message += " (" + reason + ")";
  return message;
}

std::string WithSeparator(std::string directory) {
  if (directory.empty() || !IsPathSeparator(directory.back())) directory += '/';
  return directory;
}

bool SameDirectory(const std::string& a, const std::string& b) {
  return NormalizeSeparators(WithSeparator(a)) == NormalizeSeparators(WithSeparator(b));
}

}  // namespace

ObjectbaseFrame& GetObjectbaseFrame() {
  ObjectbaseFrame* frame = GetObjectbaseHooks().frame;
  return frame ? *frame : defaultFrame;
}

bool Objectbase::IsUnsaved() const {
  return fileName_ == LoadResourceText(kDefaultObjectbaseNameText);
}

std::string Objectbase::GetFilePath() const {
  return JoinPath(directory_.View(), fileName_.View());
}

std::string Objectbase::GetTitleName() const {
  const CharString& name = settings_.name;
  if (IsUnsaved() || name != LoadResourceText(kDefaultObjectbaseNameText)) return name.Str();
  return fileName_.Str();
}

bool Objectbase::Load(const std::string& path, PlatformWindow* parent) {
  // A failed load leaves the names and the current directory as they were.
  const CharString oldDirectory = directory_;
  const CharString oldFileName = fileName_;
  const std::string oldCurrent = GetCurrentDirectory();
  auto fail = [&](const std::string& message) {
    directory_ = oldDirectory;
    fileName_ = oldFileName;
    SetCurrentDirectory(oldCurrent);
    CurrentServices().ShowError(message, 0, parent);
    return false;
  };

  const std::string resolved = ResolveFileName(path);
  std::string newDirectory;
  std::string newName;
  SplitPath(resolved, newDirectory, newName);
  directory_ = newDirectory;
  fileName_ = newName;
  SetCurrentDirectory(newDirectory);

  FileHandle file = OpenFileForReading(resolved, FileAccess::Read, FileShare::DenyWrite);
  if (!file.IsOpen()) {
    std::string message = FormatResourceText(kTextCannotOpen, path);
    const std::string reason = LastOpenError();
    if (!reason.empty()) message += " (" + reason + ")";
    return fail(message);
  }
  std::string reason;
  const ReadOutcome outcome = ReadObjectbaseFile(*this, file, parent, reason);
  file.Close();
  if (outcome == ReadOutcome::NotObjectbaseFile) {
    return fail(LoadResourceString(kTextNotObjectbaseFile));
  }
  if (outcome == ReadOutcome::Damaged) return fail(path + ": " + reason);
  // What the user answers does not stop the load.
  (void)RemoveEmptyModules();
  CheckChangedModules();
  return true;
}

bool Objectbase::Save(PlatformWindow* parent, const std::string& path) {
  // Cancelled by the user: nothing is written.
  if (!RemoveEmptyModules()) return false;
  ObjectbaseFrame& frame = GetObjectbaseFrame();
  PlatformWindow* active = frame.GetActiveWindow();

  std::string message;
  if (!CheckObjectbaseWritable(*this, message)) {
    CurrentServices().ShowError(PathMessage(path, message, ""), 0, active);
    return false;
  }

  const std::string target = ResolveFileName(path);
  ProgressWindow::Open(parent, LoadResourceString(kTextSavingTitle), false, nullptr);
  if (backupFiles_) MakeBackupFile(target);

  // Everything goes into a temporary file beside the target, which replaces the old
  // file only when every write and the close succeeded.
  const std::string temporary = TemporaryPathFor(target);
  FileHandle file = CreateFileForWriting(temporary);
  if (!file.IsOpen()) {
    ProgressWindow::Close();
    CurrentServices().ShowError(
        PathMessage(path, LoadResourceString(kTextCannotWrite), LastOpenError()), 0, active);
    return false;
  }
  YieldToApplication();
  // The relations block clears the flag once its bytes are handed over, which is before
  // a full disk shows at the close: a save that fails keeps the objectbase modified.
  const uint8_t wasModified = modified_;
  const bool written = WriteObjectbaseFile(*this, file, message);
  const bool closed = file.Close();
  std::string reason = file.ErrorText();
  if (!written || !closed) {
    modified_ = wasModified;
    RemoveFile(temporary);
    ProgressWindow::Close();
    const std::string text = written ? LoadResourceString(kTextCannotWrite) : message;
    CurrentServices().ShowError(PathMessage(path, text, written ? reason : ""), 0, active);
    return false;
  }
  if (!CommitTemporaryFile(temporary, target, &reason)) {
    modified_ = wasModified;
    ProgressWindow::Close();
    CurrentServices().ShowError(PathMessage(path, LoadResourceString(kTextCannotWrite), reason), 0,
                                active);
    return false;
  }
  std::string newDirectory;
  std::string newName;
  SplitPath(target, newDirectory, newName);
  const std::string oldDirectory = ResolveFileName(directory_.Str());
  directory_ = newDirectory;
  fileName_ = newName;
  modified_ = 0;
  ProgressWindow::Close();
  // The objectbase now lives in another directory: its makefile scheme goes with it.
  if (!SameDirectory(oldDirectory, newDirectory)) {
    CarryMakefileScheme(parent, WithSeparator(oldDirectory), WithSeparator(newDirectory));
  }
  return true;
}

bool Objectbase::Close() {
  ObjectbaseFrame& frame = GetObjectbaseFrame();
  if (modified_) {
    const std::string question =
        settings_.name.Str() + ": " + LoadResourceString(kTextSaveQuestion);
    const Answer answer =
        CurrentServices().AskYesNoCancel(question, 0, frame.GetApplicationWindow());
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) {
      std::string path;
      if (IsUnsaved()) {
        std::optional<std::string> chosen =
            frame.AskSavePath(frame.GetApplicationWindow(),
                              LoadResourceString(kTextFileDialogFilters), kObjectbaseExtension);
        // Cancelling the file dialog cancels the close: nothing would be saved.
        if (!chosen || chosen->empty()) return false;
        path = *chosen;
        frame.AddToHistory(path);
      } else {
        path = GetFilePath();
      }
      // A save that failed keeps the objectbase open.
      if (!Save(frame.GetActiveWindow(), path)) return false;
      SaveLayout(path);
    } else {
      SaveLayout(GetFilePath());
    }
  } else {
    SaveLayout(GetFilePath());
  }
  modified_ = 0;
  CloseAllWindows();
  ::zuv::ShowWaitPointer();
  frame.ObjectbaseClosed(*this);
  delete this;
  ShowNormalPointer();
  return true;
}

void Objectbase::CheckChangedModules() {
  ObjectbaseFrame& frame = GetObjectbaseFrame();
  ::zuv::CheckChangedModules(*GetModuleLists(), directory_.View(), warnings_.IsSet(),
                             frame.GetApplicationWindow(),
                             [this, &frame](PlatformWindow* parent, std::vector<Module*>& modules) {
                               frame.ImportSourceFiles(*this, parent, modules);
                             });
}

}  // namespace zuv
