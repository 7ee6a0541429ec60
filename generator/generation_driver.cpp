#include "generator/generation_driver.h"

#include <string>

#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "generator/ide_project_file.h"
#include "generator/module_file_writer.h"
#include "generator/object_store_writer.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_open_save.h"
#include "platform/deferred_sync.h"
#include "platform/services.h"

namespace zuv {

GeneratorContext GeneratorContextOf(Objectbase& objectbase) {
  return {objectbase.GetModelContext(), objectbase.Settings(), objectbase.Document(),
          GetObjectbaseFrame(&objectbase)};
}

GenerationResult GenerateSources(Objectbase& objectbase, PlatformWindow* parent,
                                 GenerationMode mode, ObjectbaseQuestions& questions) {
  if (!objectbase.RemoveEmptyModules(questions)) return GenerationResult::kCancelled;
  bool cancelled = false;
  ProgressWindow::Open(parent, LoadResourceString(kTextGeneratingTitle), true, &cancelled);
  const bool update = mode == GenerationMode::kUpdateSource;
  // Each file is put in place by a rename; the run is made durable once, at its end.
  DeferredSync durable;

  // The list is walked node by node and read again after each module: a module that the
  // writers append meanwhile (the global types module) is generated too. Pending events
  // run before each module so that Cancel works; the progress window keeps the
  // application busy, which refuses every command that would change the objectbase.
  ObjectListOf<Module>& modules = objectbase.GetModuleLists()->Modules();
  for (const ObjectList::Node* node = modules.First(); node && !cancelled;) {
    Module* module = static_cast<Module*>(node->item);
    if (!module->IsLibrary()) {
      YieldToApplication();
      if (cancelled) break;
      ProgressWindow::SetSecondLineText(module->GetName().View());
      if (!module->Generate(update)) cancelled = true;
    }
    node = node->next;
  }

  if (!cancelled && objectbase.IsObjectStoreMode() &&
      objectbase.Settings().generateObjectStoreFiles) {
    const GeneratorContext parts = GeneratorContextOf(objectbase);
    if (!WriteSchemaFile(parts) || !WriteTypeSpecHeader(parts) || !WriteTypeSpecInit(parts)) {
      cancelled = true;
    }
  }
  if (!cancelled && objectbase.Settings().turboCProjectFile) {
    YieldToApplication();
    if (!cancelled) {
      ProgressWindow::SetSecondLineText(LoadResourceString(kTextUpdatingProject));
      (void)UpdateIdeProject(GeneratorContextOf(objectbase));
    }
  }
  std::string reason;
  const bool synced = durable.Finish(&reason);
  ProgressWindow::Close();
  GetModuleFileWriter().ReportKeptFiles(objectbase.WindowServices());
  if (!synced) {
    objectbase.WindowServices().ShowError("The generated files could not be saved to disk: " +
                                          reason);
    cancelled = true;
  }
  return cancelled ? GenerationResult::kCancelled : GenerationResult::kCompleted;
}

}  // namespace zuv
