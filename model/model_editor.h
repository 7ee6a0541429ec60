#pragma once
// The modeless editors and windows that model objects open, as the core sees them. The
// GUI installs a factory that makes the real dialogs; without one nothing opens.
//
// An object keeps its editor from first use and deletes it when the object goes; an
// editor the user closes calls the object's Forget operation from its destructor.
#include <cstdint>
#include <memory>

#include "foundation/object_list.h"

namespace zuv {

class ModelContext;
class Datatype;
class InheritanceLink;
class Instance;
class ModelClass;
class PlatformWindow;
class Slot;

class ModelEditor {
 public:
  virtual ~ModelEditor() = default;
  // Shows the editor and brings it to the front.
  virtual void Show() = 0;
};

// The class window ("Edit Class") of one class. It registers itself with
// ModelClass::SetClassWindow and clears that field in its destructor.
class ClassWindowView {
 public:
  virtual ~ClassWindowView() = default;
  // Brings the window to the front and restores it.
  virtual void ShowAndRestore() = 0;
  // Refills the slot list after a slot of the class or of a superclass changed.
  virtual void RefreshSlotList(Slot* slot, int flag) = 0;
};

// The kind editors of a slot.
enum class SlotEditorKind : uint8_t {
  kNone,
  kReference,
  kPoetReference,
  kObjectStoreReference,
  kData,
  kPoetData,
  kObjectStoreData,
  kEnumeration,
  kPoetEnumeration,
  kObjectStoreEnumeration,
  kMethod,
  kMfcMethod,
  kOwlMethod,
  kConstructor,
  kDestructor,
  kPreprocessor,
  kInclude,
  kUserEntry,
  kDatatype,  // "Edit Datatype" on the slot's own datatype
};

class ModelEditorFactory {
 public:
  virtual ~ModelEditorFactory() = default;
  // Builds and shows the class window; it registers itself with the class.
  virtual void CreateClassWindow(ModelClass& cls) = 0;
  virtual std::unique_ptr<ModelEditor> CreateClassInformationEditor(ModelClass& cls,
                                                                    PlatformWindow* parent) = 0;
  virtual std::unique_ptr<ModelEditor> CreateClassModulesEditor(ModelClass& cls,
                                                                PlatformWindow* parent) = 0;
  // Modal "Edit slots" over a list of slots; answers the end code (0 cancelled).
  virtual int RunEditSlotsDialog(ModelClass& cls, ObjectList& slots, PlatformWindow* parent) = 0;
  virtual std::unique_ptr<ModelEditor> CreateSlotEditor(Slot& slot, PlatformWindow* parent) = 0;
  // The enumeration editors get the datatype found under the slot's Datatype text.
  virtual std::unique_ptr<ModelEditor> CreateSlotKindEditor(Slot& slot, SlotEditorKind kind,
                                                            Datatype* datatype,
                                                            PlatformWindow* parent) = 0;
  virtual std::unique_ptr<ModelEditor> CreateInstanceEditor(Instance& instance,
                                                            PlatformWindow* parent) = 0;
  virtual std::unique_ptr<ModelEditor> CreateInheritanceEditor(InheritanceLink& link,
                                                               PlatformWindow* parent,
                                                               void* context) = 0;
  virtual std::unique_ptr<ModelEditor> CreateDatatypeEditor(Datatype& datatype,
                                                            PlatformWindow* parent) = 0;
};

// The modelEditors hook of the context; a debug build ends when it is missing.
ModelEditorFactory* GetModelEditorFactory(const ModelContext* context);

}  // namespace zuv
