#include "generator/module_file_writer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/refused_list.h"
#include "foundation/resource_text.h"
#include "generator/class_declaration_writer.h"
#include "generator/element_writers.h"
#include "generator/file_write_error.h"
#include "generator/generator_options.h"
#include "generator/line_writers.h"
#include "generator/member_definition_writer.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "platform/file_target.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "scanner/source_markers.h"

namespace zuv {

namespace {

constexpr int32_t kCannotCreateText = 1409;
constexpr int32_t kDiskNewerText = 1410;
constexpr int32_t kDiskOlderText = 1411;
constexpr int32_t kElementNotWritableText = 1910;

template <typename T>
T* SubjectAs(ModuleElement& element) {
  return dynamic_cast<T*>(static_cast<ModelLinkedElement&>(element).GetSubject());
}

void AppendMarker(CharString& out, std::string_view marker) {
  out += marker;
  out += '\n';
}

// The modules the element's text needs; class declarations answer through the class
// declaration writer, which knows the generator's options.
void CollectElementIncludes(ModuleElement& element, ObjectListOf<Module>& modules) {
  if (element.GetKind() == ModuleElementKind::kClassDeclaration) {
    if (ModelClass* cls = SubjectAs<ModelClass>(element)) CollectClassIncludes(*cls, modules);
    return;
  }
  element.CollectIncludes(modules);
}

void WriteModuleBanner(const MetaCommand& command, CharString& out) {
  out += "// MODULE: ";
  const Module* module = command.GetModule();
  if (!module) {
    out += "\n\n";
    return;
  }
  out += module->GetName().View();
  out += "\n\n";
  WriteCommentLines(out, module->GetComment().View(), 0);
}

// The modules that the module's file includes of its own before anything that needs
// an include: its include elements and the types file of its datatype includes.
void CollectIncludedAhead(Module& own, ObjectListOf<Module>& included) {
  Module* types = own.GetLists() ? own.GetLists()->FindGlobalTypesModule() : nullptr;
  for (ModuleElement* element : own.Elements()) {
    switch (element->GetKind()) {
      case ModuleElementKind::kIncludeModule:
        if (Module* target = static_cast<IncludeModuleElement*>(element)->GetTarget()) {
          included.Append(target);
        }
        break;
      case ModuleElementKind::kMetaCommand:
        if (types &&
            static_cast<MetaCommand*>(element)->GetType() == MetaCommandType::kDatatypeInclude) {
          included.Append(types);
        }
        break;
      case ModuleElementKind::kClassDeclaration:
      case ModuleElementKind::kMemberDefinition:
      case ModuleElementKind::kInstanceDeclaration:
      case ModuleElementKind::kInstanceDefinition:
      case ModuleElementKind::kDatatype:
        return;
      default:
        break;
    }
  }
}

void WriteIncludesSection(const MetaCommand& command, CharString& out) {
  AppendMarker(out, kIncludesMarker);
  Module* own = command.GetModule();
  if (own) {
    const bool smart = OptionsOf(ContextOf(own)).smartIncludes;
    ObjectListOf<Module> modules{Ownership::Shares};
    for (ModuleElement* element : own->Elements()) CollectElementIncludes(*element, modules);
    // What the file includes anyway is not included twice.
    ObjectListOf<Module> ahead{Ownership::Shares};
    if (!modules.IsEmpty()) CollectIncludedAhead(*own, ahead);
    for (Module* module : modules) {
      if (!module->IsHeader() || module == own || ahead.Find(module)) continue;
      WriteIncludeLine(out, *module, module->GetFileName().View(), module->IsLibrary(), smart, {});
    }
  }
  AppendMarker(out, kEndMarker);
}

void WriteDatatypeIncludeSection(const MetaCommand& command, CharString& out) {
  AppendMarker(out, kDatatypeIncludeMarker);
  Module* own = command.GetModule();
  if (own && own->GetLists()) {
    Module* types = own->GetLists()->GetGlobalTypesModule();
    const bool smart = OptionsOf(ContextOf(own)).smartIncludes;
    // The types file does not include itself.
    if (types != own) {
      WriteIncludeLine(out, *types, types->GetFileName().View(), types->IsLibrary(), smart, {});
    }
  }
  AppendMarker(out, kEndMarker);
}

bool WriteForwardsSection(const MetaCommand& command, CharString& out) {
  const Module* own = command.GetModule();
  const bool persistent = own && own->HoldsPersistentClass();
  AppendMarker(out, kForwardsMarker);
  ModelContext* context = ContextOf(own);
  if (!context) return false;
  CharString line;
  for (ModelClass* cls : context->GetClassList()) {
    cls->GetForwardDeclaration(line, persistent);
    out += line.View();
  }
  AppendMarker(out, kEndMarker);
  return true;
}

// "module name: " + text 1910 + " " + the element's list text.
std::string ElementFailureText(const Module& module, const ModuleElement& element) {
  std::string text(module.GetName().View());
  text += ": ";
  text += LoadResourceString(kElementNotWritableText);
  text += ' ';
  text += element.Describe().View();
  return text;
}

// The file's path as used: relative names are taken from the objectbase's directory.
std::string ResolvedPath(const Module& module) {
  const CharString full = module.GetFullPath();
  ModuleHost* host = module.GetLists() ? module.GetLists()->GetHost() : nullptr;
  const CharString directory = host ? host->GetDirectory() : CharString();
  if (directory.IsEmpty()) return NormalizeSeparators(full.View());
  return JoinPath(directory.View(), full.View());
}

// Another module of the objectbase that would write the same file, or null.
const Module* OtherModuleWriting(const Module& module, const std::string& path) {
  const ModuleLists* lists = module.GetLists();
  const CharString fileName = module.GetFileName();
  if (!lists || !lists->IsFileNameTaken(fileName.View(), &module)) return nullptr;
  for (const Module* other : lists->Modules()) {
    if (other == &module || other->IsLibrary() || other->GetFileName() != fileName) continue;
    if (!other->HasNothingToGenerate() && ResolvedPath(*other) == path) return other;
  }
  return nullptr;
}

// A file name that can be written: not empty, not a directory. The reason when not.
bool CheckTarget(const Module& module, PathKind kind, std::string& reason) {
  if (module.GetFileName().IsEmpty()) {
    reason = "no file name";
    return false;
  }
  if (kind == PathKind::kDirectory) {
    reason = "the name is a directory";
    return false;
  }
  return true;
}

// For a file that is not there: false when its directory is missing too. Asked only once
// something failed, since writing the file finds it out anyway.
bool DirectoryIsThere(const std::string& path) {
  const std::string directory = GetDirectory(path);
  return directory.empty() || IsDirectory(directory);
}

constexpr const char* kNoDirectory = "the directory does not exist";

int32_t SecondsAsFileTime(int64_t seconds) {
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, INT32_MAX));
}

