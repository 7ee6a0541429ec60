// "Edit container classes" run by its objectbase command, driven with real key and mouse
// events: every change acts at once.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "dialogs/class_dialog_fixture.h"
#include "dialogs/edit_container_classes_dialog.h"
#include "dialogs/edit_datatypes_dialog.h"
#include "foundation/ui/combo_box_widget.h"
#include "model/container_class.h"
#include "model/modules/module.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_hooks.h"

namespace zuv {
namespace {

using C = EditContainerClassesDialogLayout;

// A line holds a text number, a tab and the text. The tests compare list entries and messages with
// these words, so a change to 1132 "Untitled", for instance, has to be repeated in their
// expectations.
constexpr char kTexts[] =
    "1132\tUntitled\n"
    "1185\tThere is already a container class of this name.\n"
    "1186\tSelect a container class first.\n"
    "1380\tDelete the container class?\n";

// Starts a test with a single container class, "n" for the template class List, and an unmodified
// document. The steps run while the dialog is open; the tests then compare what the dialog shows
// with what the model holds.
class ContainerClassesDialogTest : public ClassDialogFixture {
 protected:
  ContainerClassesDialogTest() {
    LoadMainTexts(kTexts);
    datatypeDialogsHooks_.emplace(ChangedHooks<ObjectbaseHooks>(
        [&](ObjectbaseHooks& hooks) { AddDatatypeDialogs(hooks.dialogs); }));
    // Emptied first so that positions are known: ItemAt counts from 1, so list_ is item 1 and two
    // classes made by New are items 2 and 3.
    ob_.GetModelStore().ContainerClasses().DeleteAll();
    list_ = new ContainerClass("n", "List", 1, 1, leadModule_->GetName().View());
    ob_.GetModelStore().ContainerClasses().Append(list_);
    // Shape differs from Cell in both things the dialog reads from a class: it is a template and
    // it lies in the staff module. ChoosingAClassTakesItsTemplateFlagAndModule depends on this.
    shape_->SetTemplate(true);
    shape_->MoveToModule(staffModule_);
    // Comes last because the set-up itself changes the model; from here on IsModified reports only
    // what a test does.
    ob_.ClearModified();
  }
  ~ContainerClassesDialogTest() override { datatypeDialogsHooks_.reset(); }

  // Runs the menu's command with the script's steps on the dialog.
  void Run(const std::function<void(EditContainerClassesDialog&)>& act) {
    // The command does not return before its dialog is closed, so the steps are registered first
    // and Drive starts the command afterwards.
    ModalScript script;
    script.On<EditContainerClassesDialog>([&](EditContainerClassesDialog& d) {
      act(d);
      // The steps may have closed the dialog themselves; otherwise Close is clicked here so that
      // the command can return.
      if (d.isVisible()) Click(Control<QPushButton>(&d, C::kCloseId));
    });
    Drive(script, [&] { EditContainerClasses(ob_, nullptr); });
  }
  static ListBoxWidget* List(QWidget* d) { return Control<ListBoxWidget>(d, C::kListId); }
  static ListBoxWidget* Modules(QWidget* d) { return Control<ListBoxWidget>(d, C::kModuleListId); }
  // Opens the box's list and clicks the class.
  static void ChooseClass(QWidget* d, const std::string& name) {
    auto* box = Control<ComboBoxWidget>(d, C::kClassId);
    const int index = box->findText(QString::fromStdString(name));
    // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
    ASSERT_GE(index, 0) << name;
    box->showPopup();
    QAbstractItemView* view = box->view();
    // Home gives the keys a fixed starting row whatever was chosen before. Index 2 is then reached
    // by Down, Down, and Return takes it.
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const ContainerClass* c : ob_.GetModelStore().ContainerClasses())
      names.push_back(c->GetName().Str());
    return names;
  }

