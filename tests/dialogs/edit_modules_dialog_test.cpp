// "Edit modules", kept by the objectbase, and "Edit module comment...".
#include <gtest/gtest.h>
#include <QPushButton>

#include <algorithm>
#include <set>

#include "dialogs/edit_module_comment_dialog.h"
#include "dialogs/edit_modules_dialog.h"
#include "dialogs/edit_slot_dialog.h"
#include "dialogs/module_dialog_fixture.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/creation_info.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module_lists.h"
#include "model/modules/module_writer.h"
#include "model/slot.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_kept_windows.h"

namespace zuv {
namespace {

using L = EditModulesDialogLayout;

// Records the modules written; a module named in fail fails, one named in cancelAt
// presses the progress window's Cancel while it is written.
class RecordingWriter : public ModuleWriter {
 public:
  // The fifth and sixth members are built from services_, and inUse_ registers this object as the
  // moduleWriter hook, so a writer declared in a test is in place before the dialog's button is
  // clicked.
  explicit RecordingWriter(TestServices& services) : services_(services) {}
  // Reports success without writing; the tests look at whole modules, which arrive through
  // GenerateModule.
  bool WriteElement(ModuleElement&, CharString&) override { return true; }
  // Records first and decides afterwards, so a module that fails or during which Cancel is pressed
  // still appears in written. The tests use that to see where the run stopped.
  bool GenerateModule(Module& module, bool updateMode) override {
    EXPECT_FALSE(updateMode);
    written.push_back(module.GetName().Str());
    if (ProgressRecord* progress = services_.OpenProgressDialog()) {
      // The second line is copied while the module is being written, because the progress window
      // moves on with the next module.
      lines.push_back(progress->secondLine);
      // Cancel does not change the result: the module still returns true, so it is up to the
      // dialog to notice the press and stop before the next one.
      if (module.GetName() == cancelAt) progress->PressCancel();
    }
    return module.GetName() != fail;
  }
  std::vector<std::string> written;
  std::vector<std::string> lines;
  std::string fail;
  std::string cancelAt;

