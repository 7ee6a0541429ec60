#pragma once
// The importer's state of one run: the files queued and read, the file, module, stream
// and line being read, the progress window, the Cancel flag and the comment being
// collected. A run makes one and the objectbase sees it as its session until it goes,
// so nothing of a run is left for the next one.
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/char_string.h"

namespace zuv {

class CppMacroList;
class ImportProgressView;
class Module;
class Objectbase;
class SourceStream;

class ImportSession {
 public:
  // Becomes the objectbase's session; the one it replaces comes back when it goes.
  explicit ImportSession(Objectbase& objectbase);
  ~ImportSession();
  ImportSession(const ImportSession&) = delete;
  ImportSession& operator=(const ImportSession&) = delete;

  Objectbase& GetObjectbase() const { return objectbase_; }
  // The macros the parsers skip in this run: its objectbase's, never another's.
  const CppMacroList& Macros() const;

  // --- Cancel: set by the progress window, read between tokens and files.
  bool IsCancelled() const { return cancelled_; }
  void Cancel() { cancelled_ = true; }
  // The flag itself, for a progress window that sets it.
  bool* CancelFlag() { return &cancelled_; }

  // --- the files: queued ones are taken from the front; the importer may put more in
  // front while one is read.
  void QueueFile(const std::string& path) { queuedFiles_.push_front(path); }
  const std::list<std::string>& QueuedFiles() const { return queuedFiles_; }
  // Imports the queue until it is empty or the run was cancelled; the queue is empty
  // afterwards either way.
  void ImportQueue(const std::function<void(const std::string&)>& import);
  // A file read in this run, by its canonical path: it is not read again.
  void RecordImported(const std::string& path) { importedFiles_.push_front(path); }
  bool WasImported(std::string_view path) const;
  const std::list<std::string>& ImportedFiles() const { return importedFiles_; }
  // A class whose body this run reads: true the first time, false for a second body.
  bool RecordClassBody(const void* cls) { return classBodiesRead_.insert(cls).second; }
  // The file a module was filled from in this run (its canonical path and the path as
  // named), so a same-named file elsewhere gets a module of its own; null when none was.
  struct ModuleSource {
    std::string canonical;
    std::string path;
  };
  void RecordModuleFile(const Module* module, ModuleSource source) {
    moduleFiles_[module] = std::move(source);
  }
  const ModuleSource* ModuleFile(const Module* module) const;
  // A file not read because the current user may not change its module: named, with the
  // module, in the run's one message at its end.
  void RefuseFile(std::string refused) { refusedFiles_.push_back(std::move(refused)); }
  const std::vector<std::string>& RefusedFiles() const { return refusedFiles_; }
  // The canonical form of each folder met in this run, by the folder as named: the files
  // of a run share a few folders, so a file beside one needs no walk of its whole path.
  std::unordered_map<std::string, std::string>& CanonicalFolders() { return canonicalFolders_; }

  // --- the file being read (restored by the driver when an included file ends)
  const CharString& GetCurrentFile() const { return currentFile_; }
  void SetCurrentFile(std::string_view name) { currentFile_ = name; }
  Module* GetModule() const { return module_; }
  void SetModule(Module* module) { module_ = module; }
  // Not owned; null between files.
  SourceStream* GetStream() const { return stream_; }
  void SetStream(SourceStream* stream) { stream_ = stream; }
  // The last line shown.
  int32_t GetShownLine() const { return shownLine_; }
  void SetShownLine(int32_t line) { shownLine_ = line; }
  // 1-based: the line of the stream being parsed, else the last line shown.
  int32_t CurrentLine() const;
  // The progress window while one is open (not owned).
  ImportProgressView* GetProgress() const { return progress_; }
  void SetProgress(ImportProgressView* progress) { progress_ = progress; }

  // --- comments: the buffer that collects the comments read (not owned), or null.
  CharString* GetActiveCommentBuffer() const { return activeComment_; }
  void SetActiveCommentBuffer(CharString* buffer) { activeComment_ = buffer; }
  // The description buffer, emptied, collects the comments that follow.
  void CollectDescription();
  CharString& Description() { return description_; }
  bool IsActiveCommentBufferEmpty() const {
    return !activeComment_ || replaceComment_ || activeComment_->IsEmpty();
  }
  // A declaration was entered: the comment collected before it becomes its comment, and
  // the comments after it are appended; without one, the first comment after it
  // replaces the comment it had (so reading a file again does not repeat it), and with
  // none its comment stays.
  void TakeCollectedComment(CharString& target);
  void AppendToActiveComment(std::string_view text);
  // A text that may be collecting goes: it is let go, also where it is held.
  void ForgetCommentBuffer(const CharString& text);
  // While an included file is read the including file's buffer is put aside (and
  // nothing collects); taken back newest first.
  void HoldActiveCommentBuffer();
  void RestoreHeldCommentBuffer();

 private:
  Objectbase& objectbase_;
  std::unordered_map<std::string, std::string> canonicalFolders_;
  ImportSession* previous_;
  bool cancelled_ = false;
  std::list<std::string> queuedFiles_;
  std::list<std::string> importedFiles_;
  std::unordered_set<const void*> classBodiesRead_;
  std::unordered_map<const Module*, ModuleSource> moduleFiles_;
  std::vector<std::string> refusedFiles_;
  CharString currentFile_;
  Module* module_ = nullptr;
  SourceStream* stream_ = nullptr;
  int32_t shownLine_ = 0;
  ImportProgressView* progress_ = nullptr;
  CharString* activeComment_ = nullptr;
  CharString description_;
  std::vector<CharString*> heldComments_;
  bool replaceComment_ = false;
};

}  // namespace zuv
