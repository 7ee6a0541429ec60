#include "generator/ide_project_file.h"

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "generator/makefile_writer.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_open_save.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {

bool UpdateIdeProject(Objectbase& objectbase) {
  const std::string directory = objectbase.Document().EnterDirectory();
  IdeProjectFile project(ResolvePath(objectbase.Settings().projectFile.View(), directory),
                         ResolvePath(objectbase.Settings().defaultProjectFile.View(), directory));
  Services& services = objectbase.WindowServices();
  PlatformWindow* window = GetObjectbaseFrame(&objectbase).GetApplicationWindow();
  if (!project.Open()) {
    services.ShowError(LoadResourceString(kTextProjectFileUnreadable), 0, window);
    return false;
  }
  // Every name is checked before anything changes: a refused one leaves the file alone.
  const std::vector<SourceModule> sources = CollectSourceModules(objectbase);
  for (const SourceModule& source : sources) {
    if (source.source.size() >= IdeProjectFile::kNameField) {
      services.ShowError(LoadResourceString(kTextProjectNameTooLong) + " " + source.source, 0,
                         window);
      return false;
    }
  }
  for (size_t i = project.EntryCount(); i-- > 0;) {
    if (project.IsOwnEntry(i)) project.RemoveEntryAt(i);
  }
  for (const SourceModule& source : sources) project.AddEntry(source.source);
  project.TrimFileList();
  std::string reason;
  if (!project.Write(&reason)) {
    std::string message = project.FirstName() + ": " + LoadResourceString(kTextCannotWrite);
    if (!reason.empty()) message += " (" + reason + ")";
    services.ShowError(message, 0, window);
    return false;
  }
  return true;
}

}  // namespace zuv
