// The method, constructor and destructor editors and "Edit comment", opened as the
// slot's kind editor and driven with real key and mouse events.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include "dialogs/dialog_fixture.h"
#include "dialogs/edit_comment_dialog.h"
#include "dialogs/method_dialogs.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/editor_frame_window.h"
#include "editor/ui/source_edit_control.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "platform/qt/qt_text.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

using L = MethodEditorLayout;
using C = EditCommentDialogLayout;

class MethodDialogsTest : public DialogFixture {
 protected:
  MethodDialogsTest() {
    ctor_ = AddSlot(shape_, "Shape", SlotKind::kMethod);
    dtor_ = AddSlot(shape_, "~Shape", SlotKind::kMethod);
    for (Slot* slot : {draw_, ctor_, dtor_}) {
      slot->SetOwnerGroup(*staff_);
      slot->MoveDefinitionToModule(staffModule_);
    }
    ob_.ClearModified();
  }
  MethodEditorDialog* Open(Slot* slot) {
    slot->OpenKindEditor(nullptr);
    auto* dialog = dynamic_cast<MethodEditorDialog*>(slot->GetKindEditor());
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  static QPushButton* Ok(QWidget* d) { return Control<QPushButton>(d, 1); }
  static QLineEdit* Field(QWidget* d, int32_t id) { return Control<QLineEdit>(d, id); }
  static QCheckBox* Box(QWidget* d, int32_t id) { return Control<QCheckBox>(d, id); }
  static SourceEditControl* Code(QWidget* d, int32_t id) {
    return Control<SourceEditControl>(d, id);
  }
  // Drives the modal dialog that the next click runs; it is cancelled when left open.
  static void WhenModalRuns(std::function<void(QDialog*)> action) {
    QTimer::singleShot(0, [action] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      action(dialog);
      if (dialog->isVisible()) dialog->reject();
    });
  }
  void SetEdition(MethodEdition edition) {
    ob_.Settings().owlSupport = edition == MethodEdition::kOwl;
    ob_.Settings().mfcSupport = edition == MethodEdition::kMfc;
  }
  Slot* SlotOf(MethodEdition edition) {
    return edition == MethodEdition::kConstructor  ? ctor_
           : edition == MethodEdition::kDestructor ? dtor_
                                                   : draw_;
  }

  Slot* ctor_ = nullptr;
  Slot* dtor_ = nullptr;
};

constexpr MethodEdition kEditions[] = {MethodEdition::kPlain, MethodEdition::kOwl,
                                       MethodEdition::kMfc, MethodEdition::kConstructor,
                                       MethodEdition::kDestructor};

