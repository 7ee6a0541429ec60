// Which kind editor a slot opens: by its kind, the objectbase's database mode and
// framework options, and (methods) its name; and what closes an open one.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>

#include "dialogs/dialog_fixture.h"
#include "dialogs/edit_slot_dialog.h"
#include "dialogs/kind_editor_dialogs.h"
#include "dialogs/method_dialogs.h"
#include "frame/object_edit_dialog.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

// Each value is a separate bit, so a case can combine them: kPoet | kObjectStore is 3 and switches
// both database modes on, while kPlain is 0 and leaves all four switches off.
enum Mode { kPlain = 0, kPoet = 1, kObjectStore = 2, kOwl = 4, kMfc = 8 };

class KindEditorChoiceTest : public DialogFixture {
 protected:
  // Colour has elements and no typedef, so its slots get the enumeration editor. Size has only a
  // declaration and plays the typedef, whose slots get the data editor.
  KindEditorChoiceTest() {
    colour_ = AddDatatype(ob_, "Colour");
    colour_->SetTypedef(0);
    for (const char* element : {"red", "green", "blue"}) colour_->AddElement(element);
    AddDatatype(ob_, "Size")->SetDeclaration("unsigned long");
  }
  // Writes all four switches on each call, off as well as on, so a row of the table never inherits
  // a mode from the row before it.
  void SetMode(int mode) {
    ob_.Modes().SetPoetMode((mode & kPoet) != 0);
    ob_.Modes().SetObjectStoreMode((mode & kObjectStore) != 0);
    ob_.Settings().owlSupport = (mode & kOwl) != 0;
    ob_.Settings().mfcSupport = (mode & kMfc) != 0;
  }
  // The help id of the kind editor the slot opens now (0: none).
  static int32_t OpenedId(Slot* slot) {
    slot->OpenKindEditor(nullptr);
    // A slot without an editor yields null here, which the next line turns into 0, the id the
    // comment and class rows expect.
    auto* dialog = dynamic_cast<ObjectEditDialog*>(slot->GetKindEditor());
    return dialog ? dialog->HelpId() : 0;
  }
  Datatype* colour_ = nullptr;
};

TEST_F(KindEditorChoiceTest, KindModeAndNameChooseTheEditor) {
  struct Case {
    SlotKind kind;
    const char* name;
    const char* datatype;  // the Datatype text of a userdefined slot
    int mode;
    int32_t id;
  };
  // The rows also fix what wins when two modes are on: POET over ObjectStore (272, 274, 273) and
  // OWL over MFC (8602, not 8603). For methods the name comes before the framework: kOwl leaves
  // "Shape" at 269, and kMfc leaves "~Shape" at 270.
  const Case cases[] = {
      {SlotKind::kInteger, "w", "", kPlain, 266},
      {SlotKind::kDouble, "w", "", kPoet, 272},
      {SlotKind::kPointerToChar, "w", "", kObjectStore, 8604},
      {SlotKind::kInteger, "w", "", kPoet | kObjectStore, 272},
      {SlotKind::kReference, "r", "", kPlain, 267},
      {SlotKind::kReference, "r", "", kPoet, 274},
      {SlotKind::kMemberClass, "r", "", kObjectStore, 8606},
      {SlotKind::kMemberClass, "r", "", kPoet | kObjectStore, 274},
      {SlotKind::kUserDefined, "c", "Colour", kPlain, 268},
      {SlotKind::kUserDefined, "c", "Colour", kPoet, 273},
      {SlotKind::kUserDefined, "c", "Colour", kObjectStore, 8605},
      {SlotKind::kUserDefined, "c", "Colour", kPoet | kObjectStore, 273},
      {SlotKind::kUserDefined, "c", "Size", kPlain, 266},    // a typedef
      {SlotKind::kUserDefined, "c", "Unknown", kPoet, 272},  // no such datatype
      {SlotKind::kMethod, "draw", "", kPlain, 271},
      {SlotKind::kMethod, "draw", "", kOwl, 8602},
      {SlotKind::kMethod, "draw", "", kMfc, 8603},
      {SlotKind::kMethod, "draw", "", kOwl | kMfc, 8602},
      {SlotKind::kMethod, "Shape", "", kOwl, 269},
      {SlotKind::kMethod, "~Shape", "", kMfc, 270},
      {SlotKind::kMethod, "DECLARE_MESSAGE_MAP", "", kPlain, 270},
      {SlotKind::kMethod, "DECLARE_RESPONSE_TABLE", "", kOwl, 270},
      {SlotKind::kComment, "", "", kPlain, 0},
      {SlotKind::kClass, "Inner", "", kPlain, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.datatype << " mode " << c.mode);
    SetMode(c.mode);
    Slot* slot = AddSlot(shape_, c.name, c.kind);
    slot->SetDatatypeName(c.datatype);
    EXPECT_EQ(OpenedId(slot), c.id);
    // A slot without an editor skips this check. Of the data, reference and enumeration editors,
    // only the last may hold a datatype; the data editor opened for Size or Unknown must report
    // none.
    if (auto* kind = dynamic_cast<SlotKindEditorDialog*>(slot->GetKindEditor())) {
      const bool enumeration = c.id == 268 || c.id == 273 || c.id == 8605;
      EXPECT_EQ(kind->GetDatatype(), enumeration ? colour_ : nullptr);
    }
    delete slot;  // its editor goes with it
  }
  // No posted deletions are run in this test, so the list is empty only if deleting a slot
  // destroys its editor at once.
  EXPECT_TRUE(ObjectEditDialog::LiveDialogs().empty());
}

