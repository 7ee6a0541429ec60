// "Print documentation" driven through its controls: the scope it suggests, "source
// codes" by style, the first page number, and Cancel changing nothing.
#include "dialogs/print_documentation_dialog.h"
#include "print/print_hooks.h"

#include <gtest/gtest.h>

#include <QTest>

#include "dialogs/dialog_fixture.h"
#include "model/view.h"
#include "objectbase/documentation_options.h"
#include "platform/testing/recording_printer.h"
#include "print/documentation_document.h"
#include "print/documentation_options_dialog.h"
#include "support/stand_in_document_window.h"

namespace zuv {
namespace {

// Compares just the fields listed here. An option added to DocumentationOptions has to be added
// here too, or the tests for Cancel and for a refused page number will not notice that it changed.
bool SameOptions(const DocumentationOptions& a, const DocumentationOptions& b) {
  return a.framesAroundTables == b.framesAroundTables &&
         a.objectbaseInformation == b.objectbaseInformation && a.listOfClasses == b.listOfClasses &&
         a.dataSlots == b.dataSlots && a.methods == b.methods && a.instances == b.instances &&
         a.datatypes == b.datatypes && a.sourceCodes == b.sourceCodes && a.views == b.views &&
         a.modules == b.modules && a.containerClasses == b.containerClasses &&
         a.relationships == b.relationships && a.firstPageNumber == b.firstPageNumber &&
         a.style == b.style && a.classScope == b.classScope;
}

// Clicks a check box or radio button on its indicator: a box wider than its text does not
// take a click beside the text.
void Toggle(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The dialog is handed a window that reports a view and a selection; the tests set both on window_
// before they make a dialog. The view holds shape_, which makes "classes in view" a scope with
// content.
class PrintDocumentationDialogTest : public DialogFixture {
 protected:
  PrintDocumentationDialogTest() {
    view_.SetName(CharString("Drawing"));
    view_.AddClass(shape_, true);
  }

  View view_;
  StandInDocumentWindow window_;
  // A reference to the objectbase's own options and no copy. What a dialog stores on OK is what
  // the tests read back through this name.
  DocumentationOptions& options_ = ob_.GetDocumentationOptions();
};

TEST_F(PrintDocumentationDialogTest, TheScopeFollowsTheWindow) {
  // The stored scope differs from the expected suggestion in all four rows. A dialog that simply
  // showed the stored scope would therefore fail each of them.
  struct Case {
    const char* what;
    View* view;
    bool selection;
    DocumentationScope stored;
    QRadioButton* PrintDocumentationDialog::*checked;
    bool viewEnabled;
    bool selectedEnabled;
  };
  const Case cases[] = {
      {"no view, no selection: all classes only", nullptr, false,
       DocumentationScope::kSelectedClasses, &PrintDocumentationDialog::allClasses, false, false},
      {"a view without selection: the view", &view_, false, DocumentationScope::kAllClasses,
       &PrintDocumentationDialog::classesInView, true, false},
      {"a selection without view", nullptr, true, DocumentationScope::kAllClasses,
       &PrintDocumentationDialog::selectedClasses, false, true},
      {"a selection in a view", &view_, true, DocumentationScope::kClassesInView,
       &PrintDocumentationDialog::selectedClasses, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_.view = c.view;
    // The selected class is point_, which the fixture does not add to the view. In the last row
    // the selection is still suggested ahead of the view.
    window_.selected = c.selection ? std::vector<ModelClass*>{point_} : std::vector<ModelClass*>{};
    options_.classScope = c.stored;
    PrintDocumentationDialog dialog(&mainWindow_, &window_, ob_, options_);
    // The parentheses are needed: -> binds tighter than .*, so without them isChecked would be
    // looked up on the pointer to member.
    EXPECT_TRUE((dialog.*c.checked)->isChecked());
    EXPECT_TRUE(dialog.allClasses->isEnabled());
    EXPECT_EQ(dialog.classesInView->isEnabled(), c.viewEnabled);
    EXPECT_EQ(dialog.selectedClasses->isEnabled(), c.selectedEnabled);
    // The suggestion is no choice yet: the stored scope stays until OK.
    EXPECT_EQ(options_.classScope, c.stored);
    // OK without touching a control turns the suggestion into the stored scope. In the first row
    // kSelectedClasses is stored at the start and kAllClasses afterwards.
    EXPECT_EQ(RunModal(dialog, [&] { Click(dialog.ok); }), 1);
    // The button ids in the group are the values of DocumentationScope, so the checked id converts
    // directly. Ids and enumeration have to stay in step.
    EXPECT_EQ(options_.classScope, static_cast<DocumentationScope>(dialog.scopeGroup->checkedId()));
  }
}

TEST_F(PrintDocumentationDialogTest, OkStoresTheControlsAndCancelNothing) {
  window_.view = &view_;
  window_.selected = {shape_};
  options_.style = DocumentationStyle::kDesign;
  // Set against the design style on purpose: the flag says 1, yet the box is expected cleared when
  // the dialog opens in that style.
  options_.sourceCodes = 1;
  // A copy by value. The dialogs get options_ itself, so a reference would change along with it
  // and the comparison would prove nothing.
  const DocumentationOptions before = options_;
  PrintDocumentationDialog cancelled(&mainWindow_, &window_, ob_, options_);
  EXPECT_EQ(RunModal(cancelled,
                     [&] {
                       Toggle(cancelled.implementationStyle);
                       Toggle(cancelled.allClasses);
                       Toggle(cancelled.relationships);
                       Toggle(cancelled.framesAroundTables);
                       TypeInto(cancelled.firstPageNumber, QStringLiteral("12"));
                       Click(cancelled.cancel);
                     }),
            0);
  EXPECT_TRUE(SameOptions(options_, before));
  // Escape is Cancel too.
  PrintDocumentationDialog escaped(&mainWindow_, &window_, ob_, options_);
  EXPECT_EQ(RunModal(escaped,
                     [&] {
                       Toggle(escaped.designStyle);
                       QTest::keyClick(&escaped, Qt::Key_Escape);
                     }),
            0);
  EXPECT_TRUE(SameOptions(options_, before));

  // Opened after the cancelled and the escaped dialog on the same options, so its first states
  // also show that neither of them left anything behind.
  PrintDocumentationDialog dialog(&mainWindow_, &window_, ob_, options_);
  // Design style opens with "source codes" cleared, whatever its flag.
  EXPECT_TRUE(dialog.designStyle->isChecked());
  EXPECT_FALSE(dialog.sourceCodes->isChecked());
  EXPECT_EQ(dialog.firstPageNumber->text(), QStringLiteral("1"));
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       // Changing the style in the open dialog leaves "source codes" cleared. The
                       // later click on that box therefore checks it, and 1 is stored.
                       Toggle(dialog.implementationStyle);
                       Toggle(dialog.classesInView);
                       Toggle(dialog.relationships);
                       Toggle(dialog.methods);
                       Toggle(dialog.framesAroundTables);
                       Toggle(dialog.sourceCodes);
                       // Spaces around the number are accepted: " 12 " is stored as 12.
                       TypeInto(dialog.firstPageNumber, QStringLiteral(" 12 "));
                       Click(dialog.ok);
                     }),
            1);
  EXPECT_EQ(options_.style, DocumentationStyle::kImplementation);
  EXPECT_EQ(options_.classScope, DocumentationScope::kClassesInView);
  EXPECT_EQ(options_.relationships, 1);
  // The clicks flip what was stored: methods and frames go from 1 to 0, relationships from 0 to 1.
  // dataSlots was not clicked and keeps its 1.
  EXPECT_EQ(options_.methods, 0);
  EXPECT_EQ(options_.framesAroundTables, 0);
  EXPECT_EQ(options_.sourceCodes, 1);
  EXPECT_EQ(options_.firstPageNumber, 12);
  EXPECT_EQ(options_.dataSlots, 1);

