// The print commands of the diagram windows, printed to PDF through "Print...".
#include <gtest/gtest.h>

#include <QTest>

#include <regex>

#include "model/document_printing.h"
#include "model/model_hooks.h"
#include "print/class_tree_document.h"
#include "print/print_hooks.h"
#include "print/ui/document_print_dialog.h"
#include "print/ui/qt_document_printing.h"
#include "print/ui/qt_printer.h"
#include "support/modal_script.h"
#include "support/print_fixture.h"
#include "support/rich_model.h"
#include "support/temp_dir.h"
#include "windows_ui/diagram_window_fixture.h"

namespace zuv::diagram_test {
namespace {

// Prints from the class tree window to a PDF in a temporary folder and compares the page counts.
// The fixture gives the application a QtPrinter that writes to the file and hooks document
// printing into the model. A test arms the script that answers the print dialog, executes a print
// command, and then counts the pages in the file against the printer's own number. One test takes
// the hook away again and expects the commands to be disabled.
class PrintCommandsTest : public DiagramFixture {
 protected:
  PrintCommandsTest() {
    EXPECT_TRUE(LoadProgramResources(app_));
    printer_.SetOutputFile(pdf_);
    app_.SetPrinter(&printer_);
    noProgress_.printProgress = [](Printer&) { return std::unique_ptr<PrintProgress>(); };
    printing_.SetPrintHooks(&noProgress_);
    // Kept in an optional so that a test can withdraw printing halfway by resetting it.
    documentPrintingHook_.emplace(WithHook(&ModelHooks::documentPrinting, &printing_));
  }
  ~PrintCommandsTest() override {
    // The hook goes before the printer is detached, so printing is no longer offered once the
    // application has no printer. After a test that has already reset it, this does nothing.
    documentPrintingHook_.reset();
    app_.SetPrinter(nullptr);
  }
  // Answers "Print..." with P~rint.
  static void Print(ModalScript& script) {
    script.On<DocumentPrintDialog>([](DocumentPrintDialog& dialog) {
      QTest::mouseClick(dialog.print, Qt::LeftButton, {}, dialog.print->rect().center());
    });
    script.Start();
  }
  long PdfPages() const {
    const std::string pdf = TempDir::Read(pdf_);
    // The lookahead keeps the page tree out of the count: "/Type /Page" followed by a line break
    // matches, while "/Type /Pages" does not.
    const std::regex page("/Type\\s*/Page(?![s\\w])");
    return std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page),
                         std::sregex_iterator());
  }

  TempDir dir_;
  // Built from dir_, which must therefore stay declared above it, as members are initialized in
  // order of declaration.
  std::string pdf_ = dir_.File("printed.pdf");
  QtPrinter printer_{services_};
  QtDocumentPrinting printing_{app_};
  std::optional<HooksInUse<ModelHooks>> documentPrintingHook_;
  // The jobs run without a progress window.
  PrintHooks noProgress_;
};

TEST_F(PrintCommandsTest, TheClassHierarchyPrintsOnePagePerStrip) {
  ModelClass* root = MakeClass("Root");
  // With 120 subclasses under one root the tree is too large for a single page, which the check
  // for more than one strip below relies on.
  for (int i = 0; i < 120; ++i) {
    ModelClass* sub = MakeClass("Subclass" + std::to_string(i));
    ob_->AddInheritance(root, sub, 0, 0, nullptr);
  }
  ClassTreeWindow* window = OpenTree();
  // Copied before printing, to show at the end that the job left the window's layout as it was.
  const Rectangle bounds = window->GetGraphLayout()->Bounds();
  ASSERT_EQ(window->IsCommandEnabled(kCmdPrintClassHierarchy), std::optional<bool>(true));
  ModalScript script;
  Print(script);
  EXPECT_TRUE(window->ExecuteCommand(kCmdPrintClassHierarchy));
  EXPECT_TRUE(script.Done());
  // The same strips counted again on the printer.
  ClassTreeDocument document(*window, printer_, PrintedObjectbaseOf(*ob_), window->GetGraphLayout(),
                             false, false);
  // The page count is read between PreparePages and FinishPages, while the pages are laid out.
  document.PrepareDevice();
  document.PreparePages();
  const int32_t strips = document.GetPageCount();
  document.FinishPages();
  // Without this, the equalities below would also hold for a tree that fits on one page and would
  // prove nothing about strips.
  EXPECT_GT(strips, 1);
  EXPECT_EQ(printer_.GetPageNumber(), strips);
  EXPECT_EQ(PdfPages(), strips);
  // The window has its own layout back.
  EXPECT_EQ(window->GetGraphLayout()->Bounds(), bounds);
  EXPECT_TRUE(window->Viewport()->updatesEnabled());
}

TEST_F(PrintCommandsTest, TheDocumentationPrintsFromTheClassTree) {
  RichModel model(*ob_, dir_.Path());
  ClassTreeWindow* window = OpenTree();
  ModalScript script;
  Print(script);
  EXPECT_TRUE(window->ExecuteCommand(kCmdPrintDocumentation));
  EXPECT_TRUE(script.Done());
  EXPECT_GE(PdfPages(), 2);
  EXPECT_EQ(PdfPages(), printer_.GetPageNumber());
}

TEST_F(PrintCommandsTest, WithoutPrintingTheCommandsAreDisabled) {
  ClassTreeWindow* window = OpenTree();
  // Withdrawn after the window is open, so the window has to look at the hook when it is asked and
  // not only when it is created.
  documentPrintingHook_.reset();
  for (uint16_t id : {kCmdPrintClassHierarchy, kCmdPrintHorizontal, kCmdPrintVertical,
                      kCmdPrintDocumentation, kCmdPrintUserList}) {
    EXPECT_EQ(window->IsCommandEnabled(id), std::optional<bool>(false));
  }
  EXPECT_EQ(window->IsCommandEnabled(kCmdPrintQrvDiagram), std::optional<bool>(false));
}

}  // namespace
}  // namespace zuv::diagram_test
