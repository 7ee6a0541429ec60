// The class-tree window's commands: Delete under the Warnings option, toggles from the
// real state, routed commands disabled until available, the layout file's windows, and
// Paste over another group's classes (from the class tree and the diagram).
#include "foundation/transfer_buffer.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/window_layout_file.h"
#include "windows/ui/qrv_window.h"
#include "windows_ui/diagram_window_fixture.h"

namespace zuv::diagram_test {
namespace {

using ClassTreeCommands = DiagramFixture;

// Each case gets a class of its own, K0 to K2, so a class that survives a No cannot disturb the
// next case.
TEST_F(ClassTreeCommands, DeleteAsksWhenWarningsAreOn) {
  struct Case {
    bool warnings;
    std::optional<Answer> answer;  // none: no question expected
    bool deleted;
  };
  const Case cases[] = {
      {true, Answer::Yes, true}, {true, Answer::No, false}, {false, std::nullopt, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const std::string name = "K" + std::to_string(n++);
    ModelClass* cls = MakeClass(name);
    ClassTreeWindow* window = OpenTree();
    ob_->GetLayoutOptions().warnings = c.warnings;
    // Delete acts on the selection, so the class has to be clicked first.
    Click(*window, At(*window, cls));
    // Messages pile up over the cases, so only the growth since this point counts.
    const size_t questions = services_.MessagesOf(MessageKind::YesNo).size();
    // The question is asked inside ExecuteCommand, so its answer must be waiting before the call.
    if (c.answer) services_.QueueAnswer(*c.answer);
    // The result says that the command was handled, not that something was deleted: it is true
    // after a No as well.
    ASSERT_TRUE(window->ExecuteCommand(kCmdDelete));
    EXPECT_EQ(services_.MessagesOf(MessageKind::YesNo).size() - questions, c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(services_.MessagesOf(MessageKind::YesNo).back().text,
                "Delete the selected classes and instances?");
    }
    EXPECT_EQ(ob_->FindClassByQualifiedName(name) == nullptr, c.deleted);
    Settle(*window);
  }
}

// One of group Upper owns Account, and Two of group Lower pastes a class of the same name over it.
// Each window kind goes through both answers to the name clash: merging is refused and leaves
// Account alone, renaming creates a separate class.
TEST_F(ClassTreeCommands, PasteOverAnotherGroupsClassChangesNothingOfHisAndSaysSo) {
  GroupRecord* upper = AddGroup("Upper", 3);
  GroupRecord* lower = AddGroup("Lower", 2);
  UserRecord* one = AddUser("One", "ONE", "Upper");
  UserRecord* two = AddUser("Two", "TWO", "Lower");
  // Account is made while One is the current user, which is how it comes to belong to Upper.
  app_.SetCurrentUser(one, upper);
  ModelClass* account = MakeClass("Account");
  AddSlot(account, "balance", SlotKind::kInteger);
  ASSERT_NE(account->GetModule(), nullptr);
  const CharString header = account->GetModule()->GetName();
  app_.SetCurrentUser(two, lower);
  {
    // The source objectbase lives only in this block. What is pasted later comes from the
    // clipboard, after the class it was written from is gone.
    Objectbase his;
    ModelClass* own = AddClass(his, "Account");
    // The slot differs from "balance", so a merge that went through would show as a second slot in
    // Account.
    AddSlot(own, "interest", SlotKind::kInteger);
    TransferBuffer buffer(services_);
    Objectbase::WriteClassList(buffer, {own});
    ASSERT_TRUE(buffer.PutToClipboard(ClipboardFormat::Classes));
  }
  ob_->GetLayoutOptions().warnings = true;
  // Taken before the first paste: neither answer, in either window, may add anything to the header
  // module of Account.
  const int32_t elements = account->GetModule()->GetElementCount();
  // Counts the renamed pastes over both windows, since the first leaves Account_1 behind and the
  // second must become Account_2.
  int pastes = 0;
  for (const int32_t type : {DocumentWindow::kClassTree, DocumentWindow::kQrv}) {
    SCOPED_TRACE(type);
    DiagramWindow* window = OpenDiagramWindow(*ob_, type, area_, QrvWindow::Factory());
    ASSERT_NE(window, nullptr);
    window->SubWindow()->resize(500, 400);
    Settle(*window);
    // No to a new name: merged, which is refused.
    dialogs_.duplicateAnswers = {DuplicateNameAnswer::kMerge};
    // Cleared before each paste, so that exactly one message can be asked for afterwards.
    services_.ClearMessages();
    ASSERT_TRUE(window->ExecuteCommand(kCmdPaste));
    ASSERT_EQ(services_.Messages().size(), 1u);
    EXPECT_NE(services_.Messages()[0].text.find("nothing was pasted into them:\nAccount"),
              std::string::npos)
        << services_.Messages()[0].text;
    // ItemAt counts from 1, so ItemAt(1) is the first and here the only slot.
    ASSERT_EQ(account->Slots().Count(), 1);
    EXPECT_EQ(account->Slots().ItemAt(1)->GetName(), "balance");
    EXPECT_EQ(account->OwnerGroup(), "Upper");
    // Yes to a new name: Account_n, in a header module of Two's own, named in the message.
    dialogs_.duplicateAnswers = {DuplicateNameAnswer::kRename};
    services_.ClearMessages();
    ASSERT_TRUE(window->ExecuteCommand(kCmdPaste));
    ModelClass* pasted = ob_->FindClassByQualifiedName("Account_" + std::to_string(++pastes));
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->GetModule(), nullptr);
    EXPECT_NE(pasted->GetModule(), account->GetModule());
    EXPECT_TRUE(pasted->GetModule()->MayCurrentUserChange());
    EXPECT_EQ(account->GetModule()->GetElementCount(), elements);
    ASSERT_EQ(services_.Messages().size(), 1u);
    EXPECT_NE(services_.Messages()[0].text.find(pasted->GetModule()->GetName().Str()),
              std::string::npos)
        << services_.Messages()[0].text;
    // The message has to name both modules: the new one that took the class and the header of
    // Account that was left alone.
    EXPECT_NE(services_.Messages()[0].text.find(header.Str()), std::string::npos);
    Settle(*window);
    window->SubWindow()->close();
    // Deferred deletions normally wait for an event loop. They are run here, so that the closed
    // window is gone before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Two must not remain the current user once the test is over.
  app_.ResetToDefaultUser();
}

TEST_F(ClassTreeCommands, TogglesSwitchFromTheRealState) {
  MakeClass("A");
  ClassTreeWindow* window = OpenTree();
  // The state is read first and compared with its opposite, so this check holds whatever the
  // default is. Sorting and multiple inheritance below do depend on theirs: off and on.
  const bool instances = window->GetShowInstances();
  ASSERT_TRUE(window->ExecuteCommand(kCmdShowInstances));
  EXPECT_EQ(window->GetShowInstances(), !instances);
  EXPECT_EQ(window->IsCommandChecked(kCmdShowInstances), !instances);
  const uint8_t handles = ob_->GetLayoutOptions().showInheritanceHandles.IsSet();
  ASSERT_TRUE(window->ExecuteCommand(kCmdShowHandles));
  EXPECT_NE(ob_->GetLayoutOptions().showInheritanceHandles.IsSet(), handles);
  ASSERT_TRUE(window->ExecuteCommand(kCmdSortAlphabetically));
  EXPECT_EQ(window->IsCommandChecked(kCmdSortAlphabetically), true);
  ASSERT_TRUE(window->ExecuteCommand(kCmdMultipleInheritance));
  EXPECT_EQ(window->IsCommandChecked(kCmdMultipleInheritance), false);  // on at start
  // Commands of parts not yet here are handled and disabled; ids it does not know pass.
  for (uint16_t id : {kCmdOpenClassWindow, kCmdPrintClassHierarchy, kCmdClassInformation}) {
    EXPECT_EQ(window->IsCommandEnabled(id), false) << id;
    EXPECT_TRUE(window->ExecuteCommand(id)) << id;
  }
  EXPECT_FALSE(window->ExecuteCommand(669));  // Save is the frame's
  // Printing behaves like the commands in the loop: handled, so it is not passed on, yet shown as
  // disabled.
  EXPECT_TRUE(window->ExecuteCommand(kCmdPrintQrvDiagram));
  EXPECT_EQ(window->IsCommandEnabled(kCmdPrintQrvDiagram), false);
}

// One window is set up, described into a layout and made again from it. A damaged copy of the same
// entry goes first, to show that each bad value is replaced on its own and does not stop the entry
// after it.
TEST_F(ClassTreeCommands, TheLayoutFileRestoresWindowsAndSkipsWhatIsGone) {
  MakeClass("A");
  auto* view = new View();
  view->SetName(CharString("Main"));
  ob_->GetViewList().Append(view);
  ClassTreeWindow* window = OpenTree();
  window->SetView(view);
  window->SetViewExclusive(true);
  window->SetDisplaySortGraph(true);
  window->ShowClassList(true);
  window->ShowOverview(true);
  Font font;
  font.family = "Courier";
  font.height = 15;
  window->SetClassFont(font);
  WindowLayout layout;
  DescribeDiagramWindows(*ob_, layout);
  // An assertion that ends the test, because the reference below needs an entry to refer to.
  ASSERT_EQ(layout.diagrams.size(), 1u);
  const DiagramWindowLayout& d = layout.diagrams[0];
  EXPECT_EQ(d.type, 0);
  EXPECT_TRUE(d.listWindow);
  EXPECT_TRUE(d.zoomWindow);
  // The layout keeps the view by name, so restoring has to look it up again; this is why "Gone"
  // below ends in no view.
  EXPECT_EQ(d.view, "Main");
  EXPECT_EQ(d.viewExclusive, 1);
  EXPECT_EQ(d.displaySortGraph, 1);
  EXPECT_EQ(d.classFont.name, "Courier");

  // Made again: the same settings; then a layout naming a gone view and a bad font, with
  // geometry no screen has.
  WindowLayout bad = layout;
  bad.diagrams[0].view = "Gone";
  bad.diagrams[0].classFont.sizeHeight = -3;
  // The checks below expect the position to be brought back into range: x not below 0 and y at
  // most 16000.
  bad.diagrams[0].geometry = {-500, 900000, 0, -20, false, false, true};
  // An undamaged entry after the bad one; it must come back complete.
  bad.diagrams.push_back(layout.diagrams[0]);
  RestoreDiagramWindows(*ob_, bad, area_);
  // Restoring adds to the windows already open: the original at 0, then the two entries in layout
  // order at 1 and 2.
  ASSERT_EQ(ob_->GetWindowRegistry().Count(), 3);
  auto* broken = dynamic_cast<ClassTreeWindow*>(ob_->GetWindowRegistry().At(1));
  auto* same = dynamic_cast<ClassTreeWindow*>(ob_->GetWindowRegistry().At(2));
  ASSERT_NE(broken, nullptr);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(broken->GetView(), nullptr);
  EXPECT_EQ(broken->GetClassFont().family, Font().family);  // the default
  EXPECT_GE(broken->SubWindow()->x(), 0);
  EXPECT_LE(broken->SubWindow()->y(), 16000);
  EXPECT_EQ(same->GetView(), view);
  EXPECT_TRUE(same->IsClassListShown());
  EXPECT_TRUE(same->IsOverviewShown());
  EXPECT_EQ(same->GetClassFont().family, "Courier");
  EXPECT_TRUE(same->GetDisplaySortGraph());
  // A layout without diagram windows but not saying so makes one class tree.
  WindowLayout none;
  RestoreDiagramWindows(*ob_, none, area_);
  EXPECT_EQ(ob_->GetWindowRegistry().Count(), 4);
  // The same empty layout with the flag set: the count stays at 4, where without it a class tree
  // was added.
  none.noDiagramWindows = true;
  RestoreDiagramWindows(*ob_, none, area_);
  EXPECT_EQ(ob_->GetWindowRegistry().Count(), 4);
  // The original and the window restored from the good entry still show the view, so it is taken
  // from all windows before teardown.
  for (int i = 0; i < ob_->GetWindowRegistry().Count(); ++i)
    ob_->GetWindowRegistry().At(i)->SetView(nullptr);
}

}  // namespace
}  // namespace zuv::diagram_test
