// The editors a class keeps ("Edit class information", "Edit modules") and the modal
// dialogs over several objects ("Edit multiple classes", "Edit slotlist options",
// "Edit access"), driven with real events.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/class_dialog_fixture.h"
#include "dialogs/class_dialog_runners.h"
#include "dialogs/class_property_dialogs.h"
#include "editor/ui/source_edit_control.h"
#include "frame/dialog_help.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/qt/qt_text.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

using Info = EditClassInformationDialogLayout;
using Mods = EditClassModulesDialogLayout;
using Multi = EditMultipleClassesDialogLayout;
using Access = EditAccessDialogLayout;

// Exercises the dialogs that edit class properties, from the click on a control to the state left
// in the model. The two editors a class keeps are opened through the class, fetched back from it,
// driven directly and hidden by OK or Cancel. The modal dialogs block their caller, so their steps
// sit in script handlers that run inside Drive, and results are checked there or after it returns.
// Tests share the fixture's objectbase, window, modules and message services, so they clear the
// modified mark, messages or redraws before the action whose effect they measure. Snapshots
// compared before and after show that a cancelled or refused dialog wrote nothing.
class ClassPropertyDialogsTest : public ClassDialogFixture {
 protected:
  // The modules and slots must all exist before ResetModules, which places every one of them
  // except the two b modules. ClearModified comes last so that this setup does not count as a
  // change in a test.
  ClassPropertyDialogsTest() {
    classDialogsHooks_.emplace(ChangedHooks<ObjectbaseHooks>(
        [&](ObjectbaseHooks& hooks) { AddClassDialogRunners(hooks.dialogs, app_); }));
    headerA_ = MakeModule("a.h");
    headerB_ = MakeModule("b.h");
    sourceA_ = MakeModule("a.cpp");
    sourceB_ = MakeModule("b.cpp");
    area_ = AddSlot(shape_, "area", SlotKind::kMethod);
    area_->SetOwnerGroup(*staff_);
    inner_ = AddNested(ob_, shape_, "Inner");
    // Inner belongs to the staff from the start. The access test relies on it when it looks for
    // the staff's objects and expects Shape::Inner among them.
    inner_->SetOwnerGroup(*staff_);
    run_ = AddSlot(inner_, "run", SlotKind::kMethod);
    ResetModules();
    ob_.ClearModified();
  }
  // This body runs before the base destructor, so these hooks are released before the ones the
  // base fixture installed first, in reverse order of installation.
  ~ClassPropertyDialogsTest() override { classDialogsHooks_.reset(); }

  // Makes a module whose name is also its file name. It belongs to the staff, so a test logged in
  // as staff can still choose it, unlike the lead's module. Nothing in this class deletes it.
  Module* MakeModule(const char* name) {
    auto* module = new Module(ob_.GetModuleLists(), name);
    module->SetFileName(name);
    module->SetOwnerGroup(*staff_);
    return module;
  }
  // Shape declared in a.h with its inline draw there, area and Inner's run in a.cpp.
  void ResetModules() {
    // Tests that loop over cases call this at the start of each round, because the round before
    // may have moved the class and its definitions. Inner gets only a source module here; its own
    // declaration module is expected to be null.
    shape_->MoveToModule(headerA_);
    shape_->SetImplementationModule(sourceA_);
    inner_->SetImplementationModule(sourceA_);
    // The inline draw stands for definitions that follow the declaration module, while area and
    // run stand for those that follow the source module. The expectations of the module tests rest
    // on this split.
    draw_->SetInline(true);
    draw_->MoveDefinitionToModule(headerA_);
    area_->MoveDefinitionToModule(sourceA_);
    run_->MoveDefinitionToModule(sourceA_);
  }
  template <class D>
  static D* Editor(ModelEditor* editor) {
    // The cast gives null both when no editor is open and when it is of another type, so one
    // ASSERT_NE after the call covers both cases.
    return dynamic_cast<D*>(editor);
  }
  static std::string Text(QWidget* d, int32_t id) {
    return Control<SourceEditControl>(d, id)->GetText();
  }
  // Gives the text a module has as a list row. RowOf compares whole entries, so a test has to look
  // up a module by exactly this text.
  static std::string Name(const Module* module) { return module->GetDisplayName().Str(); }
  // Closes what is left open and lets the posted deletions run.
  void Settle() { services_.RunPostedDeletions(); }