  // Opened in the implementation style, "source codes" is checked.
  options_.sourceCodes = 0;
  // The flag was just set to 0 and the box still opens checked, so the style decides its first
  // state and not the stored flag.
  PrintDocumentationDialog again(&mainWindow_, &window_, ob_, options_);
  EXPECT_TRUE(again.implementationStyle->isChecked());
  EXPECT_TRUE(again.sourceCodes->isChecked());
}

TEST_F(PrintDocumentationDialogTest, AFirstPageThatIsNoNumberIsRefused) {
  // Letters, an empty field, a sign, a digit followed by a letter, and a number of seven digits.
  // The last one consists of digits only, so it is refused for its size.
  for (const char* typed : {"abc", "", "-1", "3x", "1000000"}) {
    SCOPED_TRACE(typed);
    services_.ClearMessages();
    const DocumentationOptions before = options_;
    PrintDocumentationDialog dialog(&mainWindow_, &window_, ob_, options_);
    // Has to be read inside the script. RunModal returns after the dialog has ended, with 0 when
    // the script leaves it open, so visibility could not be judged afterwards.
    bool stayedOpen = false;
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         // A valid change beside the bad number. If OK stored the boxes before it
                         // checked the page number, SameOptions would report the difference.
                         Toggle(dialog.relationships);
                         TypeInto(dialog.firstPageNumber, QString::fromUtf8(typed));
                         Click(dialog.ok);
                         stayedOpen = dialog.isVisible();
                       }),
              0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(SameOptions(options_, before));
    ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
    EXPECT_NE(services_.MessagesOf(MessageKind::Error)[0].text.find("Start at page number"),
              std::string::npos);
  }
}

TEST_F(PrintDocumentationDialogTest, TheDocumentStepsThePrintDialogAsideForIt) {
  // Takes the place of the print dialog and keeps the order in which it is hidden and shown. Its
  // input counts as enabled throughout.
  struct Dialog : PlatformWindow {
    void EnableInput(bool) override {}
    bool IsInputEnabled() const override { return true; }
    void SetVisible(bool visible) override { shown.push_back(visible); }
    std::vector<bool> shown;
  } printDialog;
  PrintHooks documentationDialogHooks;
  // Fills a local set of hooks, so the document gets its options dialog handed over directly and
  // the hooks in use elsewhere stay as they are.
  AddPrintDocumentationDialog(documentationDialogHooks);
  RecordingPrinter printer;
  DocumentationDocument document(&window_, printer, options_, PrintedObjectbaseOf(ob_));
  document.SetOptionsDialog(documentationDialogHooks.documentationOptions);
  const auto run = [&](bool ok) {
    // Queued before Options, which blocks until the dialog it opens has ended.
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // The buttons are found by object name, which is their number as text: "1" for OK and "2"
      // for Cancel.
      auto* button = dialog->findChild<QPushButton*>(QString::number(ok ? 1 : 2));
      ASSERT_NE(button, nullptr);
      Click(button);
    });
    return document.Options(&printDialog);
  };
  EXPECT_TRUE(run(true));
  EXPECT_FALSE(run(false));
  // Hidden before the options dialog and shown again after it, once for OK and once for Cancel. A
  // missing last "true" would mean that Cancel left the print dialog hidden.
  EXPECT_EQ(printDialog.shown, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace zuv
