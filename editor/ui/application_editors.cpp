/*
 * Opens editor windows in an MDI area on the one manager they share, and passes the question
 * whether all may close to that manager.
 */
#include "editor/ui/application_editors.h"

#include <QMdiArea>

#include "editor/ui/editor_window.h"

namespace zuv {

ApplicationEditors::ApplicationEditors(IniFile& settings, Services& services,
                                       std::function<QMdiArea*()> area)
    : manager_(settings, services), area_(std::move(area)) {}

ApplicationEditors::~ApplicationEditors() = default;

bool ApplicationEditors::QueryCloseAll() {
  return manager_.QueryCloseAll();
}

void ApplicationEditors::NewEditorWindow(QWidget* mdiArea) {
  QMdiArea* area = qobject_cast<QMdiArea*>(mdiArea);
  // qobject_cast gives null both for a null widget and for one that is no QMdiArea; either way
  // area_ is asked instead.
  if (!area && area_) area = area_();
  if (!area) return;
  // No file: the editor's open dialog chooses one (or "~Create" names a new one).
  EditorWindow::OpenInArea(*area, manager_, "", "", "");
}

bool ApplicationEditors::OpenEditorWindow(const std::string& path, const std::string& title,
                                          const std::string& defaultText) {
  QMdiArea* area = area_ ? area_() : nullptr;
  if (!area) return false;
  // The result tells only whether a window came up; without an area nothing is tried.
  return EditorWindow::OpenInArea(*area, manager_, path, title, defaultText) != nullptr;
}

}  // namespace zuv
