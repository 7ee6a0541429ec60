#pragma once
// What the layers above do for the model: the editors and dialogs that model objects
// open, printing, and the generator that writes a module's file. The application object
// hands them to each objectbase it makes (ModelContext::UpperLayers).
#include <functional>

#include "platform/hooks.h"

namespace zuv {

class DocumentPrinting;
struct OrderListDescription;
class ModelEditorFactory;
class ModuleEditorFactory;
class ModuleWriter;
class RelationDialogFactory;

struct ModelHooks {
  // Class windows and the editors of classes, slots, instances, links and datatypes.
  ModelEditorFactory* modelEditors = nullptr;
  // The editors of modules and their elements.
  ModuleEditorFactory* moduleEditors = nullptr;
  // "Edit relationship" and "Create relationship".
  RelationDialogFactory* relationDialogs = nullptr;
  // The print commands' documents and dialog.
  DocumentPrinting* documentPrinting = nullptr;
  // Writes a module's elements and file.
  ModuleWriter* moduleWriter = nullptr;
  // The modal "Change order of items" dialog; answers 1 when the new order was applied.
  std::function<int(const OrderListDescription&)> changeOrder;
};

}  // namespace zuv