// Forward declarations name every class of the project, which no module's time
// follows: true when the file holds generated forward declarations that are not the
// module's present ones. A file without them tells nothing.
bool HasStaleForwards(const Module& module, const std::string& path) {
  std::vector<const MetaCommand*> commands;
  for (const ModuleElement* element : module.Elements()) {
    if (element->GetKind() == ModuleElementKind::kMetaCommand &&
        static_cast<const MetaCommand*>(element)->GetType() == MetaCommandType::kForwards) {
      commands.push_back(static_cast<const MetaCommand*>(element));
    }
  }
  if (commands.empty()) return false;
  std::string file;
  if (!ReadWholeFile(path, file)) return false;
  std::string marker(kForwardsMarker);
  marker += '\n';
  if (file.find(marker) == std::string::npos) return false;
  for (const MetaCommand* command : commands) {
    CharString section;
    if (WriteForwardsSection(*command, section) && file.find(section.View()) == std::string::npos) {
      return true;
    }
  }
  return false;
}

// Never 0, which stands for "not known".
uint64_t DigestOf(std::string_view bytes) {
  return static_cast<uint64_t>(std::hash<std::string_view>{}(bytes)) | 1u;
}

// The file-time question: Yes, No or Cancel.
Answer AskAboutChangedFile(const Module& module, bool diskNewer) {
  std::string question(module.GetName().View());
  question += ": ";
  question += LoadResourceString(diskNewer ? kDiskNewerText : kDiskOlderText);
  return ServicesOf(ContextOf(module.GetLists())).AskYesNoCancel(question);
}

}  // namespace

bool WriteMetaCommand(const MetaCommand& command, CharString& out) {
  switch (command.GetType()) {
    case MetaCommandType::kModuleComment:
      WriteModuleBanner(command, out);
      return true;
    case MetaCommandType::kIncludes:
      WriteIncludesSection(command, out);
      return true;
    case MetaCommandType::kDatatypeInclude:
      WriteDatatypeIncludeSection(command, out);
      return true;
    case MetaCommandType::kForwards:
      return WriteForwardsSection(command, out);
  }
  return false;
}

