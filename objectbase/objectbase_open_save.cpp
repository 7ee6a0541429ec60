#include "objectbase/objectbase_open_save.h"

#include <algorithm>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "objectbase/modules_changed_check.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/objectbase_questions.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/temporary_file.h"

namespace zuv {
namespace {

ObjectbaseFrame defaultFrame;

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

// A name as given, resolved against the core's current directory and then the process's,
// so that the directory stored with the objectbase never depends on either again.
std::string AbsoluteFileName(const std::string& path) {
  return ResolvePath(ResolveFileName(path), "");
}

// The file dialog for saving an objectbase.
FileDialogRequest SaveDialog(PlatformWindow* parent) {
  FileDialogRequest request;
  request.parent = parent;
  request.filters = LoadResourceString(kTextFileDialogFilters);
  request.defaultExtension = kObjectbaseExtension;
  return request;
}

std::string ReplacedFileQuestion(const std::string& path) {
  return path +
         ": another user or program has saved this file since this objectbase was opened or "
         "last saved.\n\nYes: replace it with this objectbase (the other version is lost).\n"
         "No: save this objectbase under another name and keep the other version.\n"
         "Cancel: do not save.";
}

}  // namespace

ObjectbaseFrame& GetObjectbaseFrame(const Objectbase* ob) {
  ObjectbaseFrame* frame = HooksOf(ob).frame;
  return frame ? *frame : defaultFrame;
}

std::string Objectbase::GetTitleName() const {
  const CharString& name = settings_.name;
  const CharString defaultName = LoadResourceText(kDefaultObjectbaseNameText);
  if (!document_.IsUnsaved())
    return name != defaultName ? name.Str() : document_.GetFileName().Str();
  if (name != defaultName) return name.Str();
  if (untitledNumber_ == 0) {
    // The lowest number no other open unsaved objectbase shows.
    std::vector<int32_t> taken;
    if (const MainApplication* app = wiring_.application) {
      for (const Objectbase* other : app->Objectbases()) {
        if (other != this && other->untitledNumber_ > 0 && other->document_.IsUnsaved()) {
          taken.push_back(other->untitledNumber_);
        }
      }
    }
    int32_t number = 1;
    while (std::find(taken.begin(), taken.end(), number) != taken.end()) ++number;
    untitledNumber_ = number;
  }
  if (untitledNumber_ == 1) return name.Str();
  return name.Str() + " " + std::to_string(untitledNumber_);
}

bool Objectbase::Load(const std::string& path, PlatformWindow* parent,
                      ObjectbaseQuestions& questions) {
  // A failed load leaves the names and the current directory as they were.
  const CharString oldDirectory = document_.GetDirectory();
  const CharString oldFileName = document_.GetFileName();
  const std::string oldCurrent = GetCurrentDirectory();
  auto fail = [&](const std::string& message) {
    document_.SetDirectory(oldDirectory.View());
    document_.SetFileName(oldFileName.View());
    SetCurrentDirectory(oldCurrent);
    WindowServices().ShowError(message, 0, parent);
    return false;
  };

  const std::string resolved = AbsoluteFileName(path);
  std::string newDirectory;
  std::string newName;
  SplitPath(resolved, newDirectory, newName);
  document_.SetDirectory(newDirectory);
  document_.SetFileName(newName);
  SetCurrentDirectory(newDirectory);

  FileHandle file = OpenFileForReading(resolved, FileAccess::Read, FileShare::DenyWrite);
  if (!file.IsOpen()) {
    std::string message = FormatResourceText(kTextCannotOpen, path);
    const std::string reason = LastOpenError();
    if (!reason.empty()) message += " (" + reason + ")";
    return fail(message);
  }
  // Taken from the handle that is read, so that it is of the very bytes loaded: the
  // identity and time before the read, the digest of the bytes as the read passes them.
  std::optional<FileStamp> stamp = StartStamp(file);
  std::string reason;
  const ReadOutcome outcome = ReadObjectbaseFile(*this, file, parent, reason);
  if (stamp && outcome == ReadOutcome::Loaded && !FinishStamp(file, *stamp)) stamp.reset();
  file.Close();
  if (outcome == ReadOutcome::NotObjectbaseFile) {
    return fail(LoadResourceString(kTextNotObjectbaseFile));
  }
  if (outcome == ReadOutcome::Damaged) return fail(path + ": " + reason);
  knownFile_.reset();
  if (stamp) knownFile_ = KnownFile{resolved, *stamp};
  // What the user answers does not stop the load.
  (void)RemoveEmptyModules(questions);
  CheckChangedModules(questions);
  return true;
}

bool Objectbase::MayOverwriteKnownFile(const std::string& target, PlatformWindow* active,
                                       FileLock& lock, std::optional<ReplacedVersion>& replaced,
                                       std::optional<std::string>& chosen,
                                       ObjectbaseQuestions& questions) {
  chosen.reset();
  if (!knownFile_ || knownFile_->path != target) return true;
  if (CompareWithStamp(target, knownFile_->stamp) != FileChange::Changed) return true;
  if (replaced &&
      (replaced->any || CompareWithStamp(target, replaced->stamp) != FileChange::Changed)) {
    return true;
  }
  // What the user is asked about: a version saved after this one is asked about again.
  const std::optional<FileStamp> now = StampOfPath(target);
  // Nobody waits for an answer.
  lock.Release();
  Question question;
  question.text = ReplacedFileQuestion(target);
  question.buttons = QuestionButtons::YesNoCancel;
  // Return keeps both versions.
  question.defaultAnswer = Answer::No;
  question.parent = active;
  const Answer answer = questions.Decide(question);
  replaced.reset();
  if (answer == Answer::Yes) {
    replaced = now ? ReplacedVersion{false, *now} : ReplacedVersion{true, FileStamp{}};
    return false;
  }
  if (answer != Answer::No) return false;
  ObjectbaseFrame& frame = GetObjectbaseFrame(this);
  std::optional<std::string> other = questions.ChooseSavePath(SaveDialog(active));
  if (!other || other->empty()) return false;
  if (GetExtension(*other).empty()) *other = ReplaceExtension(*other, kObjectbaseExtension);
  frame.AddToHistory(*other);
  chosen = *other;
  return false;
}

bool Objectbase::Save(PlatformWindow* parent, const std::string& path,
                      ObjectbaseQuestions& questions) {
  // Cancelled by the user: nothing is written.
  if (!RemoveEmptyModules(questions)) return false;
  ObjectbaseFrame& frame = GetObjectbaseFrame(this);
  PlatformWindow* active = frame.GetActiveWindow();

  std::string message;
  if (!CheckObjectbaseWritable(*this, message)) {
    WindowServices().ShowError(PathMessage(path, message, ""), 0, active);
    return false;
  }

  // A file that another instance saved since is not replaced unasked; the user may keep
  // it and save under another name instead. The check and the rename below are one step
  // against every other instance: the file's lock is held from the one to the other, so
  // a save that waited for it sees what the other saved.
  std::string shown = path;
  std::string target = AbsoluteFileName(path);
  FileLock lock;
  std::optional<ReplacedVersion> replaced;
  for (;;) {
    bool waited = false;
    lock = FileLock::Acquire(target, [&waited] {
      waited = true;
      ::zuv::ShowWaitPointer();
    });
    if (waited) ShowNormalPointer();
    if (lock.State() == FileLockState::HeldHere) {
      WindowServices().ShowError(
          PathMessage(shown, LoadResourceString(kTextCannotWrite), "it is being saved already"), 0,
          active);
      return false;
    }
    std::optional<std::string> other;
    if (MayOverwriteKnownFile(target, active, lock, replaced, other, questions)) break;
    if (replaced && !other) continue;  // Yes: the lock is taken again and the file checked again
    if (!other) return false;
    shown = *other;
    target = AbsoluteFileName(*other);
    replaced.reset();
  }
  std::string reason;
  if (!MayReplaceFile(target, &reason)) {
    WindowServices().ShowError(PathMessage(shown, LoadResourceString(kTextCannotWrite), reason), 0,
                               active);
    return false;
  }

  ProgressWindow::Open(parent, LoadResourceString(kTextSavingTitle), false, nullptr);
  if (layoutOptions_.backupFiles) MakeBackupFile(target, WindowServices());

  // Everything goes into a temporary file beside the target, which replaces the old
  // file only when every write and the close succeeded.
  std::string temporary;
  FileHandle file = CreateTemporaryFileFor(target, temporary);
  if (!file.IsOpen()) {
    ProgressWindow::Close();
    WindowServices().ShowError(
        PathMessage(shown, LoadResourceString(kTextCannotWrite), LastOpenError()), 0, active);
    return false;
  }
  // The stamp's digest is taken from the bytes as they are written.
  file.DigestPassingBytes();
  // The file is synced before it replaces the old one: the device writes while the
  // model is still being written out.
  file.WriteBackAsWritten();
  YieldToApplication();
  // The relations block clears the flag once its bytes are handed over, which is before
  // a full disk shows at the close: a save that fails keeps the objectbase modified.
  const uint8_t wasModified = document_.IsModified();
  // The model was checked above, before anything was asked or made.
  const bool written = WriteObjectbaseFile(*this, file, message, WritabilityCheck::kDoneByCaller);
  // The stamp of what goes in place: the rename keeps its identity and time.
  const std::optional<FileStamp> stamp =
      written && !file.HasWriteError() ? StampOfFile(file) : std::nullopt;
  const bool closed = file.Close();
  reason = file.ErrorText();
  if (!written || !closed) {
    document_.SetModified(wasModified != 0);
    RemoveFile(temporary);
    ProgressWindow::Close();
    // A write that failed (a full disk) reads as every other failed write; a model that
    // the format cannot hold says why.
    const bool diskFailed = written || file.HasWriteError();
    const std::string text = diskFailed ? LoadResourceString(kTextCannotWrite) : message;
    WindowServices().ShowError(PathMessage(shown, text, diskFailed ? reason : ""), 0, active);
    return false;
  }
  if (!CommitTemporaryFile(temporary, target, &reason)) {
    document_.SetModified(wasModified != 0);
    ProgressWindow::Close();
    WindowServices().ShowError(PathMessage(shown, LoadResourceString(kTextCannotWrite), reason), 0,
                               active);
    return false;
  }
  // In place: the next instance may check against it. Nothing below waits under the lock.
  lock.Release();
  knownFile_.reset();
  if (stamp) knownFile_ = KnownFile{target, *stamp};
  std::string newDirectory;
  std::string newName;
  SplitPath(target, newDirectory, newName);
  const std::string oldDirectory = ResolveFileName(document_.GetDirectory().Str());
  document_.SetDirectory(newDirectory);
  document_.SetFileName(newName);
  document_.SetModified(false);
  ProgressWindow::Close();
  // The objectbase now lives in another directory: its makefile scheme goes with it.
  if (!SameDirectory(oldDirectory, newDirectory)) {
    CarryMakefileScheme(parent, WithSeparator(oldDirectory), WithSeparator(newDirectory));
  }
  return true;
}

bool Objectbase::Close(ObjectbaseQuestions& questions) {
  ObjectbaseFrame& frame = GetObjectbaseFrame(this);
  if (document_.IsModified()) {
    Question question;
    // The name its windows show, so that the user can tell which one is meant.
    question.text = GetTitleName() + ": " + LoadResourceString(kTextSaveQuestion);
    question.buttons = QuestionButtons::YesNoCancel;
    question.parent = frame.GetApplicationWindow();
    const Answer answer = questions.Decide(question);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) {
      std::string path;
      if (document_.IsUnsaved()) {
        std::optional<std::string> chosen =
            questions.ChooseSavePath(SaveDialog(frame.GetApplicationWindow()));
        // Cancelling the file dialog cancels the close: nothing would be saved.
        if (!chosen || chosen->empty()) return false;
        path = *chosen;
        frame.AddToHistory(path);
      } else {
        path = document_.GetFilePath();
      }
      // A save that failed keeps the objectbase open. The layout goes beside the file
      // saved, which may have another name when the user kept someone else's version.
      if (!Save(frame.GetActiveWindow(), path, questions)) return false;
      SaveLayout(document_.GetFilePath());
    } else {
      SaveLayout(document_.GetFilePath());
    }
  } else {
    SaveLayout(document_.GetFilePath());
  }
  document_.SetModified(false);
  windowRegistry_.CloseAllWindows();
  ::zuv::ShowWaitPointer();
  frame.ObjectbaseClosed(*this);
  delete this;
  ShowNormalPointer();
  return true;
}

void Objectbase::CheckChangedModules(ObjectbaseQuestions& questions) {
  ObjectbaseFrame& frame = GetObjectbaseFrame(this);
  ::zuv::CheckChangedModules(
      *GetModuleLists(), document_.GetDirectory().View(), layoutOptions_.warnings.IsSet(),
      frame.GetApplicationWindow(),
      [this, &frame, &questions](PlatformWindow* parent, std::vector<Module*>& modules) {
        frame.ImportSourceFiles(*this, parent, modules, questions);
      },
      questions, GetTitleName());
}

}  // namespace zuv
