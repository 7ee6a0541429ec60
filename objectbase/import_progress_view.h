#pragma once
// The modeless "Import from source" window (311) that shows the files of one import run
// and the line of the file being read. Its Cancel sets the objectbase's import-cancelled
// flag.
#include <cstdint>
#include <string>

namespace zuv {

class PlatformWindow;

class ImportProgressView {
 public:
  virtual ~ImportProgressView() = default;
  virtual void Show() = 0;
  virtual void AddFileToParse(const std::string& name) = 0;
  // The file being read: it enters the list of files in progress and is shown; when it
  // was read (or skipped) it moves to the list of files parsed.
  virtual void AddParsingFile(const std::string& name) { (void)name; }
  virtual void SetCurrentFile(const std::string& name) { (void)name; }
  virtual void MoveFileToParsed(const std::string& name) { (void)name; }
  // The current line of the file being read.
  virtual void SetCount(int32_t line) = 0;
  // The window itself, for the import state (may be null).
  virtual PlatformWindow* GetWindow() { return nullptr; }
};

}  // namespace zuv