void WriteUserEntry(const UserEntry& entry, CharString& out) {
  AppendMarker(out, kUserEntryMarker);
  out += entry.GetText().View();
  out += '\n';
  AppendMarker(out, kEndMarker);
}

void WriteGeneratedInitializer(CharString& initializers, Slot& slot, CharString& separator,
                               bool first) {
  if (slot.IsMethod() || slot.IsStatic()) return;
  // The user wrote an initializer of this member: its name, blanks, "(".
  const std::string_view text = initializers.View();
  const std::string_view name = slot.GetName().View();
  if (!name.empty()) {
    for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
      size_t i = at + name.size();
      while (i < text.size() &&
             (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
        ++i;
      }
      if (i < text.size() && text[i] == '(') return;
    }
  }
  const CharString value = slot.GetInitialValue();
  if (value.IsEmpty()) return;
  initializers += separator.View();
  if (first) AppendMarker(initializers, kGeneratedInitializerMarker);
  separator = ",\n";
  initializers += name;
  initializers += '(';
  initializers += value.View();
  initializers += ')';
}

bool ModuleFileWriter::WriteElement(ModuleElement& element, CharString& out) {
  switch (element.GetKind()) {
    case ModuleElementKind::kUserEntry:
      WriteUserEntry(static_cast<UserEntry&>(element), out);
      return true;
    case ModuleElementKind::kComment:
      WriteCommentElement(static_cast<CommentElement&>(element), out);
      return true;
    case ModuleElementKind::kClassDeclaration: {
      ModelClass* cls = SubjectAs<ModelClass>(element);
      if (!cls) return true;
      if (!WriteClassDeclaration(out, *cls, 0)) return false;
      WriteDefinitionsWithClass(*cls, out);
      return true;
    }
    case ModuleElementKind::kMemberDefinition:
      if (Slot* slot = SubjectAs<Slot>(element); slot && !IsDefinedWithClass(*slot)) {
        WriteMemberDefinition(*slot, out);
      }
      return true;
    case ModuleElementKind::kInstanceDeclaration: {
      Instance* instance = SubjectAs<Instance>(element);
      return instance && WriteInstanceDeclaration(*instance, out);
    }
    case ModuleElementKind::kInstanceDefinition: {
      Instance* instance = SubjectAs<Instance>(element);
      return instance && WriteInstanceDefinition(*instance, out);
    }
    case ModuleElementKind::kMetaCommand:
      return WriteMetaCommand(static_cast<MetaCommand&>(element), out);
    case ModuleElementKind::kPreProcDefinition:
      WritePreProcDefinition(static_cast<PreProcDefinition&>(element), out);
      return true;
    case ModuleElementKind::kIncludeModule:
      WriteIncludeElement(static_cast<IncludeModuleElement&>(element), out);
      return true;
    case ModuleElementKind::kDatatype: {
      if (Datatype* datatype = SubjectAs<Datatype>(element)) WriteDatatypeElement(*datatype, out);
      return true;
    }
  }
  return false;
}

namespace {

// Most modules' text fits at once; bigger ones grow from here.
constexpr uint32_t kFirstTextBlock = 4096;

bool BuildModuleTextInto(Module& module, CharString& out, ModuleElement** failed) {
  out.Reserve(kFirstTextBlock);
  if (module.IsHeader()) {
    const CharString symbol = MakeIncludeBlockerSymbol(module);
    out += "#ifndef ";
    out += symbol.View();
    out += "\n#define ";
    out += symbol.View();
    out += "\n\n";
  }
  for (ModuleElement* element : module.Elements()) {
    if (!GetModuleFileWriter().WriteElement(*element, out)) {
      if (failed) *failed = element;
      return false;
    }
  }
  if (module.IsHeader()) out += "\n#endif\n";
  return true;
}

}  // namespace

bool BuildModuleText(Module& module, std::string& text, ModuleElement** failed) {
  CharString out;
  if (!BuildModuleTextInto(module, out, failed)) return false;
  text.assign(out.View());
  return true;
}