  // Modules ending in A are where ResetModules puts things, and those ending in B are free
  // targets, so a move to a B module always shows as a difference.
  Module* headerA_;
  Module* headerB_;
  Module* sourceA_;
  Module* sourceB_;
  Slot* area_;
  ModelClass* inner_;
  Slot* run_;
  // Optional because the hooks are installed in the constructor's body and have to be released at
  // a chosen point in the destructor.
  std::optional<HooksInUse<ObjectbaseHooks>> classDialogsHooks_;
};

// ------------------------------------------------------------------ class information

TEST_F(ClassPropertyDialogsTest, InformationWritesOnlyTheCommentsEditedHere) {
  // One round of typing into the editor and pressing OK. A null text means that the step is
  // skipped. With moduleStamped false the header's change count is not checked at all, so false
  // does not claim that the count stays the same.
  struct Case {
    const char* what;
    const char* comment;         // typed into the class comment, or null
    const char* implementation;  // typed into the implementation comment, or null
    const char* elsewhere;       // the class comment changed meanwhile, or null
    std::string wantComment;
    std::string wantImplementation;
    bool moduleStamped;
  };
  // In the last case only the implementation comment is typed while the class comment changes
  // outside the editor. OK must then store "New impl" and leave "from the class window" in place,
  // although the editor still shows "old text".
  const Case cases[] = {
      {"class comment", "New text", nullptr, nullptr, "New text", "old impl", true},
      {"implementation", nullptr, "New impl", nullptr, "old text", "New impl", false},
      {"both", "S2", "I2", nullptr, "S2", "I2", true},
      {"changed elsewhere", nullptr, "New impl", "from the class window", "from the class window",
       "New impl", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shape_->AssignComment("old text");
    shape_->AssignImplementationComment("old impl");
    // Cleared after the starting texts are assigned, so that the modified mark checked at the end
    // of the round comes from this round.
    ob_.ClearModified();
    shape_->GetEditWindow(nullptr);
    auto* d = Editor<EditClassInformationDialog>(shape_->GetEditDialog());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Text(d, Info::kCommentId), "old text");
    EXPECT_EQ(Text(d, Info::kImplementationId), "old impl");
    EXPECT_EQ(FromQString(d->windowTitle()), "Shape");
    EXPECT_EQ(Control<QGroupBox>(d, 346)->title(), QStringLiteral("Specification comment"));
    EXPECT_EQ(Control<QGroupBox>(d, 347)->title(), QStringLiteral("Implementation comment"));
    // Button 1 is OK and button 2 is Cancel. OK stays disabled until something in the editor has
    // been changed.
    EXPECT_FALSE(Control<QPushButton>(d, 1)->isEnabled());
    if (c.comment) TypeInto(Control<SourceEditControl>(d, Info::kCommentId), c.comment);
    if (c.implementation) {
      TypeInto(Control<SourceEditControl>(d, Info::kImplementationId), c.implementation);
    }
    // The outside change is followed by activating the editor, the moment at which a refill would
    // show. The box keeps its old text, so an OK that wrote both boxes would overwrite the newer
    // comment.
    if (c.elsewhere) {
      shape_->AssignComment(c.elsewhere);
      shape_->Touch();
      Activate(*d);  // never refilled
      EXPECT_EQ(Text(d, Info::kCommentId), "old text");
    }
    // Both counts are read after the outside change and its Touch, so a difference found later is
    // due to OK alone.
    const uint64_t moduleStamp = headerA_->ChangeCount();
    const uint64_t classStamp = shape_->ChangeCount();
    Click(Control<QPushButton>(d, 1));
    EXPECT_TRUE(d->isHidden());
    EXPECT_EQ(shape_->GetComment().Str(), c.wantComment);
    EXPECT_EQ(shape_->GetImplementationComment().Str(), c.wantImplementation);
    // The class's own change notification refreshes its row in the module either way.
    if (c.moduleStamped) {
      EXPECT_NE(headerA_->ChangeCount(), moduleStamp);
    }
    EXPECT_NE(shape_->ChangeCount(), classStamp) << "the class hears it changed";
    EXPECT_TRUE(ob_.Document().IsModified());
    // The class forgets its editor as soon as OK closes it, but the dialog object lives on until
    // the posted deletions run. That is why d can still be asked whether it is hidden, and why it
    // must not be used after Settle.
    EXPECT_EQ(shape_->GetEditDialog(), nullptr);
    Settle();
  }
}