 private:
  TestServices& services_;
  // Last member, so by the language's rules it is built after the vectors and strings that
  // GenerateModule uses and destroyed before them.
  HooksInUse<ModelHooks> inUse_{WithHook(&ModelHooks::moduleWriter, this)};
};

// Opens the list the way the program does and compares its entries with what the module lists and
// the user's rights say should be there.
class EditModulesDialogTest : public ModuleDialogFixture {
 protected:
  // Fetches the window back from the registry instead of creating it, so each test also proves
  // that ShowModulesWindow registered it. EXPECT is used because ASSERT cannot leave a function
  // that returns a value; a null result would surface in the caller.
  EditModulesDialog* OpenList() {
    ShowModulesWindow(ob_, nullptr);
    auto* d = dynamic_cast<EditModulesDialog*>(ob_.GetWindowRegistry().GetModulesWindow());
    EXPECT_NE(d, nullptr);
    QApplication::processEvents();
    return d;
  }
  static ListBoxWidget* List(QWidget* d) { return Control<ListBoxWidget>(d, L::kModulesId); }
  static QPushButton* Button(QWidget* d, int32_t id) { return Control<QPushButton>(d, id); }
  // Copies the texts out, so the result stays valid when the list is refilled later.
  static std::vector<std::string> Entries(QWidget* d) {
    std::vector<std::string> entries;
    ListControl& list = *List(d)->Control();
    for (uint16_t i = 0; i < list.GetEntryCount(); ++i) entries.push_back(list.GetEntry(i));
    return entries;
  }
  // A click toggles an entry of the list: the ones given are selected, no others.
  void Select(QWidget* d, std::initializer_list<const Module*> modules) {
    // Without this, clicking an entry left selected by an earlier call would switch it off.
    List(d)->Control()->SetNoSelection();
    for (const Module* module : modules) ClickEntry(List(d), EntryOf(List(d), module));
  }
  // The display names of the modules the user may change but the excluded and the
  // default one, in list order, then the default module's.
  std::vector<std::string> Listed(std::initializer_list<const Module*> excluded) {
    // The expectation comes from the model and the rights of whoever is logged in when this is
    // called, so call it after any login. Naming a module in excluded keeps it out even if the
    // rights check lets it through, which turns its appearance in the dialog into a failure.
    std::vector<std::string> names;
    for (Module* module : ob_.GetModuleLists()->Modules()) {
      if (module->IsDefault() || !module->MayCurrentUserChange() ||
          std::find(excluded.begin(), excluded.end(), module) != excluded.end()) {
        continue;
      }
      names.push_back(module->GetDisplayName().Str());
    }
    // Added without a rights check, since the loop skipped it and the dialog shows it last.
    names.push_back(ob_.GetModelStore().Modules().GetDefaultModule()->GetDisplayName().Str());
    return names;
  }
};

TEST_F(EditModulesDialogTest, ListsTheChangeableModulesThenTheDefaultOneAndIsKeptOnce) {
  // The login comes before the window opens, as the entries depend on the user's rights.
  LogInAsStaff();
  EditModulesDialog* d = OpenList();
  EXPECT_EQ(d->HelpId(), 293);
  EXPECT_EQ(Entries(d), Listed({leadModule_}));
  // Listed takes its texts from GetDisplayName just as the expected list does, so this literal
  // pins the wording itself.
  EXPECT_EQ(Entries(d).back(), "Default Module (default module)");
  // With nothing selected, edit and delete have no target, while generating stays possible.
  for (int32_t id : {L::kEditId, L::kDeleteId}) EXPECT_FALSE(Button(d, id)->isEnabled());
  EXPECT_TRUE(Button(d, L::kGenerateId)->isEnabled());
  ShowModulesWindow(ob_, nullptr);
  EXPECT_EQ(ob_.GetWindowRegistry().GetModulesWindow(), d);

  // Two selected: "~edit" off; a double click opens "Edit module".
  Select(d, {staffModule_, ob_.GetModelStore().Modules().GetDefaultModule()});
  // Editing needs a single module; deleting accepts a selection of several.
  EXPECT_FALSE(Button(d, L::kEditId)->isEnabled());
  EXPECT_TRUE(Button(d, L::kDeleteId)->isEnabled());
  List(d)->Control()->SetNoSelection();
  ClickEntry(List(d), EntryOf(List(d), staffModule_), Qt::NoModifier, true);
  EXPECT_NE(staffModule_->GetEditDialog(), nullptr);

  // The slot dialog's "~Modules..." reaches the same window.
  Click(Control<QPushButton>(d, L::kOkId));
  // OK hides the window and takes it out of the registry at once, but the object lives until the
  // posted deletion runs. After that d must not be used.
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(ob_.GetWindowRegistry().GetModulesWindow(), nullptr);
  services_.RunPostedDeletions();
  width_->GetEditWindow(nullptr);
  auto* slotDialog = dynamic_cast<EditSlotDialog*>(width_->GetEditDialog());
  ASSERT_NE(slotDialog, nullptr);
  // The registry was empty a moment ago, so a window found there now was opened by this button.
  Click(Control<QPushButton>(slotDialog, EditSlotDialogLayout::kModulesId));
  EXPECT_NE(ob_.GetWindowRegistry().GetModulesWindow(), nullptr);
}

// Each round sets up the names in existing, presses New and checks the name chosen: with
// "Untitled" and "Untitled1" taken, it must be "Untitled2".
TEST_F(EditModulesDialogTest, NewTakesTheFirstFreeNameAndOpensTheModule) {
  const std::vector<std::vector<std::string>> existing = {
      {}, {"Untitled"}, {"Untitled", "Untitled1"}};
  const char* expected[] = {"Untitled", "Untitled1", "Untitled2"};
  for (size_t i = 0; i < existing.size(); ++i) {
    SCOPED_TRACE(i);
    for (const std::string& name : existing[i]) {
      // An earlier round may have left a module of this name, and a second one would be a
      // duplicate. The module list passed to the constructor takes the module in, which is why the
      // bare new is enough.
      if (!ob_.GetModuleLists()->FindModule(name)) new Module(ob_.GetModuleLists(), name);
    }
    EditModulesDialog* d = OpenList();
    // Cleared after the setup modules are made, so the flag checked below can be traced to New.
    ob_.ClearModified();
    Click(Button(d, L::kNewId));
    Module* made = ob_.GetModuleLists()->FindModule(expected[i]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetElementCount(), 3) << "the default module's clones";
    EXPECT_NE(made->GetEditDialog(), nullptr);
    // New replaces the selection with the module it made.
    EXPECT_EQ(List(d)->Control()->GetSelectEntryCount(), 1);
    EXPECT_EQ(List(d)->Control()->GetSelectEntry(), made->GetDisplayName().Str());
    EXPECT_EQ(ob_.Document().IsModified(), 1);
    // The made module goes before the next round; otherwise its name would count as taken and
    // shift the expected number.
    ob_.GetModuleLists()->DeleteModule(made);
    Click(Control<QPushButton>(d, L::kOkId));
    services_.RunPostedDeletions();
  }
}

// Runs four cases against one open dialog. The order matters: the last case really deletes
// staffModule_, so the cases that expect it to survive come first.
TEST_F(EditModulesDialogTest, DeleteTakesTheFirstSelectedAfterYesAndRefusesWhatMustStay) {
  ModelClass* cls = AddClass(ob_, "Held");
  auto* holder = new Module(ob_.GetModuleLists(), "holder");
  // The class belongs to the lead group and its module to staff. Staff may therefore change the
  // module but not the class declared in it, and that alone has to block the deletion.
  cls->GetDeclarationElement().MoveToModule(holder);
  cls->SetOwnerGroup(*lead_);
  holder->SetOwnerGroup(*staff_);
  LogInAsStaff();
  EditModulesDialog* d = OpenList();
  struct Case {
    const char* what;
    const Module* selected;
    Answer answer;  // Cancel: no question expected
    const char* error;
    bool gone;
  } cases[] = {
      {"default module", ob_.GetModelStore().Modules().GetDefaultModule(), Answer::Cancel, nullptr,
       false},
      {"a class the user may not change", holder, Answer::Cancel,
       "You may not change Held (class declaration); nothing was deleted.", false},
      {"No", staffModule_, Answer::No, nullptr, false},
      {"Yes, the first of two", staffModule_, Answer::Yes, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services_.ClearMessages();
    // A queued answer that is not used up, or a question with none queued, fails the two counts
    // below. Cancel in the table queues nothing.
    if (c.answer != Answer::Cancel) services_.QueueAnswer(c.answer);
    if (c.gone) {
      // holder is selected too but must stay. Trying it would also raise the error of the second
      // case, so the empty error list shows that one module was handled.
      Select(d, {c.selected, holder});
    } else {
      Select(d, {c.selected});
    }
    // Switching the button on by force makes the click reach the handler, which has to refuse on
    // its own and not rely on the button being off.
    Button(d, L::kDeleteId)->setEnabled(true);  // also reached as the default module
    Click(Button(d, L::kDeleteId));
    EXPECT_EQ(services_.PendingAnswers(), 0u);
    EXPECT_EQ(services_.UnexpectedQuestions(), 0);
    if (c.error) {
      EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    } else {
      EXPECT_TRUE(Errors().empty());
    }
    // Find gives 0 for a module that is not in the list. The pointer is compared, not followed, so
    // this also holds after the deletion.
    EXPECT_EQ(ob_.GetModuleLists()->Modules().Find(staffModule_) == 0, c.gone);
  }
  EXPECT_EQ(Entries(d), Listed({leadModule_}));
  EXPECT_NE(ob_.GetModuleLists()->FindModule("holder"), nullptr);
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

// Four modules are selected but at most three are written, as the library is passed over. With
// lead.cpp failing, staff.cpp is written, lead.cpp is recorded and refused, and third is not
// reached.
TEST_F(EditModulesDialogTest, GenerateWritesTheSelectedInOrderSkipsLibrariesAndStops) {
  auto* library = new Module(ob_.GetModuleLists(), "library");
  library->SetLibrary(true);
  auto* third = new Module(ob_.GetModuleLists(), "third");
  RecordingWriter writer(services_);
  struct Case {
    const char* what;
    std::string fail;
    std::string cancelAt;
    std::vector<std::string> written;
  } cases[] = {
      {"all", "", "", {"staff.cpp", "lead.cpp", "third"}},
      {"a failure stops", "lead.cpp", "", {"staff.cpp", "lead.cpp"}},
      {"Cancel stops", "", "staff.cpp", {"staff.cpp"}},
  };
  EditModulesDialog* d = OpenList();
  // Selected once for the three runs, so they also rely on Generate leaving the selection as it
  // is.
  Select(d, {staffModule_, library, leadModule_, third});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writer.written.clear();
    writer.lines.clear();
    writer.fail = c.fail;
    writer.cancelAt = c.cancelAt;
    // Records of earlier progress windows stay in the list, hence the comparison with the count
    // before the click.
    const size_t progressBefore = services_.ProgressDialogs().size();
    Click(Button(d, L::kGenerateId));
    EXPECT_EQ(writer.written, c.written);
    EXPECT_EQ(writer.lines, c.written) << "the module's name on the second line";
    // ASSERT, because back() below needs the new record.
    ASSERT_EQ(services_.ProgressDialogs().size(), progressBefore + 1);
    const ProgressRecord& progress = *services_.ProgressDialogs().back();
    EXPECT_EQ(progress.firstLine, "Generating sources");
    // Holds after a failure and after Cancel as well as after a full run.
    EXPECT_TRUE(progress.destroyed) << "always closed";
  }
}

TEST_F(EditModulesDialogTest, TheListFollowsModuleChangesAndKeepsTheSelection) {
  EditModulesDialog* d = OpenList();
  Select(d, {leadModule_});
  EditModuleDialog* m = Open(leadModule_);
  TypeInto(Control<TextField>(m, EditModuleDialogLayout::kNameId), "renamed");
  Click(Control<QPushButton>(m, 1));
  EXPECT_EQ(leadModule_->GetName(), "renamed");
  // The display name has changed, so the selection must have followed the module and not its old
  // text.
  EXPECT_EQ(List(d)->Control()->GetSelectEntry(), leadModule_->GetDisplayName().Str());
  EXPECT_TRUE(Button(d, L::kEditId)->isEnabled());
  // A module that goes leaves the list.
  ob_.GetModuleLists()->DeleteModule(leadModule_);
  // Nothing needs excluding, since the deleted module is no longer among those Listed walks
  // through. leadModule_ is not used from here on.
  EXPECT_EQ(Entries(d), Listed({}));
  EXPECT_EQ(List(d)->Control()->GetSelectEntryCount(), 0);
  EXPECT_FALSE(Button(d, L::kEditId)->isEnabled());
}

TEST_F(EditModulesDialogTest, OkRemovesEmptyModulesAndStaysOpenWhenThatIsCancelled) {
  ob_.GetLayoutOptions().warnings = true;
  // Holds nothing beyond what the default module gives it, which OK treats as empty.
  Module::ConstructFromTemplate(*ob_.GetModelStore().Modules().GetDefaultModule(), "empty");
  EditModulesDialog* d = OpenList();
  // Cancel stops both steps, the removal and the closing; the second OK, answered with Yes, does
  // both.
  services_.QueueAnswer(Answer::Cancel);
  Click(Control<QPushButton>(d, L::kOkId));
  EXPECT_TRUE(d->isVisible());
  EXPECT_NE(ob_.GetModuleLists()->FindModule("empty"), nullptr);
  services_.QueueAnswer(Answer::Yes);
  Click(Control<QPushButton>(d, L::kOkId));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(ob_.GetModuleLists()->FindModule("empty"), nullptr);
}

// ------------------------------------------------------------------ 295

class EditModuleCommentDialogTest : public ModuleDialogFixture {
 protected:
  // Opens through the module, which keeps the dialog, so a second request can be checked for
  // returning the same one.
  EditModuleCommentDialog* OpenComment(Module* module) {
    module->OpenCommentDialog(nullptr);
    auto* d = dynamic_cast<EditModuleCommentDialog*>(module->GetCommentDialog());
    EXPECT_NE(d, nullptr);
    return d;
  }
  static SourceEditControl* Text(QWidget* d) {
    return Control<SourceEditControl>(d, EditModuleCommentDialogLayout::kCommentId);
  }
  static QPushButton* Button(QWidget* d, int32_t id) { return Control<QPushButton>(d, id); }
};

TEST_F(EditModuleCommentDialogTest, OkWritesAnEditedCommentAndTheDefaultModuleUsesTheGlobalOne) {
  SetDefaultModuleComment("global default");
  staffModule_->SetComment("own");
  EditModuleCommentDialog* d = OpenComment(staffModule_);
  EXPECT_EQ(Text(d)->GetText(), "own");
  // OK stays off until the text is edited.
  EXPECT_FALSE(Button(d, 1)->isEnabled());
  // "Comment" of "Edit module" reaches the same dialog.
  EditModuleDialog* m = Open(staffModule_);
  Click(Control<QPushButton>(m, EditModuleDialogLayout::kCommentId));
  EXPECT_EQ(staffModule_->GetCommentDialog(), d);
  Click(Button(d, EditModuleCommentDialogLayout::kDefaultId));
  // The button puts the global text in the control; the module's own comment is written by OK.
  EXPECT_EQ(Text(d)->GetText(), "global default");
  // The false keeps the existing text, whereas the call without it further down replaces
  // everything. The result is compared with the control's text, so the place of insertion does not
  // matter.
  TypeInto(Text(d), " and more", false);
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(staffModule_->GetComment(), Text(d)->GetText());
  EXPECT_EQ(ob_.Document().IsModified(), 1);
  // Destroys the closed dialog before d is pointed at another one.
  services_.RunPostedDeletions();

  Module* def = ob_.GetModelStore().Modules().GetDefaultModule();
  d = OpenComment(def);
  EXPECT_EQ(Text(d)->GetText(), "global default");
  TypeInto(Text(d), "new global");
  Click(Button(d, 1));
  // For the default module, OK writes the global comment instead of one kept by the module.
  EXPECT_EQ(GetDefaultModuleComment(), "new global");
  // The setter takes no objectbase, so the text is not part of ob_ and would carry over into later
  // tests.
  SetDefaultModuleComment("");
}

TEST_F(EditModuleCommentDialogTest, NeverRefilledAndUneditedOkOrNoRightsWriteNothing) {
  staffModule_->SetComment("before");
  EditModuleCommentDialog* d = OpenComment(staffModule_);
  staffModule_->SetComment("replaced meanwhile");
  // A marked change followed by activation makes "Edit slot" refill; this dialog must keep the
  // text it was opened with.
  MarkModelObjectChanged(staffModule_, false);
  Activate(*d);
  EXPECT_EQ(Text(d)->GetText(), "before");
  Button(d, 1)->setEnabled(true);
  Click(Button(d, 1));
  // Writing the unedited "before" back would have destroyed the newer comment.
  EXPECT_EQ(staffModule_->GetComment(), "replaced meanwhile");
  services_.RunPostedDeletions();

  LogInAsStaff();
  leadModule_->SetComment("lead's");
  // Taken after the comment is set, so any difference at the end comes from the dialog.
  const Snapshot before = Take();
  d = OpenComment(leadModule_);
  EXPECT_TRUE(Text(d)->IsReadOnly());
  EXPECT_FALSE(Button(d, EditModuleCommentDialogLayout::kDefaultId)->isEnabled());
  // OK is forced on to show that the click writes nothing even when the button can be reached.
  Button(d, 1)->setEnabled(true);
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  services_.RunPostedDeletions();
  EXPECT_EQ(Take(), before);
}

}  // namespace
}  // namespace zuv