TEST_F(KindEditorChoiceTest, AnOpenEditorKeepsItsEditionAndANewOneTakesTheMode) {
  EXPECT_EQ(OpenedId(width_), 266);
  ModelEditor* first = width_->GetKindEditor();
  // The mode changes while the editor is open. Opening again must not replace that editor, so the
  // id stays 266 although a new editor would now be 272.
  SetMode(kPoet);
  EXPECT_EQ(OpenedId(width_), 266);
  EXPECT_EQ(width_->GetKindEditor(), first) << "the same editor is shown again";
  // Button 2 is Cancel. The slot lets go of its editor during the click, but the dialog object
  // lives on until the posted deletions run.
  Click(Control<QPushButton>(dynamic_cast<QWidget*>(first), 2));
  EXPECT_EQ(width_->GetKindEditor(), nullptr);
  services_.RunPostedDeletions();
  EXPECT_EQ(OpenedId(width_), 272);
}

TEST_F(KindEditorChoiceTest, MoreOpensTheKindEditorAndATypeChangeClosesIt) {
  Slot* colour = AddSlot(shape_, "shade", SlotKind::kUserDefined);
  colour->SetDatatypeName("Colour");
  ob_.ClearModified();
  colour->GetEditWindow(nullptr);
  auto* edit = dynamic_cast<EditSlotDialog*>(colour->GetEditDialog());
  ASSERT_NE(edit, nullptr);
  Click(Control<QPushButton>(edit, EditSlotDialogLayout::kMoreId));
  auto* kind = dynamic_cast<EditEnumerationSlotDialog*>(colour->GetKindEditor());
  ASSERT_NE(kind, nullptr) << "~More... opens the editor of the slot's kind";
  EXPECT_TRUE(kind->isVisible());
  EXPECT_EQ(colour->GetKindEditorDatatype(), colour_);

  // Typing the new type is enough: the edit dialog's OK is not pressed before the kind editor has
  // to be gone.
  TypeInto(Control<QComboBox>(edit, EditSlotDialogLayout::kTypeId), "float");
  EXPECT_EQ(colour->GetKindEditor(), nullptr) << "made for the old kind";
  EXPECT_EQ(colour->GetKindEditorDatatype(), nullptr);
  // Deleting the datatype comes after the check that the slot no longer refers to it. The
  // fixture's pointer is then cleared so that it does not dangle.
  delete colour_;  // nothing holds it any more
  colour_ = nullptr;
  EXPECT_EQ(colour->GetKindEditor(), nullptr);
}

}  // namespace
}  // namespace zuv
