/*
 * Creates the editor that fits a model object and returns it to the caller as an owning pointer.
 * Two calls differ: a class window is opened directly and returns nothing, and the slot list runs
 * at once and returns its result code. Slot kinds without a case of their own are passed on to the
 * member kind factory. AddDialogEditors connects the factory to the model's hooks.
 */
#include "dialogs/dialog_editor_factory.h"

#include <QWidget>

#include "platform/services.h"

#include "dialogs/class_property_dialogs.h"
#include "dialogs/edit_datatype_dialog.h"
#include "dialogs/edit_inheritance_dialog.h"
#include "dialogs/edit_instance_dialog.h"
#include "dialogs/edit_slot_dialog.h"
#include "dialogs/edit_slots_dialog.h"
#include "dialogs/member_kind_editor_factory.h"
#include "dialogs/module_editor_factory.h"
#include "dialogs/relation_dialog_factory.h"
#include "dialogs/slot_entry_dialogs.h"
#include "windows/ui/class_window.h"

namespace zuv {

namespace {

// A cross-cast, since PlatformWindow is not itself a widget type; null or a window that is no
// QWidget gives null.
QWidget* AsWidget(PlatformWindow* window) {
  return dynamic_cast<QWidget*>(window);
}

}  // namespace

// Calling an empty std::function throws, hence the test. The area is asked for at each opening and
// not stored, so it may be created or replaced after the factory.
void DialogEditorFactory::CreateClassWindow(ModelClass& cls) {
  ClassWindow::Open(cls, area_ ? area_() : nullptr, app_, classWindows_);
}

std::unique_ptr<ModelEditor> DialogEditorFactory::CreateClassInformationEditor(ModelClass& cls,
                                                                               PlatformWindow*) {
  return std::make_unique<EditClassInformationDialog>(cls);
}

std::unique_ptr<ModelEditor> DialogEditorFactory::CreateClassModulesEditor(ModelClass& cls,
                                                                           PlatformWindow*) {
  return std::make_unique<EditClassModulesDialog>(cls);
}

// The zuv:: is needed: inside this member the bare name finds the member itself, which hides the
// free function of the same name.
int DialogEditorFactory::RunEditSlotsDialog(ModelClass& cls, ObjectList& chosen,
                                            PlatformWindow* parent) {
  return zuv::RunEditSlotsDialog(cls, chosen, AsWidget(parent));
}

std::unique_ptr<ModelEditor> DialogEditorFactory::CreateSlotEditor(Slot& slot, PlatformWindow*) {
  // Every modeless editor is a child of the application window, whoever opens it.
  return std::make_unique<EditSlotDialog>(slot);
}

// Only the datatype case insists on a datatype; the default case passes it on as it came, null
// included.
std::unique_ptr<ModelEditor> DialogEditorFactory::CreateSlotKindEditor(Slot& slot,
                                                                       SlotEditorKind kind,
                                                                       Datatype* datatype,
                                                                       PlatformWindow*) {
  switch (kind) {
    case SlotEditorKind::kInclude:
      return std::make_unique<EditIncludeSlotDialog>(slot);
    case SlotEditorKind::kPreprocessor:
      return std::make_unique<EditPreprocessorSlotDialog>(slot);
    case SlotEditorKind::kUserEntry:
      return std::make_unique<EditUserEntrySlotDialog>(slot);
    case SlotEditorKind::kDatatype:
      // The slot's own datatype; the slot keeps the editor.
      if (!datatype) return nullptr;
      return std::make_unique<EditDatatypeDialog>(*datatype);
    default:
      return CreateMemberKindEditor(slot, kind, datatype);
  }
}

std::unique_ptr<ModelEditor> DialogEditorFactory::CreateInstanceEditor(Instance& instance,
                                                                       PlatformWindow*) {
  return std::make_unique<EditInstanceDialog>(instance);
}

// The cast from void* checks nothing. A caller must pass a ModelClass* or null; a pointer to
// another type would compile and then be misused.
std::unique_ptr<ModelEditor> DialogEditorFactory::CreateInheritanceEditor(InheritanceLink& link,
                                                                          PlatformWindow*,
                                                                          void* context) {
  // The context is the subclass whose superclass list holds the link.
  return std::make_unique<EditInheritanceDialog>(link, static_cast<ModelClass*>(context));
}

// Opens the same dialog as the kDatatype slot case, but takes a reference, so there is no null to
// handle.
std::unique_ptr<ModelEditor> DialogEditorFactory::CreateDatatypeEditor(Datatype& datatype,
                                                                       PlatformWindow*) {
  return std::make_unique<EditDatatypeDialog>(datatype);
}

// Stores only the factory's address. The relation dialogs go into the model's hooks alone, the
// module dialogs into both hook sets.
void AddDialogEditors(ModelHooks& model, ObjectbaseDialogs& dialogs, DialogEditorFactory& factory) {
  model.modelEditors = &factory;
  AddRelationDialogs(model);
  AddModuleDialogs(model, dialogs);
}

}  // namespace zuv
