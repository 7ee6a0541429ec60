// "Add new subclass", "Add existing subclass" and "Default inheritance mode": what the
// commands that run them make of the names, classes and inheritance modes chosen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/class_creation_dialogs.h"
#include "dialogs/class_dialog_fixture.h"
#include "dialogs/class_dialog_runners.h"
#include "model/inheritance_link.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/qt/qt_text.h"
#include "support/model_builder.h"
#include "windows/class_operation_commands.h"

namespace zuv {
namespace {

using L = AddExistingSubclassDialogLayout;

// Runs the commands with the real dialogs behind them. The constructor adds the class dialog
// runners to the objectbase hooks; a ModalScript then says what to do once a dialog is up, and
// Drive runs the command with that script. Results are checked on the model afterwards, while
// anything read from the dialog is copied out inside the script.
class SubclassDialogsTest : public ClassDialogFixture {
 protected:
  SubclassDialogsTest() {
    classDialogsHooks_.emplace(ChangedHooks<ObjectbaseHooks>(
        [&](ObjectbaseHooks& hooks) { AddClassDialogRunners(hooks.dialogs, app_); }));
  }
  // Ends the use of the changed hooks before the base fixture is torn down, because their runners
  // were given its app_.
  ~SubclassDialogsTest() override { classDialogsHooks_.reset(); }

