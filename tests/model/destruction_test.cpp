// Destruction in every order a user can cause: nested classes, sub- and superclasses,
// instances, value classes, partner slots, modules that go, editors and windows. Run
// under AddressSanitizer, a pointer left to a destroyed object fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/model_hooks.h"
#include "model_fixture.h"

namespace zuv::model_test {
namespace {

// The tests make their objectbase as a local variable, so its destructor runs inside the test too
// and has to cope with whatever the explicit deletes left.
class DestructionTest : public ModelFixture {};

// Compares addresses and never follows cls, so it can be asked about a class that has already been
// deleted.
bool InList(FakeObjectbase& ob, const ModelClass* cls) {
  for (ModelClass* c : ob.classes) {
    if (c == cls) return true;
  }
  return false;
}

TEST_F(DestructionTest, OuterClassTakesItsNestedClassesAlong) {
  FakeObjectbase ob;
  ModelClass* graph = ob.AddClass("Graph");
  ModelClass* list = ob.AddNested(graph, "List");
  ModelClass* node = ob.AddNested(list, "Node");
  ModelClass* user = ob.AddClass("User");
  Slot* ref = AddSlot(user, "n", SlotKind::kReference);
  ref->SetValueClass(node);

  // The deletion goes down two levels: Graph takes List, and List takes Node, which makes three
  // destroyed classes and leaves User. User's slot outlives its value class, so its pointer has to
  // be null by the time the getters run.
  delete graph;
  EXPECT_EQ(ob.classes.Count(), 1);
  EXPECT_EQ(ob.destroyedClasses.size(), 3u);
  EXPECT_EQ(ref->PeekValueClass(), nullptr);
  EXPECT_EQ(ref->GetValueClass(), nullptr);
  (void)list;
}

TEST_F(DestructionTest, NestedClassTakesItsDeclaringSlotAlong) {
  FakeObjectbase ob;
  ModelClass* outer = ob.AddClass("Outer");
  Slot* before = AddSlot(outer, "a", SlotKind::kInteger);
  ModelClass* inner = ob.AddNested(outer, "Inner");
  ModelClass* innermost = ob.AddNested(inner, "Innermost");
  Slot* after = AddSlot(outer, "b", SlotKind::kInteger);
  // AddNested puts a declaring slot into the outer class, which makes three slots out of two
  // AddSlot calls. That slot lies between a and b, so the positions checked after the delete show
  // that the list closes over the gap.
  EXPECT_EQ(outer->Slots().Count(), 3);

  delete inner;
  EXPECT_EQ(outer->Slots().Count(), 2);
  EXPECT_EQ(outer->Slots().ItemAt(1), before);
  EXPECT_EQ(outer->Slots().ItemAt(2), after);
  EXPECT_FALSE(InList(ob, innermost));
  EXPECT_EQ(ob.classes.Count(), 1);
}

TEST_F(DestructionTest, DeclaringSlotTakesItsNestedClassAlong) {
  FakeObjectbase ob;
  ModelClass* outer = ob.AddClass("Outer");
  ModelClass* inner = ob.AddNested(outer, "Inner");
  ob.AddNested(inner, "Innermost");
  Slot* decl = inner->GetDeclaringSlot();
  // This is the opposite direction: removing the slot deletes the class it declares, and that
  // class takes its own nested class along. Two classes go and Outer is left.
  outer->RemoveSlot(decl);
  EXPECT_EQ(outer->Slots().Count(), 0);
  EXPECT_EQ(ob.classes.Count(), 1);
  EXPECT_EQ(ob.destroyedClasses.size(), 2u);
}

// However a class goes, the links the others hold to it go too.
TEST_F(DestructionTest, ANestedClassMovedToAnotherSlotLeavesTheFirstOne) {
  FakeObjectbase ob;
  ModelClass* outer = ob.AddClass("Outer");
  ModelClass* inner = ob.AddNested(outer, "Inner");
  Slot* first = inner->GetDeclaringSlot();
  ModelClass* other = ob.AddClass("Other");
  Slot* second = AddSlot(other, "Inner", SlotKind::kClass);
  // The link has two halves, set by separate calls: the class learns its slot, then the slot
  // learns its class. After both, the first slot must hold no nested class, or deleting Outer
  // would reach Inner through it a second time.
  ASSERT_TRUE(inner->SetDeclaringSlot(second));
  ASSERT_TRUE(second->SetNestedClass(inner));
  EXPECT_EQ(first->GetNestedClass(), nullptr);

  delete inner;  // takes the second slot along
  EXPECT_EQ(other->Slots().Count(), 0);
  delete outer;  // the first slot must not reach the class that went
  EXPECT_EQ(ob.classes.Count(), 1);
}

TEST_F(DestructionTest, LinksGoWhicheverWayTheClassGoes) {
  enum class Way { Delete, DeclaringSlot, OuterClass, HeaderModule };
  // The victim stands between Base and Sub and so has links in both directions. Each way of
  // destroying it must clean up both neighbours.
  for (Way way : {Way::Delete, Way::DeclaringSlot, Way::OuterClass, Way::HeaderModule}) {
    SCOPED_TRACE(static_cast<int>(way));
    FakeObjectbase ob;
    ModelClass* base = ob.AddClass("Base");
    ModelClass* sub = ob.AddClass("Sub");
    ModelClass* outer = ob.AddClass("Outer", HeaderModule::kMade);
    // Deleting a header module takes the class declared in it, so there the victim is Outer
    // itself. The other ways need a nested victim, which has a declaring slot and an outer class.
    ModelClass* victim = way == Way::HeaderModule ? outer : ob.AddNested(outer, "Inner");
    Inherit(victim, base);
    Inherit(sub, victim);
    switch (way) {
      case Way::Delete:
        delete victim;
        break;
      case Way::DeclaringSlot:
        outer->RemoveSlot(victim->GetDeclaringSlot());
        break;
      case Way::OuterClass:
        delete outer;
        break;
      case Way::HeaderModule:
        ob.lists.DeleteModule(outer->GetModule());
        break;
    }
    EXPECT_FALSE(InList(ob, victim));
    // Base and Sub survive all four ways, so their lists can be read. Each held one link, to the
    // victim, and must now be empty.
    EXPECT_TRUE(base->SubclassLinks().IsEmpty());
    EXPECT_TRUE(sub->SuperclassLinks().IsEmpty());
  }
}

// Every order of deleting the four classes of a diamond, checking after each step that
// no class left holds a link to one that went.
TEST_F(DestructionTest, InheritanceLinksGoInEveryOrder) {
  // next_permutation visits every order only when it starts from the ascending one. Four classes
  // give 4 * 3 * 2 * 1 = 24 runs, which the counter confirms at the end.
  std::vector<int> order{0, 1, 2, 3};
  int runs = 0;
  do {
    FakeObjectbase ob;
    ModelClass* a = ob.AddClass("A");
    ModelClass* b = ob.AddClass("B");
    ModelClass* c = ob.AddClass("C");
    ModelClass* d = ob.AddClass("D");
    Inherit(b, a);
    Inherit(c, a);
    Inherit(d, b);
    Inherit(d, c);
    // Neither B, C nor D overrides f, so the pure method of A makes D abstract through both
    // branches. SlotChanged is called once the method is complete, before the flag is asked for.
    Slot* pure = AddSlot(a, "f", SlotKind::kMethod);
    pure->SetVirtual(true);
    pure->SetBody("=0");
    a->SlotChanged(pure, 0);
    EXPECT_TRUE(d->IsAbstract());
    std::vector<ModelClass*> all{a, b, c, d};
    std::vector<ModelClass*> gone;
    for (int i : order) {
      delete all[i];
      gone.push_back(all[i]);
      // All surviving classes are looked at after each single delete, so a stale link shows at the
      // step that left it and not just at the end of the run.
      for (ModelClass* left : ob.classes) {
        for (InheritanceLink* link : left->SuperclassLinks()) {
          EXPECT_EQ(std::count(gone.begin(), gone.end(), link->GetClass()), 0);
        }
        for (InheritanceLink* link : left->SubclassLinks()) {
          EXPECT_EQ(std::count(gone.begin(), gone.end(), link->GetClass()), 0);
        }
        // Without A nothing is left open.
        if (std::count(gone.begin(), gone.end(), a)) {
          // The flag has to fall on each class left as soon as A goes, also while B or C still
          // stands between A and D.
          EXPECT_FALSE(left->IsAbstract());
        }
      }
    }
    EXPECT_TRUE(ob.classes.IsEmpty());
    ++runs;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(runs, 24);
}

TEST_F(DestructionTest, ClassesGoWithTheObjectbaseWhateverTheyHold) {
  FakeObjectbase ob;
  ModelClass* a = ob.AddClass("A", HeaderModule::kMade);
  ModelClass* b = ob.AddClass("B", HeaderModule::kMade);
  Inherit(b, a);
  Inherit(a, b);  // a damaged (cyclic) graph must not hang or crash
  ModelClass* inner = ob.AddNested(b, "Inner");
  Slot* ref = AddSlot(inner, "a", SlotKind::kReference);
  // Inner refers to A, and A's slot next refers to A itself. A comes first in the class list, so
  // its destruction has to reset pointers in a class that still exists as well as in its own
  // slots.
  ref->SetValueClass(a);
  Slot* self = AddSlot(a, "next", SlotKind::kReference);
  self->SetValueClass(a);
  Slot* m = AddSlot(a, "run", SlotKind::kMethod);
  m->GetDefinitionModule(true);
  a->AddInstance(new Instance("theA"));
  auto* global = new Datatype(&ob);
  global->SetName("Colour");
  ob.datatypes.Append(global);
  a->SlotChanged(m, 0);
  // The objectbase's destructor deletes everything in its list order.
}

TEST_F(DestructionTest, InstancesGoAloneOrWithTheirClass) {
  FakeObjectbase ob;
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  auto* i1 = new Instance("one");
  auto* i2 = new Instance("two");
  a->AddInstance(i1);
  a->AddInstance(i2);
  Module* header = ob.lists.GetDefaultModule();
  i1->MoveDeclarationToModule(header);
  // The instance has a declaration element in a module besides its place in the class's list, so
  // its deletion has two places to clear.
  delete i1;
  EXPECT_EQ(a->Instances().Count(), 1);

  // Moving an instance to another class takes it out of the first one's list.
  b->AddInstance(i2);
  EXPECT_EQ(a->Instances().Count(), 0);
  EXPECT_EQ(b->Instances().Count(), 1);
  EXPECT_EQ(i2->GetClass(), b);
  // A no longer lists i2, so deleting A must leave i2 alive for the calls that follow.
  delete a;
  i2->MoveDefinitionToModule(header);
  delete b;  // deletes i2 and takes its element out of the module
  // The definition element was moved here just before the class went. The walk reads each element
  // that is left, so a destroyed one still in the list would be touched.
  for (ModuleElement* e : header->Elements()) {
    EXPECT_NE(e->GetKind(), ModuleElementKind::kInstanceDefinition);
  }

  // An instance no class lists leaves the lists alone.
  ModelClass* c = ob.AddClass("C");
  auto* listed = new Instance("listed");
  c->AddInstance(listed);
  auto* loose = new Instance("loose");
  // SetClass gives the instance its class, and Remove makes certain that the class does not list
  // it. Its destructor then has to leave the one listed instance in place.
  loose->SetClass(c);
  c->Instances().Remove(loose);
  delete loose;
  EXPECT_EQ(c->Instances().Count(), 1);
}

TEST_F(DestructionTest, PartnerSlotsAndRelationSlots) {
  FakeObjectbase ob;
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  Slot* ab = AddSlot(a, "b", SlotKind::kReference);
  Slot* ba = AddSlot(b, "a", SlotKind::kMemberClass);
  Slot* plain = AddSlot(b, "n", SlotKind::kInteger);
  // Partner links are set by hand in both directions, so deleting either slot has to reset the
  // pointer the other one holds.
  ab->SetPartnerSlot(ba);
  ba->SetPartnerSlot(ab);
  ab->SetValueClass(b);
  ba->SetValueClass(a);
  delete ab;
  EXPECT_EQ(ba->GetPartnerSlot(), nullptr);
  ASSERT_EQ(ob.deletedRelationSlots.size(), 1u);
  EXPECT_EQ(ob.deletedRelationSlots[0], ab);
  // The integer slot has no partner, so its deletion adds no report to the objectbase and the
  // count stays at 1.
  delete plain;
  EXPECT_EQ(ob.deletedRelationSlots.size(), 1u);
  delete a;  // ba's value class
  EXPECT_EQ(ba->PeekValueClass(), nullptr);
  // A is the first class to go in this test, hence the single entry.
  EXPECT_EQ(ob.relationsRemovedFor.size(), 1u);
}

TEST_F(DestructionTest, ModulesThatGoTakeTheirClassesOrAreForgotten) {
  FakeObjectbase ob;
  ModelClass* shape = ob.AddClass("Shape", HeaderModule::kMade);
  Module* header = shape->GetModule();
  ASSERT_NE(header, nullptr);
  Slot* m = AddSlot(shape, "draw", SlotKind::kMethod);
  // The class has to have its source module from here on, and the definition of draw has to land
  // in the same module. That is why deleting the module later takes the slot along.
  Module* source = shape->GetSourceModule(true);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(m->GetDefinitionModule(true), source);
  ModelClass* other = ob.AddClass("Other");
  Slot* include = AddSlot(other, "inc", SlotKind::kInclude);
  include->SetIncludedModule(source);
  EXPECT_EQ(other->FindIncludeEntry(source), include);

  // The source module goes: its member definitions' slots go with it, and every class
  // forgets the module.
  ob.lists.DeleteModule(source);
  EXPECT_EQ(shape->GetImplementationModule(), nullptr);
  EXPECT_EQ(include->GetIncludedModule(), nullptr);
  EXPECT_EQ(shape->Slots().Count(), 0);

  // The header module goes: the class declared in it goes too.
  ob.lists.DeleteModule(header);
  EXPECT_FALSE(InList(ob, shape));
  // Other is not declared in the header module, so it is the one class left.
  EXPECT_EQ(ob.classes.Count(), 1);
}

// Editors that record their lifetime and forget themselves as the real dialogs do.
struct Journal {
  // Editors, windows and the factory of a test share this list by reference, so it holds their
  // events in the order in which they happened.
  std::vector<std::string> events;
};

// Stands in for a dialog that belongs to a model object. The object may delete it, or a test may
// delete it from outside as a user closing the dialog would; in both cases the destructor tells
// the object through forget_.
class FakeEditor : public ModelEditor {
 public:
  FakeEditor(Journal& journal, std::string name, std::function<void()> forget)
      : journal_(journal), name_(std::move(name)), forget_(std::move(forget)) {
    journal_.events.push_back("open " + name_);
  }
  ~FakeEditor() override {
    journal_.events.push_back("close " + name_);
    // This runs while the editor is being destroyed, so the callback may only let go of the
    // pointer. Deleting the editor from there would destroy it twice.
    forget_();
  }
  void Show() override { journal_.events.push_back("show " + name_); }

 private:
  Journal& journal_;
  std::string name_;
  std::function<void()> forget_;
};

// The factory call for a class window returns nothing, so the window makes itself known to its
// class in the constructor and takes itself back in the destructor.
class FakeWindow : public ClassWindowView {
 public:
  FakeWindow(Journal& journal, ModelClass& cls) : journal_(journal), cls_(cls) {
    cls_.SetClassWindow(this);
  }
  ~FakeWindow() override {
    journal_.events.push_back("window closed");
    cls_.SetClassWindow(nullptr);
  }
  void ShowAndRestore() override { journal_.events.push_back("window shown"); }
  void RefreshSlotList(Slot*, int) override { journal_.events.push_back("window refreshed"); }

 private:
  Journal& journal_;
  ModelClass& cls_;
};

class FakeFactory : public ModelEditorFactory {
 public:
  explicit FakeFactory(Journal& journal) : journal_(journal) {}
  // The pointer is not kept here. The window registers with the class, and deleting the class is
  // expected to close it.
  void CreateClassWindow(ModelClass& cls) override { new FakeWindow(journal_, cls); }
  std::unique_ptr<ModelEditor> CreateClassInformationEditor(ModelClass& cls,
                                                            PlatformWindow*) override {
    return std::make_unique<FakeEditor>(journal_, "info", [&cls] { cls.ForgetEditWindow(); });
  }
  std::unique_ptr<ModelEditor> CreateClassModulesEditor(ModelClass& cls, PlatformWindow*) override {
    return std::make_unique<FakeEditor>(journal_, "modules", [&cls] { cls.ForgetModulesWindow(); });
  }
  // Returning the count lets a test see that its own list reached the dialog and that the result
  // came back.
  int RunEditSlotsDialog(ModelClass&, ObjectList& slots, PlatformWindow*) override {
    return slots.Count();
  }
  std::unique_ptr<ModelEditor> CreateSlotEditor(Slot& slot, PlatformWindow*) override {
    return std::make_unique<FakeEditor>(journal_, "slot", [&slot] { slot.ForgetEditWindow(); });
  }
  std::unique_ptr<ModelEditor> CreateSlotKindEditor(Slot& slot, SlotEditorKind kind,
                                                    Datatype* datatype, PlatformWindow*) override {
    // The name carries the kind number and the datatype, if there is one, so the journal shows
    // which editor the slot chose, such as "kind 18 on A::Colour".
    std::string name = "kind " + std::to_string(static_cast<int>(kind));
    if (datatype) name += " on " + datatype->GetName().Str();
    return std::make_unique<FakeEditor>(journal_, name, [&slot] { slot.ForgetSecondWindow(); });
  }
  std::unique_ptr<ModelEditor> CreateInstanceEditor(Instance& instance, PlatformWindow*) override {
    return std::make_unique<FakeEditor>(journal_, "instance",
                                        [&instance] { instance.ForgetEditWindow(); });
  }
  std::unique_ptr<ModelEditor> CreateInheritanceEditor(InheritanceLink& link, PlatformWindow*,
                                                       void*) override {
    return std::make_unique<FakeEditor>(journal_, "link", [&link] { link.ForgetEditWindow(); });
  }
  std::unique_ptr<ModelEditor> CreateDatatypeEditor(Datatype& datatype, PlatformWindow*) override {
    return std::make_unique<FakeEditor>(journal_, "datatype",
                                        [&datatype] { datatype.ForgetEditor(); });
  }

 private:
  Journal& journal_;
};

// The order of the members matters. The factory refers to the journal and the hook points to the
// factory, so each is built after what it needs, and the hook goes first at the end.
class EditorTest : public ModelFixture {
 protected:
  EditorTest() : factory_(journal_) {}
  Journal journal_;
  FakeFactory factory_;
  HooksInUse<ModelHooks> editorHook_{WithHook(&ModelHooks::modelEditors, &factory_)};
};

TEST_F(EditorTest, EditorsAreMadeOnceAndGoWithTheirObject) {
  FakeObjectbase ob;
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  a->GetEditWindow(nullptr);
  // The second request has to show the editor that is already there: the journal gets one "open
  // info" but two "show info".
  a->GetEditWindow(nullptr);
  a->GetModulesWindow(nullptr);
  a->ShowClassWindow();
  a->ShowClassWindow();
  // Both directions of the inheritance are added by hand. The edited link is the one in B's list,
  // so deleting A must reach into B, remove it and close its editor.
  InheritanceLink* link = b->AddSuperclassLink(a, 0, 1, nullptr);
  a->AddSubclassLink(b, 0, 1, nullptr);
  link->GetEditWindow(nullptr, nullptr);
  Slot* s = AddSlot(a, "draw", SlotKind::kMethod);
  s->GetEditWindow(nullptr);
  s->OpenKindEditor(nullptr);
  s->OpenKindEditor(nullptr);
  Slot* decl = AddSlot(a, "Colour", SlotKind::kDatatype);
  decl->OpenKindEditor(nullptr);
  auto* inst = new Instance("i");
  a->AddInstance(inst);
  inst->GetEditWindow(nullptr);
  // A sharing list does not own its items, so emptying it leaves the slot alive.
  ObjectList scratch(Ownership::Shares);
  scratch.Append(s);
  EXPECT_EQ(a->RunEditSlotsDialog(nullptr, scratch), 1);
  scratch.Clear();

  const std::vector<std::string> opened{"open info",    "show info",    "show info",
                                        "open modules", "show modules", "window shown"};
  // Only the first six events are compared in order. What was opened later is looked up by name.
  EXPECT_EQ(std::vector<std::string>(journal_.events.begin(), journal_.events.begin() + 6), opened);
  EXPECT_NE(std::find(journal_.events.begin(), journal_.events.end(), "open kind 18 on A::Colour"),
            journal_.events.end());

  // The user closes the slot editor: the slot forgets it.
  delete s->GetEditDialog();
  EXPECT_EQ(s->GetEditDialog(), nullptr);
  // With an empty journal the checks below see only what the deletion of A closes. The link editor
  // is among it although the link is held by B.
  journal_.events.clear();
  delete a;
  for (const char* closed :
       {"close info", "close modules", "window closed", "close link", "close instance"}) {
    EXPECT_NE(std::find(journal_.events.begin(), journal_.events.end(), closed),
              journal_.events.end())
        << closed;
  }
  EXPECT_TRUE(b->SuperclassLinks().IsEmpty());
}

TEST_F(EditorTest, DatatypeEditorsForgetThemselves) {
  FakeObjectbase ob;
  auto* global = new Datatype(&ob);
  global->SetName("Colour");
  ob.datatypes.Append(global);
  global->OpenEditor(nullptr, &ob);
  // The editor is still open, so this call must not make another. Only the first and the third
  // request open one, and each of these is closed once: by hand, and with the datatype.
  global->OpenEditor(nullptr, &ob);
  delete global->GetEditor();
  EXPECT_EQ(global->GetEditor(), nullptr);
  global->OpenEditor(nullptr, &ob);
  delete global;
  EXPECT_TRUE(ob.datatypes.IsEmpty());
  EXPECT_EQ(std::count(journal_.events.begin(), journal_.events.end(), "open datatype"), 2);
  EXPECT_EQ(std::count(journal_.events.begin(), journal_.events.end(), "close datatype"), 2);
}

TEST_F(EditorTest, AnEnumerationGoingClosesTheKindEditorsThatShowIt) {
  FakeObjectbase ob;
  ModelClass* a = ob.AddClass("A");
  auto* colour = new Datatype(&ob);
  colour->SetName("Colour");
  // Flag 0 makes Colour an enumeration, so a user-defined slot that names it gets a kind editor
  // bound to this datatype.
  colour->SetTypedef(0);
  ob.datatypes.Append(colour);
  Slot* first = AddSlot(a, "first", SlotKind::kUserDefined);
  Slot* second = AddSlot(a, "second", SlotKind::kUserDefined);
  Slot* gone = AddSlot(a, "gone", SlotKind::kUserDefined);
  for (Slot* slot : {first, second, gone}) {
    slot->SetDatatypeName("Colour");
    slot->OpenKindEditor(nullptr);
    EXPECT_EQ(slot->GetKindEditorDatatype(), colour);
  }
  delete gone;                     // its editor goes with it and lets the datatype go
  delete second->GetKindEditor();  // the user closed it
  EXPECT_EQ(second->GetKindEditorDatatype(), nullptr);
  journal_.events.clear();

  ob.datatypes.RemoveAndDelete(colour);
  // Of the three editors only the one of first is still open, so a single close is recorded. The
  // closed editors must have left nothing behind that the datatype would reach now.
  EXPECT_EQ(journal_.events, std::vector<std::string>{"close kind 7 on Colour"});
  EXPECT_EQ(first->GetKindEditor(), nullptr);
  EXPECT_EQ(first->GetKindEditorDatatype(), nullptr);
  // A later request finds no enumeration of that name: the data editor opens.
  first->OpenKindEditor(nullptr);
  EXPECT_EQ(journal_.events.back(), "show kind 4");
  EXPECT_EQ(first->GetKindEditorDatatype(), nullptr);
}

}  // namespace
}  // namespace zuv::model_test
