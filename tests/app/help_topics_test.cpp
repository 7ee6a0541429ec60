// Every window and dialog of the program that has a help id: its topic is listed, exists
// and opens in the help window under its title; and the frame as wired: F1, the Help
// popup and a dialog's Help button reach the right topic.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/all_dialogs.h"
#include "app/frame_command_table.h"
#include "app/frame_test_fixture.h"
#include "dialogs/about_dialog.h"
#include "dialogs/change_order_dialog.h"
#include "dialogs/class_creation_dialog_layouts.h"
#include "dialogs/class_property_dialog_layouts.h"
#include "dialogs/datatype_dialog_layouts.h"
#include "dialogs/edit_container_classes_dialog.h"
#include "dialogs/edit_inheritance_dialog.h"
#include "dialogs/edit_slot_dialog_layout.h"
#include "dialogs/edit_slots_dialog_layout.h"
#include "dialogs/find_replace_dialog_layout.h"
#include "dialogs/found_dialog_layout.h"
#include "dialogs/global_filenames_dialog.h"
#include "dialogs/import_dialog_layouts.h"
#include "dialogs/instance_dialog_layouts.h"
#include "dialogs/kind_editor_layouts.h"
#include "dialogs/method_dialog_layouts.h"
#include "dialogs/module_dialog_layouts.h"
#include "dialogs/module_element_dialog_layouts.h"
#include "dialogs/new_objectbase_dialog.h"
#include "dialogs/print_documentation_dialog_layout.h"
#include "dialogs/project_option_dialog_layouts.h"
#include "dialogs/relationship_dialog_layouts.h"
#include "dialogs/slot_entry_dialog_layouts.h"
#include "dialogs/user_dialog_layouts.h"
#include "dialogs/view_dialog_layouts.h"
#include "editor/ui/confirm_replace_dialog.h"
#include "editor/ui/find_dialog.h"
#include "editor/ui/goto_line_dialog.h"
#include "editor/ui/replace_dialog.h"
#include "frame/application_help.h"
#include "frame/command_ids.h"
#include "frame/help_commands.h"
#include "frame/help_window.h"
#include "print/ui/document_print_dialog_layout.h"
#include "print/ui/print_progress_dialog.h"
#include "support/app_fixture.h"
#include "windows/ui/class_tree_window.h"
#include "windows/ui/class_window.h"
#include "windows/ui/list_window.h"
#include "windows/ui/qrv_window.h"
#include "windows/ui/query_result_dialog_layout.h"
#include "windows/ui/query_window.h"
#include "windows/ui/quick_ref_window.h"
#include "windows/ui/zoom_window.h"