  // Held by the store's collection, not by the fixture. After a confirmed delete the collection no
  // longer has it, so the tests then look only at the count.
  ContainerClass* list_;
  std::optional<HooksInUse<ObjectbaseHooks>> datatypeDialogsHooks_;
};

TEST_F(ContainerClassesDialogTest, NewTwiceAndTheSecondMayNotTakeTheFirstsName) {
  Run([&](EditContainerClassesDialog& d) {
    EXPECT_EQ(Entries(List(&d)), std::vector<std::string>{"n -> List<...>"});
    EXPECT_FALSE(Control<QPushButton>(&d, C::kChangeId)->isEnabled());
    Click(Control<QPushButton>(&d, C::kNewId));
    // New does not look for duplicates, so two entries named "Untitled" may stand side by side.
    // The name is compared with the others only on Change.
    Click(Control<QPushButton>(&d, C::kNewId));
    EXPECT_EQ(Entries(List(&d)),
              (std::vector<std::string>{"n -> List<...>", "Untitled -> ", "Untitled -> "}));
    // Checked while the dialog is still open: New has already written to the model and there is no
    // OK to wait for.
    EXPECT_TRUE(ob_.Document().IsModified());
    EXPECT_EQ(Selected(List(&d)), std::vector<std::string>{"Untitled -> "});
    EXPECT_EQ(ob_.GetModelStore().ContainerClasses().ItemAt(3)->GetIncludeName().Str(),
              ob_.GetModelStore().Modules().GetGlobalTypesModule()->GetName().Str());
    // Both keep the default name; the second may not take the name "n".
    ChooseClass(&d, "Point");
    TypeInto(Control<QLineEdit>(&d, C::kNameId), "n");
    Click(Control<QPushButton>(&d, C::kChangeId));
    EXPECT_EQ(ErrorTexts(),
              std::vector<std::string>{"There is already a container class of this name."});
    // "Point" was already in the class box when the name was refused. The class name still being
    // empty shows that a refused Change writes none of the fields.
    EXPECT_EQ(ob_.GetModelStore().ContainerClasses().ItemAt(3)->GetClassName().Str(), "");
    // Another name passes; so does keeping the name and changing only the class.
    TypeInto(Control<QLineEdit>(&d, C::kNameId), "many");
    Click(Control<QPushButton>(&d, C::kChangeId));
    // The entry's text is made of name and class, so after the first Change it has to be looked up
    // as "many -> Point". The next Change keeps "many", which must not count as a clash with
    // itself.
    ClickEntry(List(&d), "many -> Point");
    ChooseClass(&d, "Cell");
    Click(Control<QPushButton>(&d, C::kChangeId));
  });
  EXPECT_EQ(Names(), (std::vector<std::string>{"n", "Untitled", "many"}));
  EXPECT_EQ(ob_.GetModelStore().ContainerClasses().ItemAt(3)->GetClassName().Str(), "Cell");
  // Only the attempt to take "n" was refused; the two later changes added no message.
  EXPECT_EQ(ErrorTexts().size(), 1u);
}

TEST_F(ContainerClassesDialogTest, ChoosingAClassTakesItsTemplateFlagAndModule) {
  // Without a module Cell has nothing to offer the module list, which is the case tested last
  // below.
  cell_->MoveToModule(nullptr);
  Run([&](EditContainerClassesDialog& d) {
    ClickEntry(List(&d), "n -> List<...>");
    EXPECT_EQ(Control<QLineEdit>(&d, C::kNameId)->text(), "n");
    EXPECT_TRUE(Control<QCheckBox>(&d, C::kTemplateId)->isChecked());
    // Chosen by the module the include names (the supervisor is offered every module).
    EXPECT_EQ(Selected(Modules(&d)), std::vector<std::string>{leadModule_->GetDisplayName().Str()});
    ChooseClass(&d, "Shape");
    EXPECT_TRUE(Control<QCheckBox>(&d, C::kTemplateId)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(&d, C::kIncludeId)->isChecked());
    EXPECT_EQ(Selected(Modules(&d)),
              std::vector<std::string>{staffModule_->GetDisplayName().Str()});
    ChooseClass(&d, "Cell");  // no module: the one chosen stays
    EXPECT_FALSE(Control<QCheckBox>(&d, C::kTemplateId)->isChecked());
    EXPECT_EQ(Selected(Modules(&d)),
              std::vector<std::string>{staffModule_->GetDisplayName().Str()});
    Click(Control<QPushButton>(&d, C::kChangeId));
    EXPECT_EQ(Entries(List(&d)), std::vector<std::string>{"n -> Cell"});
  });
  // Template flag and class come from Cell, while the include name comes from the staff module,
  // still selected since Shape was chosen.
  EXPECT_EQ(list_->GetClassName().Str(), "Cell");
  EXPECT_FALSE(list_->IsTemplate());
  EXPECT_EQ(list_->GetIncludeName().Str(), staffModule_->GetName().Str()) << "the module's name";
  EXPECT_TRUE(ob_.Document().IsModified());
}

TEST_F(ContainerClassesDialogTest, ChangeWithNoModuleChosenKeepsTheIncludeName) {
  // An include the user may not choose, and one of an older file that names no module.
  for (const char* include : {"lead.cpp", "vekta.hpp"}) {
    SCOPED_TRACE(include);
    list_->SetIncludeName(include);
    // Staff is not offered the lead module, so "lead.cpp" finds no entry to select, just as
    // "vekta.hpp" matches no module at all.
    LogInAsStaff();
    Run([&](EditContainerClassesDialog& d) {
      ClickEntry(List(&d), "n -> List<...>");
      EXPECT_TRUE(Selected(Modules(&d)).empty());
      // Switches the include flag off. The flag checked below proves that Change did write, so the
      // kept include name is not merely the result of a Change that did nothing.
      Click(Control<QCheckBox>(&d, C::kIncludeId));
      Click(Control<QPushButton>(&d, C::kChangeId));
    });
    EXPECT_EQ(list_->GetIncludeName().Str(), include);
    EXPECT_FALSE(list_->GeneratesInclude());
    // The click toggles the box, so the second pass needs the flag on again to end with it off.
    list_->SetGeneratesInclude(true);
  }
}

TEST_F(ContainerClassesDialogTest, BadInputGetsAMessageAndChangesNothing) {
  struct Case {
    bool select;
    const char* name;
    const char* className;
    int32_t button;
    const char* message;
  };
  // Each row leaves exactly one field empty, so exactly one message can be expected: the first
  // lacks the name, the second the class.
  const Case cases[] = {
      {true, "", "X", C::kChangeId, "Maximum cardinality: enter a name."},
      {true, "x", "", C::kChangeId, "Use class: enter a name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Messages add up over the passes; without this the second pass would find the first one's
    // error as well.
    services_.ClearMessages();
    const Snapshot before = Take();
    Run([&](EditContainerClassesDialog& d) {
      if (c.select) ClickEntry(List(&d), "n -> List<...>");
      if (c.name) TypeInto(Control<QLineEdit>(&d, C::kNameId), c.name);
      if (c.className) TypeInto(Control<ComboBoxWidget>(&d, C::kClassId), c.className);
      Click(Control<QPushButton>(&d, c.button));
    });
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(list_->GetName().Str(), "n");
  }
}

TEST_F(ContainerClassesDialogTest, AfterADeleteTheButtonsAskForASelectionAgain) {
  // One answer is enough: the first Delete asks, the second finds no selection and shows an error
  // instead of a question.
  services_.QueueAnswer(Answer::Yes);
  Run([&](EditContainerClassesDialog& d) {
    ClickEntry(List(&d), "n -> List<...>");
    Click(Control<QPushButton>(&d, C::kDeleteId));
    ASSERT_TRUE(Control<QPushButton>(&d, C::kChangeId)->isEnabled()) << "the fields stay";
    Click(Control<QPushButton>(&d, C::kChangeId));
    Click(Control<QPushButton>(&d, C::kDeleteId));
  });
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"Select a container class first.",
                                                    "Select a container class first."}));
  EXPECT_TRUE(ob_.GetModelStore().ContainerClasses().IsEmpty());
}

TEST_F(ContainerClassesDialogTest, DeleteAsksAndOnlyYesDeletes) {
  // No has to come first, since Yes removes the class that the other pass selects. It also leaves
  // the document unmodified, so the flag needs no clearing in between.
  for (Answer answer : {Answer::No, Answer::Yes}) {
    services_.QueueAnswer(answer);
    Run([&](EditContainerClassesDialog& d) {
      ClickEntry(List(&d), "n -> List<...>");
      Click(Control<QPushButton>(&d, C::kDeleteId));
      EXPECT_EQ(Entries(List(&d)).size(), answer == Answer::Yes ? 0u : 1u);
      // The fields keep their texts.
      EXPECT_EQ(Control<QLineEdit>(&d, C::kNameId)->text(), "n");
    });
    EXPECT_EQ(ob_.GetModelStore().ContainerClasses().Count(), answer == Answer::Yes ? 0 : 1);
    EXPECT_EQ(ob_.Document().IsModified() != 0, answer == Answer::Yes);
  }
  // Both queued answers were used, so each Delete really asked its question.
  EXPECT_EQ(services_.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace zuv
