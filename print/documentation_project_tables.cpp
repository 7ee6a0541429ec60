// The objectbase's own catalogues: datatypes (type definitions and enumerations), views,
// container classes and modules, then in the implementation style the module source
// texts. They list the whole objectbase whatever the class scope.
#include <cstdint>
#include <string>

#include "foundation/file_helpers.h"
#include "foundation/resource_text.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "platform/paths.h"
#include "print/documentation_document.h"
#include "print/documentation_table.h"

namespace zuv {

namespace {

// Resource ids of the paragraph, the table titles and the column headings. The column ids go to
// DocumentationTable, which loads each as a string, so their order in a constructor call must
// match the order in which the cells are filled.
constexpr int32_t kDatatypesParagraph = 1292;
constexpr int32_t kTypedefHeading = 1086;
constexpr int32_t kEnumHeading = 1087;
constexpr int32_t kDatatypeName = 1257;
constexpr int32_t kDeclaration = 1084;
constexpr int32_t kElements = 1085;
constexpr int32_t kViewHeading = 1271;
constexpr int32_t kViewName = 1267;
constexpr int32_t kViewClasses = 1268;
constexpr int32_t kViewAutoAdd = 1269;
constexpr int32_t kViewStamp = 1270;
constexpr int32_t kContainerHeading = 1277;
constexpr int32_t kContainerName = 1272;
constexpr int32_t kContainerClassName = 1273;
constexpr int32_t kContainerTemplate = 1274;
constexpr int32_t kContainerInclude = 1275;
constexpr int32_t kContainerIncludeName = 1276;
constexpr int32_t kModuleHeading = 1284;
constexpr int32_t kModuleName = 1278;
constexpr int32_t kModuleComment = 1279;
constexpr int32_t kModuleLibrary = 1280;
constexpr int32_t kModuleElements = 1281;
constexpr int32_t kModuleStamp = 1282;
constexpr int32_t kModuleSixth = 1283;
constexpr int32_t kSourceLabel = 1289;
constexpr int32_t kHeaderFile = 1265;
constexpr int32_t kSourceFile = 1266;

using namespace documentation_text;

}  // namespace

// Goes through the datatype list twice, type definitions first and enumerations second, because
// the two kinds get separate tables whose second column differs: the declaration in one, the
// elements in the other.
void DocumentationDocument::AddDatatypeTables() {
  if (Cancelled()) return;
  AddText(Text(kDatatypesParagraph), 1);
  const int32_t width = TableWidth();
  for (const bool typedefs : {true, false}) {
    // The tenths add up to 10, so the four columns fill the width: 1000 units give 200, 200, 400
    // and 200.
    DocumentationTable table(
        DocumentationTable::Tenths(width, {2, 2, 4, 2}),
        {kDatatypeName, typedefs ? kDeclaration : kElements, kComment, kStamp});
    for (Datatype* datatype : objectbase_.GetDatatypeList()) {
      if (Cancelled()) break;
      if (datatype->IsTypedef() != typedefs) continue;
      DocumentationTable::Row& row = table.AddRow();
      row[0] = datatype->GetName().Str();
      if (typedefs) {
        row[1] = datatype->GetDeclaration().Str();
      } else {
        for (EnumItem* item : datatype->Elements()) {
          // The break goes in before an item only when the cell already holds text, so elements A
          // and B give "A", a line break and "B", with no break at the end.
          if (!row[1].empty()) row[1] += "\r\n";
          row[1] += item->GetText().View();
        }
      }
      row[2] = datatype->GetComment().Str();
      row[3] = StampText(*datatype);
    }
    table.SortRows();
    AddBlock(table.MakeBlock(Text(typedefs ? kTypedefHeading : kEnumHeading), true, Frames()), 2);
  }
}

void DocumentationDocument::AddViewTable() {
  if (Cancelled()) return;
  // The weights add up to 75, not 100, and only their ratio counts: a width of 750 gives 100, 400,
  // 100, 50 and 100.
  DocumentationTable table(DocumentationTable::Distribute(FullTableWidth(), {10, 40, 10, 5, 10}),
                           {kViewName, kComment, kViewClasses, kViewAutoAdd, kViewStamp});
  for (View* view : objectbase_.GetViewList()) {
    // A table cut short by Cancel is left out.
    if (Cancelled()) return;
    DocumentationTable::Row& row = table.AddRow();
    row[0] = view->GetName().Str();
    row[1] = view->GetText().Str();
    // All classes of a view share one cell, one name to a line, so a view stays a single row when
    // the table is sorted.
    for (const ModelClass* cls : view->GetClassList()) {
      if (!row[2].empty()) row[2] += "\r\n";
      row[2] += cls->GetName().View();
    }
    row[3] = view->GetAutoAdd() ? "x" : "";
    row[4] = StampText(*view);
  }
  table.SortRows();
  AddBlock(table.MakeBlock(Text(kViewHeading), true, Frames()), 2);
}

// Cancel is looked at only on entry here; once begun, the table is filled, sorted and added in
// full.
void DocumentationDocument::AddContainerClassTable() {
  if (Cancelled()) return;
  const bool analysis = Analysis();
  const int32_t width = FullTableWidth();
  // The analysis style takes half the page width.
  DocumentationTable table =
      analysis ? DocumentationTable(DocumentationTable::Distribute(width / 2, {10, 20}),
                                    {kContainerName, kContainerClassName})
               : DocumentationTable(DocumentationTable::Distribute(width, {10, 20, 5, 5, 20}),
                                    {kContainerName, kContainerClassName, kContainerTemplate,
                                     kContainerInclude, kContainerIncludeName});
  for (ContainerClass* container : objectbase_.GetModelStore().ContainerClasses()) {
    DocumentationTable::Row& row = table.AddRow();
    row[0] = container->GetName().Str();
    row[1] = container->GetClassName().Str();
    // An analysis row has only two cells, since AddRow sizes it by the widths. Going on to row[2]
    // would index past its end.
    if (analysis) continue;
    row[2] = container->IsTemplate() ? "x" : "";
    row[3] = container->GeneratesInclude() ? "x" : "";
    row[4] = container->GetIncludeName().Str();
  }
  table.SortRows();
  AddBlock(table.MakeBlock(Text(kContainerHeading), true, Frames()), 2);
}

// Builds the module table first and appends the source texts after it. Cancel during the table
// returns from the whole method, so no source text follows an abandoned table.
void DocumentationDocument::AddModuleTable() {
  if (Cancelled()) return;
  const bool implementation = Implementation();
  const int32_t width = FullTableWidth();
  // Weights are shared out over their own sum, so the sixth column narrows the other five: they
  // add up to 113 with it and to 83 without it. A width of 1130 gives 100, 300, 30, 300, 100 and
  // 300.
  DocumentationTable table =
      implementation
          ? DocumentationTable(DocumentationTable::Distribute(width, {10, 30, 3, 30, 10, 30}),
                               {kModuleName, kModuleComment, kModuleLibrary, kModuleElements,
                                kModuleStamp, kModuleSixth})
          : DocumentationTable(
                DocumentationTable::Distribute(width, {10, 30, 3, 30, 10}),
                {kModuleName, kModuleComment, kModuleLibrary, kModuleElements, kModuleStamp});
  for (Module* module : objectbase_.GetModelStore().Modules().Modules()) {
    // A table cut short by Cancel is left out.
    if (Cancelled()) return;
    DocumentationTable::Row& row = table.AddRow();
    row[0] = module->GetName().Str();
    row[1] = module->GetComment().Str();
    row[2] = module->IsLibrary() ? "x" : "";
    for (const ModuleElement* element : module->Elements()) {
      if (Cancelled()) return;
      if (!row[3].empty()) row[3] += "\r\n";
      row[3] += element->Describe().View();
    }
    row[4] = StampText(*module);
    // The sixth cell exists only in the six-column table, so this write depends on the same flag
    // that chose the columns.
    if (implementation) row[5] = row[1];
  }
  table.SortRows();
  AddBlock(table.MakeBlock(Text(kModuleHeading), true, Frames()), 2);

  // Source texts need both the implementation style and the sourceCodes option. They follow in the
  // order of the module store, not in the sorted order of the table, because SortRows moves only
  // the table's own rows.
  if (!implementation || !options_.sourceCodes) return;
  for (Module* module : objectbase_.GetModelStore().Modules().Modules()) {
    if (Cancelled()) return;
    AddText(Text(kSourceLabel) + module->GetName().Str(), 0);
    AddModuleSource(*module);
  }
}

void DocumentationDocument::AddModuleSource(const Module& module) {
  // Only the file-name part is read, from the objectbase's directory: a stored name with
  // a directory or ".." never steers the read elsewhere.
  const std::string name = GetFileName(module.GetFileName().View());
  // Stays without a value when the name is unusable or the path is not a regular file. The heading
  // is still printed then, with the "unreadable" text beneath it, so the module does not silently
  // drop out.
  std::optional<std::string> text;
  // An empty name or "." would lead to the directory itself and ".." to its parent, so no path is
  // built from them.
  if (!name.empty() && name != "." && name != "..") {
    const std::string path = JoinPath(objectbase_.Document().EnterDirectory(), name);
    if (IsRegularFile(path)) text = ReadFileText(path, INT64_MAX);
  }
  const std::string heading = Text(module.IsHeader() ? kHeaderFile : kSourceFile) + ": " + name;
  // The test is for a value, not for length: a file read as empty text is printed as empty, not
  // reported as unreadable.
  AddHeadedText(text ? *text : Text(kSourceUnreadable), heading, 1);
}

}  // namespace zuv