TEST_F(MethodDialogsTest, EachChangeStampsWhatTheGeneratorWritesAgain) {
  using E = MethodEdition;
  auto type = [](int32_t id, const char* text) {
    return [id, text](QWidget* d) {
      QWidget* control = Control<QWidget>(d, id);
      TypeInto(control, text, false);
    };
  };
  auto click = [](int32_t id) { return [id](QWidget* d) { Click(Box(d, id)); }; };
  struct Case {
    const char* what;
    E edition;
    std::function<void(QWidget*)> act;
    bool declaration;  // the declaration module stamped and the slot changed
    bool definition;   // the module of the member definition stamped
  };
  const Case cases[] = {
      {"body", E::kPlain, type(L::kBodyId, "return;"), false, true},
      {"return type", E::kPlain, type(L::kReturnTypeId, "int"), true, true},
      {"parameters", E::kPlain, type(L::kParametersId, "int n"), true, true},
      {"virtual", E::kPlain, click(L::kVirtualId), true, true},
      {"const", E::kPlain, click(L::kConstId), true, true},
      {"throw", E::kPlain, click(L::kThrowId), true, true},
      {"OWL return type", E::kOwl, type(L::kReturnTypeId, "int"), false, true},
      {"OWL DDVT index", E::kOwl, type(L::kDdvtIndexId, "12"), false, true},
      {"OWL parameters", E::kOwl, type(L::kParametersId, "int n"), true, true},
      {"MFC return type", E::kMfc, type(L::kReturnTypeId, "int"), false, true},
      {"MFC afx_msg", E::kMfc, click(L::kAfxMsgId), true, true},
      {"MFC body", E::kMfc, type(L::kBodyId, "x();"), false, true},
      {"constructor initializers", E::kConstructor, type(L::kInitializersId, "n(0)"), true, true},
      {"constructor parameters", E::kConstructor, type(L::kParametersId, "int n"), true, true},
      {"constructor body", E::kConstructor, type(L::kBodyId, "init();"), false, true},
      {"destructor virtual", E::kDestructor, click(L::kVirtualId), true, true},
      {"destructor body", E::kDestructor, type(L::kBodyId, "free();"), false, true},
  };
  Module* declaration = shape_->GetModule();
  ASSERT_NE(declaration, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetEdition(c.edition);
    Slot* slot = SlotOf(c.edition);
    ob_.ClearModified();
    const uint64_t slotCount = slot->ChangeCount();
    const uint64_t declarationCount = declaration->ChangeCount();
    const uint64_t definitionCount = staffModule_->ChangeCount();
    MethodEditorDialog* d = Open(slot);
    ASSERT_EQ(d->Edition(), c.edition);
    EXPECT_FALSE(Ok(d)->isEnabled());
    c.act(d);
    ASSERT_TRUE(Ok(d)->isEnabled());
    Click(Ok(d));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(slot->ChangeCount() > slotCount, c.declaration);
    EXPECT_EQ(declaration->ChangeCount() > declarationCount, c.declaration);
    EXPECT_EQ(staffModule_->ChangeCount() > definitionCount, c.definition);
    EXPECT_EQ(ob_.Document().IsModified(), 1) << "Save and Close must see every change";
    services_.RunPostedDeletions();
  }
  // The texts were typed on top of each other.
  EXPECT_EQ(draw_->GetBody().View(), "x();return;");
  EXPECT_EQ(draw_->GetReturnType().View(), "intintint");
  EXPECT_EQ(draw_->GetDdvtIndex().View(), "12");
  EXPECT_TRUE(draw_->IsAfxMsg());
  EXPECT_EQ(ctor_->GetReturnType().View(), "n(0)") << "the initializers' field";
  EXPECT_EQ(ctor_->GetParameterList().View(), "int n");
  EXPECT_TRUE(dtor_->IsVirtual());
}

TEST_F(MethodDialogsTest, InlineMovesTheDefinitionAndTheSourceModuleIsMadeWhenMissing) {
  ASSERT_EQ(shape_->GetSourceModule(false), nullptr);
  MethodEditorDialog* d = Open(draw_);
  Click(Box(d, L::kInlineId));
  Click(Ok(d));
  EXPECT_TRUE(draw_->IsInline());
  EXPECT_EQ(draw_->PeekDefinitionModule(), shape_->GetModule()) << "with the declaration";
  services_.RunPostedDeletions();

  d = Open(draw_);
  EXPECT_TRUE(Box(d, L::kInlineId)->isChecked());
  Click(Box(d, L::kInlineId));
  Click(Ok(d));
  Module* source = shape_->GetSourceModule(false);
  ASSERT_NE(source, nullptr);
  EXPECT_NE(source, shape_->GetModule());
  EXPECT_EQ(draw_->PeekDefinitionModule(), source);
}

TEST_F(MethodDialogsTest, ThrowUncheckedEmptiesTheListAndCheckedStoresIt) {
  draw_->SetHasThrowList(true);
  draw_->SetThrowList("std::bad_alloc");
  MethodEditorDialog* d = Open(draw_);
  EXPECT_EQ(Field(d, L::kThrowListId)->text(), "std::bad_alloc");
  Click(Box(d, L::kThrowId));
  Click(Ok(d));
  EXPECT_FALSE(draw_->HasThrowList());
  EXPECT_EQ(draw_->GetThrowList().View(), "");
  services_.RunPostedDeletions();

  // A list stored without the flag goes on any OK, and the objectbase is to be saved.
  draw_->SetThrowList("stale");
  ob_.ClearModified();
  d = Open(draw_);
  Click(Box(d, L::kInlineId));
  Click(Box(d, L::kInlineId));
  Click(Ok(d));
  EXPECT_EQ(draw_->GetThrowList().View(), "");
  EXPECT_EQ(ob_.Document().IsModified(), 1);
  services_.RunPostedDeletions();

  d = Open(draw_);
  Click(Box(d, L::kThrowId));
  TypeInto(Field(d, L::kThrowListId), "Error, Fault");
  Click(Ok(d));
  EXPECT_TRUE(draw_->HasThrowList());
  EXPECT_EQ(draw_->GetThrowList().View(), "Error, Fault");
}

