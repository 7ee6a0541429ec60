/*
 * Turns an objectbase into text lines that a test can compare with a literal list. DumpModel walks
 * the classes in store order, builds each head line from the superclass links and passes every
 * slot to SlotLine, then appends the objectbase's datatypes. DatatypeLine serves both levels,
 * since SlotLine calls it too for a datatype declared inside a class. The model is only read.
 */
#include "model_dump.h"

#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"

namespace zuv::import_test {

namespace {

// Any other access value gives no word at all, so such a base prints as its bare name. The
// trailing blank lets the caller append directly: access 1 on a virtual link gives "public virtual
// B".
std::string AccessWord(int32_t access) {
  switch (access) {
    case 1:
      return "public ";
    case 2:
      return "protected ";
    default:
      return "";
  }
}

std::string Items(const Datatype& datatype) {
  std::string text;
  for (const EnumItem* item : datatype.Elements()) {
    if (!text.empty()) text += ", ";
    text += item->GetText().Str();
  }
  return text;
}

std::string DatatypeLine(const Datatype& datatype) {
  if (datatype.IsTypedef()) {
    return "typedef " + datatype.GetName().Str() + ": " + datatype.GetDeclaration().Str();
  }
  return "enum " + datatype.GetName().Str() + " {" + Items(datatype) + "}";
}

// The C++ spelling of the kinds that name a built-in type.
std::string BuiltInSpelling(int kind) {
  // An empty result is a signal, not an error: SlotLine then takes the type name from the value
  // class or the datatype name.
  switch (kind) {
    case 0:
      return "int";
    case 1:
      return "float";
    case 2:
      return "char";
    case 3:
      return "char *";
    case 6:
      return "long";
    case 9:
      return "signed char";
    case 10:
      return "unsigned char";
    case 11:
      return "short";
    case 12:
      return "unsigned short";
    case 13:
      return "unsigned int";
    case 14:
      return "unsigned long";
    case 15:
      return "double";
    case 16:
      return "long double";
    default:
      return {};
  }
}

// Every kind that is not a data member returns early, so the code after the kPreProc test may
// assume a data member with a type.
std::string SlotLine(const Slot& slot) {
  const int kind = slot.GetKind();
  const std::string name = slot.GetName().Str();
  if (slot.IsMethod()) {
    std::string line = "method " + name + "(" + slot.GetParameterList().Str() + ")";
    if (!slot.GetReturnType().IsEmpty()) line += " -> " + slot.GetReturnType().Str();
    if (slot.IsConst()) line += " const";
    return line;
  }
  if (kind == KindCode(SlotKind::kDatatype)) {
    const Datatype* own = slot.GetOwnDatatype();
    // The two leading blanks are taken off again by DumpModel, which indents all members itself.
    return own ? "  " + DatatypeLine(*own) : "  datatype " + name;
  }
  if (kind == KindCode(SlotKind::kClass)) {
    return std::string("nested ") +
           (slot.GetNestedClass() ? slot.GetNestedClass()->GetQualifiedName().Str() : name);
  }
  if (kind == KindCode(SlotKind::kUserEntry)) return "entry " + slot.GetUserEntry().Str();
  if (kind == KindCode(SlotKind::kComment)) return "comment";
  if (kind == KindCode(SlotKind::kPreProc)) return "preproc " + slot.GetPreProcDefinition().Str();
  std::string type = BuiltInSpelling(kind);
  if (type.empty()) {
    // A resolved class wins over the stored datatype name, which is used only when no class is
    // linked.
    if (ModelClass* value = slot.PeekValueClass()) {
      type = value->GetQualifiedName().Str();
      if (kind == KindCode(SlotKind::kReference)) type += " *";
    } else {
      type = slot.GetDatatypeName().Str();
    }
  }
  if (!slot.GetTemplateParameters().IsEmpty())
    type += "<" + slot.GetTemplateParameters().Str() + ">";
  if (slot.IsReference()) type += " &";
  std::string line = "data " + name + ": ";
  if (slot.GetStaticFlag()) line += "static ";
  if (slot.IsConst()) line += "const ";
  line += type;
  const std::string card = slot.GetCardMax().Str();
  // A maximum of "1" or none is left out, so only a "m" or a number shows, as in "data items: B
  // [m]".
  if (!card.empty() && card != "1") line += " [" + card + "]";
  return line;
}

}  // namespace

std::vector<std::string> DumpModel(const Objectbase& ob) {
  std::vector<std::string> lines;
  for (const ModelClass* cls : ob.GetModelStore().Classes()) {
    std::string line = "class " + cls->GetQualifiedName().Str();
    bool first = true;
    for (const InheritanceLink* link : cls->SuperclassLinks()) {
      line += first ? " : " : ", ";
      first = false;
      line += AccessWord(link->GetAccess());
      if (link->IsVirtual()) line += "virtual ";
      // A link without a class still prints, as "?", so the number of bases stays visible.
      line += link->GetClass() ? link->GetClass()->GetQualifiedName().Str() : "?";
      if (!link->GetTemplateParameters().IsEmpty())
        line += "<" + link->GetTemplateParameters().Str() + ">";
    }
    lines.push_back(line);
    for (const Slot* slot : cls->Slots()) {
      std::string s = SlotLine(*slot);
      if (s.rfind("  ", 0) == 0) s.erase(0, 2);
      lines.push_back("  " + s);
    }
  }
  for (const Datatype* datatype : ob.GetModelStore().Datatypes())
    lines.push_back(DatatypeLine(*datatype));
  return lines;
}

}  // namespace zuv::import_test
