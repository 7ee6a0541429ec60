#include "print/standard_document_printing.h"

#include "foundation/main_application.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase.h"
#include "print/class_tree_document.h"
#include "print/documentation_document.h"
#include "print/qrv_document.h"
#include "print/user_list_document.h"
#include "windows/qrv_window_core.h"

namespace zuv {

Printer* StandardDocumentPrinting::GetPrinter() const {
  MainApplication* app = GetApplicationOrNull();
  return app ? app->GetPrinter() : nullptr;
}

std::unique_ptr<PrintableDocument> StandardDocumentPrinting::CreateQrvDocument(
    QrvWindowView& window, ModelContext& objectbase) {
  (void)objectbase;
  Printer* printer = GetPrinter();
  auto* core = dynamic_cast<QrvWindowCore*>(&window);
  if (!printer || !core || !core->GetObjectbase()) return nullptr;
  return std::make_unique<QrvDocument>(*core, *printer, *core->GetObjectbase(), core->Diagram());
}

std::unique_ptr<PrintableDocument> StandardDocumentPrinting::CreateClassTreeDocument(
    DocumentWindow& window, Objectbase& objectbase, ClassTreeLayout* layout, bool banner,
    bool vertical) {
  Printer* printer = GetPrinter();
  if (!printer) return nullptr;
  return std::make_unique<ClassTreeDocument>(window, *printer, objectbase, layout, banner,
                                             vertical);
}

std::unique_ptr<PrintableDocument> StandardDocumentPrinting::CreateDocumentationDocument(
    DocumentWindow* window, Objectbase& objectbase) {
  Printer* printer = GetPrinter();
  if (!printer) return nullptr;
  auto document = std::make_unique<DocumentationDocument>(
      window, *printer, objectbase.GetDocumentationOptions(), objectbase);
  document->SetBaseDirectory(objectbase.Document().GetDirectory().Str());
  return document;
}

std::unique_ptr<PrintableDocument> StandardDocumentPrinting::CreateUserListDocument(
    DocumentWindow* window, Objectbase& objectbase) {
  Printer* printer = GetPrinter();
  if (!printer) return nullptr;
  auto document = std::make_unique<UserListDocument>(window ? window->GetPlatformWindow() : nullptr,
                                                     *printer, objectbase.WindowServices());
  document->SetBaseDirectory(objectbase.Document().GetDirectory().Str());
  return document;
}

}  // namespace zuv
