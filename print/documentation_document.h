#pragma once
// The printed documentation of one objectbase: its information, the class overview, the
// relationship table, a description of each listed class with its member and instance
// tables, the datatype, view, container class and module tables and, in the
// implementation style, the module source texts. The objectbase's documentation options
// choose the sections, the style (the detail of the tables) and which classes are listed.
// Built once, when the document is first formatted; every section yields to the
// application between its rows and stops on the progress window's Cancel.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "objectbase/documentation_options.h"
#include "print/documentation_options_dialog.h"
#include "print/printed_objectbase.h"
#include "print/text_document.h"

namespace zuv {

class DocumentWindow;
class InheritanceLink;
class ModelClass;
class ModelObject;
class Module;
class ModelStore;
class Objectbase;
class Slot;
struct StoredSettings;

// Resource texts of the documentation.
namespace documentation_text {
inline constexpr int32_t kDocumentName = 1526;
inline constexpr int32_t kInformationHeading = 1290;
inline constexpr int32_t kOverviewHeading = 1051;
inline constexpr int32_t kClass = 1038;
inline constexpr int32_t kSuperclasses = 1039;
inline constexpr int32_t kSubclasses = 1040;
inline constexpr int32_t kComment = 1041;
inline constexpr int32_t kLibraryMark = 1246;
inline constexpr int32_t kTemplateParameters = 1247;
inline constexpr int32_t kDeclarationModule = 1248;
inline constexpr int32_t kSourceUnreadable = 1095;
inline constexpr int32_t kStamp = 1047;
// A resource text of the documentation, by its id.
std::string Text(int32_t id);
}  // namespace documentation_text

class DocumentationDocument : public TextDocument {
 public:
  // window: the window that issued the command (its view and selection choose the listed
  // classes; null: none). The options are the objectbase's own record.
  DocumentationDocument(DocumentWindow* window, Printer& printer, DocumentationOptions& options,
                        const PrintedObjectbase& printed);

  bool HasOptions() const override { return true; }
  // Steps the print dialog aside while "Print documentation" runs; true on its OK.
  bool Options(PlatformWindow* dialog) override;
  std::string GetDocumentName() const override;

  // The class filter of the class scope, as the build started.
  bool IsClassListed(const ModelClass* cls) const;

  DocumentWindow* GetDocumentWindow() const { return documentWindow_; }
  // The dialog that Options runs; without one Options answers false.
  void SetOptionsDialog(DocumentationOptionsDialog dialog) { optionsDialog_ = std::move(dialog); }

 protected:
  void BuildContent() override;

 private:
  // Yields, then answers whether the build was cancelled.
  bool Cancelled() const;
  bool CancelSet() const { return CancelFlag && *CancelFlag; }
  void ChooseListedClasses();
  bool Analysis() const { return options_.style == DocumentationStyle::kAnalysis; }
  bool Implementation() const { return options_.style == DocumentationStyle::kImplementation; }
  bool Frames() const { return options_.framesAroundTables != 0; }
  // W and W' of the page: the printable width less one, measured two ways.
  int32_t TableWidth() const;
  int32_t FullTableWidth() const;
  std::string StampText(const ModelObject& object) const;

  // Appends the class at the other end of the link to a list of names ("\r\n" between
  // them); true when cancelled.
  bool AppendLinkedClass(const InheritanceLink& link, std::string& list, bool decorated,
                         bool withTemplateArguments) const;

  void AddObjectbaseInfo();
  void AddClassOverview();
  void AddRelationshipTable();
  void AddClassDescriptions();
  // True when cancelled.
  bool AddClassDescription(ModelClass& cls);
  void AddDatatypeSlotTable(ModelClass& cls);
  void AddDataSlotTable(ModelClass& cls);
  void AddMethodTable(ModelClass& cls);
  std::string MethodText(Slot& slot, const std::string& className) const;
  void AddInstanceTable(ModelClass& cls);
  void AddDatatypeTables();
  void AddViewTable();
  void AddContainerClassTable();
  void AddModuleTable();
  void AddModuleSource(const Module& module);

  DocumentWindow* documentWindow_;
  DocumentationOptionsDialog optionsDialog_;
  DocumentationOptions& options_;
  // Handed on to the options dialog.
  Objectbase& objectbase_;
  const StoredSettings& settings_;
  // The objectbase's classes, datatypes, views and modules.
  ModelStore& store_;
  // The objectbase's directory, full path: the module sources are read from it.
  std::string directory_;
  // The listed classes when the scope lists a part of them.
  bool listsAll_ = true;
  std::unordered_set<const ModelClass*> listed_;
};

}  // namespace zuv