namespace zuv {
namespace {

// Help is read from the source tree that the build names, not from an installed copy. The topic
// list and both ApplicationHelp objects use this one directory, so titles and pages are compared
// within the same set.
const std::string kHelpDir = std::string(ZUV_SOURCE_DIR) + "/resources/help";

// The name goes only into failure messages, so that a bare number can be traced back to its
// constant or dialog row.
struct HelpIdConstant {
  int32_t helpId;
  std::string name;
};

// The help id of every window, as the code defines it; the dialogs' are in their rows.
const HelpIdConstant kWindowHelpIds[] = {
    {kListWindowHelpId, "kListWindowHelpId"},
    {kZoomWindowHelpId, "kZoomWindowHelpId"},
    {kQuickRefWindowHelpId, "kQuickRefWindowHelpId"},
    {kClassWindowHelpId, "kClassWindowHelpId"},
    {kQueryWindowHelpId, "kQueryWindowHelpId"},
    {kClassTreeWindowHelpId, "kClassTreeWindowHelpId"},
    {kQrvWindowHelpId, "kQrvWindowHelpId"},
};

// The help ids of the dialogs this check named one by one before the registry: it holds at
// least these. A new dialog needs a row in its library's list, not an id here.
const int32_t kDialogHelpIdsBefore[] = {
    kEditDatatypeDialogId,
    kEditDatatypesDialogId,
    kEditClassModulesDialogId,
    kEditClassInformationDialogId,
    kEditMultipleClassesDialogId,
    kSlotListOptionsDialogId,
    kEditorOptionsDialogId,
    kEditSlotDialogId,
    kEditDataSlotDialogId,
    kEditReferenceSlotDialogId,
    kEditEnumerationSlotDialogId,
    kEditConstructorDialogId,
    kEditDestructorDialogId,
    kEditMethodDialogId,
    kEditPoetDataSlotDialogId,
    kEditPoetEnumerationSlotDialogId,
    kEditPoetReferenceSlotDialogId,
    kEditSlotsDialogId,
    kEditContainerClassesDialogId,
    kEditCommentDialogId,
    kImportFromObjectbaseDialogId,
    kLoginDialogId,
    kEditUserDialogId,
    kEditGroupDialogId,
    kUserGroupListDialogId,
    kEditInstanceDialogId,
    kAboutDialogId,
    kGlobalFilenamesDialogId,
    kExecuteDialogId,
    kObjectbaseInformationDialogId,
    kMakefileOptionsDialogId,
    kEditModulesDialogId,
    kEditModuleCommentDialogId,
    kAddExistingSubclassDialogId,
    kAddNewSubclassDialogId,
    kAddInstanceDialogId,
    kDefaultInheritanceModeDialogId,
    kEditInheritanceDialogId,
    kAddNewClassDialogId,
    kEditAccessDialogId,
    kCodeGeneratorOptionsDialogId,
    kEditDefaultCommentsDialogId,
    kObjectStoreOptionsDialogId,
    kPrintDocumentationDialogId,
    kImportFromSourceDialogId,
    kImportSourceDialogId,
    kChangeOrderDialogId,
    kSelectViewDialogId,
    kEditViewsDialogId,
    kViewNameDialogId,
    kCreateRelationshipDialogId,
    kEditRelationshipDialogId,
    kDuplicateClassNamesDialogId,
    PrintProgressDialogLayout::kResourceId,
    kDocumentPrintDialogId,
    GotoLineDialog::kResourceId,
    FindDialog::kResourceId,
    ReplaceDialog::kResourceId,
    ConfirmReplaceDialog::kResourceId,
    kSelectImportFilesDialogId,
    kEditModuleDialogId,
    kEditIncludeElementDialogId,
    kEditPreprocessorElementDialogId,
    kEditUserEntryElementDialogId,
    kEditMetaCommandDialogId,
    kMoveOutDialogId,
    kMoveInDialogId,
    kEditCommentElementDialogId,
    kEditOwlMethodDialogId,
    kEditMfcMethodDialogId,
    kEditObjectStoreDataSlotDialogId,
    kEditObjectStoreEnumerationSlotDialogId,
    kEditObjectStoreReferenceSlotDialogId,
    kEditIncludeSlotDialogId,
    kEditPreprocessorSlotDialogId,
    kEditUserEntrySlotDialogId,
    kFindReplaceDialogId,
    kFoundDialogId,
    kNewObjectbaseDialogId,
    kQueryResultDialogId,
};

// Every window's and dialog's help id with its name.
std::vector<HelpIdConstant> WindowAndDialogHelpIds() {
  std::vector<HelpIdConstant> ids(std::begin(kWindowHelpIds), std::end(kWindowHelpIds));
  // The dialog rows are asked for with an application, so one lives until this function returns.
  // Id and name are copied into the result, which therefore needs nothing of that application
  // afterwards.
  ScopedApplication application;
  for (const DialogRow& row : AllDialogRows(application.app_)) {
    // A row with id 0 has no help. Left in, it would be looked up as topic 0, and a second such
    // row would count as a duplicate id.
    if (row.helpId != 0) ids.push_back({row.helpId, row.name});
  }
  return ids;
}

// topics.txt: help id -> title.
std::map<int32_t, std::string> ListedTopics() {
  // Stays empty when the file cannot be opened, because the first getline then fails. The test
  // asserts on that before using the map.
  std::map<int32_t, std::string> listed;
  std::ifstream list(kHelpDir + "/topics.txt");
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string id, file, title;
    // A line "12<tab>a.md<tab>Some title" gives listed[12] = "Some title". A line with fewer than
    // three fields, or with nothing after the second tab, fails one of the reads and is skipped.
    if (std::getline(fields, id, '\t') && std::getline(fields, file, '\t') &&
        std::getline(fields, title, '\t')) {
      // std::stoi throws when the first field does not begin with a number, so a row of column
      // headings cannot stand in the file. If an id is listed twice, the title of the later line
      // is kept.
      listed[std::stoi(id)] = title;
    }
  }
  return listed;
}

// Works in three passes: from the ids in the code to their topics, from the older id list to the
// dialog rows, and from topics.txt back to the code. The set inCode, filled by the first pass,
// serves the other two.
TEST(HelpOfWindowsAndDialogsTest, EveryHelpIdHasItsTopicWhichOpensUnderItsTitle) {
  const std::map<int32_t, std::string> listed = ListedTopics();
  // Stops here when the list could not be read; otherwise each id would report the same cause
  // again.
  ASSERT_FALSE(listed.empty()) << kHelpDir << "/topics.txt";
  ApplicationHelp help(kHelpDir);
  std::set<int32_t> inCode;
  for (const HelpIdConstant& constant : WindowAndDialogHelpIds()) {
    // insert() reports false in second when the id is already there, so two windows or dialogs
    // sharing an id show up here. The id goes in before the topic checks, so one without a topic
    // still counts as defined in the later passes.
    EXPECT_TRUE(inCode.insert(constant.helpId).second)
        << "help id " << constant.helpId << " (" << constant.name << ") twice";
    const auto title = listed.find(constant.helpId);
    // The round ends here because title->second is read further down and must not be read through
    // the end iterator. The remaining ids are still checked.
    if (title == listed.end()) {
      ADD_FAILURE() << "help id " << constant.helpId << " (" << constant.name
                    << ") is not in topics.txt";
      continue;
    }
    if (!help.HasTopic(constant.helpId)) {
      ADD_FAILURE() << "no help topic for help id " << constant.helpId << " (" << constant.name
                    << ")";
      continue;
    }
    // One ApplicationHelp shows the topics in turn. Comparing the current topic's id with the one
    // just asked for also tells the new page from one left over from the round before.
    help.ShowTopic(constant.helpId);
    HelpWindow* window = help.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->CurrentTopic(), nullptr) << constant.helpId;
    EXPECT_EQ(window->CurrentTopic()->helpId, constant.helpId) << constant.name;
    // For a listed title "Some title" the caption must be kHelpWindowTitle, then " - ", then "Some
    // title".
    EXPECT_EQ(window->windowTitle().toStdString(),
              std::string(kHelpWindowTitle) + " - " + title->second)
        << constant.name;
    // The first text block is the page's opening paragraph, so a topic has to begin with exactly
    // the title that topics.txt gives it. Rewording one without the other fails here.
    EXPECT_EQ(window->Browser()->document()->firstBlock().text().toStdString(), title->second)
        << constant.name;
    EXPECT_TRUE(window->Note().isEmpty()) << constant.name;
  }
  for (const int32_t helpId : kDialogHelpIdsBefore) {
    EXPECT_TRUE(inCode.count(helpId)) << "help id " << helpId << " has no dialog row";
  }
  // The other way: a listed topic of a window or dialog that no constant names. The index
  // and the Help popup's commands have their own.
  const std::span<const FrameCommandRow> commands = FrameCommandRows();
  for (const auto& [helpId, title] : listed) {
    // The lambda below captures this plain copy, because not all compilers have accepted the
    // capture of a structured binding.
    const int32_t id = helpId;
    // The index and the topics named in the frame's command rows belong to no window, so the
    // reverse check must let them through.
    const bool ownTopic = id == kHelpIdIndexTopic || std::any_of(commands.begin(), commands.end(),
                                                                 [id](const FrameCommandRow& row) {
                                                                   return row.helpTopic == id;
                                                                 });
    if (!ownTopic && !inCode.count(helpId)) {
      ADD_FAILURE() << "topics.txt lists help id " << helpId << " (" << title
                    << ") that no window or dialog defines";
    }
  }
}