TEST_F(MethodDialogsTest, FocusStartsInTheFirstFieldOfAnEmptyMethodElseInTheBody) {
  struct Case {
    Slot* slot;
    const char* body;
    int32_t focused;
  };
  const Case cases[] = {
      {draw_, "", L::kReturnTypeId}, {draw_, "paint();", L::kBodyId},
      {ctor_, "", L::kParametersId}, {ctor_, "init();", L::kBodyId},
      {dtor_, "", L::kBodyId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot->GetName().Str() + " " + c.body);
    c.slot->SetBody(c.body);
    MethodEditorDialog* d = Open(c.slot);
    EXPECT_EQ(d->focusWidget(), Control<QWidget>(d, c.focused));
    d->Close();
    services_.RunPostedDeletions();
  }
  ctor_->SetBody("");
  ctor_->SetReturnType("n(1)");
  MethodEditorDialog* d = Open(ctor_);
  EXPECT_EQ(d->focusWidget(), Code(d, L::kBodyId)) << "the initializers count too";
}

TEST_F(MethodDialogsTest, CancelEscapeAndAnUndoneEditLeaveTheModelAsItWas) {
  const Snapshot before = Take();
  for (MethodEdition edition : kEditions) {
    SCOPED_TRACE(static_cast<int>(edition));
    SetEdition(edition);
    ob_.ClearModified();
    const Snapshot start = Take();
    MethodEditorDialog* d = Open(SlotOf(edition));
    TypeInto(Code(d, L::kBodyId), "changed();");
    Click(Box(d, L::kInlineId));
    Click(Control<QPushButton>(d, 2));
    EXPECT_FALSE(d->isVisible());
    services_.RunPostedDeletions();

    d = Open(SlotOf(edition));
    TypeInto(Code(d, L::kBodyId), "changed();");
    QTest::keyClick(Code(d, L::kBodyId), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    services_.RunPostedDeletions();

    // Typed and typed back: OK is on, and writes nothing.
    d = Open(SlotOf(edition));
    Click(Box(d, L::kInlineId));
    Click(Box(d, L::kInlineId));
    ASSERT_TRUE(Ok(d)->isEnabled());
    Click(Ok(d));
    services_.RunPostedDeletions();
    EXPECT_EQ(Take(), start);
  }
  SetEdition(MethodEdition::kPlain);
  ob_.ClearModified();
  EXPECT_EQ(Take(), before);
}

TEST_F(MethodDialogsTest, WithoutRightsValuesAreOffCodeIsReadOnlyAndOkWritesNothing) {
  LogInAsStaff();
  shape_->SetOwnerGroup(*lead_);
  const Snapshot before = Take();
  for (MethodEdition edition : kEditions) {
    SCOPED_TRACE(static_cast<int>(edition));
    SetEdition(edition);
    MethodEditorDialog* d = Open(SlotOf(edition));
    for (int32_t id : {L::kReturnTypeId, L::kParametersId, L::kThrowListId, L::kDdvtIndexId}) {
      if (QLineEdit* field = Field(d, id)) {
        EXPECT_FALSE(field->isEnabled()) << id;
      }
    }
    for (int32_t id : {L::kVirtualId, L::kConstId, L::kInlineId, L::kThrowId, L::kAfxMsgId}) {
      if (QCheckBox* box = Box(d, id)) {
        EXPECT_FALSE(box->isEnabled()) << id;
      }
    }
    for (int32_t id : {L::kBodyId, L::kInitializersId}) {
      if (SourceEditControl* code = Code(d, id)) {
        EXPECT_TRUE(code->IsReadOnly());
        EXPECT_TRUE(code->isEnabled());
      }
    }
    for (int32_t id : {2, L::kCommentId, L::kBodyEditorId}) {
      EXPECT_TRUE(Control<QPushButton>(d, id)->isEnabled()) << id;
    }
    Ok(d)->setEnabled(true);
    Click(Ok(d));
    EXPECT_FALSE(d->isVisible());
    services_.RunPostedDeletions();
  }
  SetEdition(MethodEdition::kPlain);
  EXPECT_EQ(Take(), before);
}

TEST_F(MethodDialogsTest, EachEditionHasItsControlsTitleAndHelpId) {
  services_.SetHasHelp(true);
  struct Case {
    MethodEdition edition;
    int32_t id;
    const char* title;
    std::vector<int32_t> present;
    std::vector<int32_t> absent;
  };
  const Case cases[] = {
      {MethodEdition::kPlain,
       271,
       "Edit method",
       {L::kReturnTypeId, L::kParametersId, L::kVirtualId, L::kConstId},
       {L::kInitializersId, L::kDdvtIndexId, L::kAfxMsgId}},
      {MethodEdition::kOwl, 8602, "Edit method", {L::kDdvtIndexId}, {L::kAfxMsgId}},
      {MethodEdition::kMfc, 8603, "Edit method", {L::kAfxMsgId}, {L::kDdvtIndexId}},
      {MethodEdition::kConstructor,
       269,
       "Edit constructor",
       {L::kInitializersId, L::kInitializersEditorId, L::kParametersId},
       {L::kReturnTypeId, L::kVirtualId, L::kConstId}},
      {MethodEdition::kDestructor,
       270,
       "Edit destructor",
       {L::kVirtualId},
       {L::kReturnTypeId, L::kParametersId, L::kConstId, L::kInitializersId}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetEdition(c.edition);
    MethodEditorDialog* d = Open(SlotOf(c.edition));
    EXPECT_EQ(d->HelpId(), c.id);
    EXPECT_EQ(d->windowTitle(), c.title) << "until the first activation";
    for (int32_t id : c.present) EXPECT_NE(Control<QWidget>(d, id), nullptr) << id;
    for (int32_t id : c.absent) EXPECT_EQ(Control<QWidget>(d, id), nullptr) << id;
    EXPECT_TRUE(Code(d, L::kBodyId)->HasSyntaxHighlighting());
    EXPECT_TRUE(Code(d, L::kBodyId)->HasQueryLink());
    EXPECT_TRUE(Ok(d)->isDefault());
    Activate(*d);
    EXPECT_EQ(FromQString(d->windowTitle()), SlotOf(c.edition)->GetQualifiedName().Str());
    QTest::keyClick(Code(d, L::kBodyId), Qt::Key_F1);
    Click(Control<QPushButton>(d, 324));
    d->Close();
    services_.RunPostedDeletions();
  }
  std::vector<int32_t> expected;
  for (const Case& c : cases) expected.insert(expected.end(), {c.id, c.id});
  EXPECT_EQ(services_.HelpShown(), expected);
}

TEST_F(MethodDialogsTest, TabWalksTheTemplateOrderAndReturnPressesOk) {
  SetEdition(MethodEdition::kOwl);
  MethodEditorDialog* d = Open(draw_);
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  EXPECT_EQ(QApplication::focusWidget(), Field(d, L::kReturnTypeId));
  const int32_t order[] = {L::kParametersId, L::kVirtualId,    L::kConstId,
                           L::kInlineId,     L::kThrowId,      L::kThrowListId,
                           L::kBodyId,       L::kBodyEditorId, L::kCommentId};
  for (int32_t id : order) {
    // Tab is a tab character in the code; Ctrl+Tab moves on from there.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, Qt::Key_Tab,
                    dynamic_cast<SourceEditControl*>(focus) ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(d, id)) << id;
  }
  // In the body Return is a new line; in a field it presses OK.
  TypeInto(Code(d, L::kBodyId), "a");
  QTest::keyClick(Code(d, L::kBodyId), Qt::Key_Return);
  EXPECT_TRUE(d->isVisible());
  TypeInto(Field(d, L::kReturnTypeId), "void");
  QTest::keyClick(Field(d, L::kReturnTypeId), Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(draw_->GetReturnType().View(), "void");
  EXPECT_EQ(draw_->GetBody().View(), "a\n");
}

TEST_F(MethodDialogsTest, OkClosesTheFullEditorFirstAndTakesItsText) {
  MethodEditorDialog* d = Open(ctor_);
  auto* button = Control<EditorButton>(d, L::kInitializersEditorId);
  Click(button);
  ASSERT_TRUE(button->IsEditorOpen());
  button->EditorControl()->ReplaceTextAsUser("n(2), m(3)");
  // The text reaches the control only when the window closes: OK is the way to that.
  Ok(d)->setEnabled(true);
  services_.QueueAnswer(Answer::Yes);  // the changed text is taken
  Click(Ok(d));
  EXPECT_FALSE(button->IsEditorOpen());
  EXPECT_EQ(ctor_->GetReturnType().View(), "n(2), m(3)");
}

TEST_F(MethodDialogsTest, CommentOkStoresStampsAndStaysAfterTheEditorsCancel) {
  draw_->SetImplementationComment("old");
  MethodEditorDialog* d = Open(draw_);
  const uint64_t definitionCount = staffModule_->ChangeCount();
  const uint64_t slotCount = draw_->ChangeCount();
  std::string title;
  WhenModalRuns([&title](QDialog* comment) {
    title = FromQString(comment->windowTitle());
    EXPECT_FALSE(Control<QPushButton>(comment, 1)->isEnabled());
    TypeInto(Control<SourceEditControl>(comment, C::kTextId), "new\ncomment");
    Click(Control<QPushButton>(comment, 1));
  });
  Click(Control<QPushButton>(d, L::kCommentId));
  EXPECT_EQ(title, "Implementation comment of Shape::draw");
  EXPECT_EQ(draw_->GetImplementationComment().View(), "new\ncomment");
  EXPECT_GT(staffModule_->ChangeCount(), definitionCount) << "written with the definition";
  EXPECT_EQ(ob_.Document().IsModified(), 1);
  EXPECT_EQ(draw_->ChangeCount(), slotCount);
  EXPECT_FALSE(Ok(d)->isEnabled()) << "the editor's own values did not change";
  Click(Control<QPushButton>(d, 2));
  services_.RunPostedDeletions();
  EXPECT_EQ(draw_->GetImplementationComment().View(), "new\ncomment");
}

TEST_F(MethodDialogsTest, CommentCancelEscapeAndNoRightsStoreNothing) {
  Slot::SetDefaultImplementationComment("// default");
  draw_->SetImplementationComment("old");
  const Snapshot before = Take();
  MethodEditorDialog* d = Open(draw_);
  QPushButton* commentButton = Control<QPushButton>(d, L::kCommentId);
  WhenModalRuns([](QDialog* comment) {
    Click(Control<QPushButton>(comment, C::kDefaultId));
    EXPECT_EQ(Control<SourceEditControl>(comment, C::kTextId)->GetText(), "// default");
    EXPECT_TRUE(Control<QPushButton>(comment, 1)->isEnabled());
    Click(Control<QPushButton>(comment, 2));
  });
  Click(commentButton);
  WhenModalRuns([](QDialog* comment) {
    TypeInto(Control<SourceEditControl>(comment, C::kTextId), "typed");
    QTest::keyClick(Control<SourceEditControl>(comment, C::kTextId), Qt::Key_Escape);
    EXPECT_FALSE(comment->isVisible());
  });
  Click(commentButton);
  EXPECT_EQ(Take(), before);
  d->Close();
  services_.RunPostedDeletions();

  LogInAsStaff();
  shape_->SetOwnerGroup(*lead_);
  const Snapshot locked = Take();
  d = Open(draw_);
  WhenModalRuns([](QDialog* comment) {
    auto* text = Control<SourceEditControl>(comment, C::kTextId);
    EXPECT_TRUE(text->IsReadOnly());
    EXPECT_EQ(text->GetText(), "old") << "shown for reading";
    Control<QPushButton>(comment, 1)->setEnabled(true);
    Click(Control<QPushButton>(comment, 1));
  });
  Click(Control<QPushButton>(d, L::kCommentId));
  EXPECT_EQ(Take(), locked);
  Slot::SetDefaultImplementationComment("");
}

}  // namespace
}  // namespace zuv
