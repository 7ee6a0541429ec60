/*
 * Appends the source text of single module elements to the caller's string. Include elements are
 * resolved here to a file name and a guard choice, then formatted by WriteIncludeLine. Instance
 * declarations and definitions share one head and one ending and differ only in what stands around
 * them. Module-level datatypes and those owned by a slot both end in WriteDatatypeBody, which
 * takes the name and depth from its caller.
 */
#include "generator/element_writers.h"

#include "generator/generator_options.h"
#include "generator/line_writers.h"
#include "generator/module_file_writer.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"

namespace zuv {

void WriteCommentElement(const CommentElement& element, CharString& out) {
  const CharString& text = element.GetText();
  if (text.IsEmpty()) return;
  if (element.GetStyle() == CommentElement::kLineStyle) {
    WriteCommentLines(out, text.View(), 0);
    return;
  }
  out += "/* ";
  out += text.View();
  out += " */\n";
}

void WritePreProcDefinition(const PreProcDefinition& element, CharString& out) {
  out += '#';
  out += element.GetText().View();
  out += '\n';
}

// The caller writes the indent of the first line itself. With smart on and an indent of one tab,
// the "#ifndef" line gets no tab here, while the include and "#endif" lines get one each.
void WriteIncludeLine(CharString& out, const Module& target, std::string_view fileName, bool angle,
                      bool smart, std::string_view indent) {
  if (smart) {
    out += "#ifndef ";
    out += MakeIncludeBlockerSymbol(target).View();
    out += '\n';
    out += indent;
  }
  out += angle ? "#include <" : "#include \"";
  out += fileName;
  out += angle ? ">\n" : "\"\n";
  if (smart) {
    out += indent;
    out += "#endif\n";
  }
}

void WriteIncludeElement(const IncludeModuleElement& element, CharString& out) {
  const Module* target = element.GetTarget();
  if (!target) return;
  const Module* own = element.GetModule();
  // The option belongs to the objectbase of the including module, not that of the target.
  const bool smart = OptionsOf(ContextOf(own)).smartIncludes;
  // A module holding a persistent class names its targets by full path; others use the file name
  // alone.
  const CharString name =
      own && own->HoldsPersistentClass() ? target->GetFullPath() : target->GetFileName();
  WriteIncludeLine(out, *target, name.View(), element.IsLibraryInclude(), smart, {});
}

namespace {

// The class, its template arguments, a blank and the name; false without a class.
bool WriteInstanceHead(const Instance& instance, CharString& out) {
  // Tested before anything is appended, so a false result leaves the output untouched.
  const ModelClass* cls = instance.GetClass();
  if (!cls) return false;
  out += cls->GetQualifiedName().View();
  if (cls->IsTemplate()) {
    out += '<';
    out += instance.GetTemplateParameters().View();
    out += '>';
  }
  out += ' ';
  out += instance.GetName().View();
  return true;
}

void WriteInstanceEnd(const Instance& instance, CharString& out) {
  out += ';';
  if (!instance.GetComment().IsEmpty()) {
    WriteCommentLines(out, instance.GetComment().View(), 1);
  } else {
    out += '\n';
  }
}

}  // namespace

bool WriteInstanceDeclaration(const Instance& instance, CharString& out) {
  // Checked ahead of WriteInstanceHead because "extern " goes out first and would otherwise be
  // left standing alone.
  if (!instance.GetClass()) return false;
  out += "extern ";
  WriteInstanceHead(instance, out);
  WriteInstanceEnd(instance, out);
  return true;
}

bool WriteInstanceDefinition(const Instance& instance, CharString& out) {
  if (!WriteInstanceHead(instance, out)) return false;
  // Empty parameters must not produce brackets: C++ reads a name followed by empty brackets as a
  // function declaration, not an object.
  if (!instance.GetConstructorParameters().IsEmpty()) {
    out += " ( ";
    out += instance.GetConstructorParameters().View();
    out += " )";
  }
  WriteInstanceEnd(instance, out);
  return true;
}

void WriteDatatypeElement(const Datatype& datatype, CharString& out) {
  if (datatype.IsLibraryType()) return;
  WriteDatatypeBody(out, datatype, 0, datatype.GetName().View());
}

void WriteDatatypeBody(CharString& out, const Datatype& datatype, int tabs, std::string_view name) {
  // One tab a unit, whatever the count.
  const std::string indent(tabs > 0 ? static_cast<size_t>(tabs) : 0, '\t');
  // Finishes the current line with or without a comment, so both the typedef and the enum head
  // rely on it for their line break.
  auto comment = [&] {
    if (datatype.GetComment().IsEmpty()) {
      out += '\n';
      return;
    }
    out += ' ';
    WriteCommentLines(out, datatype.GetComment().View(), tabs + 1);
  };
  out += indent;
  // The name argument plays no part for a typedef, as the declaration text already contains the
  // new name.
  if (datatype.IsTypedef()) {
    out += Spelling(PreProcessorRole::kTypedef);
    out += ' ';
    out += datatype.GetDeclaration().View();
    out += ';';
    comment();
    return;
  }
  out += Spelling(PreProcessorRole::kEnum);
  out += ' ';
  out += name;
  comment();
  out += indent;
  out += "{\n";
  const int32_t count = datatype.Elements().Count();
  int32_t i = 0;
  for (const EnumItem* item : datatype.Elements()) {
    out += indent;
    out += '\t';
    out += item->GetText().View();
    // Counting before the comparison leaves the comma off the last item: with three items, i is 1,
    // 2, 3 and only the first two get one.
    out += ++i < count ? ",\n" : "\n";
  }
  out += indent;
  out += "};\n";
}

// An owned datatype is written under the name of its slot, where a module-level one uses its own.
void WriteSlotDatatype(CharString& out, const Slot& slot, int tabs) {
  const Datatype* datatype = slot.GetOwnDatatype();
  if (!datatype) return;
  WriteDatatypeBody(out, *datatype, tabs, slot.GetName().View());
}

}  // namespace zuv
