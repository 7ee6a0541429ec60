/*
 * Turns an objectbase into a sequence of text and table blocks. BuildContent sorts the classes,
 * fixes the set of listed ones and then runs the sections chosen by the options in a fixed order.
 * The sections ask IsClassListed before they print a class and call Cancelled between rows, which
 * lets the application run and so lets a cancel arrive. AppendLinkedClass writes the superclass
 * and subclass lists for both the overview and the class descriptions.
 */
#include "print/documentation_document.h"

#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/view.h"
#include "objectbase/document_state.h"
#include "objectbase/document_window.h"
#include "objectbase/model_store.h"
#include "objectbase/stored_settings.h"
#include "print/documentation_options_dialog.h"
#include "print/documentation_table.h"

namespace zuv {

std::string documentation_text::Text(int32_t id) {
  return LoadResourceString(id);
}

using namespace documentation_text;

// The window may be null, and the base class then gets a null platform window. Options, settings
// and store are held by reference, so they have to outlive the document, and what the options
// dialog changes is seen by the build.
DocumentationDocument::DocumentationDocument(DocumentWindow* window, Printer& printer,
                                             DocumentationOptions& options,
                                             const PrintedObjectbase& printed)
    : TextDocument(window ? window->GetPlatformWindow() : nullptr, printer, printed.services),
      documentWindow_(window),
      options_(options),
      objectbase_(printed.objectbase),
      settings_(printed.settings),
      store_(printed.store),
      directory_(printed.document.EnterDirectory()) {}

std::string DocumentationDocument::GetDocumentName() const {
  return LoadResourceString(kDocumentName);
}

bool DocumentationDocument::Options(PlatformWindow* dialog) {
  if (dialog) dialog->SetVisible(false);
  // Without a dialog function the test stops here and the answer is false. The print dialog is
  // hidden only for the duration of the call and shown again whatever the answer.
  const bool confirmed = optionsDialog_ && optionsDialog_(documentWindow_, objectbase_, options_);
  if (dialog) dialog->SetVisible(true);
  return confirmed;
}

bool DocumentationDocument::Cancelled() const {
  // Yielding comes first: a click on Cancel can only be handled while the application gets to run,
  // so the flag is read afterwards.
  YieldToApplication();
  return CancelSet();
}

int32_t DocumentationDocument::TableWidth() const {
  return printable_.right - printable_.left - 1;
}

int32_t DocumentationDocument::FullTableWidth() const {
  // Counts both edges before taking one off: an area from 100 to 1100 gives 1000 here and 999 in
  // TableWidth. An empty area gives -1.
  return (printable_.IsEmpty() ? 0 : printable_.right - printable_.left + 1) - 1;
}

std::string DocumentationDocument::StampText(const ModelObject& object) const {
  return object.BuildStampText().Str();
}

// ---- which classes are listed ------------------------------------------------------------

void DocumentationDocument::ChooseListedClasses() {
  // Start from an empty choice, so nothing from an earlier call remains. An unknown scope leaves
  // it that way and lists no class.
  listsAll_ = false;
  listed_.clear();
  switch (options_.classScope) {
    case DocumentationScope::kAllClasses:
      listsAll_ = true;
      break;
    case DocumentationScope::kClassesInView: {
      // A window without a view (the option outlives the dialog) lists every class.
      View* view = documentWindow_ ? documentWindow_->GetView() : nullptr;
      if (!view) {
        listsAll_ = true;
        break;
      }
      for (const ModelClass* cls : view->GetClassList()) listed_.insert(cls);
      break;
    }
    case DocumentationScope::kSelectedClasses:
      // Without a window there is no selection, and the set stays empty: no class is listed,
      // unlike the view scope, which falls back to all.
      if (documentWindow_) {
        for (const ModelClass* cls : documentWindow_->GetSelectedClasses()) listed_.insert(cls);
      }
      break;
    default:
      break;
  }
}

bool DocumentationDocument::IsClassListed(const ModelClass* cls) const {
  if (!cls) return false;
  return listsAll_ || listed_.count(cls) != 0;
}

// ---- the build -------------------------------------------------------------------------

void DocumentationDocument::BuildContent() {
  // The class list keeps this order afterwards; it orders no generated code.
  store_.Classes().Sort([](ListObject* a, ListObject* b) {
    return ModelClass::CompareByQualifiedName(static_cast<ModelClass*>(a),
                                              static_cast<ModelClass*>(b));
  });
  // Has to run before the first section, since the sections filter through IsClassListed.
  ChooseListedClasses();
  SetFirstPageNumber(options_.firstPageNumber);

  if (options_.objectbaseInformation) AddObjectbaseInfo();
  // The sections return nothing, so the flag is checked after each one. CancelSet reads it without
  // yielding again.
  if (CancelSet()) return;
  if (options_.listOfClasses) AddClassOverview();
  if (CancelSet()) return;
  if (options_.relationships) AddRelationshipTable();
  if (CancelSet()) return;
  // Any one of the member options brings in the descriptions; AddClassDescription then decides
  // which tables to add. Source codes count only in the implementation style.
  if (options_.dataSlots || options_.methods || options_.instances ||
      (options_.sourceCodes && Implementation())) {
    AddClassDescriptions();
  }
  if (CancelSet()) return;
  if (options_.datatypes) AddDatatypeTables();
  if (CancelSet()) return;
  if (options_.views) AddViewTable();
  if (CancelSet()) return;
  if (options_.containerClasses) AddContainerClassTable();
  if (CancelSet()) return;
  if (options_.modules) AddModuleTable();
}

// Adds one related class to a cell that may already hold others. A link without a class, or to a
// class that is not listed, adds nothing and answers false, so the caller goes on to the next
// link; only a cancel answers true.
bool DocumentationDocument::AppendLinkedClass(const InheritanceLink& link, std::string& list,
                                              bool decorated, bool withTemplateArguments) const {
  if (Cancelled()) return true;
  const ModelClass* cls = link.GetClass();
  if (!cls || !IsClassListed(cls)) return false;
  // Placed after the filter, so skipped classes leave no empty lines.
  if (!list.empty()) list += "\r\n";
  if (decorated) {
    if (link.IsVirtual()) list += "virtual ";
    // Access codes other than 1 and 2 are written as private. A virtual link with code 1 to
    // template List with the argument int reads "virtual public List <int>".
    switch (link.GetAccess()) {
      case 1:
        list += "public ";
        break;
      case 2:
        list += "protected ";
        break;
      default:
        list += "private ";
        break;
    }
  }
  list += cls->GetName().View();
  if (withTemplateArguments && cls->IsTemplate()) {
    list += " <";
    list += link.GetTemplateParameters().View();
    list += ">";
  }
  return false;
}

// ---- the objectbase information and the class overview ------------------------------------

void DocumentationDocument::AddObjectbaseInfo() {
  if (Cancelled()) return;
  DocumentationTable table(DocumentationTable::Tenths(TableWidth(), {2, 8}), {});
  // Pairs each label with a pointer to the settings text, so the texts are copied only when the
  // cells are filled. The labels are fixed words here, not resource texts.
  const std::pair<const char*, const CharString*> rows[] = {
      {"Name", &settings_.name},
      {"Beschreibung", &settings_.description},
      {"Kommentar", &settings_.comment},
  };
  for (const auto& [label, value] : rows) {
    DocumentationTable::Row& row = table.AddRow();
    row[0] = label;
    row[1] = value->Str();
  }
  AddBlock(table.MakeBlock(LoadResourceString(kInformationHeading), false, Frames()), 2);
}

// Gives each listed class one row. Cells 0 to 3 mean the same in both layouts and are filled
// without asking for the style. From cell 4 on they differ: analysis has only the library mark
// there, the others have template parameters, mark and module.
void DocumentationDocument::AddClassOverview() {
  if (Cancelled()) return;
  const bool analysis = Analysis();
  const int32_t width = TableWidth();
  DocumentationTable table =
      analysis
          ? DocumentationTable(DocumentationTable::Distribute(width, {20, 20, 20, 35, 5}),
                               {kClass, kSuperclasses, kSubclasses, kComment, kLibraryMark})
          : DocumentationTable(DocumentationTable::Distribute(width, {10, 10, 10, 40, 10, 3, 10}),
                               {kClass, kSuperclasses, kSubclasses, kComment, kTemplateParameters,
                                kLibraryMark, kDeclarationModule});
  for (ModelClass* cls : store_.Classes()) {
    if (Cancelled()) break;
    if (!IsClassListed(cls)) continue;
    DocumentationTable::Row& row = table.AddRow();
    row[0] = cls->GetName().Str();
    row[3] = cls->GetComment().Str();
    for (const InheritanceLink* link : cls->SuperclassLinks()) {
      // Access and virtual are left out here in each style; the template arguments are left out
      // only for analysis.
      if (AppendLinkedClass(*link, row[1], false, !analysis)) break;
    }
    for (const InheritanceLink* link : cls->SubclassLinks()) {
      if (AppendLinkedClass(*link, row[2], false, !analysis)) break;
    }
    const char* mark = cls->IsLibraryClass() ? "x" : "";
    if (analysis) {
      row[4] = mark;
    } else {
      row[4] = cls->GetTemplateParameters().Str();
      row[5] = mark;
      // A class without a module leaves the cell empty.
      if (const Module* module = cls->GetModule()) row[6] = module->GetName().Str();
    }
  }
  table.SortRows();
  AddBlock(table.MakeBlock(LoadResourceString(kOverviewHeading), true, Frames()), 2);
}

}  // namespace zuv
