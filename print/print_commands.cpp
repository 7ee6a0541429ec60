/*
 * Runs the three print commands along one path: find the printing of the objectbase's context, let
 * it create the document, and hand that to RunPrintCommand with a title and a parent window. Where
 * there is no printing, the command ends before a document is made.
 */
#include "print/print_commands.h"

#include "model/document_printing.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase_of.h"

namespace zuv {

namespace {

constexpr int32_t kDocumentationTitleId = 1526;
constexpr int32_t kClassHierarchyTitleId = 1527;
constexpr int32_t kUserListTitleId = 1528;

// Allows for a command without a window, which the documentation and the user list accept as a
// null pointer. The class hierarchy takes a reference and so has a window to pass.
PlatformWindow* ParentOf(DocumentWindow* window) {
  return window ? window->GetPlatformWindow() : nullptr;
}

}  // namespace

void PrintDocumentation(Objectbase& objectbase, DocumentWindow* window) {
  DocumentPrinting* printing = GetDocumentPrinting(&ContextOf(objectbase));
  if (!printing) return;
  RunPrintCommand(*printing, printing->CreateDocumentationDocument(window, objectbase),
                  kDocumentationTitleId, ParentOf(window), false);
}

void PrintClassHierarchy(Objectbase& objectbase, DocumentWindow& window, ClassTreeLayout* layout,
                         bool banner, bool vertical) {
  DocumentPrinting* printing = GetDocumentPrinting(&ContextOf(objectbase));
  if (!printing) return;
  RunPrintCommand(*printing,
                  printing->CreateClassTreeDocument(window, objectbase, layout, banner, vertical),
                  kClassHierarchyTitleId, ParentOf(&window), false);
}

void PrintUserList(Objectbase& objectbase, DocumentWindow* window) {
  DocumentPrinting* printing = GetDocumentPrinting(&ContextOf(objectbase));
  if (!printing) return;
  RunPrintCommand(*printing, printing->CreateUserListDocument(window, objectbase), kUserListTitleId,
                  ParentOf(window), false);
}

}  // namespace zuv