// Runs the frame with the real help viewer on the real help directory, so that a test can follow a
// key or button as far as the topic shown.
class HelpInTheFrameTest : public frame_test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The viewer is set between the base set-up and Start(), so it is already there when the
    // application starts and its Help items get their state.
    services_.SetHelpViewer(&help_);
    Start();
    RunPosted();
    ActivateWindow();
  }
  void TearDown() override {
    // services_ belongs to the base class and outlives help_, so the pointer is taken back before
    // the base tears down; otherwise it would be left pointing at a destroyed viewer.
    services_.SetHelpViewer(nullptr);
    FrameTest::TearDown();
  }
  // Gives an empty string when there is no help window or no topic, so a failed step appears as a
  // plain mismatch of file names instead of a null access.
  std::string Shown() const {
    const HelpWindow* window = help_.Window();
    return window && window->CurrentTopic() ? window->CurrentTopic()->fileName : "";
  }
  void CloseHelp() {
    if (help_.Window()) help_.Window()->close();
  }

  ApplicationHelp help_{kHelpDir};
};

// The order matters: F1 is first pressed while no document window is open, which must give the
// index, and only then does New provide a window with a topic of its own.
TEST_F(HelpInTheFrameTest, F1ShowsTheActiveWindowsTopicElseTheIndex) {
  for (uint16_t id : {kCmdHelpIndex, kCmdHelpOnHelp, kCmdHelpTopic, kCmdHelpFile, kCmdHelpUser,
                      kCmdHelpKeyboard}) {
    ASSERT_NE(Item(id), nullptr) << id;
    EXPECT_TRUE(Item(id)->isEnabled()) << id;
  }
  QTest::keyClick(&Window(), Qt::Key_F1);
  EXPECT_EQ(Shown(), "index.md") << "no document window";
  CloseHelp();

  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  RunPosted();
  ASSERT_NE(Window().ActiveChild(), nullptr);
  EXPECT_EQ(Window().ActiveChild()->HelpId(), 8850);
  // The help window shown and closed above may have taken the activation, so the frame is made
  // active again before the next key.
  ActivateWindow();
  // The key goes to the widget with the focus, as a typed one would, and so has to find its way up
  // to the frame. Without a focus widget the frame gets it directly.
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &Window();
  QTest::keyClick(focus, Qt::Key_F1);
  EXPECT_EQ(Shown(), "8850.md");
  // back() on an empty container is undefined, hence the assertion first.
  ASSERT_FALSE(services_.HelpShown().empty());
  EXPECT_EQ(services_.HelpShown().back(), 8850);
  // The Help popup's items go the same way as their keys.
  ASSERT_TRUE(Window().ExecuteCommand(kCmdHelpMake));
  EXPECT_EQ(Shown(), "8857.md");
  ASSERT_TRUE(Window().ExecuteCommand(kCmdHelpIndex));
  EXPECT_EQ(Shown(), "index.md");
}

