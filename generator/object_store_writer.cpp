/*
 * Writes the ObjectStore parts of the generated code: the relationship macros for a slot, and
 * three support files for the schema, the typespec declarations and their initialization. For each
 * support file a Make function turns the persistent types into lines, and WriteSupportFile puts
 * them into the user's template or, when that cannot be read, takes a fixed text built around the
 * same lines. WriteObjectStoreSupportFiles is the entry for all three and does nothing outside
 * ObjectStore mode.
 */
#include "generator/object_store_writer.h"

#include <vector>

#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "generator/file_write_error.h"
#include "generator/generator_options.h"
#include "generator/line_writers.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/document_state.h"
#include "objectbase/stored_settings.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {

namespace {

constexpr int32_t kWritingFileText = 1110;

// A marker counts only at the very start of a template line; what follows it on that line is
// dropped with it.
constexpr std::string_view kSchemaMarker = "@@MarkSchemaTypes";
constexpr std::string_view kTypeSpecHeaderMarker = "@@OStoreTypeSpecHeader";
constexpr std::string_view kInitTypeSpecsMarker = "@@InitTypeSpecs";
constexpr std::string_view kHeaderIncludeMarker = "@@HeaderInclude";

// Include names use "/": a Linux compiler reads "\\" as part of the name.
constexpr std::string_view kSchemaFixedHead =
    "#include <ostore/ostore.hh>\n#include <ostore/manschem.hh>\n\nstatic void dummy()\n{\n";
constexpr std::string_view kTypeSpecHeaderFixedHead = "#include <ostore/ostore.hh>\n";
constexpr std::string_view kTypeSpecInitFixedHead = "\nstatic void dummy()\n{\n";
constexpr std::string_view kFixedTail = "\n}\n";

// The typespec files use every entry, the schema marks only those with isClass set.
struct PersistentType {
  std::string name;
  bool isClass = false;
};

// Datatypes that are not library types, then the persistent top-level classes.
std::vector<PersistentType> PersistentTypes(const GeneratorContext& project) {
  std::vector<PersistentType> types;
  for (Datatype* datatype : project.model.GetDatatypeList()) {
    if (!datatype->IsLibraryType()) types.push_back({datatype->GetName().Str(), false});
  }
  for (ModelClass* cls : project.model.GetClassList()) {
    // Nested classes are left out even when they are persistent.
    if (cls->IsPersistentInHierarchy() && !cls->IsNested()) {
      types.push_back({cls->GetName().Str(), true});
    }
  }
  return types;
}

// The text views a constant, while the replacement is a copy owned by the marker.
struct Marker {
  std::string_view text;
  std::string replacement;
};

// The template's lines with every line that starts with a marker replaced; a line end
// closes the text. Carriage returns before line ends go, byte 26 is dropped and a NUL
// ends the text.
std::string ExpandTemplate(std::string_view source, const std::vector<Marker>& markers) {
  // With the marker "@@M" replaced by "R\n", the source "a\r\n@@M x\nb" gives "a\nR\nb\n". The
  // closing line end is added in any case, so a source that already ends in one gets an empty line
  // after it.
  std::string out;
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    const bool complete = end != std::string_view::npos;
    std::string line(source.substr(start, complete ? end - start : std::string_view::npos));
    start = complete ? end + 1 : source.size();
    // Byte 26 has to go before the carriage return is looked for: in a last line "}\r" followed by
    // byte 26, the return would otherwise not be at the end.
    std::erase(line, '\x1a');
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const Marker* hit = nullptr;
    // The first marker in the list that fits wins, so one that begins with another's text would
    // have to stand before it.
    for (const Marker& marker : markers) {
      if (std::string_view(line).starts_with(marker.text)) {
        hit = &marker;
        break;
      }
    }
    if (hit) {
      // The replacement brings its own line ends, and the marker line's end is not copied. An
      // empty replacement therefore removes the whole line.
      out += hit->replacement;
      continue;
    }
    out += line;
    if (complete) out += '\n';
  }
  out += '\n';
  return out;
}

std::string ResolveName(const GeneratorContext& project, std::string_view name) {
  // Without an objectbase directory the name is used as it stands, apart from its separators.
  if (project.document.GetDirectory().IsEmpty()) return NormalizeSeparators(name);
  return JoinPath(project.document.GetDirectory().View(), name);
}