TEST_F(ClassPropertyDialogsTest, InformationDefaultsCancelAndRights) {
  ModelClass::SetDefaultComment("The default comment.");
  ModelClass::SetDefaultImplementationComment("The default implementation comment.");
  const Snapshot before = Take();
  shape_->GetEditWindow(nullptr);
  auto* d = Editor<EditClassInformationDialog>(shape_->GetEditDialog());
  ASSERT_NE(d, nullptr);
  // The default text goes into the box only. It enables OK like typed text does, and Cancel must
  // then drop it without touching the class.
  Click(Control<QPushButton>(d, Info::kDefaultCommentId));
  EXPECT_EQ(Text(d, Info::kCommentId), "The default comment.");
  EXPECT_TRUE(Control<QPushButton>(d, 1)->isEnabled());
  Click(Control<QPushButton>(d, 2));
  EXPECT_TRUE(d->isHidden());
  Settle();
  EXPECT_EQ(Take(), before) << "Cancel writes nothing";

  // Without the right the texts are read-only and OK writes nothing.
  LogInAsStaff();
  // Moving Shape into the lead's module is what takes the right to change it away from the staff
  // user. The snapshot follows the move, so the move itself is not part of the comparison.
  shape_->MoveToModule(leadModule_);
  const Snapshot locked = Take();
  shape_->GetEditWindow(nullptr);
  d = Editor<EditClassInformationDialog>(shape_->GetEditDialog());
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(Control<SourceEditControl>(d, Info::kCommentId)->IsReadOnly());
  EXPECT_TRUE(Control<SourceEditControl>(d, Info::kImplementationId)->IsReadOnly());
  // The default button is tried on a locked editor too: whatever the click does in the box, OK
  // must let nothing reach the class.
  Click(Control<QPushButton>(d, Info::kDefaultImplementationId));
  Click(Control<QPushButton>(d, 1));
  EXPECT_TRUE(d->isHidden()) << "OK still closes";
  Settle();
  EXPECT_EQ(Take(), locked);
}

// ------------------------------------------------------------------ class modules

