/*
 * Lets tests drive modules and their elements without the real model. Classes, slots, instances
 * and datatypes embed the module elements that stand for them and answer what those elements ask,
 * such as names and positions. A World plays the objectbase: it keeps settings as plain fields,
 * finds elements by name and holds the module lists. Model objects enter themselves in a list of
 * their World or class when built and leave it when destroyed. World deletes those still listed,
 * so they must come from new unless they go first. The find-and-replace context and the editors
 * record calls for tests to check.
 */
#pragma once
// Small stand-ins for the model objects and the objectbase that modules work with.
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/model_object.h"
#include "model/modules/find_replace_context.h"
#include "model/modules/module.h"
#include "model/modules/module_editor.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "support/app_fixture.h"

namespace zuv::modules_test {

class World;
class FakeClass;

// Its place in the owner's slot list is its position, and the owner's destructor deletes it.
class FakeSlot : public ModelObject, public ElementSubject {
 public:
  FakeSlot(FakeClass* owner, std::string name, int kind, Module* module);
  ~FakeSlot() override;
  ModuleElement* GetModuleElement(ModuleElementKind slotKind) override {
    return slotKind == ModuleElementKind::kMemberDefinition ? &definition : nullptr;
  }
  CharString GetElementRecordName() const override;
  int32_t GetElementSlotPosition() const override;
  CharString GetElementLineText() const override;
  int GetElementSlotKind() const override { return kind; }
  ElementSubject* GetElementClass() override;
  ElementSubject* GetPartnerSlot() override { return partner; }
  bool HasSimpleCardMax() const override { return simpleCardMax; }
  bool ReplaceElementText(FindReplaceContext& context) override;

  FakeClass* owner;
  std::string name;
  int kind;
  // Not owned, and set on this side alone: linking two slots both ways takes two assignments.
  FakeSlot* partner = nullptr;
  bool simpleCardMax = false;
  // Kept as the last member: it leaves its module before anything else goes.
  MemberDefinitionElement definition;
};

class FakeClass : public ModelObject, public ElementSubject {
 public:
  FakeClass(World& world, std::string name, Module* module);
  ~FakeClass() override;
  ModuleElement* GetModuleElement(ModuleElementKind kind) override {
    return kind == ModuleElementKind::kClassDeclaration ? &declaration : nullptr;
  }
  CharString GetElementRecordName() const override {
    std::string qualified = name;
    // Walks outward and puts each enclosing name in front: for C inside B inside A, "C" becomes
    // "B::C", then "A::B::C". The chain must end in null, so enclosing links may not form a ring.
    for (FakeClass* c = enclosing; c; c = c->enclosing) qualified = c->name + "::" + qualified;
    return CharString(qualified);
  }
  void OpenElementEditor(PlatformWindow*) override { ++editorOpened; }
  ElementSubject* GetElementClass() override { return this; }
  int32_t GetElementSlotCount() const override { return static_cast<int32_t>(slots.size()); }
  ElementSubject* GetEnclosingClass() override { return enclosing; }
  // Asked of the declaration element, so no second record of the module can go out of step with
  // it.
  Module* GetDeclarationModule() const override { return declaration.GetModule(); }
  bool IsPersistentForPoet() const override { return persistent; }

  World& world;
  std::string name;
  FakeClass* enclosing = nullptr;
  bool persistent = false;
  int editorOpened = 0;
  // Order matters: a slot's position is its index here plus one. Slots add and remove themselves,
  // so a loop that deletes them must not hold iterators.
  std::vector<FakeSlot*> slots;  // owned
  // Last member, so it is built after the name and the slot list and destroyed before them.
  ClassDeclarationElement declaration;
};

class FakeInstance : public ModelObject, public ElementSubject {
 public:
  FakeInstance(World& world, std::string name, FakeClass* cls, Module* module);
  ~FakeInstance() override;
  ModuleElement* GetModuleElement(ModuleElementKind kind) override {
    if (kind == ModuleElementKind::kInstanceDeclaration) return &declaration;
    if (kind == ModuleElementKind::kInstanceDefinition) return &definition;
    return nullptr;
  }
  CharString GetElementRecordName() const override { return CharString(name); }
  ElementSubject* GetElementClass() override;

  World& world;
  std::string name;
  // Borrowed. World deletes its classes before its instances, so the destructor must not use it.
  FakeClass* cls;
  InstanceDeclarationElement declaration;
  InstanceDefinitionElement definition;
};

class FakeDatatype : public ModelObject, public ElementSubject {
 public:
  FakeDatatype(World& world, std::string name, Module* module);
  ~FakeDatatype() override;
  ModuleElement* GetModuleElement(ModuleElementKind kind) override {
    return kind == ModuleElementKind::kDatatype ? &element : nullptr;
  }
  CharString GetElementRecordName() const override { return CharString(name); }
  // The result says whether the search may go on, not whether the name changed.
  bool ReplaceElementText(FindReplaceContext& context) override {
    // The search works on a copy, and the name takes it over only when a replacement is reported.
    CharString text(name);
    if (context.SearchField(text, "Datatype", MayCurrentUserChange())) name = text.Str();
    return !context.IsStopped();
  }

