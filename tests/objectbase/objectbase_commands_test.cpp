// The objectbase commands that run a dialog, the windows it keeps, the name look-up and
// the editors a class tree opens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graph.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_kept_windows.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "support/scripted_objectbase_dialogs.h"

namespace zuv {
namespace {

// The texts load before the objectbase is made (it names its relations with them).
class CommandTexts : public ObjectbaseFixture {
 protected:
  // As a base class constructor this runs before the members of a derived fixture are built, so a
  // test class that holds an Objectbase as a member finds the texts loaded.
  CommandTexts() {
    LoadMainTexts(
        "1132\tUntitled\n1027\tClass tree: "
        "\n1307\treferences\n1308\tcontains\n1309\tinherits\n1310\tis referenced by\n"
        "1311\tis contained in\n");
    LoadSecondTexts("1580\tNo definition. Search in the query window?\n");
  }
};

class ObjectbaseCommands : public CommandTexts {
 protected:
  ParentWindow parent_;
  ScriptedObjectbaseDialogs dialogs_;
  // Declared after dialogs_, so the scripted dialogs are there before the objectbase is made and
  // outlive it when the members are destroyed in reverse.
  Objectbase ob_;
};

struct DialogCase {
  const char* name;
  int id;
  // One signature for every command, so that one loop can run them all with the same objectbase
  // and parent window.
  std::function<void(Objectbase&, PlatformWindow*)> run;
};

// Pairs each command with the dialog id it must ask for. The two slot list commands share id 263:
// they run the same dialog, and the lambda only drops the bool that QuerySlotListOptions returns.
const DialogCase kDialogCases[] = {
    {"EditGlobalFileNames", 288, EditGlobalFileNames},
    {"EditContainerClasses", 276, EditContainerClasses},
    {"ShowInformation", 290, ShowInformation},
    {"EditViews", 317, EditViews},
    {"EditSlotListOptions", 263, EditSlotListOptions},
    {"QuerySlotListOptions", 263,
     [](Objectbase& ob, PlatformWindow* p) { (void)QuerySlotListOptions(ob, p); }},
    {"EditObjectStoreOptions", 306, EditObjectStoreOptions},
    {"EditDefaultComments", 305, EditDefaultComments},
    {"EditCodeGeneratorOptions", 304, EditCodeGeneratorOptions},
    {"EditEditorOptions", 264, EditEditorOptions},
    {"EditDefaultInheritanceMode", 300, EditDefaultInheritanceMode},
    {"Execute", 289, Execute},
    {"EditAccess", 303, EditAccess},
    {"EditMultipleClasses", 262, EditMultipleClasses},
    {"EditMakefileOptions", 292, EditMakefileOptions},
};

TEST_F(ObjectbaseCommands, EachDialogCommandRunsItsDialogOnceOverTheWindow) {
  for (const DialogCase& c : kDialogCases) {
    SCOPED_TRACE(c.name);
    // Emptied for each row, so the size of 1 checked below counts this command alone and not the
    // ones before it.
    dialogs_.runs.clear();
    c.run(ob_, &parent_);
    ASSERT_EQ(dialogs_.runs.size(), 1u);
    EXPECT_EQ(dialogs_.runs[0].id, c.id);
    EXPECT_EQ(dialogs_.runs[0].parent, &parent_);
  }
  // None of them changes the objectbase itself but the ObjectStore options.
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

TEST_F(ObjectbaseCommands, WithoutItsDialogACommandChangesNothing) {
  // Puts an empty ObjectbaseDialogs in place of the scripted set until the test ends. dialogs_
  // still exists but is out of reach of the commands, which is why its runs must stay empty.
  HooksInUse<ObjectbaseHooks> noDialogs(WithHook(&ObjectbaseHooks::dialogs, ObjectbaseDialogs{}));
  RecordingWindow window(&ob_);
  View view;
  window.view = &view;
  for (const DialogCase& c : kDialogCases) c.run(ob_, &parent_);
  // SelectView has no row in the table because it also takes the window whose view it sets. The
  // view put in above must survive the call.
  SelectView(ob_, window, &parent_);
  EXPECT_FALSE(QuerySlotListOptions(ob_, &parent_));
  ShowModulesWindow(ob_, &parent_);
  ShowDatatypesWindow(ob_, &parent_);
  ShowQuickRefWindow(ob_);
  ShowQueryWindow(ob_);
  LookUpName(ob_, "Shape");
  EXPECT_TRUE(dialogs_.runs.empty());
  EXPECT_EQ(ob_.Document().IsModified(), 0);
  EXPECT_EQ(window.view, &view);
  EXPECT_EQ(ob_.GetWindowRegistry().GetModulesWindow(), nullptr);
  EXPECT_EQ(ob_.GetWindowRegistry().GetQuickRefWindow(), nullptr);
  EXPECT_EQ(ob_.GetWindowRegistry().GetQueryWindow(), nullptr);
  // A command without its dialog stays silent too: it shows no message about it.
  EXPECT_TRUE(services_.Messages().empty());
}

TEST_F(ObjectbaseCommands, WhatTheCommandsAddOnOkAndNotOnCancel) {
  RecordingWindow window(&ob_);
  View chosen;
  // The view the scripted dialog hands back; SelectView must put exactly this pointer into the
  // window.
  dialogs_.chosenView = &chosen;
  SelectView(ob_, window, &parent_);
  EXPECT_EQ(window.view, &chosen);

  EXPECT_TRUE(QuerySlotListOptions(ob_, &parent_));
  // Answers are kept per kind of dialog, and false stands for Cancel. The call before this one ran
  // without an entry for this kind and came back true.
  dialogs_.answers[ObjectbaseDialogKind::kSlotListOptions] = false;
  EXPECT_FALSE(QuerySlotListOptions(ob_, &parent_));

  dialogs_.answers[ObjectbaseDialogKind::kObjectStoreOptions] = false;
  EditObjectStoreOptions(ob_, &parent_);
  // Still 0 after a cancelled dialog, and also after SelectView and both slot list queries above,
  // so none of those marks the document as modified.
  EXPECT_EQ(ob_.Document().IsModified(), 0);
  dialogs_.answers[ObjectbaseDialogKind::kObjectStoreOptions] = true;
  EditObjectStoreOptions(ob_, &parent_);
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

TEST_F(ObjectbaseCommands, ListWindowsAreMadeOnceRefilledWhileOpenAndForgotten) {
  ob_.GetModuleHost().RefreshModulesWindow(nullptr, false);  // none open: nothing
  ShowModulesWindow(ob_, &parent_);
  ShowModulesWindow(ob_, &parent_);
  // Two calls make one window but show it twice: the second call finds the window kept in the
  // registry.
  EXPECT_EQ(dialogs_.modules.made, 1);
  EXPECT_EQ(dialogs_.modules.shown, 2);
  ob_.GetModuleHost().RefreshModulesWindow(nullptr, true);
  EXPECT_EQ(dialogs_.modules.refilled, 1);

  ShowDatatypesWindow(ob_, &parent_);
  Datatype* datatype = AddDatatype(ob_, "Count");
  // The datatypes window is open at this point, so the deletion has a list to refill.
  delete datatype;  // a datatype that goes refills the list
  // At least one rather than exactly one, so the test does not fix whether adding the datatype
  // refills the list as well.
  EXPECT_GE(dialogs_.datatypes.refilled, 1);
  // Unchanged since the explicit refresh: a change of datatypes leaves the open modules list
  // alone.
  EXPECT_EQ(dialogs_.modules.refilled, 1);

  // A window that goes tells the objectbase, which then makes a new one.
  ObjectbaseListWindow* first = ob_.GetWindowRegistry().GetModulesWindow();
  // Forgotten before it is deleted, so the registry holds no pointer to a dead window. The test
  // plays the part of the closing window here and deletes it itself.
  ob_.GetWindowRegistry().ForgetModulesWindow();
  delete first;
  EXPECT_EQ(ob_.GetWindowRegistry().GetModulesWindow(), nullptr);
  ShowModulesWindow(ob_, &parent_);
  EXPECT_EQ(dialogs_.modules.made, 2);
}

TEST_F(ObjectbaseCommands, QuickReferenceOpenedTwiceIsOneWindowShownEachTime) {
  ShowQuickRefWindow(ob_);
  QuickRefWindowView* window = ob_.GetWindowRegistry().GetQuickRefWindow();
  ASSERT_NE(window, nullptr);
  ShowQuickRefWindow(ob_);
  // The same pointer, not just an equal count: the second command must come back to the window it
  // already had.
  EXPECT_EQ(ob_.GetWindowRegistry().GetQuickRefWindow(), window);
  EXPECT_EQ(dialogs_.quickRefMade, 1);
  // Here the first showing counts as well, so two commands give 2.
  EXPECT_EQ(dialogs_.quickRefShown, 2);
  EXPECT_TRUE(ob_.GetWindowRegistry().Has(window));
  // Closed, it is forgotten; the next command makes a new one.
  window->Close();
  EXPECT_EQ(ob_.GetWindowRegistry().GetQuickRefWindow(), nullptr);
  ShowQuickRefWindow(ob_);
  EXPECT_EQ(dialogs_.quickRefMade, 2);
}

TEST_F(ObjectbaseCommands, QueryWindowIsMadeShownThenRestoredAndRaised) {
  ShowQueryWindow(ob_);
  ShowQueryWindow(ob_);
  // Each entry stands for one window made, and its value tells whether it was made shown. The
  // second command adds no entry here but counts in queryShown, so two commands give one of each.
  EXPECT_EQ(dialogs_.queryMadeShown, std::vector<bool>{true});
  EXPECT_EQ(dialogs_.queryShown, 1);
}

TEST_F(ObjectbaseCommands, LookUpNameByTheNumberOfDefinitions) {
  ParentWindow application;
  // Adds an application window to the scripted frame, so the test can tell which parent window the
  // look-up passes on.
  struct Application : ScriptedFrame {
    PlatformWindow* window = nullptr;
    PlatformWindow* GetApplicationWindow() override { return window; }
  } appFrame;
  appFrame.window = &application;
  HooksInUse<ObjectbaseHooks> frameHook(WithHook(&ObjectbaseHooks::frame, &appFrame));
  // The number of definitions the scripted search finds for each name; a name without an entry,
  // such as Missing, has none.
  dialogs_.definitions = {{"Shape", 1}, {"draw", 3}};

  // One: its editor, over the application window, without a dialog.
  LookUpName(ob_, "Shape");
  EXPECT_EQ(dialogs_.queryMadeShown, std::vector<bool>{false});  // made minimized
  // The look-up asks for the exact name.
  EXPECT_EQ(dialogs_.searches, std::vector<std::string>{"Shape exact"});
  EXPECT_EQ(dialogs_.edits, std::vector<std::string>{"Shape #1"});
  EXPECT_EQ(dialogs_.editParents, std::vector<PlatformWindow*>{&application});
  EXPECT_TRUE(dialogs_.runs.empty());

  // Several: the result dialog with all of them; the query window is kept.
  EXPECT_EQ(LookUpName(ob_, std::string("draw")), LookUpOutcome::kDone);
  ASSERT_EQ(dialogs_.resultDialogs.size(), 1u);
  // All three definitions reach the dialog, in the order they were found.
  EXPECT_EQ(dialogs_.resultDialogs[0], (std::vector<std::string>{"draw #1", "draw #2", "draw #3"}));
  EXPECT_EQ(dialogs_.runs.back().parent, &application);
  // Still the one entry from the look-up of Shape: the second search uses the minimized window
  // again instead of making another.
  EXPECT_EQ(dialogs_.queryMadeShown.size(), 1u);

  // None: the command's question comes next; nothing is shown before it, the query
  // window with the name after its Yes.
  EXPECT_EQ(LookUpName(ob_, "Missing"), LookUpOutcome::kNoDefinition);
  EXPECT_EQ(dialogs_.queryShown, 0);
  EXPECT_TRUE(dialogs_.queryTexts.empty());
  ShowNameInQueryWindow(ob_, "Missing");
  // The first time the query window is brought up, although all three look-ups searched through
  // it. It is the window already made, now shown with the name in it.
  EXPECT_EQ(dialogs_.queryShown, 1);
  EXPECT_EQ(dialogs_.queryTexts, std::vector<std::string>{"Missing"});
  EXPECT_TRUE(services_.Texts().empty());
  // One edit was there after Shape, so the steps since then added exactly one more.
  EXPECT_EQ(dialogs_.edits.size(), 2u);
}

// Records which editors a class tree asks for.
class TreeEditors : public ModelEditorFactory {
 public:
  TreeEditors() = default;

  // In use as the modelEditors hook while it lives.
  HooksInUse<ModelHooks> inUse_{WithHook(&ModelHooks::modelEditors, this)};

  void CreateClassWindow(ModelClass&) override {}
  // The editors this test does not expect return null without a log entry. A command that asked
  // for one of them by mistake would go unnoticed by the log.
  std::unique_ptr<ModelEditor> CreateClassInformationEditor(ModelClass&, PlatformWindow*) override {
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateClassModulesEditor(ModelClass&, PlatformWindow*) override {
    return nullptr;
  }
  int RunEditSlotsDialog(ModelClass&, ObjectList&, PlatformWindow*) override { return 0; }
  std::unique_ptr<ModelEditor> CreateSlotEditor(Slot&, PlatformWindow*) override { return nullptr; }
  std::unique_ptr<ModelEditor> CreateSlotKindEditor(Slot&, SlotEditorKind, Datatype*,
                                                    PlatformWindow*) override {
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateInstanceEditor(Instance& instance,
                                                    PlatformWindow* parent) override {
    // Logged before null is returned, so the request is on record though no editor is ever made.
    log.push_back("instance " + instance.GetName().Str());
    parents.push_back(parent);
    return nullptr;
  }
  // The context arrives as a void pointer and is cast back to ModelClass, which is valid only if
  // the caller passed a ModelClass pointer. The entry names the class of the link first and then
  // the context: Shape from the link and Circle from the context give "inheritance Shape of
  // Circle".
  std::unique_ptr<ModelEditor> CreateInheritanceEditor(InheritanceLink& link,
                                                       PlatformWindow* parent,
                                                       void* context) override {
    log.push_back("inheritance " + link.GetClass()->GetName().Str() + " of " +
                  static_cast<ModelClass*>(context)->GetName().Str());
    parents.push_back(parent);
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateDatatypeEditor(Datatype&, PlatformWindow*) override {
    return nullptr;
  }
  std::vector<std::string> log;
  std::vector<PlatformWindow*> parents;
};

TEST_F(ObjectbaseCommands, ClassTreeEdgesAndInstanceNodesOpenTheirEditors) {
  TreeEditors editors;
  ModelClass* shape = AddClass(ob_, "Shape");
  ModelClass* circle = AddClass(ob_, "Circle");
  ModelClass* other = AddClass(ob_, "Other");
  Inherit(circle, shape);
  auto* unit = new Instance("unitCircle");
  circle->AddInstance(unit);

  RecordingWindow window(&ob_);
  // The parent expected for both editors: the commands take it from the document window they are
  // given.
  window.platformWindow = &parent_;
  // The last argument is 0 for the nodes that hold a class and 1 for the instance nodes, the empty
  // one included.
  GraphNode shapeNode(1, shape, 0), circleNode(2, circle, 0), otherNode(3, other, 0);
  GraphNode unitNode(4, unit, 1), emptyNode(5, nullptr, 1);
  GraphEdge inheritance(&shapeNode, &circleNode, 1, nullptr);
  GraphEdge toInstance(&circleNode, &unitNode, 2, nullptr);
  // Drawn between two classes with no inheritance between them, so there is no link to edit.
  GraphEdge unrelated(&otherNode, &circleNode, 3, nullptr);

  EditLink(ob_, window, inheritance);
  EditLink(ob_, window, toInstance);
  EditLink(ob_, window, unrelated);
  EditNodeInstance(ob_, window, unitNode);
  EditNodeInstance(ob_, window, emptyNode);
  // A class node given to the instance command must open nothing, like the empty node before it.
  EditNodeInstance(ob_, window, circleNode);
  // Six calls leave two entries. unitCircle is reached twice, by the edge to it and by its own
  // node, but its editor opens once.
  EXPECT_EQ(editors.log,
            (std::vector<std::string>{"inheritance Shape of Circle", "instance unitCircle"}));
  EXPECT_EQ(editors.parents, (std::vector<PlatformWindow*>{&parent_, &parent_}));
}

}  // namespace
}  // namespace zuv