TEST_F(ClassPropertyDialogsTest, ModulesMoveTheClassAndItsMembersAsAnswered) {
  // The clicked modules and the answer are the input, and the four want fields are where the class
  // and its definitions end up. A null module to click leaves that list's selection as it was.
  struct Case {
    const char* what;
    ModelClass* cls;
    Module* declaration;  // clicked, or null
    Module* source;       // clicked, or null
    Answer answer;
    Module* wantModule;
    Module* wantSource;
    Module* wantInline;  // draw's definition
    Module* wantOther;   // area's (run's for Inner) definition
  };
  // With "declaration, Yes" Shape goes to b.h and draw follows it, while area stays in a.cpp. With
  // No only the class moves and draw stays in a.h. In the nested case b.h is named but cannot be
  // clicked, so only Inner's source module and run move, and draw, a member of Shape, stays in
  // a.h.
  const Case cases[] = {
      {"declaration, Yes", shape_, headerB_, nullptr, Answer::Yes, headerB_, sourceA_, headerB_,
       sourceA_},
      {"declaration, No", shape_, headerB_, nullptr, Answer::No, headerB_, sourceA_, headerA_,
       sourceA_},
      {"source, Yes", shape_, nullptr, sourceB_, Answer::Yes, headerA_, sourceB_, headerA_,
       sourceB_},
      {"source, No", shape_, nullptr, sourceB_, Answer::No, headerA_, sourceB_, headerA_, sourceA_},
      {"both, Yes", shape_, headerB_, sourceB_, Answer::Yes, headerB_, sourceB_, headerB_,
       sourceB_},
      {"nested, Yes", inner_, headerB_, sourceB_, Answer::Yes, nullptr, sourceB_, headerA_,
       sourceB_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetModules();
    ob_.ClearModified();
    services_.ClearMessages();
    c.cls->GetModulesWindow(nullptr);
    auto* d = Editor<EditClassModulesDialog>(c.cls->GetModulesDialog());
    ASSERT_NE(d, nullptr);
    auto* declaration = Control<ListBoxWidget>(d, Mods::kDeclarationId);
    auto* source = Control<ListBoxWidget>(d, Mods::kSourceId);
    EXPECT_EQ(declaration->isEnabled(), c.cls != inner_);
    EXPECT_EQ(Selected(source), std::vector<std::string>{Name(sourceA_)});
    EXPECT_FALSE(Control<QPushButton>(d, 1)->isEnabled());
    // A nested class has its declaration list disabled, so the click is left out there and the
    // declaration module is expected to stay null.
    if (c.declaration && declaration->isEnabled()) ClickEntry(declaration, Name(c.declaration));
    if (c.source) ClickEntry(source, Name(c.source));
    // The answer is queued before the click because the question comes up while OK is being
    // handled. No answer left over proves that it was asked, and in the "both" case a single
    // answer serves both moves.
    services_.QueueAnswer(c.answer);
    Click(Control<QPushButton>(d, 1));
    EXPECT_TRUE(d->isHidden());
    EXPECT_EQ(services_.PendingAnswers(), 0u) << "question 1419 asked";
    EXPECT_EQ(c.cls->GetModule(), c.wantModule);
    EXPECT_EQ(c.cls->GetSourceModule(false), c.wantSource);
    EXPECT_EQ(draw_->PeekDefinitionModule(), c.wantInline);
    Slot* other = c.cls == inner_ ? run_ : area_;
    EXPECT_EQ(other->PeekDefinitionModule(), c.wantOther);
    EXPECT_TRUE(ob_.Document().IsModified());
    Settle();
  }
}

TEST_F(ClassPropertyDialogsTest, ModulesKeepWhatNoEntryIsSelectedFor) {
  // Shape's source module belongs to the lead: the staff's list shows no selection.
  LogInAsStaff();
  // The lead's module is missing from the list a staff user gets, so there is no row to select for
  // the current source module. OK must read the empty selection as no change, not as no module.
  shape_->SetImplementationModule(leadModule_);
  shape_->GetModulesWindow(nullptr);
  auto* d = Editor<EditClassModulesDialog>(shape_->GetModulesDialog());
  ASSERT_NE(d, nullptr);
  auto* source = Control<ListBoxWidget>(d, Mods::kSourceId);
  EXPECT_TRUE(Selected(source).empty());
  EXPECT_EQ(RowOf(source, Name(leadModule_)), -1) << "only modules the user may change";
  ClickEntry(Control<ListBoxWidget>(d, Mods::kDeclarationId), Name(headerB_));
  // Yes asks for the members to move as well, yet area has to stay in a.cpp, since no source
  // module was chosen for it to move to.
  services_.QueueAnswer(Answer::Yes);
  Click(Control<QPushButton>(d, 1));
  EXPECT_EQ(shape_->GetModule(), headerB_);
  EXPECT_EQ(shape_->GetSourceModule(false), leadModule_) << "kept";
  EXPECT_EQ(area_->PeekDefinitionModule(), sourceA_) << "no definition moved out";
  Settle();
}

TEST_F(ClassPropertyDialogsTest, ModulesRefuseAModuleTheUserMayNoLongerChange) {
  for (int32_t list : {Mods::kDeclarationId, Mods::kSourceId}) {
    SCOPED_TRACE(list);
    ResetModules();
    // The round before ended logged in as staff, whose list would not offer the lead's module.
    // Going back to the default user makes the row available again.
    app_.ResetToDefaultUser();
    shape_->GetModulesWindow(nullptr);
    auto* d = Editor<EditClassModulesDialog>(shape_->GetModulesDialog());
    ASSERT_NE(d, nullptr);
    ClickEntry(Control<ListBoxWidget>(d, list), Name(leadModule_));
    LogInAsStaff();  // the rights change while the editor is open
    // Taken after the change of user and just before OK, so the comparison covers the refused OK
    // alone.
    const Snapshot before = Take();
    services_.ClearMessages();
    Click(Control<QPushButton>(d, 1));
    EXPECT_FALSE(d->isHidden()) << "stays open";
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"You may not change the chosen module."});
    // The focus goes to the list that holds the refused module, which is why the test runs once
    // for each list.
    EXPECT_EQ(d->focusWidget(), Control<ListBoxWidget>(d, list));
    EXPECT_EQ(Take(), before);
    // The refused OK left the editor open, so the round closes it itself before the next one opens
    // another.
    d->Close();
    Settle();
  }
}

