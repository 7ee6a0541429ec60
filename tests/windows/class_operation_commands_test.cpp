// The class commands that ask first: the dialog each runs, in which direction, and that
// a cancelled dialog, a window without a tree, a node that is no class or a refusal
// before the dialog change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/graph.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "support/scripted_class_dialogs.h"
#include "windows/class_operation_commands.h"

namespace zuv {
namespace {

using Dir = InheritanceDirection;

// A class-tree window with a layout whose nodes a test adds.
class LayoutWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;
  // Null once a test has moved the layout out, which is how a window without a tree is made.
  Graph* GetGraphLayout() const override { return layout.get(); }
  // The kind has to match the object: the tests below pass 0 with a class and 1 with an instance.
  // The layout holds the node from here on, so the pointer stays good when the layout itself moves
  // to another owner.
  GraphNode* AddNode(ListObject* object, int32_t kind) {
    auto* node = new GraphNode(0, object, kind);
    layout->AddNode(node);
    return node;
  }
  std::unique_ptr<Graph> layout = std::make_unique<Graph>();
};

class ClassOperationCommandsTest : public ObjectbaseFixture {
 protected:
  ClassOperationCommandsTest() {
    // Loads the numbered texts that the clash messages are made from, with %s taking the name, so
    // that the tests can compare Errors() word for word.
    LoadMainTexts(
        "968\tThere is already an instance named %s.\n969\tThere is already a class named "
        "%s.\n972\tNot possible.\n974\tOwn base.\n");
    shape_ = AddClass(ob_, "Shape");
    other_ = AddClass(ob_, "Other");
    other_->AddInstance(new Instance("theOther"));
    // Starts each test from an unmodified document, so that IsModified() afterwards tells what the
    // commands did and not what this setup did.
    ob_.ClearModified();
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) texts.push_back(m.text);
    return texts;
  }

  Objectbase ob_;
  ModelClass* shape_;
  ModelClass* other_;
  // Declared before hook_, which is given its address: members are destroyed in reverse order, so
  // the hook goes first. Assigning a new value, as the second test does for each case, leaves that
  // address valid.
  ScriptedClassDialogs dialogs_;
  HooksInUse<ObjectbaseHooks> hook_{
      WithHook(&ObjectbaseHooks::classOperations, static_cast<ClassOperationDialogs*>(&dialogs_))};
};

TEST_F(ClassOperationCommandsTest, WhatTheDialogGaveIsMadeInTheDirectionAsked) {
  LayoutWindow window(&ob_);
  GraphNode* node = window.AddNode(shape_, 0);

  // One new name and one that is taken: N1 is made and just Shape is refused, so a clash does not
  // undo the other names. N1 serves again below as an existing class.
  dialogs_.addNames = "N1, Shape";
  RunNewClassCommand(ob_, window);
  EXPECT_NE(ob_.FindClassByQualifiedName("N1"), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"There is already a class named Shape."}));

  dialogs_.subclassChoice = NewSubclassChoice{"Sub", true, AccessKind::kProtected, false};
  EXPECT_TRUE(RunAddNewLinkedClassesCommand(ob_, window, shape_, Dir::kSubclasses));
  // Only the names change; the choice stays virtual and protected for the second run.
  dialogs_.subclassChoice->names = "Super";
  EXPECT_TRUE(RunAddNewLinkedClassesCommand(ob_, window, shape_, Dir::kSuperclasses));
  ModelClass* sub = ob_.FindClassByQualifiedName("Sub");
  ModelClass* super = ob_.FindClassByQualifiedName("Super");
  ASSERT_TRUE(sub && super);
  EXPECT_TRUE(sub->HasSuperclass(shape_));
  EXPECT_TRUE(shape_->HasSuperclass(super));
  // Shape is the only superclass Sub was given, so the first link is the one made from the
  // scripted choice.
  const InheritanceLink* link = sub->SuperclassLinks().GoFirst();
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->IsVirtual());
  EXPECT_EQ(link->GetAccess(), AccessCode(AccessKind::kProtected));

  dialogs_.existingNames = std::vector<std::string>{"Other"};
  // The last flag is set here, unlike in the choice above, and the objectbase's default access is
  // read after the command: it must then be the access chosen here.
  dialogs_.existingChoice = {"", false, AccessKind::kPublic, true};
  EXPECT_TRUE(RunAddExistingLinkedClassesCommand(ob_, window, node, Dir::kSuperclasses));
  EXPECT_TRUE(shape_->HasSuperclass(other_));
  EXPECT_EQ(ob_.GetDefaultInheritanceAccess(), AccessKind::kPublic);
  dialogs_.existingNames = std::vector<std::string>{"N1"};
  EXPECT_TRUE(RunAddExistingLinkedClassesCommand(ob_, window, node, Dir::kSubclasses));
  EXPECT_TRUE(ob_.FindClassByQualifiedName("N1")->HasSuperclass(shape_));
  // One entry for each of the four linked-class commands, in the order they ran. The new-class
  // command at the start adds none.
  EXPECT_EQ(dialogs_.directions, (std::vector<Dir>{Dir::kSubclasses, Dir::kSuperclasses,
                                                   Dir::kSuperclasses, Dir::kSubclasses}));

  // The instance theOther belongs to class Other and is still refused for Shape, so instance names
  // are compared across classes. The command returns just the instances it made, here "one".
  dialogs_.instanceNames = "one, theOther";
  const std::vector<Instance*> made = RunAddInstanceCommand(ob_, window, node);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetClass(), shape_);
  EXPECT_EQ(Errors().back(), "There is already an instance named theOther.");
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

