// Setters only assign; Changed stamps, refreshes the module rows, tells the class, its
// window and the subclasses, runs the rules when asked and marks the objectbase
// modified. Checked through recording fakes. Also the abstract flag as methods change,
// and identifier replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/model_hooks.h"
#include "model/modules/module_editor.h"
#include "model_fixture.h"

namespace zuv::model_test {
namespace {

// The open "Edit module" dialog: records each row refresh.
class RecordingModuleEditor : public ModuleEditor {
 public:
  // The log is held by reference and shared with the caller, so it must outlive the editor. The
  // fixture passes ob.calls, which puts row refreshes into one sequence with the other recorded
  // calls.
  explicit RecordingModuleEditor(std::vector<std::string>& log) : log_(log) {}
  void Show() override {}
  void RefreshElementRow(ModuleElement& element, bool remove) override {
    (void)remove;
    // Any element kind other than a class declaration is logged as "row slot".
    log_.push_back(element.GetKind() == ModuleElementKind::kClassDeclaration ? "row class"
                                                                             : "row slot");
  }

 private:
  std::vector<std::string>& log_;
};

// Supplies the recording editor for the module dialog alone; the comment and element editors come
// back null.
class RecordingModuleEditorFactory : public ModuleEditorFactory {
 public:
  explicit RecordingModuleEditorFactory(std::vector<std::string>& log) : log_(log) {}
  std::unique_ptr<ModuleEditor> CreateModuleEditor(Module&, PlatformWindow*) override {
    return std::make_unique<RecordingModuleEditor>(log_);
  }
  std::unique_ptr<ModuleEditor> CreateModuleCommentEditor(Module&, PlatformWindow*) override {
    return nullptr;
  }
  std::unique_ptr<ModuleEditor> CreateElementEditor(ModuleElement&, PlatformWindow*) override {
    return nullptr;
  }

 private:
  std::vector<std::string>& log_;
};

// A slot that refuses every initial value containing a blank.
class PickySlot : public Slot {
 public:
  using Slot::Slot;
  // In "1 + 1" the first blank is at index 1, so the search does not return npos and the value is
  // refused; "1" holds no blank and passes.
  bool AcceptInitialValue(std::string_view text) override {
    return text.find(' ') == std::string_view::npos;
  }
};

// Builds the chain Shape, Circle, Ring, with Shape in a module whose dialog is open. Shape and
// Ring have windows and Circle has none, so a call logged for Ring shows that a change went
// through Circle to reach it.
class ChangeSignallingTest : public ModelTextsFixture {
 protected:
  ChangeSignallingTest() : factory_(ob.calls) {
    // The hook must be in place before OpenEditDialog below, so that the dialog is made by the
    // recording factory.
    moduleEditorsHook_.emplace(WithHook(&ModelHooks::moduleEditors, &factory_));
    module = Module::ConstructNamed(&ob.lists, "shapes");
    module->OpenEditDialog(nullptr);
    shape = ob.AddClass("Shape");
    shape->MoveToModule(module);
    sub = ob.AddClass("Circle");
    leaf = ob.AddClass("Ring");
    Inherit(sub, shape);
    Inherit(leaf, sub);
    shapeWindow = std::make_unique<RecordingClassWindow>(*shape, ob.calls);
    leafWindow = std::make_unique<RecordingClassWindow>(*leaf, ob.calls);
    // Building the hierarchy may itself log calls; clearing here lets the tests compare the whole
    // log exactly.
    ob.calls.clear();
  }
  // This body runs before the members are destroyed, so the windows go first and the hook is
  // withdrawn while the factory it points to still exists.
  ~ChangeSignallingTest() override {
    shapeWindow.reset();
    leafWindow.reset();
    moduleEditorsHook_.reset();
  }

  // Adds a slot and then empties the log, which also discards anything recorded earlier in the
  // test. Read the counts you need before calling it again.
  Slot* Make(ModelClass* cls, const char* name, SlotKind kind) {
    Slot* slot = AddSlot(cls, name, kind);
    ob.calls.clear();
    return slot;
  }
  // Counts entries equal to the whole string; a prefix such as "rules" would match nothing.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(ob.calls.begin(), ob.calls.end(), call));
  }

