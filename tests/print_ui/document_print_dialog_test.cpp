/*
 * Drives the print dialog with real mouse clicks and key strokes and looks at what reaches the
 * document. The dialog holds the choice of target and output name; after it has closed,
 * PrintDocument formats the document and sends it to the checked target, or opens the preview
 * first if that was asked for. TargetDocument and TwoPageDocument stand at the end of this path
 * and record the calls instead of producing output. Focus matters throughout, because a typed name
 * is completed when its field is left.
 */
#include "print/ui/document_print_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>

#include "foundation/resource_text.h"
#include "objectbase/objectbase.h"
#include "platform/paths.h"
#include "platform/qt/qt_text.h"
#include "print/documentation_document.h"
#include "print/ui/print_preview_dialog.h"
#include "support/modal_script.h"
#include "support/print_fixture.h"
#include "support/stand_in_document_window.h"

namespace zuv {
namespace {

// A text document that records which target it was sent to.
class TargetDocument : public TableDocument {
 public:
  // One block with one cell is enough to be formatted, so the build count and onBuild of
  // TableDocument can be used along with the recorded calls.
  explicit TargetDocument(Printer& printer) : TableDocument(printer, {BlockContent({{"row"}})}) {}
  bool PrintToPrinter() override {
    calls.push_back("printer");
    return true;
  }
  bool PrintToRtfFile(const std::string& path) override {
    calls.push_back("rtf " + path);
    return true;
  }
  bool PrintToTextFile(const std::string& path) override {
    calls.push_back("text " + path);
    return true;
  }
  std::vector<std::string> calls;
};

// A graphic document of two pages that counts its preparations.
class TwoPageDocument : public GraphicDocument {
 public:
  explicit TwoPageDocument(Printer& printer) : GraphicDocument(nullptr, printer, GetServices()) {}
  bool HasOptions() const override { return false; }
  void SetDeviceFont() override {}
  // Setting pageCount_ here gives the document its two pages. The counter shows whether preview
  // and printing share one preparation.
  void PreparePages() override {
    ++prepares;
    pageCount_ = 2;
  }
  void FinishPages() override { ++finishes; }
  void DrawPage(int32_t page) override { drawn.push_back(page); }
  int prepares = 0;
  int finishes = 0;
  std::vector<int32_t> drawn;
};

class DocumentPrintDialogTest : public PrintFixture {
 protected:
  static void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  // The window must be active before keys are sent, as otherwise the output field would not get
  // and lose the focus as it does for a user.
  static void Activate(DocumentPrintDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  // Types into the output field and leaves it with Tab.
  static void Type(DocumentPrintDialog& dialog, const QString& text) {
    dialog.outputName->setFocus();
    dialog.outputName->selectAll();
    // The old text is deleted separately, so typing an empty text really leaves the field empty.
    QTest::keyClick(dialog.outputName, Qt::Key_Delete);
    QTest::keyClicks(dialog.outputName, text);
    QTest::keyClick(dialog.outputName, Qt::Key_Tab);
  }
  std::string Full(const std::string& name) const { return JoinPath(home_.Path(), name); }
};

// The first target is clicked, the name typed and left, then the second target clicked, so the
// field shows the result of both steps. "out" becomes out.rtf on leaving and out.txt on the
// change. An extension of neither target, as in notes.doc, is kept, and a final dot counts as one.
// A name ending in a slash is a directory and empties the field.
TEST_F(DocumentPrintDialogTest, TheOutputNameFollowsTheTarget) {
  struct Case {
    const char* name;
    // The controls are named by pointers to members, because each case builds a dialog of its own.
    QRadioButton* DocumentPrintDialog::*from;
    QString typed;
    QRadioButton* DocumentPrintDialog::*to;
    std::string field;
  };
  const Case cases[] = {
      {"completed when left, then rtf to txt", &DocumentPrintDialog::rtfTarget, "out",
       &DocumentPrintDialog::textTarget, Full("out.txt")},
      {"txt to rtf", &DocumentPrintDialog::textTarget, "out.txt", &DocumentPrintDialog::rtfTarget,
       Full("out.rtf")},
      {"a typed extension stays", &DocumentPrintDialog::rtfTarget, "notes.doc",
       &DocumentPrintDialog::textTarget, Full("notes.doc")},
      {"a final dot stays", &DocumentPrintDialog::rtfTarget, "notes.",
       &DocumentPrintDialog::textTarget, Full("notes.")},
      {"an absolute name stays where it is", &DocumentPrintDialog::rtfTarget, "/tmp/x/doc.rtf",
       &DocumentPrintDialog::textTarget, "/tmp/x/doc.txt"},
      {"an empty field stays empty", &DocumentPrintDialog::rtfTarget, "",
       &DocumentPrintDialog::textTarget, ""},
      {"a directory is refused", &DocumentPrintDialog::rtfTarget, "sub/",
       &DocumentPrintDialog::textTarget, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TargetDocument document(printer_);
    document.PrepareDevice();
    document.SetBaseDirectory(home_.Path());
    DocumentPrintDialog dialog(nullptr, document);
    Activate(dialog);
    EXPECT_TRUE(dialog.printerTarget->isChecked());
    EXPECT_FALSE(dialog.outputName->isEnabled());
    Click(dialog.*c.from);
    EXPECT_TRUE(dialog.outputName->isEnabled());
    EXPECT_FALSE(dialog.selectPrinter->isEnabled());
    Type(dialog, c.typed);
    Click(dialog.*c.to);
    EXPECT_EQ(FromQString(dialog.outputName->text()), c.field);
  }
}

// The target arguments are the new one and then the old one. A refused name comes back empty, be
// it for a NUL inside or for naming a directory, as "." and the base directory do. "a/../b" is
// first reduced to b and then completed.
TEST_F(DocumentPrintDialogTest, ThePathCheckRefusesNulAndDirectories) {
  const std::string base = home_.Path();
  using D = DocumentPrintDialog;
  EXPECT_EQ(D::CompleteForTarget(std::string("a\0b", 3), D::kRtfFile, D::kPrinter, base), "");
  EXPECT_EQ(D::CompleteForTarget(".", D::kRtfFile, D::kPrinter, base), "");
  EXPECT_EQ(D::CompleteTypedName(base, D::kTextFile, base), "");
  EXPECT_EQ(D::CompleteTypedName("a/../b", D::kTextFile, base), Full("b.txt"));
  // From the printer a file target takes its own extension.
  EXPECT_EQ(D::CompleteForTarget("x.txt", D::kRtfFile, D::kPrinter, base), Full("x.rtf"));
}

// A graphic document can go to the printer alone, so both file targets are disabled, and without
// options of its own the options button is too. The documentation has text and options, so the
// same controls are enabled.
TEST_F(DocumentPrintDialogTest, KindAndOptionsOfTheDocumentDecideTheControls) {
  TwoPageDocument graphic(printer_);
  graphic.PrepareDevice();
  DocumentPrintDialog graphicDialog(nullptr, graphic);
  EXPECT_FALSE(graphicDialog.rtfTarget->isEnabled());
  EXPECT_FALSE(graphicDialog.textTarget->isEnabled());
  EXPECT_TRUE(graphicDialog.printerTarget->isChecked());
  EXPECT_FALSE(graphicDialog.outputName->isEnabled());
  EXPECT_FALSE(graphicDialog.options->isEnabled());

  Objectbase ob;
  StandInDocumentWindow window;
  DocumentationDocument documentation(&window, printer_, ob.GetDocumentationOptions(),
                                      PrintedObjectbaseOf(ob));
  documentation.PrepareDevice();
  DocumentPrintDialog textDialog(nullptr, documentation);
  EXPECT_TRUE(textDialog.rtfTarget->isEnabled());
  EXPECT_TRUE(textDialog.options->isEnabled());
  EXPECT_EQ(textDialog.documentName->text(), "Documentation");
  EXPECT_EQ(textDialog.printerName->text(), "Recorder");
  // The text font of 33 units shows as 10 points.
  EXPECT_EQ(textDialog.fontSize->text(), "10");
}

TEST_F(DocumentPrintDialogTest, AFileTargetWithoutANameIsRefused) {
  TargetDocument document(printer_);
  document.PrepareDevice();
  document.SetBaseDirectory(home_.Path());
  DocumentPrintDialog dialog(nullptr, document);
  Activate(dialog);
  Click(dialog.rtfTarget);
  // Print without a name shows the message and leaves the dialog open with result 0, so the user
  // can still enter one.
  Click(dialog.print);
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error)[0].text, LoadResourceString(1525));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  // The name is completed when the field is left, not while it is typed.
  dialog.outputName->setFocus();
  QTest::keyClicks(dialog.outputName, "ou");
  EXPECT_EQ(dialog.outputName->text(), "ou");
  Type(dialog, "out");
  EXPECT_EQ(FromQString(dialog.outputName->text()), Full("out.rtf"));
  // With a name, Print ends the dialog with 1 and the file target gets the name.
  Click(dialog.print);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_FALSE(dialog.IsPreviewRequested());
  // Closing the dialog has sent nothing yet; the output is written by this separate call.
  dialog.PrintDocument();
  EXPECT_EQ(document.calls, (std::vector<std::string>{"rtf " + Full("out.rtf")}));
}

// The name is typed for the file targets alone, since the field is disabled while the printer is
// checked. One build per document shows that PrintDocument formats it before sending it off.
TEST_F(DocumentPrintDialogTest, PrintDocumentSendsToTheCheckedTarget) {
  struct Case {
    QRadioButton* DocumentPrintDialog::*target;
    std::string call;
  };
  const Case cases[] = {{&DocumentPrintDialog::printerTarget, "printer"},
                        {&DocumentPrintDialog::rtfTarget, "rtf " + Full("a.rtf")},
                        {&DocumentPrintDialog::textTarget, "text " + Full("a.txt")}};
  for (const Case& c : cases) {
    TargetDocument document(printer_);
    document.PrepareDevice();
    document.SetBaseDirectory(home_.Path());
    DocumentPrintDialog dialog(nullptr, document);
    Activate(dialog);
    Click(dialog.*c.target);
    if (c.target != &DocumentPrintDialog::printerTarget) {
      Type(dialog, "a");
    }
    Click(dialog.print);
    dialog.PrintDocument();
    EXPECT_EQ(document.calls, (std::vector<std::string>{c.call}));
    EXPECT_EQ(document.builds, 1);
  }
}

TEST_F(DocumentPrintDialogTest, CancelledFormattingPrintsNothing) {
  TargetDocument document(printer_);
  // Raising the flag during the build has the effect of a cancelled progress window: the
  // formatting fails, and PrintDocument must not go on to the target.
  document.onBuild = [](TableDocument& d) { *d.CancelFlag = true; };
  document.PrepareDevice();
  DocumentPrintDialog dialog(nullptr, document);
  Activate(dialog);
  Click(dialog.print);
  dialog.PrintDocument();
  EXPECT_TRUE(document.calls.empty());
}

// OK in the preview goes on to print, Cancel does not. Either way the pages are prepared once and
// finished once, so the print job uses the pages made for the preview, and the preview device is
// taken away at the end.
TEST_F(DocumentPrintDialogTest, APreviewEndedWithCancelPrintsNothingAndFinishesThePages) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    printer_.SetStartFails(false);
    TwoPageDocument document(printer_);
    document.PrepareDevice();
    DocumentPrintDialog dialog(nullptr, document);
    Activate(dialog);
    Click(dialog.preview);
    EXPECT_TRUE(dialog.IsPreviewRequested());
    ModalScript script;
    script.On<PrintPreviewDialog>([ok](PrintPreviewDialog& preview) {
      // The name of the document (none here) and the preview's own text.
      EXPECT_EQ(preview.windowTitle(), ToQString(LoadResourceString(1540)));
      Click(ok ? preview.ok : preview.cancel);
    });
    // PrintDocument blocks while the preview is open, so the script that clicks in it has to be
    // started before.
    script.Start();
    dialog.PrintDocument();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(document.prepares, 1);
    EXPECT_EQ(document.finishes, 1);
    EXPECT_EQ(document.GetPreviewDevice(), nullptr);
    // The count covers what printer_ has recorded so far, and both runs share that printer, so the
    // run expecting 0 jobs comes before the one expecting 1.
    const size_t printed =
        std::count(printer_.Events().begin(), printer_.Events().end(), PrinterEvent::JobStarted);
    EXPECT_EQ(printed, ok ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zuv