TEST_F(ClassOperationCommandsTest, NothingChangesWhenTheDialogIsCancelledOrNotRun) {
  struct Case {
    const char* name;
    bool withLayout;
    int32_t nodeKind;     // of the node the commands start from
    bool restrictedUser;  // who may change no class of Shape's group
    int dialogRuns;       // of each command that takes a node or a class
    std::vector<std::string> errors;
  };
  const char* const refusal = "You may not change class Shape: its superclasses stay as they are.";
  const Case cases[] = {
      {"cancelled", true, 0, false, 1, {}},
      {"no layout", false, 0, false, 0, {}},
      {"an instance node", true, 1, false, 0, {}},
      // The superclass refusal is told before the dialog; the other dialogs run.
      {"may not change the class", true, 0, true, 0, {refusal}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    services_.ClearMessages();
    // With nothing scripted, a dialog that runs counts as cancelled, and the run counters start
    // again from zero.
    dialogs_ = ScriptedClassDialogs{};
    // The loop does not take back the current user or Shape's owner group, so a case with
    // restrictedUser set has to come last.
    if (k.restrictedUser) {
      GroupRecord* users = AddGroup("Users", 1);
      app_.SetCurrentUser(AddUser("", "", "Users"), users);
      shape_->SetOwnerGroupName("Nobody");
    }
    LayoutWindow window(&ob_);
    GraphNode* node = k.nodeKind == 0 ? window.AddNode(shape_, 0)
                                      : window.AddNode(other_->Instances().GoFirst(), 1);
    std::unique_ptr<Graph> orphan;  // keeps the node while the window shows no tree
    // The node is still handed to the commands below, so its layout moves to orphan instead of
    // being destroyed.
    if (!k.withLayout) orphan = std::move(window.layout);
    const int32_t classes = ob_.GetClassList().Count();

    // The command for new linked classes takes a class and not a node, so an instance node is
    // represented by null here.
    ModelClass* cls = k.nodeKind == 0 ? shape_ : nullptr;
    EXPECT_FALSE(RunAddNewLinkedClassesCommand(ob_, window, cls, Dir::kSuperclasses));
    EXPECT_EQ(dialogs_.directions.size(), static_cast<size_t>(k.dialogRuns));
    // For the restricted user this command ends without a dialog and without an error message: the
    // single refusal in k.errors comes from the superclass command above.
    EXPECT_TRUE(RunAddInstanceCommand(ob_, window, node).empty());
    EXPECT_EQ(dialogs_.instanceRuns, k.dialogRuns);
    // Left out for the restricted user, whose subclass dialogs do run and would not fit the 0 in
    // dialogRuns.
    if (!k.restrictedUser) {
      EXPECT_FALSE(RunAddNewLinkedClassesCommand(ob_, window, cls, Dir::kSubclasses));
      EXPECT_FALSE(RunAddExistingLinkedClassesCommand(ob_, window, node, Dir::kSubclasses));
      // The superclass run above plus the two subclass runs: 3 * 1 = 3 when the dialogs are
      // cancelled, 0 when none runs.
      EXPECT_EQ(dialogs_.directions.size(), static_cast<size_t>(3 * k.dialogRuns));
    }
    EXPECT_EQ(ob_.GetClassList().Count(), classes);
    EXPECT_TRUE(shape_->Instances().IsEmpty());
    EXPECT_EQ(ob_.Document().IsModified(), 0);
    EXPECT_EQ(Errors(), k.errors);
  }
}

}  // namespace
}  // namespace zuv