// Reads the template (empty when it cannot be read), builds the file and writes it.
bool WriteSupportFile(const GeneratorContext& project, const CharString& templateName,
                      const CharString& outputName, const std::vector<Marker>& markers,
                      const std::string& fixedText) {
  ProgressWindow::SetSecondLineText(FormatResourceText(kWritingFileText, outputName.Str()));
  std::string source;
  // A template that is not named or cannot be read is no error: the fixed text takes its place
  // without a message.
  const bool haveTemplate =
      !templateName.IsEmpty() && ReadWholeFile(ResolveName(project, templateName.View()), source);
  if (haveTemplate) {
    // The text is cut at the first NUL here, since ExpandTemplate does not look for one.
    const size_t nul = source.find('\0');
    if (nul != std::string::npos) source.resize(nul);
  }
  const std::string text = haveTemplate ? ExpandTemplate(source, markers) : fixedText;
  const std::string path = ResolveName(project, outputName.View());
  std::string old;
  // A file that already holds this text is not touched and keeps its time, so a build does not see
  // it as changed.
  if (!outputName.IsEmpty() && IsRegularFile(path) && ReadWholeFile(path, old) && old == text) {
    return true;
  }
  YieldToApplication();
  // Set beforehand for an empty output name, where the condition below stops before WriteWholeFile
  // could give a reason.
  std::string reason = "no file name";
  if (outputName.IsEmpty() || !WriteWholeFile(path, text, &reason)) {
    project.model.WindowServices().ShowError(FileErrorText(path, kTextWriteFailed, reason));
    return false;
  }
  return true;
}

}  // namespace

const std::string_view kSchemaTemplateText =
    "#include <ostore/ostore.hh>\n#include <ostore/manschem.hh>\n\nstatic void dummy()\n{\n"
    "@@MarkSchemaTypes\n}\n";
const std::string_view kTypeSpecHeaderTemplateText =
    "#ifndef _OBJECTSTORE_H_\n#include <ostore/ostore.hh>\n#include <ostore/relat.hh>\n#endif\n\n"
    "@@OStoreTypeSpecHeader";
const std::string_view kTypeSpecInitTemplateText =
    "@@HeaderInclude\nvoid InitTypeSpecs()\n{\n@@InitTypeSpecs\n}\n";

// True only in ObjectStore mode, for a class reference whose partner exists, when neither end has
// a simple maximum. A slot without an objectbase is never one.
bool IsObjectStoreRelationship(Slot& slot) {
  ModelContext* context = slot.GetObjectbase();
  if (!context || !context->IsObjectStoreMode()) return false;
  if (!IsClassReferenceKind(slot.GetKind())) return false;
  Slot* partner = slot.GetPartnerSlot();
  return partner && !slot.HasSimpleCardMax() && !partner->HasSimpleCardMax();
}

// A slot without a partner writes nothing and still succeeds. Whether the slot qualifies as a
// relationship is not tested here; IsObjectStoreRelationship answers that.
bool WriteRelationshipMembers(CharString& out, Slot& slot, RelationshipForm form, int tabs) {
  Slot* partner = slot.GetPartnerSlot();
  if (!partner) return true;
  const bool many = slot.HasSymbolicCardMax();
  const bool partnerMany = partner->HasSymbolicCardMax();
  const bool declaration = form == RelationshipForm::kDeclaration;
  // The first letter names the partner's end, the second this slot's.
  const char* shape = !many ? (!partnerMany ? "1_1" : "m_1") : (!partnerMany ? "1_m" : "m_m");
  CharString line;
  if (declaration) line += TabPrefix(tabs);
  line += declaration ? "os_relationship_" : "os_rel_";
  line += shape;
  if (!declaration) line += "_body_options";
  line += '(';
  // The qualified name lets the macro name a nested class; a slot without a class leaves the
  // argument empty.
  line += slot.GetClass() ? slot.GetClass()->GetQualifiedName().View() : std::string_view();
  line += ',';
  line += slot.GetName().View();
  line += ',';
  line += slot.GetValueClassText().View();
  line += ',';
  line += partner->GetName().View();
  line += ',';
  // For slot items of class Order with value class Item and partner order, the declaration is
  // "os_relationship_1_m(Order,items,Item,order,Item*) items;".
  if (declaration) {
    line += slot.GetValueClassText().View();
    line += "*) ";
    line += slot.GetName().View();
    line += ";\n";
  } else {
    // Deleting the owner leaves the target of a plain reference alone; the other kinds pass the
    // deletion on. Without indexes, the body for Order's items of such a kind ends in
    // "os_rel_propagate_delete,os_no_index,os_no_index);".
    line += slot.GetKind() == KindCode(SlotKind::kReference) ? "os_rel_dont_propagate_delete,"
                                                             : "os_rel_propagate_delete,";
    // An end that needs an ObjectStore body and has a class names its back pointer member by
    // holder and member; any other end has no index. The macro takes this slot's end first, then
    // the partner's.
    auto index = [&](Slot& end, bool comma) {
      if (end.NeedsObjectStoreBody() && end.GetClass()) {
        CharString holder;
        CharString member;
        end.GetClass()->GetBackPointerMember(holder, member);
        line += "os_index(";
        line += holder.View();
        line += ',';
        line += member.View();
        line += ')';
      } else {
        line += "os_no_index";
      }
      if (comma) line += ',';
    };
    index(slot, true);
    index(*partner, false);
    line += ");\n";
  }
  out += line.View();
  return true;
}