  World& world;
  std::string name;
  DatatypeElement element;
};

// The objectbase side: settings, the model objects by name, and the module lists.
class World : public ModuleHost {
 public:
  World() : lists(this) {}
  ~World() override {
    // Modules go first, while the objects behind their elements still exist. The loops below end
    // because each destructor takes its own entry out of the list; without that, the same pointer
    // would be deleted again.
    lists.DeleteAllModules();
    while (!classes.empty()) delete classes.back();
    while (!instances.empty()) delete instances.back();
    while (!datatypes.empty()) delete datatypes.back();
  }

  CharString GetHeaderPath() const override { return CharString(headerPath); }
  CharString GetHeaderExtension() const override { return CharString(headerExtension); }
  CharString GetSourcePath() const override { return CharString(sourcePath); }
  CharString GetSourceExtension() const override { return CharString(sourceExtension); }
  bool IsPoetMode() const override { return poet; }
  bool IsObjectStoreMode() const override { return objectStore; }
  uint32_t GetDisplayFilter() const override { return filter; }
  void SetDisplayFilter(uint32_t f) override { filter = f; }
  void SetModified() override { modified = true; }
  // Keeps the bare pointer in order of detachment. It does not keep the module alive, so compare
  // it rather than follow it once the module is deleted.
  void DetachModule(Module* module) override { detached.push_back(module); }

  // Resolves a name, and for slots also a position, to an element of this World; null when nothing
  // fits.
  ModuleElement* FindModelElement(ModuleElementKind kind, std::string_view name, int32_t position,
                                  const Module* into) override {
    (void)into;
    switch (kind) {
      case ModuleElementKind::kClassDeclaration:
      case ModuleElementKind::kMemberDefinition:
        for (FakeClass* c : classes) {
          // Compares the qualified name, so a class B inside A is found as "A::B" and not as "B".
          if (c->GetElementRecordName().View() != name) continue;
          if (kind == ModuleElementKind::kClassDeclaration) return &c->declaration;
          // Positions count from 1: with two slots, 1 and 2 are found, while 0 and 3 give null.
          if (position < 1 || position > static_cast<int32_t>(c->slots.size())) return nullptr;
          return &c->slots[static_cast<size_t>(position - 1)]->definition;
        }
        return nullptr;
      case ModuleElementKind::kInstanceDeclaration:
      case ModuleElementKind::kInstanceDefinition:
        for (FakeInstance* i : instances) {
          if (i->name == name) return i->GetModuleElement(kind);
        }
        return nullptr;
      case ModuleElementKind::kDatatype:
        for (FakeDatatype* d : datatypes) {
          if (d->name == name) return &d->element;
        }
        return nullptr;
      default:
        return nullptr;
    }
  }

  // Compares the plain name, unlike FindModelElement. Where two enclosing classes each hold a B,
  // the one created first is returned.
  FakeClass* FindClass(std::string_view name) {
    for (FakeClass* c : classes) {
      if (c->name == name) return c;
    }
    return nullptr;
  }

