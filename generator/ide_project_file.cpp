/*
 * Replaces the program's own entries in the IDE's project file with one per generated source
 * module. The order matters: the names are checked first, then the old entries go, the new ones
 * are added and the file is written last.
 */
#include "generator/ide_project_file.h"

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "generator/makefile_writer.h"
#include "model/model_context.h"
#include "objectbase/document_state.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/stored_settings.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {

bool UpdateIdeProject(const GeneratorContext& parts) {
  const std::string directory = parts.document.EnterDirectory();
  IdeProjectFile project(ResolvePath(parts.settings.projectFile.View(), directory),
                         ResolvePath(parts.settings.defaultProjectFile.View(), directory));
  Services& services = parts.model.WindowServices();
  PlatformWindow* window = parts.frame.GetApplicationWindow();
  if (!project.Open()) {
    services.ShowError(LoadResourceString(kTextProjectFileUnreadable), 0, window);
    return false;
  }
  // Every name is checked before anything changes: a refused one leaves the file alone.
  const std::vector<SourceModule> sources = CollectSourceModules(parts);
  for (const SourceModule& source : sources) {
    // A name of exactly kNameField characters is refused too, so the longest one accepted is one
    // character shorter.
    if (source.source.size() >= IdeProjectFile::kNameField) {
      services.ShowError(LoadResourceString(kTextProjectNameTooLong) + " " + source.source, 0,
                         window);
      return false;
    }
  }
  // Walks backwards because a removal shifts only the entries behind it, which have been visited;
  // a forward walk would skip the entry after each removed one. With no entries the condition
  // fails before the first round.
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
