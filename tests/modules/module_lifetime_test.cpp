// Modules, their elements and the model objects they stand for: construction, moves,
// naming, and destruction in every order.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/small_object_storage.h"
#include "model/model_hooks.h"
#include "modules_fakes.h"
#include "support/small_object_slots.h"

namespace zuv::modules_test {
namespace {

TEST(ModulesLifetime, DeletingAModuleDeletesTheModelObjectsOfItsElements) {
  ScopedApplication app;
  World world;
  Module* header = Module::ConstructNamed(&world.lists, "header");
  Module* source = Module::ConstructNamed(&world.lists, "source");
  auto* shape = new FakeClass(world, "Shape", header);
  // The slots belong to a class declared in header but are defined in source, so deleting header
  // has to reach into another module.
  new FakeSlot(shape, "area", 5, source);
  new FakeSlot(shape, "draw", 5, source);
  auto* instance = new FakeInstance(world, "theShape", shape, header);
  (void)instance;
  new FakeDatatype(world, "Color", header);
  new UserEntry(header);
  auto* include = new IncludeModuleElement(source);
  include->SetModule(header);
  // One class declaration, two slot definitions, two elements of the instance, a datatype, a user
  // entry and an include.
  EXPECT_EQ(world.lists.AllElements().Count(), 8);

  // Source is not deleted itself but must lose each element that depends on header, or it would
  // keep elements whose class or target module is gone.
  world.lists.DeleteModule(header);
  // The class went, and with it its slots and their definitions in the other module.
  EXPECT_TRUE(world.classes.empty());
  EXPECT_TRUE(world.instances.empty());
  EXPECT_TRUE(world.datatypes.empty());
  EXPECT_EQ(source->GetElementCount(), 0);  // slot definitions and the include went too
  EXPECT_EQ(world.lists.AllElements().Count(), 0);
  EXPECT_EQ(world.lists.Modules().Count(), 1);
  ASSERT_EQ(world.detached.size(), 1u);
  // Just the address is compared; the module behind it has already been destroyed.
  EXPECT_EQ(world.detached[0], header);
}

// A module, its elements and the blocks of their lists live in the small-object storage,
// and give their slots back when the module goes.
TEST(ModulesLifetime, AModuleAndItsElementsLiveInTheSmallObjectStorage) {
  ScopedSmallObjectSlots slots;
  using Storage = SmallObjectStorage;
  // Taken before the application and the world exist, while both are still alive at the final
  // comparison. Neither may be holding slots at that point.
  const size_t before = Storage::SlotsInUse();
  ScopedApplication app;
  World world;
  Module* module = Module::ConstructNamed(&world.lists, "m");
  new MetaCommand(module);
  (new UserEntry(module))->SetText("a text longer than a short one, kept in its own block");
  auto* include = new IncludeModuleElement(module);
  // The module includes itself, so it is owner and target of the same element when it is deleted.
  include->SetModule(module);
  std::unique_ptr<ModuleElement> copy = include->Clone();
  // The module, its three elements and the copy, besides the blocks of their lists.
  EXPECT_GE(Storage::SlotsInUse(), before + 5);
  // The copy belongs to no module, so deleting the module is not what frees it. It still has the
  // module as its target and therefore goes first.
  copy.reset();
  world.lists.DeleteModule(module);
  EXPECT_EQ(Storage::SlotsInUse(), before);
}

TEST(ModulesLifetime, DeletingModelObjectsTakesTheirElementsOut) {
  ScopedApplication app;
  World world;
  Module* m = Module::ConstructNamed(&world.lists, "m");
  auto* shape = new FakeClass(world, "Shape", m);
  auto* slot = new FakeSlot(shape, "area", 5, m);
  auto* instance = new FakeInstance(world, "theShape", shape, m);
  // The class and the slot have one element each here, the instance has two.
  EXPECT_EQ(m->GetElementCount(), 4);
  delete slot;
  EXPECT_EQ(m->GetElementCount(), 3);
  // An instance with both elements in the same module is destroyed once.
  instance->definition.Destroy();
  // Destroying one element of the instance deletes the instance and so takes out its other element
  // as well: three become one, the class declaration.
  EXPECT_EQ(m->GetElementCount(), 1);
  delete shape;
  EXPECT_EQ(m->GetElementCount(), 0);
  EXPECT_EQ(world.lists.AllElements().Count(), 0);
}

// A model object that needs no world.
class LooseClass : public ModelObject, public ElementSubject {
 public:
  explicit LooseClass(Module* module) : declaration(this, module) {}
  // There is a single element, so the kind asked for makes no difference.
  ModuleElement* GetModuleElement(ModuleElementKind) override { return &declaration; }
  CharString GetElementRecordName() const override { return "Loose"; }
  // The element is a part of the object, not a separate allocation. It lives and dies with the
  // class, so a module may let go of it but must not delete it by itself.
  ClassDeclarationElement declaration;
};

TEST(ModulesLifetime, ModelObjectsOutsideModulesMayOutliveTheLists) {
  ScopedApplication app;
  // On the heap, so that the lists can be deleted while the class is still there.
  auto* lists = new ModuleLists;
  Module* m = Module::ConstructNamed(lists, "m");
  auto* loose = new LooseClass(m);
  loose->declaration.MoveToModule(nullptr);
  // Leaving the module does not leave the lists: the element is still registered among all
  // elements.
  EXPECT_EQ(lists->AllElements().Count(), 1);
  delete lists;
  // Deleting the lists has to clear this pointer, because the element's destructor would otherwise
  // sign off from a list that no longer exists.
  EXPECT_EQ(loose->declaration.GetLists(), nullptr);
  delete loose;  // touches no freed list
}

TEST(ModulesLifetime, ElementEditorsGoWithTheirElements) {
  ScopedApplication app;
  // The factory stands outside the inner block, so it can still be asked for its count after the
  // world and its editors are gone.
  FakeEditorFactory factory;
  HooksInUse<ModelHooks> moduleEditorsHook(WithHook(&ModelHooks::moduleEditors, &factory));
  {
    World world;
    Module* m = Module::ConstructNamed(&world.lists, "m");
    auto* entry = new UserEntry(m);
    entry->OpenEditor(nullptr);
    entry->OpenEditor(nullptr);  // raised, not made again
    EXPECT_EQ(factory.made, 1);
    // Both calls reached the same editor, the second one just showing it again.
    EXPECT_EQ(static_cast<FakeEditor*>(entry->GetEditor())->shown, 2);
    m->OpenEditDialog(nullptr);
    m->OpenCommentDialog(nullptr);
    // The entry's editor, the module's edit dialog and its comment dialog.
    EXPECT_EQ(factory.alive, 3);
    entry->Destroy();
    // Only the entry's editor closes with it; the two dialogs belong to the module and go with the
    // world.
    EXPECT_EQ(factory.alive, 2);
  }
  EXPECT_EQ(factory.alive, 0);
}

TEST(ModulesLifetime, MovingKeepsListsAndDialogRowsInStep) {
  ScopedApplication app;
  FakeEditorFactory factory;
  HooksInUse<ModelHooks> moduleEditorsHook(WithHook(&ModelHooks::moduleEditors, &factory));
  World world;
  Module* a = Module::ConstructNamed(&world.lists, "a");
  Module* b = Module::ConstructNamed(&world.lists, "b");
  a->OpenEditDialog(nullptr);
  auto* dialog = static_cast<FakeEditor*>(a->GetEditDialog());
  auto* entry = new UserEntry(a);
  // A mark in the change stamp, to see which of the moves below counts as a change.
  a->SetChanged(11);
  entry->MoveToModule(a);  // same module: nothing, not stamped
  EXPECT_EQ(a->Changed(), 11);
  // The sum is zero only if the dialog was told of neither a removal nor an arrival.
  EXPECT_EQ(dialog->removed + dialog->kept, 0);
  entry->MoveToModule(b);
  // The open dialog of the module that is left must drop its row, or it would show an element that
  // now belongs to b.
  EXPECT_EQ(dialog->removed, 1);
  EXPECT_EQ(a->GetElementCount(), 0);
  EXPECT_EQ(b->GetElementCount(), 1);
  EXPECT_NE(a->Changed(), 11);
  entry->MoveToModule(a);
  // Coming back is reported to the same dialog, so its rows follow the module in both directions.
  EXPECT_EQ(dialog->kept, 1);

  // An unattached element takes the lists of the first module it enters.
  auto* loose = new PreProcDefinition(nullptr);
  // Made without a module, the element has no way to know which lists it belongs to.
  EXPECT_EQ(loose->GetLists(), nullptr);
  loose->MoveToModule(b);
  EXPECT_EQ(loose->GetLists(), &world.lists);
  // The entry and the newly attached element; entering a module registers an element with the
  // lists as well.
  EXPECT_EQ(world.lists.AllElements().Count(), 2);
  world.lists.DeleteAllModules();
}

TEST(ModulesLifetime, RemoveAllElementsKeepsModelObjects) {
  ScopedApplication app;
  World world;
  Module* m = Module::ConstructNamed(&world.lists, "m");
  auto* shape = new FakeClass(world, "Shape", m);
  new UserEntry(m);
  new MetaCommand(m, MetaCommandType::kIncludes);
  // Elements are treated by who owns them. The user entry and the section belong to the module and
  // are destroyed, whereas the class declaration is part of its class and is merely detached.
  m->RemoveAllElements();
  EXPECT_EQ(m->GetElementCount(), 0);
  EXPECT_EQ(world.classes.size(), 1u);
  EXPECT_EQ(shape->declaration.GetModule(), nullptr);
  // The class declaration stays registered although it is in no module.
  EXPECT_EQ(world.lists.AllElements().Count(), 1);
}

TEST(ModulesLifetime, DefaultAndGlobalTypesModules) {
  ScopedApplication app;
  World world;
  world.headerPath = "inc";
  // Takes the name before the real global types module is made, so that the lists cannot tell that
  // module by its name.
  Module* taken = Module::ConstructNamed(&world.lists, "Global types");
  Module* def = world.lists.GetDefaultModule();
  // The first call makes the module and later ones return the same object.
  EXPECT_EQ(world.lists.GetDefaultModule(), def);
  EXPECT_TRUE(def->IsDefault());
  EXPECT_TRUE(def->IsLibrary());
  std::vector<std::string> sections;
  for (ModuleElement* e : def->Elements()) sections.push_back(e->Describe().Str());
  EXPECT_EQ(sections, (std::vector<std::string>{"@@Comment", "@@DatatypeInclude", "@@Includes"}));

  Module* types = world.lists.GetGlobalTypesModule();
  EXPECT_EQ(world.lists.GetGlobalTypesModule(), types);
  EXPECT_NE(types, taken);
  // The wanted name is taken, so a number is added.
  EXPECT_EQ(types->GetName(), "Global types_1");
  EXPECT_TRUE(types->IsHeader());
  EXPECT_FALSE(types->IsLibrary());
  // The file name is fixed, not derived: a default name made from "Global types_1" would be cut at
  // the blank and begin with "global".
  EXPECT_EQ(types->GetFileName(), "types.hpp");
  EXPECT_EQ(types->GetFullPath(), "inc/types.hpp");
  ASSERT_EQ(types->GetElementCount(), 4);
  // Items of this list count from 1, so 4 is the last one. This section sets the module apart from
  // the default module, which has three.
  EXPECT_EQ(types->Elements().ItemAt(4)->Describe(), "@@Forwards");

  world.lists.DeleteModule(types);
  // Find just looks and answers null after the deletion, whereas Get makes a new module. This also
  // requires that the lists forget the deleted one.
  EXPECT_EQ(world.lists.FindGlobalTypesModule(), nullptr);
  EXPECT_NE(world.lists.GetGlobalTypesModule(), nullptr);

  // A second default module is never confused with a user's module of that name.
  World second;
  Module* user = Module::ConstructNamed(&second.lists, "Default Module");
  Module* made = second.lists.GetDefaultModule();
  EXPECT_NE(made, user);
  EXPECT_EQ(made->GetName(), "Default Module_1");
  // An ending number is counted up, not extended: the result is not "Default Module_1_1".
  EXPECT_EQ(second.lists.MakeUniqueModuleName("Default Module_1"), "Default Module_2");
}

TEST(ModulesLifetime, DefaultFileNames) {
  ScopedApplication app;
  World world;
  world.headerExtension = "h";
  // The header flag is set before the name is made because it selects the extension. Storing the
  // name makes it taken, so each call influences the ones after it.
  auto make = [&](const char* name, bool header) {
    Module* m = Module::ConstructNamed(&world.lists, name);
    m->SetHeader(header);
    m->SetFileName(m->MakeDefaultFileName().View());
    return m->GetFileName().Str();
  };
  // The name is cut at the blank and put in lower case, so the ".b" does not count as an
  // extension.
  EXPECT_EQ(make("my module.b", false), "my.cpp");
  EXPECT_EQ(make("VeryLongName", true), "verylong.h");
  // A stem has at most eight characters. "verylong" is taken, and the number replaces its last
  // letter instead of making it longer.
  EXPECT_EQ(make("VeryLongOther", true), "verylon1.h");
  // Eight more modules use up verylon2 to verylon9. The next number has two digits and costs a
  // second letter: verylo10.
  for (int i = 2; i <= 9; ++i) make("VeryLongMore", true);
  EXPECT_EQ(make("VeryLongTenth", true), "verylo10.h");
  // Case-sensitive, and the module's own name does not clash with itself.
  Module* upper = Module::ConstructNamed(&world.lists, "Upper");
  upper->SetFileName("Shapes.h");
  Module* shapes = Module::ConstructNamed(&world.lists, "shapes");
  shapes->SetHeader(true);
  EXPECT_EQ(shapes->MakeDefaultFileName(), "shapes.h");
  shapes->SetFileName("shapes.h");
  // Asked again after the name has been stored, the module gets the same name and not shapes1.h.
  EXPECT_EQ(shapes->MakeDefaultFileName(), "shapes.h");
  world.headerExtension = "";
  // An empty extension still leaves the dot.
  EXPECT_EQ(make("Dotted", true), "dotted.");
}

TEST(ModulesLifetime, DisplayNamesAndNothingToGenerate) {
  ScopedApplication app;
  World world;
  Module* def = world.lists.GetDefaultModule();
  // The default module is a library too, as another test here shows, yet its text mentions just
  // the first of the two.
  EXPECT_EQ(def->GetDisplayName(), "Default Module (default module)");
  Module* lib = Module::ConstructNamed(&world.lists, "lib");
  lib->SetHeader(true);
  lib->SetLibrary(true);
  EXPECT_EQ(lib->GetDisplayName(), "lib (header) (lib)");
  // The new module has the sections of its template and nothing else, which counts as empty.
  Module* fresh = Module::ConstructFromTemplate(*def, "fresh");
  EXPECT_TRUE(fresh->HasNothingToGenerate());
  EXPECT_EQ(fresh->GetDisplayName(), "fresh (empty)");
  // The same sections in another order are something to generate.
  fresh->Elements().GoFirst();
  auto* first = static_cast<ModuleElement*>(fresh->Elements().CursorItem());
  // Moving out and in again puts the element at the end. Comment, DatatypeInclude, Includes
  // becomes DatatypeInclude, Includes, Comment: the same sections, but no longer the order that
  // counts as empty.
  first->MoveToModule(nullptr);
  first->MoveToModule(fresh);
  EXPECT_FALSE(fresh->HasNothingToGenerate());
  EXPECT_EQ(fresh->GetDisplayName(), "fresh");
}

TEST(ModulesLifetime, ElementEquality) {
  ScopedApplication app;
  World world;
  Module* m = Module::ConstructNamed(&world.lists, "m");
  Module* t = Module::ConstructNamed(&world.lists, "t");
  auto* a = new IncludeModuleElement(m);
  a->SetModule(t);
  auto* b = new IncludeModuleElement(m);
  b->SetModule(t);
  // The two includes differ in this flag alone, and equality ignores it: the target module
  // decides.
  b->SetLibraryInclude(true);
  EXPECT_TRUE(a->Equals(*b));
  auto* c1 = new CommentElement(m);
  c1->SetText("same");
  auto* c2 = new CommentElement(m);
  c2->SetText("same");
  c2->SetStyle(CommentElement::kLineStyle);
  // For comments the text decides, not the style.
  EXPECT_TRUE(c1->Equals(*c2));
  auto* u = new UserEntry(m);
  u->SetText("same");
  // Equal texts are not enough; the kind of element has to agree as well.
  EXPECT_FALSE(u->Equals(*c1));
  auto* cls = new FakeClass(world, "A", m);
  EXPECT_TRUE(cls->declaration.Equals(cls->declaration));
  auto* other = new FakeClass(world, "A", m);
  // Class declarations are equal by the class they stand for, not by its name: both classes are
  // called A.
  EXPECT_FALSE(cls->declaration.Equals(other->declaration));
  // Clones of text kinds are unattached copies; model-linked kinds answer none.
  auto clone = c2->Clone();
  EXPECT_EQ(clone->GetModule(), nullptr);
  // The copy keeps the style, although comparing for equality would not notice its loss.
  EXPECT_EQ(static_cast<CommentElement*>(clone.get())->GetStyle(), CommentElement::kLineStyle);
  EXPECT_EQ(cls->declaration.Clone(), nullptr);
  EXPECT_EQ(t->IncludingElements().Count(), 2);
  auto includeClone = a->Clone();
  // A copied include registers with its target like any other and must sign off when it is
  // destroyed, or the target would keep a pointer to a deleted element.
  EXPECT_EQ(t->IncludingElements().Count(), 3);
  includeClone.reset();
  EXPECT_EQ(t->IncludingElements().Count(), 2);
}

TEST(ModulesLifetime, IncludesOfTheOutermostClass) {
  ScopedApplication app;
  World world;
  world.objectStore = true;
  Module* outerModule = Module::ConstructNamed(&world.lists, "outer");
  Module* partnerModule = Module::ConstructNamed(&world.lists, "partner");
  Module* source = Module::ConstructNamed(&world.lists, "source");
  auto* outer = new FakeClass(world, "Outer", outerModule);
  // Inner has no module of its own. Whoever needs it must include the module of its outermost
  // class, here Outer's.
  auto* inner = new FakeClass(world, "Inner", nullptr);
  inner->enclosing = outer;
  auto* slot = new FakeSlot(inner, "items", 8, source);
  auto* partnerClass = new FakeClass(world, "Other", partnerModule);
  // The partner slot is defined in no module; what matters is the module of its class.
  auto* partner = new FakeSlot(partnerClass, "owner", 4, nullptr);
  slot->partner = partner;
  auto* instance = new FakeInstance(world, "theInner", inner, source);

  // The list shares the modules and does not own them, so they survive its end.
  ObjectListOf<Module> modules(Ownership::Shares);
  // All three calls fill the same list. Each needs the module of Outer, which must be entered
  // once; the slot also adds the module of its partner's class, giving two.
  slot->definition.CollectIncludes(modules);
  instance->definition.CollectIncludes(modules);
  instance->declaration.CollectIncludes(modules);
  ASSERT_EQ(modules.Count(), 2);
  EXPECT_EQ(modules.ItemAt(1), outerModule);
  EXPECT_EQ(modules.ItemAt(2), partnerModule);

  // A simple CardMax on either side, or no ObjectStore mode, leaves the partner out.
  partner->simpleCardMax = true;
  ObjectListOf<Module> fewer(Ownership::Shares);
  slot->definition.CollectIncludes(fewer);
  // Just the module of Outer is left. A fresh list is used because collecting adds to a list and
  // does not clear it.
  EXPECT_EQ(fewer.Count(), 1);
}

}  // namespace
}  // namespace zuv::modules_test