  // Declared before the factory and the windows because they take a reference to ob.calls: members
  // are built in this order and destroyed in reverse, so the log outlives its writers.
  FakeObjectbase ob;
  RecordingModuleEditorFactory factory_;
  std::optional<HooksInUse<ModelHooks>> moduleEditorsHook_;
  Module* module = nullptr;
  ModelClass* shape = nullptr;
  ModelClass* sub = nullptr;
  ModelClass* leaf = nullptr;
  std::unique_ptr<RecordingClassWindow> shapeWindow;
  std::unique_ptr<RecordingClassWindow> leafWindow;
};

TEST_F(ChangeSignallingTest, SettersOnlyAssign) {
  Slot* slot = Make(shape, "x", SlotKind::kInteger);
  // Both stamps are taken after the slot is made, so a later difference could come only from the
  // setters.
  const uint64_t slotStamp = slot->ChangeCount();
  const uint64_t classStamp = shape->ChangeCount();
  slot->SetName("y");
  slot->SetComment("c");
  slot->SetReturnType("int");
  slot->SetParameterList("p");
  slot->SetBody("b");
  EXPECT_TRUE(slot->SetInitialValue("5"));
  // Null is accepted here and reads back as an empty string.
  slot->SetCardMaxText(nullptr);
  shape->AssignComment("comment");
  shape->SetTemplateParameters("class T");
  shape->SetClassHeadText("EXPORT");
  EXPECT_EQ(slot->GetName().Str(), "y");
  EXPECT_EQ(slot->GetCardMax().Str(), "");
  EXPECT_EQ(slot->ChangeCount(), slotStamp);
  EXPECT_EQ(shape->ChangeCount(), classStamp);
  EXPECT_TRUE(ob.calls.empty());
  EXPECT_EQ(ob.modifiedCount, 0);
}

TEST_F(ChangeSignallingTest, RefusedInitialValueStaysAsItWas) {
  auto* slot = new PickySlot(shape);
  EXPECT_TRUE(slot->SetInitialValue("1"));
  // A refusal is reported by the result and leaves the earlier "1" in place, so a caller has to
  // check the result to know whether the text was taken.
  EXPECT_FALSE(slot->SetInitialValue("1 + 1"));
  EXPECT_EQ(slot->GetInitialValue().Str(), "1");
}

TEST_F(ChangeSignallingTest, SlotChangedInOrder) {
  Slot* slot = Make(shape, "x", SlotKind::kInteger);
  // Only a slot placed in the module has a row to refresh, and the move may log calls of its own,
  // hence the clear that follows.
  slot->MoveDefinitionToModule(module);
  ob.calls.clear();
  const uint64_t before = slot->ChangeCount();
  slot->Changed(true);
  EXPECT_GT(slot->ChangeCount(), before);
  // The slot's row comes first. The next "modified" and "row class" are the class being told, the
  // same pair a class logs without its rules. Then the windows on Shape and, down the subclasses,
  // on Ring are told the slot's name; last come the slot's rules, a second "modified" and the
  // slot's own windows.
  EXPECT_EQ(ob.calls, (std::vector<std::string>{"row slot", "modified", "row class",
                                                "window Shape x 0", "window Ring x 0",
                                                "rules Shape::x", "modified", "windows x"}));

  ob.calls.clear();
  slot->Changed(false);
  EXPECT_EQ(Count("rules Shape::x"), 0);
  EXPECT_EQ(Count("classChanged Shape"), 0);  // the class is told without its rules
  EXPECT_GE(Count("modified"), 1);
}

TEST_F(ChangeSignallingTest, ClassChangedInOrder) {
  const uint64_t before = shape->ChangeCount();
  shape->Changed(true);
  EXPECT_GT(shape->ChangeCount(), before);
  // With rules asked for, "classChanged" precedes the mark and the row, so the rules run before
  // the objectbase is marked. No window entry appears, unlike for a slot's change.
  EXPECT_EQ(ob.calls, (std::vector<std::string>{"classChanged Shape", "modified", "row class"}));
  ob.calls.clear();
  sub->Changed(false);  // no module: no row
  EXPECT_EQ(ob.calls, (std::vector<std::string>{"modified"}));
}

TEST_F(ChangeSignallingTest, EveryChangeMarksTheObjectbaseModified) {
  // Circle and Ring are in no module, so the mark is checked here without any row refresh, both
  // with and without rules.
  Slot* slot = Make(sub, "x", SlotKind::kReference);
  for (bool rules : {true, false}) {
    ob.modifiedCount = 0;
    slot->Changed(rules);
    EXPECT_GT(ob.modifiedCount, 0) << rules;
    ob.modifiedCount = 0;
    leaf->Changed(rules);
    EXPECT_GT(ob.modifiedCount, 0) << rules;
  }
}

TEST_F(ChangeSignallingTest, SlotWithoutOwnerOnlyStampsAndRefreshesItsRow) {
  // With no owning class there is no class, window or objectbase to reach. Asking for rules with
  // true adds nothing either: the stamp and the row are the whole effect.
  Slot loose(nullptr);
  loose.SetKind(SlotKind::kMethod);
  loose.MoveDefinitionToModule(module);
  ob.calls.clear();
  const uint64_t before = loose.ChangeCount();
  loose.Changed(true);
  EXPECT_GT(loose.ChangeCount(), before);
  EXPECT_EQ(ob.calls, (std::vector<std::string>{"row slot"}));
  EXPECT_EQ(ob.modifiedCount, 0);
  // The slot is a local and ends before the module does, so it is taken out of the module first.
  loose.MoveDefinitionToModule(nullptr);
}

TEST_F(ChangeSignallingTest, ClassWithoutObjectbase) {
  // The slot has an owner here, but the owner has no objectbase. Both changes must cope with the
  // null and log nothing.
  ModelClass alone(nullptr);
  auto* slot = new Slot(&alone);
  slot->SetKind(SlotKind::kMethod);
  slot->Changed(true);
  alone.Changed(true);
  EXPECT_TRUE(ob.calls.empty());
}

TEST_F(ChangeSignallingTest, AbstractFlagFollowsMethodChanges) {
  Slot* m = Make(shape, "m", SlotKind::kMethod);
  m->SetVirtual(true);
  // A virtual method whose body is "= 0" counts as pure. The setters leave the flag alone; the
  // Changed call below recomputes it for Shape and its subclasses.
  m->SetBody("= 0");
  m->Changed(false);
  EXPECT_TRUE(shape->IsAbstract());
  EXPECT_TRUE(sub->IsAbstract());
  EXPECT_TRUE(leaf->IsAbstract());

  // An override with another parameter list leaves m open; the same signature closes it.
  Slot* over = Make(sub, "m", SlotKind::kMethod);
  over->SetParameterList("int");
  over->Changed(false);
  EXPECT_TRUE(sub->IsAbstract());
  // The signature now equals that of m, whose parameter list was never set, so Circle implements
  // it. Ring gains by inheritance, while Shape still has m open.
  over->SetParameterList("");
  over->Changed(false);
  EXPECT_FALSE(sub->IsAbstract());
  EXPECT_FALSE(leaf->IsAbstract());
  EXPECT_TRUE(shape->IsAbstract());

  // A pure override keeps the subtree abstract.
  over->SetVirtual(true);
  over->SetBody("= 0");
  over->Changed(false);
  EXPECT_TRUE(sub->IsAbstract());
  EXPECT_TRUE(leaf->IsAbstract());

  // A data member's change leaves the flag as it stands.
  shape->SetAbstractFlag(false);
  Slot* data = Make(shape, "d", SlotKind::kInteger);
  data->Changed(false);
  EXPECT_FALSE(shape->IsAbstract());
  shape->SlotChanged(m, 0);
  EXPECT_TRUE(shape->IsAbstract());

  // A new superclass link refreshes windows, not the flag.
  ModelClass* other = ob.AddClass("Other");
  other->SetAbstractFlag(false);
  Slot* pure = AddSlot(other, "p", SlotKind::kMethod);
  pure->SetVirtual(true);
  pure->SetBody("= 0");
  ob.calls.clear();
  // A link is entered on both classes, superclass side and subclass side. The single log entry
  // shows that the pair refreshes Ring's window once, with "-" where a slot name would stand.
  leaf->AddSuperclassLink(other, 0, 1, nullptr);
  other->AddSubclassLink(leaf, 0, 1, nullptr);
  EXPECT_EQ(ob.calls, (std::vector<std::string>{"window Ring - 0"}));
  leaf->UpdateAbstract();
  EXPECT_TRUE(leaf->IsAbstract());
}

TEST_F(ChangeSignallingTest, RepeatedOpenMethodIsClosedByOneImplementation) {
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  ModelClass* both = ob.AddClass("Both");
  for (ModelClass* cls : {a, b}) {
    Slot* m = AddSlot(cls, "m", SlotKind::kMethod);
    m->SetVirtual(true);
    m->SetBody("= 0");
    Inherit(both, cls);
  }
  // The list shares the slots, so clearing or destroying it does not delete them.
  ObjectList open(Ownership::Shares);
  EXPECT_TRUE(both->CollectUnimplementedPureMethods(open));
  // Methods of the same signature from two superclasses are collected separately and not merged,
  // so one implementation has to strike out both entries.
  EXPECT_EQ(open.Count(), 2);
  open.Clear();
  Slot* impl = Make(both, "m", SlotKind::kMethod);
  impl->Changed(false);
  EXPECT_FALSE(both->IsAbstract());
}

TEST_F(ChangeSignallingTest, SubclassCycleEnds) {
  // Shape, Circle and Ring now lead back to Shape. The walk down the subclasses must stop at a
  // class it has already visited, or the change would never finish; the counts of 1 also show that
  // no window is told twice.
  Inherit(shape, leaf);  // damaged: a cycle
  Slot* m = Make(leaf, "m", SlotKind::kMethod);
  m->Changed(false);
  EXPECT_EQ(Count("window Ring m 0"), 1);
  EXPECT_EQ(Count("window Shape m 0"), 1);
}

TEST_F(ChangeSignallingTest, ReplaceIdentifierInABodyOnly) {
  Slot* m = Make(sub, "area", SlotKind::kMethod);
  m->SetBody("return radius * radius;");
  // Comments are emptied so that the body is the one text set here that contains the identifier.
  m->SetComment("");
  m->SetImplementationComment("");
  Slot* other = Make(sub, "other", SlotKind::kMethod);
  other->SetComment("");
  other->SetImplementationComment("");
  ob.calls.clear();
  EXPECT_TRUE(sub->ReplaceIdentifier("radius", "r", 1, 0));
  EXPECT_EQ(m->GetBody().Str(), "return r * r;");
  // Both uses of "radius" are in one body, yet the rules run once for the slot, not once per
  // replacement. The slot "other" did not change and is not signalled.
  EXPECT_EQ(Count("rules Circle::area"), 1);
  EXPECT_EQ(Count("rules Circle::other"), 0);
  EXPECT_EQ(Count("windows area"), 1);
  EXPECT_EQ(Count("classChanged Circle"), 0);  // the name is untouched
  EXPECT_EQ(sub->GetName().Str(), "Circle");
  // Nothing named "radius" is left, so the second call reports that it replaced nothing.
  EXPECT_FALSE(sub->ReplaceIdentifier("radius", "r", 1, 0));
}

TEST_F(ChangeSignallingTest, ReplaceIdentifierAcrossTheClass) {
  // Mixes a match with a near miss: "Shape" becomes "Figure", while "shapes" differs in case and
  // length and stays.
  shape->AssignComment("A Shape of shapes.");
  shape->AssignImplementationComment("");
  Slot* data = Make(shape, "count", SlotKind::kUserDefined);
  // The star is not part of the identifier, so the name before it is replaced and the star kept.
  data->SetDatatypeName("Shape*");
  data->SetComment("");
  data->SetImplementationComment("");
  Slot* ctor = Make(shape, "Shape", SlotKind::kMethod);
  ctor->SetComment("");
  ctor->SetImplementationComment("");
  auto* instance = new Instance("theShape");
  instance->SetConstructorParameters("Shape()");
  instance->SetCommentText("");
  shape->AddInstance(instance);
  ob.calls.clear();
  ob.modifiedCount = 0;

  EXPECT_TRUE(shape->ReplaceIdentifier("Shape", "Figure", 1, 0));
  EXPECT_EQ(shape->GetName().Str(), "Figure");
  EXPECT_EQ(shape->GetComment().Str(), "A Figure of shapes.");
  EXPECT_EQ(data->GetDatatypeName().Str(), "Figure*");
  EXPECT_EQ(ctor->GetName().Str(), "Figure");
  EXPECT_EQ(instance->GetName().Str(), "theShape");  // not a whole word
  EXPECT_EQ(instance->GetConstructorParameters().Str(), "Figure()");
  // The log already carries the new name, so the class is signalled after it is renamed, and once
  // although several of its texts changed.
  EXPECT_EQ(Count("classChanged Figure"), 1);
  EXPECT_GT(ob.modifiedCount, 0);

  // Only an instance changes: the objectbase is still marked modified.
  ob.modifiedCount = 0;
  EXPECT_TRUE(shape->ReplaceIdentifier("theShape", "aFigure", 1, 0));
  EXPECT_EQ(instance->GetName().Str(), "aFigure");
  EXPECT_GT(ob.modifiedCount, 0);
}

TEST_F(ChangeSignallingTest, RenamingANestedClassEntryKeepsTheClassInStep) {
  ModelClass* inner = ob.AddNested(shape, "Part");
  // A nested class has an entry among the slots of its enclosing class. Replacing the name through
  // that entry must rename the class too, and its qualified name must follow, or the two would
  // disagree.
  Slot* entry = inner->GetDeclaringSlot();
  entry->SetComment("");
  entry->SetImplementationComment("");
  EXPECT_TRUE(entry->ReplaceIdentifier("Part", "Piece", 1, 0));
  EXPECT_EQ(inner->GetName().Str(), "Piece");
  EXPECT_EQ(inner->GetQualifiedName().Str(), "Shape::Piece");
}

}  // namespace
}  // namespace zuv::model_test
