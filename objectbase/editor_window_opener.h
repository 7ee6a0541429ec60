#pragma once
// Opens the built-in editor on a file for the objectbase commands (makefile, link file,
// template files): the editorWindows hook.
#include <string>

namespace zuv {

class EditorWindowOpener {
 public:
  virtual ~EditorWindowOpener() = default;
  // Opens an editor window in the main window on the file (on the default text when the
  // file does not exist) under the title, and activates it. False when the editor could
  // not be set up; no window is left then.
  virtual bool OpenEditorWindow(const std::string& path, const std::string& title,
                                const std::string& defaultText) = 0;
};

}  // namespace zuv