std::string MakeSchemaMarks(const GeneratorContext& project) {
  std::string text;
  for (const PersistentType& type : PersistentTypes(project)) {
    // Datatypes get no mark, so a project without persistent classes gives an empty text.
    if (type.isClass) text += "\tOS_MARK_SCHEMA_TYPE( " + type.name + " );\n";
  }
  return text;
}

std::string MakeTypeSpecDeclarations(const GeneratorContext& project) {
  std::string text;
  for (const PersistentType& type : PersistentTypes(project)) {
    // A type Money gives "extern os_typespec* Money_type;". MakeTypeSpecInits builds the
    // variable's name in the same way, and the two have to stay alike for the generated code to
    // link.
    text += "extern os_typespec* " + type.name + "_type;\n";
  }
  return text;
}

std::string MakeTypeSpecInits(const GeneratorContext& project) {
  std::string text;
  for (const PersistentType& type : PersistentTypes(project)) {
    // Money gives "Money_type = new os_typespec( "Money" );" after a tab, ready to stand in a
    // function body.
    text += "\t" + type.name + "_type = new os_typespec( \"" + type.name + "\" );\n";
  }
  return text;
}

bool WriteSchemaFile(const GeneratorContext& project) {
  const std::string marks = MakeSchemaMarks(project);
  // The marks are passed twice, as the marker's replacement and inside the fixed text, but only
  // one of the two is used.
  return WriteSupportFile(project, project.settings.objectStoreSchemaTemplate,
                          project.settings.objectStoreSchemaOutput, {{kSchemaMarker, marks}},
                          std::string(kSchemaFixedHead) + marks + std::string(kFixedTail));
}

bool WriteTypeSpecHeader(const GeneratorContext& project) {
  const std::string declarations = MakeTypeSpecDeclarations(project);
  return WriteSupportFile(project, project.settings.objectStoreHeaderTemplate,
                          project.settings.objectStoreHeaderOutput,
                          {{kTypeSpecHeaderMarker, declarations}},
                          std::string(kTypeSpecHeaderFixedHead) + declarations);
}

bool WriteTypeSpecInit(const GeneratorContext& project) {
  const std::string inits = MakeTypeSpecInits(project);
  return WriteSupportFile(project, project.settings.objectStoreInitTemplate,
                          project.settings.objectStoreInitOutput,
                          {{kInitTypeSpecsMarker, inits}, {kHeaderIncludeMarker, {}}},
                          std::string(kTypeSpecInitFixedHead) + inits + std::string(kFixedTail));
}

bool WriteObjectStoreSupportFiles(const GeneratorContext& project) {
  // Nothing to write counts as success.
  if (!project.model.IsObjectStoreMode() || !project.settings.generateObjectStoreFiles) return true;
  // The results are kept apart instead of being chained with &&, so that one failed file does not
  // stop the others and each failure shows its own message.
  const bool schema = WriteSchemaFile(project);
  const bool header = WriteTypeSpecHeader(project);
  const bool init = WriteTypeSpecInit(project);
  return schema && header && init;
}

}  // namespace zuv
