// "Add instance" through the class tree's command and "Edit instance" through the
// instance, driven with real key and mouse events.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "dialogs/add_instance_dialog.h"
#include "dialogs/dialog_class_operations.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/edit_instance_dialog.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_hooks.h"
#include "windows/class_operation_commands.h"
#include "windows/class_tree_layout.h"

namespace zuv {
namespace {

using L = EditInstanceDialogLayout;

// Shared by adding and renaming: the add command and the edit dialog both report a name in use
// with this text.
constexpr char kTexts[] = "968\tThere is already an instance named %s.\n";

// A class-tree window with a layout, as the tree's commands need one.
class TreeWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;
  ClassTreeLayout* GetGraphLayout() const override { return layout.get(); }
  std::unique_ptr<ClassTreeLayout> layout = std::make_unique<ClassTreeLayout>();
};

class InstanceDialogTest : public DialogFixture {
 protected:
  // Sets up an instance declared in one module and defined in another, so that the tests can tell
  // the two lists of the dialog apart. Module and instance belong to the staff group, which lets a
  // staff user change them until a test gives one to the lead group.
  InstanceDialogTest() {
    LoadMainTexts(kTexts);
    header_ = new Module(ob_.GetModuleLists(), "staff.h");
    header_->SetFileName("staff.h");
    header_->SetOwnerGroup(*staff_);
    origin_ = NewInstance("origin", header_, staffModule_);
    ob_.ClearModified();
  }
  // Null for a module means that the instance has no element there; the tests use this for
  // instances that are only declared, only defined, or neither.
  Instance* NewInstance(const char* name, Module* declaration, Module* definition) {
    auto* instance = new Instance(name);
    point_->AddInstance(instance);
    instance->MoveDeclarationToModule(declaration);
    instance->MoveDefinitionToModule(definition);
    instance->SetOwnerGroup(*staff_);
    return instance;
  }
  EditInstanceDialog* Open(Instance* instance) {
    // The call is made for its effect: it creates and shows the editor. The dialog is then fetched
    // from the instance, which keeps track of it.
    instance->GetEditWindow(nullptr);
    auto* dialog = dynamic_cast<EditInstanceDialog*>(instance->GetEditDialog());
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  static QLineEdit* Edit(QWidget* d, int32_t id) { return Control<QLineEdit>(d, id); }
  static SourceEditControl* Comment(QWidget* d) {
    return Control<SourceEditControl>(d, L::kCommentId);
  }
  static ListBoxWidget* List(QWidget* d, int32_t id) { return Control<ListBoxWidget>(d, id); }
  // Control number 1 is the OK button and 2, used further down, is Cancel.
  static QPushButton* Ok(QWidget* d) { return Control<QPushButton>(d, 1); }
  static void ClickRow(ListBoxWidget* list, uint16_t row) {
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(5, row * list->RowHeight() + list->RowHeight() / 2));
  }
  // Looks the row up by the module's display name, so the tests don't depend on the order in which
  // the list shows the modules.
  static uint16_t RowOf(ListBoxWidget* list, const Module* module) {
    return list->Control()->GetEntryPos(module->GetDisplayName().View());
  }
  // The fixture's snapshot plus the instances' change counters.
  std::pair<Snapshot, std::vector<uint64_t>> TakeAll() {
    // A write that puts the same value back could leave the snapshot equal, but it would still
    // raise a counter.
    std::vector<uint64_t> counters;
    for (Instance* instance : point_->Instances()) counters.push_back(instance->ChangeCount());
    return {Take(), counters};
  }