bool ModuleFileWriter::GenerateModule(Module& module, bool updateMode) {
  if (module.HasNothingToGenerate()) return true;
  Services& services = ServicesOf(ContextOf(module.GetLists()));
  const std::string path = ResolvedPath(module);
  // One file, one module: neither of two overwrites the other's.
  if (const Module* other = OtherModuleWriting(module, path)) {
    services.ShowError(path + ": the modules \"" + module.GetName().Str() + "\" and \"" +
                       other->GetName().Str() +
                       "\" would both write this file. Give one of them another file name.");
    return false;
  }

  // One look at the file tells what is there and its time; the write takes it too.
  const FileTarget target = LookAtTarget(path);
  // A file changed since it was last generated: ask before overwriting it.
  const int32_t readTime = SecondsAsFileTime(target.modified);
  int32_t diskTime = readTime;
  const int32_t storedTime = module.GetFileTime();
  bool asked = false;
  // Another group's file changed by hand stays as it is; nobody is asked.
  auto keep = [&] {
    keptFiles_.push_back(path + " (module \"" + module.GetName().Str() + "\")");
    return true;
  };
  const bool mayOverwrite = module.MayCurrentUserChange();
  if (diskTime != 0 && storedTime != 0 && diskTime != storedTime) {
    if (!mayOverwrite) return keep();
    switch (AskAboutChangedFile(module, storedTime < diskTime)) {
      case Answer::Yes:
        diskTime = 0;
        asked = true;
        break;
      case Answer::No:
        return true;
      default:
        return false;
    }
  }
  // Up to date only when the last change lies before the file's time (a change within
  // the second of the last generation is generated and compared) and its forward
  // declarations are the present ones.
  if (updateMode && diskTime != 0 && module.Changed() < diskTime &&
      !HasStaleForwards(module, path)) {
    return true;
  }

  std::string reason;
  const PathKind kind = target.kind;
  if (!CheckTarget(module, kind, reason)) {
    services.ShowError(FileErrorText(path, kCannotCreateText, reason));
    return false;
  }
  CharString built;
  ModuleElement* failed = nullptr;
  if (!BuildModuleTextInto(module, built, &failed)) {
    if (kind == PathKind::kMissing && !DirectoryIsThere(path)) {
      services.ShowError(FileErrorText(path, kCannotCreateText, kNoDirectory));
    } else {
      services.ShowError(ElementFailureText(module, *failed));
    }
    return false;
  }
  std::string old;
  const bool exists = kind == PathKind::kFile && ReadWholeFile(path, old);
  // Changed within the second of the last generation: the time is the same, the bytes
  // are not.
  const uint64_t written = module.GetWrittenDigest();
  if (!asked && exists && written != 0 && diskTime == storedTime && DigestOf(old) != written) {
    if (!mayOverwrite) return keep();
    switch (AskAboutChangedFile(module, true)) {
      case Answer::Yes:
        break;
      case Answer::No:
        return true;
      default:
        return false;
    }
  }
  const std::string_view text = built.View();
  const bool same = exists && old == text;
  int64_t writtenTime = 0;
  if (!same && !WriteWholeFile(target, text, &reason, &writtenTime)) {
    if (kind == PathKind::kMissing && !DirectoryIsThere(path)) {
      services.ShowError(FileErrorText(path, kCannotCreateText, kNoDirectory));
      return false;
    }
    const bool created =
        PathExists(path) ||
        IsWritableDirectory(GetDirectory(path).empty() ? std::string(".") : GetDirectory(path));
    services.ShowError(FileErrorText(path, created ? kTextWriteFailed : kCannotCreateText, reason));
    return false;
  }
  // A file left as it was keeps the time just read.
  const int32_t newTime = same ? readTime : SecondsAsFileTime(writtenTime);
  if (newTime != storedTime) {
    module.SetFileTime(newTime);
    if (ModuleHost* host = module.GetLists() ? module.GetLists()->GetHost() : nullptr) {
      host->SetModified();
    }
  }
  module.SetWrittenDigest(DigestOf(text));
  return true;
}

void ModuleFileWriter::ReportKeptFiles(Services& services) {
  if (keptFiles_.empty()) return;
  services.ShowInfo(
      RefusedListText("These files were changed outside and were not "
                      "overwritten: their modules belong to a group whose "
                      "objects you may not change.",
                      keptFiles_));
  keptFiles_.clear();
}

ModuleFileWriter& GetModuleFileWriter() {
  static ModuleFileWriter writer;
  return writer;
}

}  // namespace zuv