TEST_F(ClassPropertyDialogsTest, ModulesShowTheSourceModuleOkWillMake) {
  // Point has no modules: opening and cancelling makes none.
  const Snapshot before = Take();
  point_->GetModulesWindow(nullptr);
  auto* d = Editor<EditClassModulesDialog>(point_->GetModulesDialog());
  ASSERT_NE(d, nullptr);
  auto* source = Control<ListBoxWidget>(d, Mods::kSourceId);
  // The selected row stands for a module that does not exist yet. Cancel must not create it, which
  // the unchanged snapshot shows.
  EXPECT_EQ(Selected(source), std::vector<std::string>{"Point source (new)"});
  Click(Control<QPushButton>(d, 2));
  Settle();
  EXPECT_EQ(Take(), before);

  // The first editor was closed and its deletion has run, so a new one is opened and d is set
  // again before it is used.
  point_->GetModulesWindow(nullptr);
  d = Editor<EditClassModulesDialog>(point_->GetModulesDialog());
  ClickEntry(Control<ListBoxWidget>(d, Mods::kDeclarationId), Name(headerB_));
  services_.QueueAnswer(Answer::No);
  Click(Control<QPushButton>(d, 1));
  ASSERT_NE(point_->GetSourceModule(false), nullptr) << "OK makes it";
  // The module made by OK bears the name without the "(new)" that marked its row in the list.
  EXPECT_EQ(point_->GetSourceModule(false)->GetName().Str(), "Point source");
  EXPECT_EQ(point_->GetModule(), headerB_);
  EXPECT_TRUE(ob_.Document().IsModified());
  Settle();
}

// ------------------------------------------------------------------ multiple classes

TEST_F(ClassPropertyDialogsTest, MultipleClassesShowMixedFlagsAndAssignWhatIsSet) {
  // Shape and Point differ so that selecting both gives a mixed flag, and Cell has the flag set so
  // that selecting it alone gives a checked box.
  shape_->SetLibraryClass(true);
  point_->SetLibraryClass(false);
  cell_->SetLibraryClass(true);
  window_.Select({shape_, point_});
  ModalScript script;
  script.On<EditMultipleClassesDialog>([&](EditMultipleClassesDialog& d) {
    auto* library = Control<QCheckBox>(&d, Multi::kLibraryId);
    auto* assign = Control<QPushButton>(&d, Multi::kAssignId);
    EXPECT_FALSE(Control<QCheckBox>(&d, Multi::kPersistentId)->isVisible()) << "no database mode";
    // Nothing is selected in the dialog yet, so the box is undetermined and both it and Assign are
    // disabled. The window's selection is taken over only on request.
    EXPECT_EQ(library->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(library->isEnabled());
    EXPECT_FALSE(assign->isEnabled());
    // "~sel. class." takes the window's selection and shows its flags.
    Click(Control<QPushButton>(&d, Multi::kSelectFromWindowId));
    auto* classes = Control<ListBoxWidget>(&d, Multi::kClassesId);
    EXPECT_EQ(Selected(classes), (std::vector<std::string>{"Shape", "Point"}));
    EXPECT_EQ(library->checkState(), Qt::PartiallyChecked) << "the flags differ";
    EXPECT_TRUE(assign->isEnabled());
    // Even an Assign that leaves every flag as it was counts as a change to the class, so its
    // change count has to move.
    const uint64_t stamp = shape_->ChangeCount();
    Click(assign);  // undetermined: each keeps its flag
    EXPECT_TRUE(shape_->IsLibraryClass());
    EXPECT_FALSE(point_->IsLibraryClass());
    EXPECT_NE(shape_->ChangeCount(), stamp);
    Click(library);  // undetermined -> checked
    EXPECT_EQ(library->checkState(), Qt::Checked);
    Click(assign);
    EXPECT_TRUE(point_->IsLibraryClass());
    // Another selection shows its own common flag.
    ClickEntry(classes, "Point");
    // A click on a row toggles it. Point and Shape go off and Cell goes on, which leaves Cell
    // alone selected and the box showing its flag.
    ClickEntry(classes, "Shape");
    ClickEntry(classes, "Cell");
    EXPECT_EQ(library->checkState(), Qt::Checked);
    Click(library);  // checked -> unchecked
    // This is the first Assign with a module selected. The earlier ones had none, so they left
    // Shape in a.h, as checked after the dialog closes.
    ClickEntry(Control<ListBoxWidget>(&d, Multi::kModuleId), Name(headerB_));
    Click(assign);
    EXPECT_FALSE(cell_->IsLibraryClass());
    EXPECT_EQ(cell_->GetModule(), headerB_);
    Click(Control<QPushButton>(&d, 1));
  });
  ob_.ClearModified();
  Drive(script, [&] { EditMultipleClasses(ob_, &window_); });
  EXPECT_TRUE(ob_.Document().IsModified());
  EXPECT_TRUE(shape_->IsLibraryClass());
  EXPECT_EQ(shape_->GetModule(), headerA_) << "only Cell was assigned the module";
}

TEST_F(ClassPropertyDialogsTest, MultipleClassesLeaveOutWhatTheUserMayNotChange) {
  LogInAsStaff();
  // Being in the lead's module makes Cell unchangeable for the staff user, while Point stays
  // changeable.
  cell_->MoveToModule(leadModule_);
  cell_->SetLibraryClass(false);
  point_->SetLibraryClass(false);
  window_.Select({point_, cell_});
  ModalScript script;
  script.On<EditMultipleClassesDialog>([&](EditMultipleClassesDialog& d) {
    auto* classes = Control<ListBoxWidget>(&d, Multi::kClassesId);
    // With only Cell selected there is nothing the user may assign to, so the flag and Assign are
    // both disabled.
    ClickEntry(classes, "Cell");
    EXPECT_FALSE(Control<QCheckBox>(&d, Multi::kLibraryId)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(&d, Multi::kAssignId)->isEnabled());
    ClickEntry(classes, "Cell");  // off again
    ClickEntry(classes, "Point");
    // A click takes the box from unchecked to undetermined, then to checked, then back to
    // unchecked. From Point's cleared flag it therefore takes two clicks to reach checked.
    Click(Control<QCheckBox>(&d, Multi::kLibraryId));  // unchecked -> undetermined
    Click(Control<QCheckBox>(&d, Multi::kLibraryId));  // -> checked
    // The lead's module is refused.
    ClickEntry(Control<ListBoxWidget>(&d, Multi::kModuleId), Name(leadModule_));
    // A refused module stops the whole Assign, so the checked flag is not written either. The box
    // keeps its state, and the second Assign, with b.h chosen, writes both flag and module.
    Click(Control<QPushButton>(&d, Multi::kAssignId));
    EXPECT_FALSE(point_->IsLibraryClass()) << "refused: nothing assigned";
    ClickEntry(Control<ListBoxWidget>(&d, Multi::kModuleId), Name(headerB_));
    Click(Control<QPushButton>(&d, Multi::kAssignId));
    Click(Control<QPushButton>(&d, 1));
  });
  Drive(script, [&] { EditMultipleClasses(ob_, &window_); });
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"You may not change the chosen module."});
  EXPECT_TRUE(point_->IsLibraryClass());
  EXPECT_EQ(point_->GetModule(), headerB_);
  EXPECT_FALSE(cell_->IsLibraryClass());
  EXPECT_EQ(cell_->GetModule(), leadModule_);
}

