/*
 * Creates the printable documents behind the print commands. Each Create method first asks
 * GetPrinter for a printer, builds its document from the window and objectbase involved, and
 * passes it through WithProgress so that a job can show its progress. The documentation and user
 * list documents then get further settings. The callbacks attached here run later, when the
 * document is printed or its options are shown, so the hook set must still exist then.
 */
#include "print/standard_document_printing.h"

#include "foundation/main_application.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase.h"
#include "platform/hooks.h"
#include "print/class_tree_document.h"
#include "print/documentation_document.h"
#include "print/print_hooks.h"
#include "print/qrv_document.h"
#include "print/user_list_document.h"
#include "windows/qrv_window_core.h"

namespace zuv {

PrintedObjectbase PrintedObjectbaseOf(Objectbase& objectbase) {
  return {objectbase, objectbase.WindowServices(), objectbase.Settings(), objectbase.Document(),
          objectbase.GetModelStore()};
}

const PrintHooks& StandardDocumentPrinting::Hooks() const {
  // The empty set is static, so the callbacks may keep a reference to it as they do to a real one.
  static const PrintHooks kNone{};
  return hooks_ ? *hooks_ : kNone;
}

template <class Document>
std::unique_ptr<Document> StandardDocumentPrinting::WithProgress(
    std::unique_ptr<Document> document) const {
  // The hook is read when a job starts, as the owner may replace it meanwhile.
  const PrintHooks& hooks = Hooks();
  // Holds a reference to the set and looks the member up at each call; an empty factory gives a
  // null progress.
  document->SetProgressFactory([&hooks](Printer& printer) -> std::unique_ptr<PrintProgress> {
    const PrintProgressFactory& factory = RequireHook(hooks.printProgress, "printProgress");
    return factory ? factory(printer) : nullptr;
  });
  return document;
}

Printer* StandardDocumentPrinting::GetPrinter() const {
  return app_.GetPrinter();
}

std::unique_ptr<PrintableDocument> StandardDocumentPrinting::CreateQrvDocument(
    QrvWindowView& window, ModelContext& objectbase) {
  (void)objectbase;
  Printer* printer = GetPrinter();
  // A window that is not a QrvWindowCore, or a core without an objectbase, gives null just as a
  // missing printer does. The document is built on the core's own objectbase, not on the
  // parameter.
  auto* core = dynamic_cast<QrvWindowCore*>(&window);
  if (!printer || !core || !core->GetObjectbase()) return nullptr;
  return WithProgress(std::make_unique<QrvDocument>(
      *core, *printer, PrintedObjectbaseOf(*core->GetObjectbase()), core->Diagram()));
}

std::unique_ptr<PrintableDocument> StandardDocumentPrinting::CreateClassTreeDocument(
    DocumentWindow& window, Objectbase& objectbase, ClassTreeLayout* layout, bool banner,
    bool vertical) {
  Printer* printer = GetPrinter();
  if (!printer) return nullptr;
  return WithProgress(std::make_unique<ClassTreeDocument>(
      window, *printer, PrintedObjectbaseOf(objectbase), layout, banner, vertical));
}

std::unique_ptr<PrintableDocument> StandardDocumentPrinting::CreateDocumentationDocument(
    DocumentWindow* window, Objectbase& objectbase) {
  Printer* printer = GetPrinter();
  if (!printer) return nullptr;
  auto document = WithProgress(std::make_unique<DocumentationDocument>(
      window, *printer, objectbase.GetDocumentationOptions(), PrintedObjectbaseOf(objectbase)));
  const PrintHooks& hooks = Hooks();
  document->SetOptionsDialog(
      [&hooks](DocumentWindow* shownOver, Objectbase& edited, DocumentationOptions& options) {
        const DocumentationOptionsDialog& dialog =
            RequireHook(hooks.documentationOptions, "documentationOptions");
        return dialog && dialog(shownOver, edited, options);
      });
  // The print dialog resolves relative output names against this directory.
  document->SetBaseDirectory(objectbase.Document().GetDirectory().Str());
  return document;
}

std::unique_ptr<PrintableDocument> StandardDocumentPrinting::CreateUserListDocument(
    DocumentWindow* window, Objectbase& objectbase) {
  Printer* printer = GetPrinter();
  if (!printer) return nullptr;
  // A null window is allowed: the document then gets a null platform window.
  auto document = WithProgress(std::make_unique<UserListDocument>(
      window ? window->GetPlatformWindow() : nullptr, *printer, objectbase.WindowServices(), app_));
  document->SetBaseDirectory(objectbase.Document().GetDirectory().Str());
  return document;
}

}  // namespace zuv
