/*
 * Runs the print commands for the documentation, the class hierarchy and the user list. Each one
 * fetches the printing object, lets it create its document from the window and this objectbase,
 * and hands both to RunPrintCommand with a title id and the parent window. Without a printing
 * object a command returns before any document is created.
 */
#include "model/document_printing.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase.h"

namespace zuv {

namespace {

constexpr int32_t kDocumentationTitleId = 1526;
constexpr int32_t kClassHierarchyTitleId = 1527;
constexpr int32_t kUserListTitleId = 1528;

// A null window gives a null parent, so the commands that take a pointer also run without one.
PlatformWindow* ParentOf(DocumentWindow* window) {
  return window ? window->GetPlatformWindow() : nullptr;
}

}  // namespace

void Objectbase::PrintDocumentation(DocumentWindow* window) {
  DocumentPrinting* printing = GetDocumentPrinting();
  if (!printing) return;
  RunPrintCommand(*printing, printing->CreateDocumentationDocument(window, *this),
                  kDocumentationTitleId, ParentOf(window), false);
}

void Objectbase::PrintClassHierarchy(DocumentWindow& window, ClassTreeLayout* layout, bool banner,
                                     bool vertical) {
  DocumentPrinting* printing = GetDocumentPrinting();
  if (!printing) return;
  RunPrintCommand(*printing,
                  printing->CreateClassTreeDocument(window, *this, layout, banner, vertical),
                  kClassHierarchyTitleId, ParentOf(&window), false);
}

void Objectbase::PrintUserList(DocumentWindow* window) {
  DocumentPrinting* printing = GetDocumentPrinting();
  if (!printing) return;
  RunPrintCommand(*printing, printing->CreateUserListDocument(window, *this), kUserListTitleId,
                  ParentOf(window), false);
}

}  // namespace zuv