  Module* header_ = nullptr;
  Instance* origin_ = nullptr;
};

// ------------------------------------------------------------------ add instance

TEST_F(InstanceDialogTest, AddInstanceMakesTheNamesThatPass) {
  // The program's class operations run the dialog.
  DialogClassOperations classOperations(app_);
  HooksInUse<ObjectbaseHooks> classOperationDialogsHooks(ChangedHooks<ObjectbaseHooks>(
      [&](ObjectbaseHooks& hooks) { AddClassOperationDialogs(hooks, classOperations); }));
  TreeWindow window(&ob_);
  auto* node = new GraphNode(0, shape_, 0);
  window.layout->AddNode(node);
  // This instance belongs to point_, while the command below adds to shape_. The name is refused
  // all the same, so instance names are unique across classes.
  NewInstance("b", nullptr, nullptr);
  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<AddInstanceDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(Ok(d)->isEnabled()) << "nothing typed yet";
    // One name of each sort: "a" is free, "b" is taken and "9z" starts with a digit. The bad ones
    // don't keep the dialog open, as long as one usable name is there.
    TypeInto(Edit(d, AddInstanceDialogLayout::kNameId), "a, b, 9z");
    Click(Ok(d));
  });
  const std::vector<Instance*> made = RunAddInstanceCommand(ob_, window, node);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetName().View(), "a");
  EXPECT_EQ(made[0]->GetClass(), shape_);
  ASSERT_EQ(Errors().size(), 2u);
  // "9z" is typed last but reported first: the spelling of all names is checked before any of them
  // is compared with the existing instances.
  EXPECT_EQ(Errors()[0], "Name of new instance: \"9z\" is no C++ identifier.");
  EXPECT_EQ(Errors()[1], "There is already an instance named b.");
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

TEST_F(InstanceDialogTest, AddInstanceWithoutAUsableNameStaysOpen) {
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {{" , ", "Name of new instance: enter a name."},
               {"int", "Name of new instance: \"int\" is no C++ identifier."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    services_.ClearMessages();
    AddInstanceDialog dialog(&mainWindow_);
    bool stayed = false;
    const int code = RunModal(dialog, [&] {
      TypeInto(Edit(&dialog, AddInstanceDialogLayout::kNameId), c.typed);
      Click(Ok(&dialog));
      // Has to be read while the modal run is still going on, because the dialog is no longer
      // shown once RunModal returns.
      stayed = dialog.isVisible();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
  }
}

// ------------------------------------------------------------------ edit instance

TEST_F(InstanceDialogTest, FillShowsTheInstanceAndWritesNothing) {
  origin_->SetConstructorParameters("0, 0");
  origin_->SetCommentText("Where it starts");
  // Taken after the two setters and before the dialog opens, so the comparison at the end covers
  // filling the controls, cancelling and deleting the dialog.
  const auto before = TakeAll();
  EditInstanceDialog* d = Open(origin_);
  ASSERT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), "Edit instance");
  EXPECT_EQ(Edit(d, L::kNameId)->text(), "origin");
  EXPECT_EQ(Edit(d, L::kConstructorId)->text(), "0, 0");
  EXPECT_EQ(Comment(d)->GetText(), "Where it starts");
  ListBoxWidget* declaration = List(d, L::kDeclarationModuleId);
  EXPECT_EQ(declaration->Control()->GetSelectEntryPos(), RowOf(declaration, header_));
  ListBoxWidget* definition = List(d, L::kDefinitionModuleId);
  EXPECT_EQ(definition->Control()->GetSelectEntryPos(), RowOf(definition, staffModule_));
  EXPECT_FALSE(Ok(d)->isEnabled());
  Activate(*d);
  Click(Control<QPushButton>(d, 2));
  services_.RunPostedDeletions();
  EXPECT_EQ(TakeAll(), before);
}

TEST_F(InstanceDialogTest, OkWritesTheChangedFieldStampsTheModulesAndMarksModified) {
  struct Case {
    const char* what;
    int32_t field;
    const char* text;
    std::function<std::string_view(const Instance&)> value;
  } cases[] = {
      {"name", L::kNameId, "start", [](const Instance& i) { return i.GetName().View(); }},
      {"template parameters", L::kTemplateId, "int",
       [](const Instance& i) { return i.GetTemplateParameters().View(); }},
      {"constructor parameters", L::kConstructorId, "1, 2",
       [](const Instance& i) { return i.GetConstructorParameters().View(); }},
      {"comment", L::kCommentId, "first\nsecond",
       [](const Instance& i) { return i.GetComment().View(); }},
  };
  // The rounds share one instance. Texts of earlier rounds stay in it, and each round checks only
  // its own field against the typed text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag is cleared in each round, so the 1 expected after OK comes from this edit and not
    // from the one before.
    ob_.ClearModified();
    const uint64_t declaration = header_->ChangeCount();
    const uint64_t definition = staffModule_->ChangeCount();
    const uint64_t instance = origin_->ChangeCount();
    EditInstanceDialog* d = Open(origin_);
    // The comment is edited in a source editor that accepts several lines, not in a QLineEdit, so
    // it needs its own way of typing.
    if (c.field == L::kCommentId) {
      TypeInto(Comment(d), c.text);
    } else {
      TypeInto(Edit(d, c.field), c.text);
    }
    ASSERT_TRUE(Ok(d)->isEnabled());
    Click(Ok(d));
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(c.value(*origin_), c.text);
    EXPECT_EQ(ob_.Document().IsModified(), 1) << "Close after OK keeps the edit";
    EXPECT_GT(origin_->ChangeCount(), instance);
    // The instance's rows in both modules are refreshed, which stamps them.
    EXPECT_GT(header_->ChangeCount(), declaration);
    EXPECT_GT(staffModule_->ChangeCount(), definition);
    // OK also handles the two module lists. Their selection was not touched, so the instance must
    // stay where it was.
    EXPECT_EQ(origin_->GetDeclarationModule(), header_);
    EXPECT_EQ(origin_->GetDefinitionModule(), staffModule_);
    services_.RunPostedDeletions();
    // The first round has renamed the instance. The old name is put back for the later rounds.
    origin_->SetName("origin");
  }
}

