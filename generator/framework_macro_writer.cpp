/*
 * Writes the implementation macros that belong to framework declaration macros stored in the model
 * as slots. WriteFrameworkMethod compares a method's name with a table, and the matching entry
 * selects the writer and the macro text. The writers take the class name and its bases from the
 * slot's class and append one macro call or a whole message map. The castable data member is
 * handled apart from the table: IsFrameworkDataMember recognises it and WriteFrameworkDataMember
 * writes its macro.
 */
#include "generator/framework_macro_writer.h"

#include <string>
#include <vector>

#include "generator/generator_options.h"
#include "generator/line_writers.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "scanner/framework_texts.h"

namespace zuv {

namespace {

// Says which arguments follow the macro name. kNothing marks a declaration that is recognised but
// has no implementation text.
enum class FrameworkForm {
  kMessageMap,
  kWithArguments,
  kWithBasesNoCount,
  kNothing,
  kWithBasesCount,
  kWithBase,
};

// Both texts are ids for FrameworkText. The macro id is 0 for the forms that do not use it,
// kMessageMap and kNothing.
struct FrameworkMethod {
  int32_t nameText;
  FrameworkForm form;
  int32_t macroText;
};

// In the order the names are tested.
constexpr FrameworkMethod kFrameworkMethods[] = {
    {kDeclareMessageMapId, FrameworkForm::kMessageMap, 0},
    {kDeclareResponseTableId, FrameworkForm::kMessageMap, 0},
    {kDeclareSerialId, FrameworkForm::kWithArguments, kImplementSerialId},
    {kDeclareDyncreateId, FrameworkForm::kWithArguments, kImplementDyncreateId},
    {kDeclareDynamicId, FrameworkForm::kWithArguments, kImplementDynamicId},
    {kDeclareStreamerId, FrameworkForm::kWithBasesNoCount, kImplementStreamerId},
    {kDeclareAbstractStreamerId, FrameworkForm::kWithBasesNoCount, kImplementStreamerId},
    {kDeclareStreamerFromBaseId, FrameworkForm::kWithBasesNoCount, kImplementStreamerId},
    {kDeclareStreamableOpsId, FrameworkForm::kNothing, 0},
    {kDeclareStreamableCtorId, FrameworkForm::kWithBasesCount, kImplementStreamableCtorId},
    {kDeclareStreamableId, FrameworkForm::kWithBasesCount, kImplementStreamableId},
    {kDeclareStreamableFromBaseId, FrameworkForm::kWithBase, kImplementStreamableFromBaseId},
    {kDeclareAbstractStreamableId, FrameworkForm::kWithBasesCount, kImplementAbstractStreamableId},
};

// A slot without a class gives an empty name, so the writers can run without a null check of their
// own.
CharString ClassName(const Slot& slot) {
  return slot.GetClass() ? slot.GetClass()->GetQualifiedName() : CharString();
}

// The qualified names of the superclasses that are there. Only these are listed, so
// their number is the count a macro name carries.
std::vector<std::string> BaseNames(const Slot& slot) {
  std::vector<std::string> names;
  if (!slot.GetClass()) return names;
  for (InheritanceLink* link : slot.GetClass()->SuperclassLinks()) {
    if (ModelClass* base = link->GetClass()) names.push_back(base->GetQualifiedName().Str());
  }
  return names;
}

// The method's body holds the map entries, which go one level in between the opening and closing
// macros.
void WriteMapBody(const Slot& method, CharString& out) {
  IndentLines(out, method.GetBody().View(), 1, true);
}

}  // namespace

// With the MFC option the opening macro takes the class and its first base only. Otherwise the
// table macro carries the number of bases and lists them all: class D with bases A and B gives the
// macro name followed by "2( D, A, B )".
void WriteMessageMap(Slot& method, CharString& out) {
  const std::vector<std::string> bases = BaseNames(method);
  const bool mfc = OptionsOf(method.GetObjectbase()).mfc;
  if (mfc) {
    out += FrameworkText(kBeginMessageMapId);
    out += "( ";
    out += ClassName(method).View();
    out += ", ";
    // The macro has a fixed place for a base, so question marks fill it when there is none.
    out += bases.empty() ? std::string_view("???") : std::string_view(bases.front());
    out += " )\n";
    WriteMapBody(method, out);
    out += '\n';
    out += FrameworkText(kEndMessageMapId);
    out += "()\n\n";
    return;
  }
  out += FrameworkText(kDefineResponseTableId);
  out += std::to_string(bases.size());
  out += "( ";
  out += ClassName(method).View();
  for (const std::string& base : bases) {
    out += ", ";
    out += base;
  }
  out += " )\n";
  WriteMapBody(method, out);
  out += '\n';
  out += FrameworkText(kEndResponseTableId);
  out += ";\n\n";
}

// Takes the first base alone and, unlike the message map, leaves the argument out when there is
// none.
void WriteFrameworkMacroWithBase(Slot& slot, CharString& out, std::string_view macro) {
  const std::vector<std::string> bases = BaseNames(slot);
  out += macro;
  out += "( ";
  out += ClassName(slot).View();
  if (!bases.empty()) {
    out += ", ";
    out += bases.front();
  }
  out += " );\n";
}

// The flag governs both the number and the base list. With it, class D with bases A and B gives
// "2( D, A, B );" after the macro name; without it, only "( D );". A class with no bases gets no
// number in either case, not a 0.
void WriteFrameworkMacroWithBases(Slot& slot, CharString& out, std::string_view macro,
                                  bool withCount) {
  const std::vector<std::string> bases = BaseNames(slot);
  out += macro;
  if (withCount && !bases.empty()) out += std::to_string(bases.size());
  out += "( ";
  out += ClassName(slot).View();
  if (withCount) {
    for (const std::string& base : bases) {
      out += ", ";
      out += base;
    }
  }
  out += " );\n";
}

// This form ends without a semicolon, unlike the two base forms above.
void WriteFrameworkMacroWithArguments(Slot& method, CharString& out, std::string_view macro) {
  const std::vector<std::string> bases = BaseNames(method);
  out += macro;
  out += "( ";
  out += ClassName(method).View();
  out += ", ";
  out += bases.empty() ? std::string_view("???") : std::string_view(bases.front());
  // The list carries its own separator.
  out += method.GetParameterList().View();
  out += ")\n";
}

// Names must match exactly, and the first match ends the search. True means the method was dealt
// with, even when its form writes nothing; false means the name is not in the table and the output
// is unchanged.
bool WriteFrameworkMethod(Slot& method, CharString& out) {
  const std::string_view name = method.GetName().View();
  for (const FrameworkMethod& entry : kFrameworkMethods) {
    if (name != FrameworkText(entry.nameText)) continue;
    // Looked up before the form is known; the message map and empty forms ignore the result.
    const std::string_view macro = FrameworkText(entry.macroText);
    switch (entry.form) {
      case FrameworkForm::kMessageMap:
        WriteMessageMap(method, out);
        break;
      case FrameworkForm::kWithArguments:
        WriteFrameworkMacroWithArguments(method, out, macro);
        break;
      case FrameworkForm::kWithBasesNoCount:
        WriteFrameworkMacroWithBases(method, out, macro, false);
        break;
      case FrameworkForm::kNothing:
        break;
      case FrameworkForm::kWithBasesCount:
        WriteFrameworkMacroWithBases(method, out, macro, true);
        break;
      case FrameworkForm::kWithBase:
        WriteFrameworkMacroWithBase(method, out, macro);
        break;
    }
    return true;
  }
  return false;
}

// Applies only with the OWL option on. The test for an empty name keeps an unnamed slot from
// matching should the text lookup yield nothing.
bool IsFrameworkDataMember(const Slot& slot) {
  return OptionsOf(slot.GetObjectbase()).owl && !slot.GetName().IsEmpty() &&
         slot.GetName().View() == FrameworkText(kDeclareCastableId);
}

// Does not check the slot itself, so callers must ask IsFrameworkDataMember first. The macro gets
// the base count and every base.
void WriteFrameworkDataMember(Slot& slot, CharString& out) {
  WriteFrameworkMacroWithBases(slot, out, FrameworkText(kImplementCastableId), true);
}

}  // namespace zuv