  std::string headerPath;
  std::string headerExtension = "hpp";
  std::string sourcePath;
  std::string sourceExtension = "cpp";
  bool poet = false;
  bool objectStore = false;
  uint32_t filter = 0;
  bool modified = false;
  std::vector<Module*> detached;
  std::vector<FakeClass*> classes;
  std::vector<FakeInstance*> instances;
  std::vector<FakeDatatype*> datatypes;
  // Declared last, so the settings and object lists already exist when it is handed the World, and
  // still exist when it is destroyed.
  ModuleLists lists;
};

inline FakeClass::FakeClass(World& w, std::string n, Module* module)
    : world(w), name(std::move(n)), declaration(this, module) {
  world.classes.push_back(this);
}

// The slots must go while this class is still whole, because their destructors reach back into its
// slot list.
inline FakeClass::~FakeClass() {
  while (!slots.empty()) delete slots.back();
  auto& list = world.classes;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

inline FakeSlot::FakeSlot(FakeClass* o, std::string n, int k, Module* module)
    : owner(o), name(std::move(n)), kind(k), definition(this, module) {
  owner->slots.push_back(this);
}

inline FakeSlot::~FakeSlot() {
  // Looked for from the end, where a class that goes deletes its slots.
  auto& list = owner->slots;
  // A reverse iterator's base is one place past its element, so the base of the next one is the
  // element itself. With slots a, b, c and c going, the first step finds c, and the erase hits c.
  auto it = std::find(list.rbegin(), list.rend(), this);
  if (it != list.rend()) list.erase(std::next(it).base());
}

inline CharString FakeSlot::GetElementRecordName() const {
  return owner->GetElementRecordName();
}

// Counts from 1, so the third slot answers 3. A slot missing from the list answers 0, which
// FindModelElement refuses.
inline int32_t FakeSlot::GetElementSlotPosition() const {
  auto& list = owner->slots;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int32_t>(it - list.begin()) + 1;
}

// The prefix is the owner's plain name: slot x of class B inside A reads "B::x", not "A::B::x".
inline CharString FakeSlot::GetElementLineText() const {
  // Honours the display filter as the real slot does.
  if (owner->world.filter & 0x20) return CharString(owner->name + "::" + name);
  return CharString(name);
}

inline ElementSubject* FakeSlot::GetElementClass() {
  return owner;
}

inline bool FakeSlot::ReplaceElementText(FindReplaceContext& context) {
  CharString text(name);
  if (context.SearchField(text, "Slot", MayCurrentUserChange())) name = text.Str();
  return !context.IsStopped();
}

inline FakeInstance::FakeInstance(World& w, std::string n, FakeClass* c, Module* module)
    : world(w), name(std::move(n)), cls(c), declaration(this, module), definition(this, module) {
  world.instances.push_back(this);
}

inline FakeInstance::~FakeInstance() {
  auto& list = world.instances;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

inline ElementSubject* FakeInstance::GetElementClass() {
  return cls;
}

inline FakeDatatype::FakeDatatype(World& w, std::string n, Module* module)
    : world(w), name(std::move(n)), element(this, module) {
  world.datatypes.push_back(this);
}

inline FakeDatatype::~FakeDatatype() {
  auto& list = world.datatypes;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Finds a word and, unless "Find only" or refused, replaces every occurrence.
class ScriptedFindReplace : public FindReplaceContext {
 public:
  ScriptedFindReplace(std::string find, std::string replace)
      : find_(std::move(find)), replace_(std::move(replace)) {}
  // Logs every field offered before the stop in labels and those containing the word in hits. True
  // is returned only when the field was rewritten, so callers know when to take the text back.
  bool SearchField(CharString& field, std::string_view label, bool mayReplace) override {
    if (stopped) return false;
    labels.emplace_back(label);
    std::string text = field.Str();
    if (text.find(find_) == std::string::npos) return false;
    hits.emplace_back(label);
    // Stops later fields only: this one is still replaced if that is allowed.
    if (stopAtHit) stopped = true;
    if (findOnly || !mayReplace) return false;
    // Searching resumes behind the inserted text, so a replacement that contains the word is not
    // replaced again: "a" to "aa" turns "ba" into "baa", and the search goes on from 3 and ends.
    // The word must not be empty, as an empty one would match at each step.
    for (size_t at = text.find(find_); at != std::string::npos;
         at = text.find(find_, at + replace_.size())) {
      text.replace(at, find_.size(), replace_);
    }
    field = text;
    return true;
  }
  bool IsStopped() const override { return stopped; }
  bool IsFindOnly() const override { return findOnly; }

  bool stopped = false;
  bool stopAtHit = false;
  bool findOnly = false;
  std::vector<std::string> labels;
  std::vector<std::string> hits;

 private:
  std::string find_;
  std::string replace_;
};

// Editors that behave like the real dialogs: they tell their owner when they go.
class FakeEditor : public ModuleEditor {
 public:
  // Borrows the counter, which must outlive the editor because the destructor lowers it.
  explicit FakeEditor(std::function<void()> forget, int* alive)
      : forget_(std::move(forget)), alive_(alive) {
    ++*alive_;
  }
  // The count drops before the owner is told, so code run by the callback already sees this editor
  // as gone.
  ~FakeEditor() override {
    --*alive_;
    forget_();
  }
  void Show() override { ++shown; }
  // The conditional picks one of the two counters itself, not a copy, so the increment lands in
  // the field.
  void RefreshElementRow(ModuleElement&, bool remove) override { ++(remove ? removed : kept); }
  int shown = 0;
  int removed = 0;
  int kept = 0;

 private:
  std::function<void()> forget_;
  int* alive_;
};

class FakeEditorFactory : public ModuleEditorFactory {
 public:
  std::unique_ptr<ModuleEditor> CreateModuleEditor(Module& module, PlatformWindow*) override {
    ++made;
    // The callback holds the module by reference and runs in the editor's destructor, so the
    // module must still exist then.
    return std::make_unique<FakeEditor>([&module] { module.ForgetEditDialog(); }, &alive);
  }
  std::unique_ptr<ModuleEditor> CreateModuleCommentEditor(Module& module,
                                                          PlatformWindow*) override {
    ++made;
    return std::make_unique<FakeEditor>([&module] { module.ForgetCommentDialog(); }, &alive);
  }
  std::unique_ptr<ModuleEditor> CreateElementEditor(ModuleElement& element,
                                                    PlatformWindow*) override {
    ++made;
    // Unchecked cast: callers must pass an element that really is an OwnedModuleElement, since the
    // callback calls its ForgetEditor.
    auto* owned = static_cast<OwnedModuleElement*>(&element);
    return std::make_unique<FakeEditor>([owned] { owned->ForgetEditor(); }, &alive);
  }
  int made = 0;
  // Editors point at this count, so the factory must outlive those it made.
  int alive = 0;
};

}  // namespace zuv::modules_test
