#pragma once
// The application's side of the source editor: the one EditorManager on the user's ini
// file, the "~Editor" command's window and the objectbase's editor windows (makefile,
// link file, templates), all in the main window's MDI area.
#include <functional>
#include <memory>
#include <string>

#include "editor/editor_manager.h"
#include "frame/frame_services.h"
#include "objectbase/editor_window_opener.h"

class QMdiArea;

namespace zuv {

class IniFile;

class ApplicationEditors : public EditorManagerLink, public EditorWindowOpener {
 public:
  ApplicationEditors(IniFile& settings, Services& services, std::function<QMdiArea*()> area);
  // The manager closes what is left without the right to refuse.
  ~ApplicationEditors() override;

  EditorManager& Manager() { return manager_; }

  // ---- EditorManagerLink
  bool QueryCloseAll() override;
  void NewEditorWindow(QWidget* mdiArea) override;
  // ---- EditorWindowOpener
  bool OpenEditorWindow(const std::string& path, const std::string& title,
                        const std::string& defaultText) override;

 private:
  EditorManager manager_;
  std::function<QMdiArea*()> area_;
};

}  // namespace zuv