  // A link is kept by the subclass and points to its superclass, so the order of the arguments
  // matters. A null class gives null, which lets a failed lookup show up as a failed expectation.
  static const InheritanceLink* LinkOf(const ModelClass* sub, const ModelClass* super) {
    if (!sub || !super) return nullptr;
    for (const InheritanceLink* link : sub->SuperclassLinks()) {
      if (link->GetClass() == super) return link;
    }
    return nullptr;
  }
  ModelClass* Find(const char* name) { return ob_.FindClassByQualifiedName(name); }
  // The commands for existing classes take the graph node, whereas those for new classes take the
  // class itself.
  GraphNode* NodeOf(ModelClass* cls) { return window_.layout->FindNodeOfObject(cls); }
  std::optional<HooksInUse<ObjectbaseHooks>> classDialogsHooks_;
};

TEST_F(SubclassDialogsTest, NewSubclassesAreMadeAndLinkedWithTheMode) {
  struct Case {
    InheritanceDirection direction;  // of the new classes to Shape
    const char* title;
    bool clickVirtual;
    int32_t accessButton;  // 0: leave the default (private)
    AccessKind access;
    bool setDefault;
  };
  // The second case alone stores its mode as the default. The third clicks no access button and so
  // must get the private access that the loop sets as default.
  const Case cases[] = {
      {InheritanceDirection::kSubclasses, "Add new subclasses", false, kPublicButtonId,
       AccessKind::kPublic, false},
      {InheritanceDirection::kSuperclasses, "Add new superclasses", true, kProtectedButtonId,
       AccessKind::kProtected, true},
      {InheritanceDirection::kSubclasses, "Add new subclasses", true, 0, AccessKind::kPrivate,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The dialog starts from these defaults and the second case changes them, so they are put back
    // before each run.
    ob_.Document().SetDefaultInheritance(false, AccessKind::kPrivate);
    std::string title;
    ModalScript script;
    script.On<AddNewSubclassDialog>([&](AddNewSubclassDialog& d) {
      title = FromQString(d.windowTitle());
      // The uneven blanks are deliberate: a comma separates the names with or without a space
      // after it.
      TypeInto(Control<QLineEdit>(&d, kClassNamesEditId), "A, B,C");
      if (c.clickVirtual) Click(Control<QCheckBox>(&d, kVirtualBoxId));
      if (c.accessButton) Click(Control<QRadioButton>(&d, c.accessButton));
      if (c.setDefault) Click(Control<QCheckBox>(&d, kSetDefaultBoxId));
      Click(Control<QPushButton>(&d, 1));
    });
    Drive(script, [&] { RunAddNewLinkedClassesCommand(ob_, window_, shape_, c.direction); });
    EXPECT_EQ(title, c.title);
    for (const char* name : {"A", "B", "C"}) {
      SCOPED_TRACE(name);
      ModelClass* made = Find(name);
      ASSERT_NE(made, nullptr);
      // For new subclasses the made class holds the link to Shape; for new superclasses Shape
      // holds the link to the made class.
      const InheritanceLink* link = c.direction == InheritanceDirection::kSubclasses
                                        ? LinkOf(made, shape_)
                                        : LinkOf(shape_, made);
      ASSERT_NE(link, nullptr);
      EXPECT_EQ(link->IsVirtual(), c.clickVirtual);
      EXPECT_EQ(link->GetAccess(), AccessCode(c.access));
    }
    // The flag can stand for the expected value because the case that sets the default also clicks
    // "virtual". The third case clicks "virtual" without setting the default, so false must
    // remain.
    EXPECT_EQ(ob_.GetDefaultInheritanceVirtual(), c.setDefault);
    EXPECT_EQ(ob_.GetDefaultInheritanceAccess(), c.setDefault ? c.access : AccessKind::kPrivate);
    for (const char* name : {"A", "B", "C"}) {
      ModelClass* made = Find(name);
      // The next case makes classes with the same names, so these must go. Each is taken out of
      // the list before it is deleted, so that the list holds no dangling pointer.
      ob_.GetClassList().Remove(made);
      delete made;
    }
  }
}

TEST_F(SubclassDialogsTest, NewSubclassStartsFromTheDefaultsAndChecksTheNames) {
  // Virtual and protected differ from the false and private used by the other tests, so the dialog
  // can show them only by reading the stored defaults.
  ob_.Document().SetDefaultInheritance(true, AccessKind::kProtected);
  const Snapshot before = Take();
  // These start with the opposite of what is expected, so a script that did not run cannot pass.
  bool okAfterSetDefault = true;
  bool virtualShown = false, protectedShown = false;
  std::vector<bool> openAfter;
  ModalScript script;
  script.On<AddNewSubclassDialog>([&](AddNewSubclassDialog& d) {
    virtualShown = Control<QCheckBox>(&d, kVirtualBoxId)->isChecked();
    protectedShown = Control<QRadioButton>(&d, kProtectedButtonId)->isChecked();
    auto* ok = Control<QPushButton>(&d, 1);
    Click(Control<QCheckBox>(&d, kSetDefaultBoxId));
    okAfterSetDefault = ok->isEnabled();
    // A click on "virtual" enables OK without a name: OK then asks for one.
    Click(Control<QCheckBox>(&d, kVirtualBoxId));
    Click(ok);
    openAfter.push_back(d.isVisible());
    // In "Ring, 2x" the first name is good and the second is not. The snapshot at the end shows
    // that Ring is not made either: one bad name stops the whole list. "class" has the form of an
    // identifier but is a keyword.
    for (const char* bad : {"Ring, 2x", "class"}) {
      TypeInto(Control<QLineEdit>(&d, kClassNamesEditId), bad);
      Click(ok);
      openAfter.push_back(d.isVisible());
    }
    PressKey(&d, Qt::Key_Escape);
  });
  Drive(script, [&] {
    RunAddNewLinkedClassesCommand(ob_, window_, shape_, InheritanceDirection::kSubclasses);
  });
  EXPECT_TRUE(virtualShown);
  EXPECT_TRUE(protectedShown);
  EXPECT_FALSE(okAfterSetDefault) << "\"set default\" alone changes nothing to apply";
  EXPECT_EQ(openAfter, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{
                              "Name of new class: enter a name.",
                              "Name of new class: \"2x\" is no C++ identifier.",
                              "Name of new class: \"class\" is no C++ identifier.",
                          }));
  EXPECT_EQ(Take(), before);
}

TEST_F(SubclassDialogsTest, ExistingSubclassListsChangeableClassesAndLinksThem) {
  LogInAsStaff();
  ModelClass* ring = AddClass(ob_, "Ring");
  ModelClass* leadClass = AddClass(ob_, "Secret");
  // The user is in the staff group, so Ring may be changed, while Secret belongs to the lead group
  // and must be missing from the list.
  ring->SetOwnerGroup(*staff_);
  leadClass->SetOwnerGroup(*lead_);
  std::vector<std::string> listed;
  std::string title;
  ModalScript script;
  script.On<AddExistingSubclassDialog>([&](AddExistingSubclassDialog& d) {
    title = FromQString(d.windowTitle());
    auto* list = Control<ListBoxWidget>(&d, L::kClassListId);
    listed = Entries(list);
    EXPECT_FALSE(Control<QPushButton>(&d, 1)->isEnabled());
    // The second click adds to the selection instead of replacing it; both classes are expected to
    // be linked by the one OK.
    ClickEntry(list, "Point");
    ClickEntry(list, "Ring");
    Click(Control<QRadioButton>(&d, kPublicButtonId));
    Click(Control<QPushButton>(&d, 1));
  });
  Drive(script, [&] {
    RunAddExistingLinkedClassesCommand(ob_, window_, NodeOf(shape_),
                                       InheritanceDirection::kSubclasses);
  });
  EXPECT_EQ(title, "Add existing subclasses");
  EXPECT_EQ(listed, (std::vector<std::string>{"Shape", "Point", "Cell", "Ring"}))
      << "no class the user may not change";
  for (ModelClass* sub : {point_, ring}) {
    const InheritanceLink* link = LinkOf(sub, shape_);
    ASSERT_NE(link, nullptr);
    // 1 is the stored code of public access, chosen by the radio button above.
    EXPECT_EQ(link->GetAccess(), 1);
    EXPECT_FALSE(link->IsVirtual());
  }
  EXPECT_TRUE(ob_.Document().IsModified());
}

TEST_F(SubclassDialogsTest, ExistingSuperclassRefusesItselfAndACycle) {
  Inherit(point_, shape_);  // Shape is a superclass of Point
  std::string title;
  ModalScript script;
  script.On<AddExistingSubclassDialog>([&](AddExistingSubclassDialog& d) {
    title = FromQString(d.windowTitle());
    auto* list = Control<ListBoxWidget>(&d, L::kClassListId);
    ClickEntry(list, "Shape");  // itself
    ClickEntry(list, "Point");  // its subclass: a cycle
    ClickEntry(list, "Cell");
    Click(Control<QPushButton>(&d, 1));
  });
  // Superclasses for Shape.
  Drive(script, [&] {
    RunAddExistingLinkedClassesCommand(ob_, window_, NodeOf(shape_),
                                       InheritanceDirection::kSuperclasses);
  });
  EXPECT_EQ(title, "Add existing superclasses");
  // The two refusals come in the order of the entries. Each concerns its own class and does not
  // end the run, so Cell, the last one, is still linked.
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"A class cannot be its own base class.",
                                                    "This inheritance is not possible."}));
  EXPECT_NE(LinkOf(shape_, cell_), nullptr) << "the other names are still linked";
  EXPECT_EQ(LinkOf(shape_, point_), nullptr);
  EXPECT_EQ(LinkOf(shape_, shape_), nullptr);
}