// ------------------------------------------------------------------ slot list options

TEST_F(ClassPropertyDialogsTest, SlotListOptionsRoundTripTheMask) {
  // The first three values are the settings before the dialog opens, clicks lists the ids of the
  // buttons pressed in order, and the want values are the settings after OK.
  struct Case {
    int32_t filter;
    int32_t sort;
    uint8_t display;
    std::vector<int32_t> clicks;
    int32_t wantFilter;
    int32_t wantSort;
    uint8_t wantDisplay;
    bool modified;
  };
  // Each filter box toggles one bit of the mask. Six clicks take 63 to 0, and in the last case box
  // 437 adds 0x08 to 0x10, giving 0x18. In the first case two clicks on 434 cancel out, so OK is
  // accepted but the document is not marked modified.
  const Case cases[] = {
      // Clicked and clicked back: the values come back unchanged.
      {0x2A, 3, 1, {434, 434}, 0x2A, 3, 1, false},
      {63, 0, 0, {434, 435, 436, 437, 438, 444}, 0, 0, 0, true},
      {0, 1, 2, {444, 443, 617}, 0x20, 4, 0, true},
      // Values no button stands for stay as they are.
      {0x10, 7, 9, {437}, 0x18, 7, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    ob_.Settings().displayFilter = c.filter;
    ob_.Settings().slotSortMode = c.sort;
    ob_.Settings().slotDisplayMode = c.display;
    ob_.ClearModified();
    window_.redraws.clear();
    std::vector<bool> shown;
    // Starts as true, the opposite of what is expected, so the check fails if the handler never
    // ran.
    bool okAtStart = true;
    ModalScript script;
    script.On<SlotListOptionsDialog>([&](SlotListOptionsDialog& d) {
      // The buttons are read before any click, filter boxes first and sort buttons second. The
      // expected list is built in the same order, because the two are compared position by
      // position.
      for (const auto& box : SlotListOptionsDialogLayout::kFilterBoxes) {
        shown.push_back(Control<QCheckBox>(&d, box.id)->isChecked());
      }
      for (const auto& b : SlotListOptionsDialogLayout::kSortButtons) {
        shown.push_back(Control<QRadioButton>(&d, b.id)->isChecked());
      }
      okAtStart = Control<QPushButton>(&d, 1)->isEnabled();
      for (int32_t id : c.clicks) Click(Control<QAbstractButton>(&d, id));
      Click(Control<QPushButton>(&d, 1));
    });
    bool ok = false;
    Drive(script, [&] { ok = QuerySlotListOptions(ob_, &window_); });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(okAtStart);
    std::vector<bool> want;
    for (const auto& box : SlotListOptionsDialogLayout::kFilterBoxes) {
      want.push_back((c.filter & static_cast<int32_t>(box.bit)) != 0);
    }
    // For sort value 7 no button matches, so every sort entry is expected to be false and none may
    // appear checked.
    for (const auto& b : SlotListOptionsDialogLayout::kSortButtons)
      want.push_back(b.value == c.sort);
    EXPECT_EQ(shown, want);
    EXPECT_EQ(ob_.Settings().displayFilter, c.wantFilter);
    EXPECT_EQ(ob_.Settings().slotSortMode, c.wantSort);
    EXPECT_EQ(ob_.Settings().slotDisplayMode, c.wantDisplay);
    EXPECT_EQ(ob_.Document().IsModified() != 0, c.modified);
    // Exactly one redraw is expected for each OK, even in the case where no setting changed.
    EXPECT_EQ(window_.redraws, std::vector<int32_t>{0}) << "the window without a view redraws";
  }
}

TEST_F(ClassPropertyDialogsTest, SlotListOptionsCancelledChangeNothing) {
  const Snapshot before = Take();
  ModalScript script;
  script.On<SlotListOptionsDialog>([&](SlotListOptionsDialog& d) {
    Click(Control<QAbstractButton>(&d, 434));
    Click(Control<QAbstractButton>(&d, 441));
    PressKey(&d, Qt::Key_Escape);
  });
  // Set to true beforehand so that the false of a cancelled dialog is really seen to come from the
  // call.
  bool ok = true;
  Drive(script, [&] { ok = QuerySlotListOptions(ob_, &window_); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Take(), before);
  EXPECT_TRUE(window_.redraws.empty());
}

// ------------------------------------------------------------------ access

TEST_F(ClassPropertyDialogsTest, AccessAssignsGroupsAndFindsTheirObjects) {
  window_.Select({point_});
  ModalScript script;
  script.On<EditAccessDialog>([&](EditAccessDialog& d) {
    auto* groups = Control<ListBoxWidget>(&d, Access::kGroupsId);
    auto* objects = Control<ListBoxWidget>(&d, Access::kObjectsId);
    EXPECT_EQ(d.ShownKind(), Access::kClassesId);
    EXPECT_EQ(Control<QPushButton>(&d, kHelpButtonId)->text(), "&Help");
    // Without a group: 1144, nothing changes.
    ClickEntry(objects, "Shape");
    // Assign and the search for objects each refuse to work without a group, and each reports it.
    // This is why the same error text is expected twice at the end.
    Click(Control<QPushButton>(&d, Access::kAssignId));
    Click(Control<QPushButton>(&d, Access::kFindObjectsId));
    EXPECT_TRUE(shape_->HasOwnerGroup(*staff_));
    ClickEntry(groups, "Lead (5)");
    // The window's selection is added to what is already selected: Shape was clicked before and
    // Point comes from the window.
    Click(Control<QPushButton>(&d, Access::kSelectFromWindowId));
    EXPECT_EQ(Selected(objects), (std::vector<std::string>{"Shape", "Point"}));
    Click(Control<QPushButton>(&d, Access::kAssignId));
    EXPECT_TRUE(shape_->HasOwnerGroup(*lead_));
    EXPECT_TRUE(point_->HasOwnerGroup(*lead_));
    EXPECT_TRUE(cell_->HasOwnerGroup(*staff_));
    // "O~bjects?" selects the group's objects and leaves the others as they are.
    ClickEntry(objects, "Shape");
    // Shape and Point are toggled off and Inner on. The search for the staff's objects then adds
    // Cell and keeps Inner, while Shape and Point, now the lead's, stay off.
    ClickEntry(objects, "Point");
    ClickEntry(objects, "Shape::Inner");
    ClickEntry(groups, "Staff (1)");
    Click(Control<QPushButton>(&d, Access::kFindObjectsId));
    EXPECT_EQ(Selected(objects), (std::vector<std::string>{"Cell", "Shape::Inner"}));
    // The modules are listed by their own button; "~sel. clas." is for classes only.
    Click(Control<QRadioButton>(&d, Access::kModulesId));
    EXPECT_EQ(d.ShownKind(), Access::kModulesId);
    EXPECT_FALSE(Control<QPushButton>(&d, Access::kSelectFromWindowId)->isEnabled());
    EXPECT_NE(RowOf(objects, Name(headerA_)), -1);
    Click(Control<QPushButton>(&d, 1));
  });
  ob_.ClearModified();
  Drive(script, [&] { EditAccess(ob_, &window_); });
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"Choose a group.", "Choose a group."}));
  EXPECT_TRUE(ob_.Document().IsModified());
}