TEST_F(HelpInTheFrameTest, HelpButtonAndF1OfAModalDialogOpenItsTopicAboveIt) {
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase* objectbase = app_->Core().GetCurrentObjectbase();
  ASSERT_NE(objectbase, nullptr);
  NewObjectbaseDialog dialog(&Window(), *objectbase);
  // show() returns at once, where exec() would wait in its own loop, so the test itself can click
  // and press keys while the dialog is open.
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_TRUE(dialog.help->isEnabled());
  QTest::mouseClick(dialog.help, Qt::LeftButton);
  EXPECT_EQ(Shown(), "8827.md");
  ASSERT_NE(help_.Window(), nullptr);
  EXPECT_TRUE(help_.Window()->isVisible());
  EXPECT_EQ(help_.Window()->windowModality(), Qt::ApplicationModal)
      << "a modal dialog would block a help window beside it";
  CloseHelp();
  // The command is given to the frame directly and so works while the dialog is still open.
  ASSERT_TRUE(Window().ExecuteCommand(kCmdHelpIndex));
  EXPECT_EQ(Shown(), "index.md");
  CloseHelp();

  // Closing the help window need not hand the activation back to the dialog, and setFocus() gives
  // real focus only in an active window.
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.warnings->setFocus();
  // F1 is sent to a control inside the dialog, not to the dialog itself, so the key's way up from
  // a child is covered too.
  QTest::keyClick(dialog.warnings, Qt::Key_F1);
  EXPECT_EQ(Shown(), "8827.md");
  // The same help object has just served a modal dialog. With the dialog gone, the next topic must
  // open non-modal, which shows that the earlier modality does not stick.
  dialog.reject();
  CloseHelp();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdHelpIndex));
  EXPECT_EQ(help_.Window()->windowModality(), Qt::NonModal) << "from the frame it stays beside";
}

}  // namespace
}  // namespace zuv
