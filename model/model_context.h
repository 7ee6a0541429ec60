#pragma once
// What the model's objects ask of the objectbase that holds them. The Objectbase
// implements it; tests use a small fake. Hooks for parts of the project that the model
// does not own (relations, views, windows) have neutral defaults.
//
// An implementation must destroy its classes, datatypes and modules in its own
// destructor body: the model objects call back into it while they go.
#include <cstdint>
#include <string_view>

#include "foundation/object_list.h"

namespace zuv {

class CharString;
class ClassType;
class ContainerClass;
class Datatype;
class Module;
class ModuleLists;
class ModelClass;
struct ModelHooks;
class Services;
class Slot;
class SlotType;

class ModelContext {
 public:
  virtual ~ModelContext() = default;

  // The class list (owned by the objectbase); a class takes itself out when it goes.
  virtual ObjectListOf<ModelClass>& GetClassList() = 0;
  // Whether the class list holds the class.
  virtual bool ContainsClass(const ModelClass* cls);
  // The global datatypes (owned); a datatype takes itself out when it goes.
  virtual ObjectListOf<Datatype>& GetDatatypeList() = 0;
  // Class types ("class", "struct", ...) and user slot types, in list order.
  virtual ObjectListOf<ClassType>& GetClassTypes() = 0;
  virtual ObjectListOf<SlotType>& GetSlotTypes() = 0;
  // The modules, the default module and "Global types". Null only in tests without
  // modules.
  virtual ModuleLists* GetModuleLists() = 0;

  // Database modes and framework support.
  virtual bool IsPoetMode() const { return false; }
  virtual bool IsObjectStoreMode() const { return false; }
  virtual bool GetMfcSupport() const { return false; }
  virtual bool GetOwlSupport() const { return false; }

  // The modified flag that Save and Close read.
  virtual void SetModified() = 0;

  // A class made by a reader (a nested class, a library class for a pasted reference)
  // joins the objectbase.
  virtual void AddClass(ModelClass* cls);
  // A class leaves the class list (its destructor).
  virtual void RemoveFromClassList(ModelClass& cls);
  // A class's own name changed (lookups by name follow it).
  virtual void ClassNameChanged(ModelClass& cls) { (void)cls; }

  // Slot lists and slot lines: the display filter (bit 32 adds inherited slots), the
  // slot sort mode (0 unsorted .. 4 by owning class) and the slot display mode (0, 1, 2).
  // The defaults are those of a new objectbase.
  virtual int32_t GetDisplayFilter() const { return 31; }
  virtual int32_t GetSortMode() const { return 0; }
  virtual uint8_t GetSlotDisplayMode() const { return 1; }
  // The ObjectStore back-pointer member name option.
  virtual std::string_view GetObjectStoreExtraName() const { return {}; }

  // Lookups. The defaults walk the lists and compare whole names exactly.
  virtual ModelClass* FindClassByQualifiedName(std::string_view name);
  virtual ContainerClass* FindContainerClass(std::string_view name) {
    (void)name;
    return nullptr;
  }
  virtual Datatype* FindDatatype(std::string_view name);
  virtual ClassType* FindClassType(std::string_view name);
  virtual SlotType* FindSlotType(std::string_view name);

  // Relations, views and windows (neutral defaults).
  // A class goes: its relations are removed.
  virtual void RemoveRelationsOfClass(ModelClass& cls) { (void)cls; }
  // A class goes: every view forgets it.
  virtual void RemoveClassFromViews(ModelClass& cls) { (void)cls; }
  // A slot that may implement a relation goes: the relation goes with it.
  virtual void SlotDeleted(ModelClass& cls, Slot& slot) {
    (void)cls;
    (void)slot;
  }
  // A class changed: the windows that show it redraw.
  virtual void ClassChanged(ModelClass& cls) { (void)cls; }
  // A slot changed: its relation follows its kind and value class.
  virtual void ApplySlotRelationRules(ModelClass& cls, Slot& slot) {
    (void)cls;
    (void)slot;
  }
  // The windows that show the slot redraw.
  virtual void UpdateWindowsShowingSlot(Slot& slot) { (void)slot; }
  // The views that show the class repaint.
  virtual void RepaintViewsForClass(ModelClass& cls) { (void)cls; }
  // Last call of a class's destructor into the objectbase: anything else that keeps a
  // pointer to the class (selections, windows, import state) forgets it.
  virtual void ClassDestroyed(ModelClass& cls) { (void)cls; }
  // Last call of a slot's destructor into the objectbase.
  virtual void SlotDestroyed(Slot& slot) { (void)slot; }
  // The "Edit datatypes" window refills.
  virtual void RefreshDatatypesWindow() {}
  // A text goes that the importer may be collecting comments into (a datatype's comment).
  virtual void CommentBufferGoing(const CharString& text) { (void)text; }

  // What the layers above do for the model and the window system's services: those
  // handed to the objectbase when it was made. A context made without them (a test's
  // fake) answers those a test or tool put in use.
  virtual const ModelHooks& UpperLayers() const;
  virtual Services& WindowServices() const;
};

// The context's hooks and services, or those in use for a model object or window outside
// any context.
const ModelHooks& UpperLayersOf(const ModelContext* context);
Services& ServicesOf(const ModelContext* context);

}  // namespace zuv