TEST_F(ClassPropertyDialogsTest, AccessKeepsTheGroupOfWhatTheUserMayNotChange) {
  LogInAsStaff();
  cell_->SetOwnerGroup(*lead_);
  ModalScript script;
  script.On<EditAccessDialog>([&](EditAccessDialog& d) {
    auto* objects = Control<ListBoxWidget>(&d, Access::kObjectsId);
    ClickEntry(Control<ListBoxWidget>(&d, Access::kGroupsId), "Lead (5)");
    ClickEntry(objects, "Point");
    // Cell already has the lead's group, so its group cannot show whether the assignment was left
    // out. The message naming Cell is what tells.
    ClickEntry(objects, "Cell");
    Click(Control<QPushButton>(&d, Access::kAssignId));
    Click(Control<QPushButton>(&d, 1));
  });
  services_.ClearMessages();
  Drive(script, [&] { EditAccess(ob_, &window_); });
  EXPECT_TRUE(point_->HasOwnerGroup(*lead_));
  EXPECT_TRUE(cell_->HasOwnerGroup(*lead_));
  // One message for the one Assign, naming what kept its group.
  auto toldOnce = [&] {
    ASSERT_EQ(services_.Messages().size(), 1u);
    const std::string& told = services_.Messages()[0].text;
    EXPECT_NE(told.find("These keep their group"), std::string::npos) << told;
    // The line break in front ties the match to an entry of the list in the message. Point was
    // assigned and must not be named.
    EXPECT_NE(told.find("\nCell"), std::string::npos) << told;
    EXPECT_EQ(told.find("Point"), std::string::npos) << told;
  };
  toldOnce();
  // Staff may not change Cell: assigned to the staff it stays the lead's.
  script.On<EditAccessDialog>([&](EditAccessDialog& d) {
    ClickEntry(Control<ListBoxWidget>(&d, Access::kGroupsId), "Staff (1)");
    ClickEntry(Control<ListBoxWidget>(&d, Access::kObjectsId), "Cell");
    Click(Control<QPushButton>(&d, Access::kAssignId));
    // Escape is used because button 1 marks the document modified by itself, which would hide
    // whether the refused assignment did.
    PressKey(&d, Qt::Key_Escape);
  });
  ob_.ClearModified();
  // toldOnce counts all messages held by the services, so the one from the first run has to go
  // before the second.
  services_.ClearMessages();
  Drive(script, [&] { EditAccess(ob_, &window_); });
  EXPECT_TRUE(cell_->HasOwnerGroup(*lead_));
  EXPECT_FALSE(ob_.Document().IsModified()) << "nothing assigned, and Escape is no \"~Close\"";
  toldOnce();
}

TEST_F(ClassPropertyDialogsTest, AccessCloseMarksModified) {
  ModalScript script;
  // Nothing is selected or assigned here, so the modified mark can come only from closing with the
  // button.
  script.On<EditAccessDialog>([&](EditAccessDialog& d) { Click(Control<QPushButton>(&d, 1)); });
  ob_.ClearModified();
  Drive(script, [&] { EditAccess(ob_, &window_); });
  EXPECT_TRUE(ob_.Document().IsModified());
}

}  // namespace
}  // namespace zuv
