// The description of each listed class: heading lines, its superclasses and subclasses,
// its creation lines and comments, and the tables of its datatype slots, data slots,
// methods and instances.
#include <string>

#include "foundation/resource_text.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/model_store.h"
#include "print/documentation_document.h"
#include "print/documentation_table.h"

namespace zuv {

namespace {

// Resource text ids, looked up through Text. Further ids, such as kClass, kComment and kStamp,
// come from documentation_text. Two names can share one text: kDestructorName and kDestructorKind
// are both 1079, so a change to that text shows in the method table and in MethodText alike.
constexpr int32_t kLibraryClass = 1260;
constexpr int32_t kTemplateLine = 1261;
constexpr int32_t kModuleLine = 1262;
constexpr int32_t kImplementationComment = 1258;
constexpr int32_t kDatatypeSlotsHeading = 1249;
constexpr int32_t kDataSlotsHeading = 1052;
constexpr int32_t kMethodsHeading = 1055;
constexpr int32_t kInstancesHeading = 1064;
constexpr int32_t kName = 1042;
constexpr int32_t kInstanceName = 1063;
constexpr int32_t kType = 1043;
constexpr int32_t kStatic = 1424;
constexpr int32_t kCardMin = 1044;
constexpr int32_t kCardMax = 1045;
constexpr int32_t kAccess = 1046;
constexpr int32_t kInitialValue = 1054;
constexpr int32_t kDefinition = 1250;
constexpr int32_t kProperties = 1259;
constexpr int32_t kReturnTypeHeading = 1059;
constexpr int32_t kParameters = 1058;
constexpr int32_t kConstructorParameters = 1065;
constexpr int32_t kConstructorName = 1252;
constexpr int32_t kDestructorName = 1079;
constexpr int32_t kStaticWord = 1253;
constexpr int32_t kVirtualWord = 1254;
constexpr int32_t kConstWord = 1255;
constexpr int32_t kInlineWord = 1256;
constexpr int32_t kNameLabel = 1257;
constexpr int32_t kConstructorKind = 1078;
constexpr int32_t kDestructorKind = 1079;
constexpr int32_t kMethodKind = 1080;
constexpr int32_t kReturnType = 1088;
constexpr int32_t kInitializers = 1089;
constexpr int32_t kBody = 1083;

using namespace documentation_text;

const char* AccessText(int32_t access) {
  return AccessWord(access);
}

bool IsKind(const Slot& slot, SlotKind kind) {
  return slot.GetKind() == KindCode(kind);
}

// An enumeration's element texts one a line, or a type definition's declaration.
std::string DatatypeDefinition(Datatype* datatype) {
  // A slot without a datatype of its own leaves the definition cell empty.
  if (!datatype) return std::string();
  if (datatype->IsTypedef()) return datatype->GetDeclaration().Str();
  std::string text;
  for (EnumItem* item : datatype->Elements()) {
    // The break goes before each element but the first, so the cell does not end in an empty line.
    // An element with an empty text at the very start adds no break either.
    if (!text.empty()) text += "\r\n";
    text += item->GetText().View();
  }
  return text;
}

}  // namespace

void DocumentationDocument::AddClassDescriptions() {
  for (ModelClass* cls : store_.Classes()) {
    // True means cancelled and ends the loop; a class that is not listed answers false, so the
    // next one still gets its turn.
    if (AddClassDescription(*cls)) break;
  }
}

// Writes one class from top to bottom: title, relatives, creation lines, comments, then the tables
// the options ask for. The table methods return nothing, so a cancel inside one of them is noticed
// by the Cancelled call of the next table or of the next class.
bool DocumentationDocument::AddClassDescription(ModelClass& cls) {
  if (Cancelled()) return true;
  if (!IsClassListed(&cls)) return false;
  const bool analysis = Analysis();
  AddText(Text(cls.IsLibraryClass() ? kLibraryClass : kClass) + ": " + cls.GetName().Str(), 1);
  // The analysis style leaves out the template and module lines. In the other styles the module
  // line is written even for a class without a module, with nothing after the label.
  if (!analysis) {
    if (cls.IsTemplate()) AddText(Text(kTemplateLine) + cls.GetTemplateParameters().Str(), 1);
    const Module* module = cls.GetModule();
    AddText(Text(kModuleLine) + (module ? module->GetName().Str() : std::string()), 1);
  }

  // Two rows without column headings: the label stands in the first cell, the related classes one
  // a line in the second.
  DocumentationTable relatives(DocumentationTable::Distribute(TableWidth(), {2, 4}), {});
  DocumentationTable::Row& supers = relatives.AddRow();
  supers[0] = Text(kSuperclasses);
  // The superclass cell is filled completely before the second row is added, so the reference to
  // the first row is not used after the table has grown.
  for (const InheritanceLink* link : cls.SuperclassLinks()) {
    // Both flags are off in the analysis style, which gives bare class names. Otherwise a name
    // carries its access, a virtual mark and its template arguments.
    if (AppendLinkedClass(*link, supers[1], !analysis, !analysis)) break;
  }
  DocumentationTable::Row& subs = relatives.AddRow();
  subs[0] = Text(kSubclasses);
  for (const InheritanceLink* link : cls.SubclassLinks()) {
    if (AppendLinkedClass(*link, subs[1], !analysis, !analysis)) break;
  }
  AddBlock(relatives.MakeBlock(std::string(), true, Frames()), 2);

  std::string created, changed;
  cls.FormatCreationInfo(created, changed);
  AddText(created, 0);
  AddText(changed, 1);
  if (!cls.GetComment().IsEmpty()) AddHeadedText(cls.GetComment().Str(), Text(kComment), 1);
  // The implementation comment needs the implementation style as well as a text; the general
  // comment above is printed in each style.
  if (Implementation() && !cls.GetImplementationComment().IsEmpty()) {
    AddHeadedText(cls.GetImplementationComment().Str(), Text(kImplementationComment), 1);
  }
  // One option governs both slot tables: datatype slots and data slots appear or vanish together.
  if (options_.dataSlots) {
    AddDatatypeSlotTable(cls);
    AddDataSlotTable(cls);
  }
  if (options_.methods) AddMethodTable(cls);
  if (options_.instances) AddInstanceTable(cls);
  AddText(std::string(), 2);
  return false;
}

// Lists the slots that declare datatypes. The analysis style has four columns; the others insert
// the definition before the stamp, which moves the stamp from cell 3 to cell 4. Widths, headings
// and cell numbers have to be changed together.
void DocumentationDocument::AddDatatypeSlotTable(ModelClass& cls) {
  if (Cancelled()) return;
  const bool analysis = Analysis();
  const int32_t width = TableWidth();
  DocumentationTable table =
      analysis ? DocumentationTable(DocumentationTable::Distribute(width, {10, 5, 30, 10}),
                                    {kName, kAccess, kComment, kStamp})
               : DocumentationTable(DocumentationTable::Distribute(width, {10, 5, 30, 10, 10}),
                                    {kName, kAccess, kComment, kDefinition, kStamp});
  for (Slot* slot : cls.Slots()) {
    // Cancelling ends only the loop: the rows gathered so far are still sorted and added as a
    // block. The other member tables and the instance table behave the same way.
    if (Cancelled()) break;
    if (!IsKind(*slot, SlotKind::kDatatype)) continue;
    DocumentationTable::Row& row = table.AddRow();
    row[0] = slot->GetName().Str();
    row[1] = AccessText(slot->GetAccess());
    row[2] = slot->GetComment().Str();
    if (analysis) {
      row[3] = StampText(*slot);
    } else {
      row[3] = DatatypeDefinition(slot->GetOwnDatatype());
      row[4] = StampText(*slot);
    }
  }
  table.SortRows();
  AddBlock(table.MakeBlock(Text(kDatatypeSlotsHeading), true, Frames()), 2);
}

// Lists the slots that are neither methods nor datatypes, with the same nine columns in each
// style. The cell numbers below follow the order of the headings.
void DocumentationDocument::AddDataSlotTable(ModelClass& cls) {
  if (Cancelled()) return;
  DocumentationTable table(
      DocumentationTable::Distribute(TableWidth(), {8, 4, 2, 2, 2, 4, 2, 12, 8}),
      {kName, kType, kStatic, kCardMin, kCardMax, kAccess, kInitialValue, kComment, kStamp});
  for (Slot* slot : cls.Slots()) {
    if (Cancelled()) break;
    // Member entries (comments, includes, user entries) count as data slots.
    if (IsKind(*slot, SlotKind::kMethod) || IsKind(*slot, SlotKind::kDatatype)) continue;
    DocumentationTable::Row& row = table.AddRow();
    row[0] = slot->GetName().Str();
    row[1] = slot->GetDatatypeText().Str();
    row[2] = slot->IsStatic() ? "x" : "";
    // A negative minimum stands for "many" and prints as m, so -1 gives "m" while 0 gives "0". The
    // maximum is already held as text and is printed as it stands.
    row[3] = slot->GetCardMin() < 0 ? std::string("m") : std::to_string(slot->GetCardMin());
    row[4] = slot->GetCardMax().Str();
    row[5] = AccessText(slot->GetAccess());
    row[6] = slot->GetInitialValue().Str();
    row[7] = slot->GetComment().Str();
    row[8] = StampText(*slot);
  }
  table.SortRows();
  AddBlock(table.MakeBlock(Text(kDataSlotsHeading), true, Frames()), 2);
}

// Builds the whole description of a method as a single text for the one-column table of the
// implementation style. Each part is a label and a value, and most parts end in an empty line.
// Which parts appear depends on whether the method is a constructor, a destructor or neither, and
// that is decided by comparing its name with className.
std::string DocumentationDocument::MethodText(Slot& slot, const std::string& className) const {
  const bool constructor = slot.IsNameEqual(className);
  const bool destructor = slot.IsDestructorName(className);
  std::string text = Text(kNameLabel) + ": " + slot.GetName().Str() + "\r\n";
  text += Text(kType) + ": " +
          Text(constructor  ? kConstructorKind
               : destructor ? kDestructorKind
                            : kMethodKind);
  // The words follow the kind on the same line, each with its own leading comma, so a method with
  // none of these properties ends right after its kind.
  if (slot.IsStatic()) text += ", " + Text(kStaticWord);
  if (slot.IsVirtual()) text += ", " + Text(kVirtualWord);
  if (slot.IsConst()) text += ", " + Text(kConstWord);
  if (slot.IsInline()) text += ", " + Text(kInlineWord);
  text += "\r\n";
  text += Text(kAccess) + ": " + AccessText(slot.GetAccess()) + "\r\n\r\n";
  text += Text(kComment) + ":\r\n" + slot.GetComment().Str() + "\r\n\r\n";
  // Constructors and destructors have no return type, so the part is left out for them.
  if (!constructor && !destructor) {
    text += Text(kReturnType) + ": " + slot.GetReturnType().Str() + "\r\n\r\n";
  }
  if (!destructor) text += Text(kParameters) + ": " + slot.GetParameterList().Str() + "\r\n\r\n";
  // A constructor's initializers are kept in the return type field, which is why GetReturnType is
  // read under another label here. For class Shape, the slot Shape shows parameters and
  // initializers but no return type.
  if (constructor) text += Text(kInitializers) + ": " + slot.GetReturnType().Str() + "\r\n\r\n";
  text +=
      Text(kImplementationComment) + ":\r\n" + slot.GetImplementationComment().Str() + "\r\n\r\n";
  text += Text(kBody) + ":\r\n\r\n" + slot.GetBody().Str() + "\r\n\r\n";
  std::string created, changed;
  slot.FormatCreationInfo(created, changed);
  text += created + "\r\n" + changed + "\r\n";
  return text;
}

// Picks one of three layouts: three columns for analysis, one full-width column without headings
// for implementation, seven columns otherwise. The loop fills a row by the same choice, so a new
// column needs its width, its heading and its cell changed in the matching branch.
void DocumentationDocument::AddMethodTable(ModelClass& cls) {
  if (Cancelled()) return;
  const int32_t width = TableWidth();
  // Fetched once for the loop; only MethodText uses it.
  const std::string className = cls.GetName().Str();
  const bool analysis = Analysis();
  const bool implementation = Implementation();
  DocumentationTable table =
      analysis ? DocumentationTable(DocumentationTable::Tenths(width, {2, 6, 2}),
                                    {kName, kComment, kStamp})
      : implementation
          ? DocumentationTable({width}, {})
          : DocumentationTable(
                DocumentationTable::Distribute(width, {10, 3, 3, 10, 10, 20, 10}),
                {kName, kProperties, kAccess, kReturnTypeHeading, kParameters, kComment, kStamp});
  for (Slot* slot : cls.Slots()) {
    if (Cancelled()) break;
    if (!IsKind(*slot, SlotKind::kMethod)) continue;
    DocumentationTable::Row& row = table.AddRow();
    // This layout has just one cell in a row, so the code for the other columns must not be
    // reached.
    if (implementation) {
      row[0] = MethodText(*slot, className);
      continue;
    }
    // Constructors and destructors show a fixed word from the resources instead of their own name.
    row[0] = slot->IsConstructor()  ? Text(kConstructorName)
             : slot->IsDestructor() ? Text(kDestructorName)
                                    : slot->GetName().Str();
    if (analysis) {
      row[1] = slot->GetComment().Str();
      row[2] = StampText(*slot);
      continue;
    }
    if (slot->IsStatic()) row[1] += Text(kStaticWord);
    if (slot->IsVirtual()) row[1] += Text(kVirtualWord);
    if (slot->IsConst()) row[1] += Text(kConstWord);
    if (slot->IsInline()) row[1] += Text(kInlineWord);
    row[2] = AccessText(slot->GetAccess());
    row[3] = slot->GetReturnType().Str();
    row[4] = slot->GetParameterList().Str();
    row[5] = slot->GetComment().Str();
    row[6] = StampText(*slot);
  }
  table.SortRows();
  AddBlock(table.MakeBlock(Text(kMethodsHeading), !implementation, Frames()), 2);
}

// Lists the instances of the class. The analysis style shows comment and stamp; the others show
// the constructor parameters and the comment, without a stamp. The comment therefore sits in cell
// 1 or cell 2, depending on the style. Either way the column shares add up to ten: 2 + 6 + 2 or 2
// + 4 + 4.
void DocumentationDocument::AddInstanceTable(ModelClass& cls) {
  if (Cancelled()) return;
  const bool analysis = Analysis();
  const int32_t width = TableWidth();
  DocumentationTable table = analysis
                                 ? DocumentationTable(DocumentationTable::Tenths(width, {2, 6, 2}),
                                                      {kInstanceName, kComment, kStamp})
                                 : DocumentationTable(DocumentationTable::Tenths(width, {2, 4, 4}),
                                                      {kName, kConstructorParameters, kComment});
  for (Instance* instance : cls.Instances()) {
    if (Cancelled()) break;
    DocumentationTable::Row& row = table.AddRow();
    row[0] = instance->GetName().Str();
    if (analysis) {
      row[1] = instance->GetComment().Str();
      row[2] = StampText(*instance);
    } else {
      row[1] = instance->GetConstructorParameters().Str();
      row[2] = instance->GetComment().Str();
    }
  }
  table.SortRows();
  AddBlock(table.MakeBlock(Text(kInstancesHeading), true, Frames()), 2);
}

}  // namespace zuv