TEST_F(InstanceDialogTest, ChosenModulesMoveTheElementsAndNoSelectionKeepsThem) {
  Instance* loose = NewInstance("loose", nullptr, header_);
  EditInstanceDialog* d = Open(loose);
  // An instance without a declaration module has no row to select, which the list reports as
  // kListEnd. OK must take this as "leave it" and not as a module to move to.
  EXPECT_EQ(List(d, L::kDeclarationModuleId)->Control()->GetSelectEntryPos(), kListEnd);
  ClickRow(List(d, L::kDefinitionModuleId), RowOf(List(d, L::kDefinitionModuleId), staffModule_));
  Click(Ok(d));
  EXPECT_EQ(loose->GetDeclarationModule(), nullptr) << "no selection: stays where it is";
  EXPECT_EQ(loose->GetDefinitionModule(), staffModule_);
}

TEST_F(InstanceDialogTest, BadNamesAndForbiddenModulesAreRefused) {
  NewInstance("end", header_, staffModule_);
  LogInAsStaff();
  struct Case {
    const char* what;
    const char* name;   // typed into the name, or null
    bool forbidModule;  // the chosen definition module becomes the lead group's
    const char* message;
  } cases[] = {
      {"empty", "", false, "Name: enter a name."},
      {"no identifier", "9z", false, "Name: \"9z\" is no C++ identifier."},
      {"keyword", "class", false, "Name: \"class\" is no C++ identifier."},
      {"another instance's", "end", false, "There is already an instance named end."},
      {"module", nullptr, true, "You may not change the chosen module."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services_.ClearMessages();
    const auto before = TakeAll();
    EditInstanceDialog* d = Open(origin_);
    // A valid change goes along with every bad one. It must not be applied either, which shows
    // that OK checks all fields before it writes the first.
    TypeInto(Comment(d), "not applied");
    if (c.name) TypeInto(Edit(d, L::kNameId), c.name);
    // The module was allowed when the dialog was filled. Passing it to the lead group now shows
    // that the rights are checked again on OK, for the module selected at that time.
    if (c.forbidModule) staffModule_->SetOwnerGroup(*lead_);  // changed meanwhile
    Click(Ok(d));
    EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
    EXPECT_TRUE(d->isVisible());
    // After a refusal the focus goes to the control that caused it: the definition list for the
    // module, the name field for the other cases.
    QWidget* offending = c.forbidModule ? static_cast<QWidget*>(List(d, L::kDefinitionModuleId))
                                        : Edit(d, L::kNameId);
    EXPECT_EQ(d->focusWidget(), offending);
    // Undone before the comparison, since the change of group was made by the test itself and
    // would otherwise count as a difference. The next round also needs the module to be allowed
    // again.
    staffModule_->SetOwnerGroup(*staff_);
    EXPECT_EQ(TakeAll(), before) << "nothing applied";
    d->Close();
    services_.RunPostedDeletions();
  }
}

TEST_F(InstanceDialogTest, AUserWithoutRightsSeesEverythingDisabled) {
  LogInAsStaff();
  // The logged-in user belongs to the staff group, so an instance owned by the lead group is
  // beyond that user's rights.
  origin_->SetOwnerGroup(*lead_);
  const auto before = TakeAll();
  EditInstanceDialog* d = Open(origin_);
  for (int32_t id : {L::kNameId, L::kTemplateId, L::kConstructorId}) {
    EXPECT_FALSE(Edit(d, id)->isEnabled()) << id;
  }
  EXPECT_FALSE(List(d, L::kDeclarationModuleId)->isEnabled());
  EXPECT_FALSE(List(d, L::kDefinitionModuleId)->isEnabled());
  EXPECT_TRUE(Comment(d)->IsReadOnly());
  EXPECT_FALSE(Ok(d)->isEnabled());
  EXPECT_TRUE(Control<QPushButton>(d, L::kModulesId)->isEnabled());
  // Apply answers true although it stores nothing, so the caller sees no failure that would keep
  // the dialog open. The snapshot below confirms that nothing was written.
  EXPECT_TRUE(d->Apply()) << "however OK is reached";
  d->Close();
  services_.RunPostedDeletions();
  EXPECT_EQ(TakeAll(), before) << "such a user writes nothing";
}

TEST_F(InstanceDialogTest, CancelEscapeAndCloseBoxLeaveTheModelAsItWas) {
  // The three ways are the Cancel button, Escape pressed in the name field and the window's close
  // box. Each has to drop a new name, a new comment and another declaration module.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    const auto before = TakeAll();
    EditInstanceDialog* d = Open(origin_);
    TypeInto(Edit(d, L::kNameId), "other");
    TypeInto(Comment(d), "changed");
    ClickRow(List(d, L::kDeclarationModuleId),
             RowOf(List(d, L::kDeclarationModuleId), staffModule_));
    if (way == 0) Click(Control<QPushButton>(d, 2));
    if (way == 1) QTest::keyClick(Edit(d, L::kNameId), Qt::Key_Escape);
    if (way == 2) d->close();
    EXPECT_FALSE(d->isVisible());
    // The closed dialog is deleted later, not at once. The pending deletions are run here so that
    // the instance has let go of it before the next round opens a new one.
    services_.RunPostedDeletions();
    EXPECT_EQ(origin_->GetEditDialog(), nullptr);
    EXPECT_EQ(TakeAll(), before);
  }
}

TEST_F(InstanceDialogTest, ADoubleClickOnTheNodeOpensTheEditor) {
  TreeWindow window(&ob_);
  GraphNode node(0, origin_, 1);
  // Calls the handler directly with a node that refers to the instance, without sending a mouse
  // event. The editor is then reached through the instance, as in Open.
  EditNodeInstance(ob_, window, node);
  ASSERT_NE(origin_->GetEditDialog(), nullptr);
  EXPECT_TRUE(dynamic_cast<EditInstanceDialog*>(origin_->GetEditDialog())->isVisible());
}

}  // namespace
}  // namespace zuv