TEST_F(SubclassDialogsTest, ExistingSubclassCancelChangesNothing) {
  const Snapshot before = Take();
  ModalScript script;
  script.On<AddExistingSubclassDialog>([&](AddExistingSubclassDialog& d) {
    ClickEntry(Control<ListBoxWidget>(&d, L::kClassListId), "Point");
    // Leaves a chosen class and a ticked box pending, so Cancel has two kinds of input to drop.
    Click(Control<QCheckBox>(&d, kSetDefaultBoxId));
    Click(Control<QPushButton>(&d, 2));
  });
  Drive(script, [&] {
    RunAddExistingLinkedClassesCommand(ob_, window_, NodeOf(shape_),
                                       InheritanceDirection::kSubclasses);
  });
  EXPECT_EQ(Take(), before);
}

TEST_F(SubclassDialogsTest, DefaultInheritanceModeStoresTheModeAndMarksModified) {
  struct Case {
    std::vector<int32_t> clicks;
    bool ok;  // else Cancel
    bool isVirtual;
    AccessKind access;
  };
  // The last case makes the same clicks as the first but ends with Cancel, so the values and the
  // modified mark must stay as they were.
  const Case cases[] = {
      {{kVirtualBoxId, kPublicButtonId}, true, true, AccessKind::kPublic},
      {{kProtectedButtonId}, true, false, AccessKind::kProtected},
      // Clicked back to the values it had: OK still marks the objectbase modified.
      {{kVirtualBoxId, kVirtualBoxId}, true, false, AccessKind::kPrivate},
      {{kVirtualBoxId, kPublicButtonId}, false, false, AccessKind::kPrivate},
  };
  for (const Case& c : cases) {
    ob_.Document().SetDefaultInheritance(false, AccessKind::kPrivate);
    // Cleared after the defaults are set, so that neither this setup nor the previous case can
    // account for the mark checked at the end.
    ob_.ClearModified();
    bool okAtStart = true;
    ModalScript script;
    script.On<DefaultInheritanceModeDialog>([&](DefaultInheritanceModeDialog& d) {
      okAtStart = Control<QPushButton>(&d, 1)->isEnabled();
      // QAbstractButton is the common base of check boxes and radio buttons, so one list of ids
      // can hold both.
      for (int32_t id : c.clicks) Click(Control<QAbstractButton>(&d, id));
      Click(Control<QPushButton>(&d, c.ok ? 1 : 2));
    });
    Drive(script, [&] { EditDefaultInheritanceMode(ob_, &window_); });
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(ob_.GetDefaultInheritanceVirtual(), c.isVirtual);
    EXPECT_EQ(ob_.GetDefaultInheritanceAccess(), c.access);
    EXPECT_EQ(ob_.Document().IsModified(), c.ok ? 1 : 0);
  }
}

}  // namespace
}  // namespace zuv
