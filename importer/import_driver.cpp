#include "importer/import_driver.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "importer/file_scope_parser.h"
#include "importer/import_context.h"
#include "importer/import_helpers.h"
#include "importer/importer_hooks.h"
#include "importer/member_updates.h"
#include "model/model_class.h"
#include "model/modules/ide_project_file.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_import.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/source_file_importer.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "scanner/source_stream.h"
#include "scanner/syntax_check.h"

namespace zuv {

namespace {

// Files being read, the outermost first (nested imports of included files).
int g_fileDepth = 0;

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The entry of the directory whose name equals the name without regard to case.
std::string FindNoCase(const std::string& directory, const std::string& name) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return {};
  std::string found;
  while (dirent* entry = readdir(dir)) {
    if (EqualNoCase(entry->d_name, name)) {
      const std::string path = JoinPath(directory, entry->d_name);
      if (IsRegularFile(path)) {
        found = path;
        break;
      }
    }
  }
  closedir(dir);
  return found;
}

// The regular file of a name in one directory, as written or without case.
std::string FindIn(const std::string& directory, std::string_view name) {
  const std::string path = directory.empty() ? ResolveFileName(std::string(name))
                                             : ResolvePath(NormalizeSeparators(name), directory);
  if (IsRegularFile(path)) return path;
  std::string parent;
  std::string file;
  SplitPath(path, parent, file);
  if (file.empty() || !IsDirectory(parent.empty() ? "." : parent)) return {};
  return FindNoCase(parent, file);
}

std::string RealPathOr(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string canonical(resolved);
  std::free(resolved);
  return canonical;
}

// The path with every symbolic link, "." and ".." resolved, as realpath gives it; the
// path itself when it cannot be resolved.
std::string CanonicalPath(const std::string& path, ImportSession& session) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return RealPathOr(path);
  const std::string_view name = std::string_view(path).substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return RealPathOr(path);
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode)) return RealPathOr(path);
  auto& folders = session.CanonicalFolders();
  const std::string folder = path.substr(0, slash);
  auto it = folders.find(folder);
  if (it == folders.end()) {
    char* resolved = realpath(folder.c_str(), nullptr);
    if (!resolved) return RealPathOr(path);
    it = folders.emplace(folder, resolved).first;
    std::free(resolved);
  }
  std::string canonical = it->second;
  if (canonical.empty() || canonical.back() != '/') canonical += '/';
  canonical += name;
  return canonical;
}

// What a header names as its source: the "h" of its extension made "c", else the
// objectbase's source extension.
std::vector<std::string> SourceCandidates(Objectbase& ob, const std::string& header) {
  std::vector<std::string> candidates;
  const std::string extension = GetExtension(header);
  const bool header_like =
      IsHeaderFileName(header) ||
      (!extension.empty() && EqualNoCase(extension, ob.Settings().headerExtension.View()));
  if (!header_like) return candidates;
  if (!extension.empty() && (extension[0] == 'h' || extension[0] == 'H')) {
    std::string source = extension;
    source[0] = extension[0] == 'h' ? 'c' : 'C';
    candidates.push_back(ReplaceExtension(header, source));
  }
  if (!ob.Settings().sourceExtension.IsEmpty()) {
    candidates.push_back(ReplaceExtension(header, ob.Settings().sourceExtension.View()));
  }
  return candidates;
}

// The module's elements before the file is read: they come back when the import is
// cancelled. Elements of objects the user may not change stay in the module.
class ModuleContents {
 public:
  ModuleContents(Module& module) : module_(module) {
    std::vector<ModuleElement*> elements;
    for (ModuleElement* element : module.Elements()) elements.push_back(element);
    for (ModuleElement* element : elements) {
      if (element->IsModelLinked() && !MayChangeSubject(*element)) continue;
      if (IsWrittenWithItsClass(*element)) withClass_.push_back(element);
      (element->IsModelLinked() ? linked_ : owned_).push_back(element);
      saved_.push_back(element);
      element->MoveToModule(nullptr);
    }
  }
  ModuleContents(const ModuleContents&) = delete;
  ModuleContents& operator=(const ModuleContents&) = delete;
  // The file was read: the module's own old elements go; model-linked ones not met
  // again stay out of the module.
  void Commit() {
    // The model-linked ones may have gone with their objects meanwhile: not touched.
    for (ModuleElement* element : owned_) element->Destroy();
    owned_.clear();
    linked_.clear();
    saved_.clear();
  }
  // Cancelled: the old elements come back in their order; what the read made of the
  // module's own kinds goes, new model objects stay after them.
  void Restore() {
    std::vector<ModuleElement*> current;
    for (ModuleElement* element : module_.Elements()) current.push_back(element);
    std::vector<ModuleElement*> added;
    for (ModuleElement* element : current) {
      if (!element->IsModelLinked()) {
        element->Destroy();
      } else if (MayChangeSubject(*element)) {
        element->MoveToModule(nullptr);
        added.push_back(element);
      }
    }
    // Only the elements that still exist: a class body read may have deleted members.
    std::unordered_set<const ModuleElement*> alive;
    if (ModuleLists* lists = module_.GetLists()) {
      for (const ModuleElement* element : lists->AllElements()) alive.insert(element);
    }
    const std::unordered_set<const ModuleElement*> owned(owned_.begin(), owned_.end());
    for (ModuleElement* element : saved_) {
      if (!owned.count(element) && !alive.count(element)) continue;
      if (!element->GetModule()) element->MoveToModule(&module_);
    }
    for (ModuleElement* element : added) {
      if (!element->GetModule()) element->MoveToModule(&module_);
    }
    owned_.clear();
    linked_.clear();
    saved_.clear();
  }
  ~ModuleContents() { Commit(); }
  // After the read: the definitions written with their classes that the file could not
  // hold come back at the end, unless the read put them elsewhere.
  void KeepDefinitionsWrittenWithClasses() {
    if (withClass_.empty()) return;
    std::unordered_set<const ModuleElement*> alive;
    if (ModuleLists* lists = module_.GetLists()) {
      for (const ModuleElement* element : lists->AllElements()) alive.insert(element);
    }
    for (ModuleElement* element : withClass_) {
      if (alive.count(element) && !element->GetModule()) element->MoveToModule(&module_);
    }
    withClass_.clear();
  }

 private:
  // An inline method's or a template's member definition names this module but is
  // written with its class's declaration: the module's file does not hold it.
  static bool IsWrittenWithItsClass(ModuleElement& element) {
    if (element.GetKind() != ModuleElementKind::kMemberDefinition) return false;
    auto* slot = dynamic_cast<Slot*>(static_cast<ModelLinkedElement&>(element).GetSubject());
    const ModelClass* cls = slot ? slot->GetClass() : nullptr;
    if (!cls || cls->IsLibraryClass()) return false;
    return (slot->IsMethod() && slot->IsInline()) || cls->IsTemplate();
  }
  static bool MayChangeSubject(ModuleElement& element) {
    auto* linked = dynamic_cast<ModelLinkedElement*>(&element);
    if (!linked) return true;
    ElementSubject* subject = linked->GetSubject();
    if (auto* slot = dynamic_cast<Slot*>(subject)) return MayChange(slot);
    return MayChange(dynamic_cast<ModelObject*>(subject));
  }

  Module& module_;
  std::vector<ModuleElement*> saved_;  // in their order
  std::vector<ModuleElement*> owned_;
  std::vector<ModuleElement*> linked_;
  std::vector<ModuleElement*> withClass_;
};

// The outer file's state while a file is read, put back in every case.
class OuterFile {
 public:
  explicit OuterFile(ImportSession& session)
      : session_(session),
        fileName_(session.GetCurrentFile().Str()),
        module_(session.GetModule()),
        stream_(session.GetStream()),
        line_(session.GetShownLine()) {}
  ~OuterFile() {
    session_.SetCurrentFile(fileName_);
    session_.SetModule(module_);
    session_.SetStream(stream_);
    session_.SetShownLine(line_);
  }
  OuterFile(const OuterFile&) = delete;
  OuterFile& operator=(const OuterFile&) = delete;
  const std::string& FileName() const { return fileName_; }
  int32_t Line() const { return line_; }

 private:
  ImportSession& session_;
  std::string fileName_;
  Module* module_;
  SourceStream* stream_;
  int32_t line_;
};

class FileDepthGuard {
 public:
  FileDepthGuard() { ++g_fileDepth; }
  ~FileDepthGuard() { --g_fileDepth; }
  FileDepthGuard(const FileDepthGuard&) = delete;
  FileDepthGuard& operator=(const FileDepthGuard&) = delete;
};

// The run's session (an internal error outside a run).
ImportSession& SessionOfObjectbase(Objectbase& ob) {
  ObjectbaseImportContext context(ob);
  return SessionOf(context);
}

// The file that the project check opened and found no project in: the source import that
// follows reads that file through this handle instead of opening it again.
struct CheckedFile {
  std::string path;  // as the import was given it
  std::string found;
  FileHandle handle;
};
std::optional<CheckedFile> g_checkedFile;

// The file a path names, found and opened: the checked one when the path is the one
// checked just before, else found again and opened.
FileHandle FindAndOpenSourceFile(Objectbase& ob, const std::string& path, std::string& found) {
  std::optional<CheckedFile> checked = std::move(g_checkedFile);
  g_checkedFile.reset();
  if (checked && checked->path == path && checked->handle.IsOpen()) {
    found = std::move(checked->found);
    return std::move(checked->handle);
  }
  found = FindSourceFile(path, ob.GetImportOptions().includePath.View());
  if (found.empty()) return FileHandle();
  return OpenFileForReading(found, FileAccess::Read, FileShare::DenyWrite);
}

// A project file: true when the path is one (its entries were imported or it was read
// before in this run).
bool ImportProjectFile(Objectbase& ob, const std::string& path, bool isExplicit) {
  g_checkedFile.reset();
  const std::string found = FindSourceFile(path, ob.GetImportOptions().includePath.View());
  if (found.empty()) return false;
  {
    FileHandle file = OpenFileForReading(found);
    if (!file.IsOpen()) return false;
    char head[IdeProjectFile::kHeaderSize];
    const int64_t read = file.Read(head, sizeof head);
    const int variant =
        read == sizeof head ? IdeProjectFile::CheckHeader(std::string_view(head, sizeof head)) : 3;
    if (variant != 1 && variant != 2) {
      g_checkedFile.emplace(CheckedFile{path, found, std::move(file)});
      return false;
    }
  }
  // A project that lists itself, or one in a cycle, is read once.
  ImportSession& session = SessionOfObjectbase(ob);
  const std::string canonical = CanonicalPath(found, session);
  if (session.WasImported(canonical)) return true;
  IdeProjectFile project(found, found);
  if (!project.Open()) return false;
  session.RecordImported(canonical);
  std::vector<std::string> names;
  for (size_t i = 0; i < project.EntryCount(); ++i) {
    std::optional<std::string> name = project.GetEntryName(i);
    // The closing entry has no name.
    if (name && !name->empty()) names.push_back(*name);
  }
  // Entries are named relative to the project's own directory.
  const std::string directory = GetDirectory(found);
  for (const std::string& name : names) {
    if (session.IsCancelled()) break;
    const std::string entry =
        IsAbsolutePath(NormalizeSeparators(name)) ? name : JoinPath(directory, name);
    ImportPath(ob, FindIn("", entry).empty() ? name : entry, isExplicit);
  }
  return true;
}

// The folders and the file name of a path, the file name last.
std::vector<std::string_view> PathParts(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The last count parts joined by "/".
std::string LastParts(const std::vector<std::string_view>& parts, size_t count) {
  std::string text;
  for (size_t i = parts.size() - count; i < parts.size(); ++i) {
    if (!text.empty()) text += '/';
    text += parts[i];
  }
  return text;
}

// How many parts of the file name end the path (whole parts, without regard to case);
// 0 when it does not end the path.
size_t MatchingTail(const std::vector<std::string_view>& pathParts, std::string_view fileName) {
  if (pathParts.empty()) return 0;
  // Most modules differ in the file name itself: told before the name is taken apart.
  const std::string_view last = pathParts.back();
  if (fileName.size() < last.size() ||
      !EqualNoCase(fileName.substr(fileName.size() - last.size()), last)) {
    return 0;
  }
  const std::vector<std::string_view> nameParts = PathParts(fileName);
  if (nameParts.empty() || nameParts.size() > pathParts.size()) return 0;
  const size_t offset = pathParts.size() - nameParts.size();
  for (size_t i = 0; i < nameParts.size(); ++i) {
    if (!EqualNoCase(nameParts[i], pathParts[offset + i])) return 0;
  }
  return nameParts.size();
}

// The file's path from the folder a module of it is generated into (the header or source
// path, from the objectbase's directory); "" when the file is not below it.
std::string PathBelow(Objectbase& ob, bool header, const std::string& canonical) {
  const std::string folder =
      header ? ob.Settings().headerPath.Str() : ob.Settings().sourcePath.Str();
  std::string base = ob.Document().GetDirectory().Str();
  if (!folder.empty()) base = base.empty() ? folder : JoinPath(base, folder);
  base = RealPathOr(ResolveFileName(base.empty() ? std::string(".") : base));
  if (base.empty() || base.back() != '/') base += '/';
  if (canonical.size() <= base.size() || canonical.compare(0, base.size(), base) != 0) return {};
  return canonical.substr(base.size());
}

// The module a file is read into (name: its file name as the path gave it): the one whose
// file name ends the path in most folders, unless another file filled it in this run. A
// new module is named by the file name; where another module has that, by its path below
// the folder it is generated into, else by as many of its last folders as tell it apart
// ("Y/shape.h"). Its file name is the same.
Module* ModuleOfFile(Objectbase& ob, ImportSession& session, const std::string& name,
                     const std::string& path, const std::string& canonical) {
  const std::string normalized = NormalizeSeparators(path);
  const std::vector<std::string_view> tail = PathParts(normalized);
  Module* best = nullptr;
  size_t bestLength = 0;
  // The files that filled modules this one would otherwise be read into.
  std::vector<std::string> others;
  for (Module* module : ob.GetModelStore().Modules().Modules()) {
    if (module->IsDefault()) continue;
    const size_t length = MatchingTail(tail, module->GetFileName().View());
    if (length == 0) continue;
    const ImportSession::ModuleSource* filledFrom = session.ModuleFile(module);
    if (filledFrom && filledFrom->canonical != canonical) {
      others.push_back(filledFrom->path);
      continue;
    }
    if (length <= bestLength) continue;
    best = module;
    bestLength = length;
  }
  if (!best) {
    // A longer name must be free and must not end the path of a file read before, so
    // that each file finds its own module again.
    auto fits = [&](const std::string& candidate) {
      if (ob.GetModelStore().FindModuleByFileName(candidate) ||
          ob.GetModuleLists()->FindModule(candidate))
        return false;
      for (const std::string& other : others) {
        if (MatchingTail(PathParts(other), candidate) != 0) return false;
      }
      return true;
    };
    std::string chosen = name;
    if (ob.GetModelStore().FindModuleByFileName(chosen)) {
      chosen.clear();
      // Below the folder the module is generated into, the name from there writes the
      // file where it was read.
      const std::string below = PathBelow(ob, IsHeaderFileName(name), canonical);
      if (PathParts(below).size() > 1 && fits(below)) chosen = below;
      for (size_t count = 2; count <= tail.size() && chosen.empty(); ++count) {
        std::string candidate = LastParts(tail, count);
        if (fits(candidate)) chosen = candidate;
      }
      if (chosen.empty()) chosen = ob.GetModuleLists()->MakeUniqueModuleName(name).Str();
    }
    best = Module::ConstructFromTemplate(*ob.GetModelStore().Modules().GetDefaultModule(), chosen);
    best->SetFileName(chosen);
    best->SetHeader(IsHeaderFileName(name));
  }
  session.RecordModuleFile(best, {canonical, normalized});
  return best;
}

void ShowCannotOpen(Objectbase& ob, const std::string& path) {
  ob.WindowServices().ShowError(FormatResourceText(kTextCannotOpenFile, path), 0,
                                GetObjectbaseFrame(&ob).GetActiveWindow());
}

}  // namespace

bool IsHeaderFileName(std::string_view name) {
  const std::string extension = GetExtension(name);
  return !extension.empty() && (extension[0] == 'h' || extension[0] == 'H');
}

std::string FindSourceFile(std::string_view name, std::string_view searchPath) {
  if (name.empty()) return {};
  std::string found = FindIn("", name);
  if (!found.empty() || IsAbsolutePath(NormalizeSeparators(name))) return found;
  for (const std::string& directory : SplitSearchPath(searchPath)) {
    found = FindIn(ResolveFileName(directory), name);
    if (!found.empty()) return found;
  }
  return {};
}

FileHandle OpenSourceFile(const std::string& path, FileAccess access, FileShare share,
                          std::string_view searchPath) {
  const std::string found = FindSourceFile(path, searchPath);
  if (found.empty()) return FileHandle();
  return OpenFileForReading(found, access, share);
}

void ImportPath(Objectbase& ob, const std::string& path, bool isExplicit) {
  if (ImportProjectFile(ob, path, isExplicit)) return;
  ob.ImportSourceFile(path, isExplicit);
  // Not taken (the file was not read after all): closed here.
  g_checkedFile.reset();
}

void ImportIncludedPath(Objectbase& ob, const std::string& name) {
  if (ob.GetImportOptions().mode == kImportSelectedOnly) return;
  ImportPath(ob, name, false);
}

void ImportSourceFile(Objectbase& ob, const std::string& path, bool isExplicit) {
  if (ob.GetImportOptions().mode == kImportSelectedOnly && !isExplicit) return;
  if (g_fileDepth >= kMaxIncludeDepth) {
    const std::string line = std::to_string(ob.ErrorReporter().CurrentLine());
    ob.ErrorReporter().ShowSyntaxError(
        ob.ErrorReporter().ResourceText(934),
        FillMessageText(ob.ErrorReporter().ResourceText(kTextIncludesTooDeep),
                        {ob.ErrorReporter().CurrentFileName(), line, path}));
    return;
  }
  std::string found;
  FileHandle file = FindAndOpenSourceFile(ob, path, found);
  if (!file.IsOpen()) {
    if (isExplicit) ShowCannotOpen(ob, path);
    return;
  }
  // Every file is read once in a run, whatever name reached it.
  ImportSession& session = SessionOfObjectbase(ob);
  std::string canonical = CanonicalPath(found, session);
  if (ob.IsPoetMode()) {
    // The class-declaration file counts as its header.
    const size_t at = canonical.find(".hcd");
    if (at != std::string::npos) {
      canonical.erase(at);
      canonical += '.';
      canonical += ob.Settings().headerExtension.View();
    }
  }
  if (session.WasImported(canonical)) return;

  OuterFile outer(session);
  FileDepthGuard depth;
  session.SetCurrentFile(path);
  std::string directory;
  std::string name;
  SplitPath(path, directory, name);
  Module* module = ModuleOfFile(ob, session, name, ResolveFileName(found), canonical);
  session.SetModule(module);
  ImportProgressView* progress = session.GetProgress();
  if (!MayChange(module)) {
    if (module) session.RefuseFile(path + " (module \"" + module->GetName().Str() + "\")");
    if (progress) progress->MoveFileToParsed(path);
    return;
  }
  module->SetLibrary(GetImportAsLibrary());
  module->UpdateFileTime();
  // The file as it is now is the module's: what the generator wrote before is no longer
  // the text to protect from outside edits.
  module->SetWrittenDigest(0);

  if (ob.GetImportOptions().mode == kImportAll) {
    std::string working = found;
    if (ob.IsPoetMode()) {
      const size_t at = working.find(".hcd");
      if (at != std::string::npos)
        working = working.substr(0, at) + "." + ob.Settings().headerExtension.Str();
    }
    for (const std::string& candidate : SourceCandidates(ob, working)) {
      const std::string source =
          FindSourceFile(candidate, ob.GetImportOptions().includePath.View());
      if (source.empty()) continue;
      session.QueueFile(source);
      if (progress) progress->AddFileToParse(GetFileName(source));
      break;
    }
  }
  if (progress) {
    progress->AddParsingFile(path);
    progress->SetCurrentFile(path);
    progress->SetCount(1);
  }

  session.RecordImported(canonical);
  SourceStream stream(file);
  session.SetStream(&stream);
  session.SetShownLine(1);
  // Each file is parsed on a cleared state; an including file gets its own back.
  ObjectbaseImportContext context(ob);
  std::optional<ScopedFileScopeState> state(std::in_place, context.Context());
  ModuleContents contents(*module);
  std::string token;
  token.reserve(static_cast<size_t>(ob.GetImportOptions().tokenBufferSize));
  for (TokenKind kind = NextTokenWithProgress(ob, token, stream);
       kind != TokenKind::End && !session.IsCancelled();
       kind = NextTokenWithProgress(ob, token, stream)) {
    ParseFileScopeToken(context, token, stream, kind);
  }
  if (session.IsCancelled()) {
    contents.Restore();
  } else {
    contents.Commit();
  }
  state.reset();
  module->StripIncludeGuard();
  contents.KeepDefinitionsWrittenWithClasses();
  session.SetStream(nullptr);
  if (progress) {
    progress->MoveFileToParsed(path);
    progress->SetCurrentFile(outer.FileName());
    progress->SetCount(outer.Line());
  }
}

namespace {

class ImportDriver : public SourceFileImporter {
 public:
  // The run's session starts cleared; what the parsers keep of their own goes.
  void BeginImportRun(Objectbase&) override { ResetFileScopeState(); }
  void ImportPath(Objectbase& ob, const std::string& path, bool isExplicit) override {
    zuv::ImportPath(ob, path, isExplicit);
  }
};

ImportDriver g_driver;

Slot* UpdateMethodOfObjectbase(Objectbase& ob, const MethodDeclaration& declaration) {
  ObjectbaseImportContext context(ob);
  return UpdateMethodFromImport(context, declaration);
}

}  // namespace

ObjectbaseImportContext::ObjectbaseImportContext(Objectbase& objectbase)
    : objectbase_(objectbase), context_{objectbase.GetModelContext(),
                                        objectbase.GetModelStore(),
                                        objectbase.GetRelationLists(),
                                        objectbase.Settings(),
                                        objectbase.Document(),
                                        objectbase.GetImportOptions(),
                                        objectbase.TokenContext(),
                                        objectbase.ErrorReporter(),
                                        *this} {}

ImportSession* ObjectbaseImportContext::GetImportSession() const {
  return objectbase_.GetImportSession();
}

ModelClass* ObjectbaseImportContext::FindOrCreateClassFromDeclaration(
    std::string_view name, ClassType* classType, bool isTemplate,
    std::string_view templateParameters, bool isDefinition, bool inForwardsSection, bool persistent,
    std::string_view classHeadText) {
  return objectbase_.FindOrCreateClassFromDeclaration(name, classType, isTemplate,
                                                      templateParameters, isDefinition,
                                                      inForwardsSection, persistent, classHeadText);
}

ModelClass* ObjectbaseImportContext::CreateClassByName(ModelClass* subclass, std::string_view name,
                                                       bool isVirtual, int32_t access,
                                                       const char* templateText) {
  return objectbase_.CreateClassByName(subclass, name, isVirtual, access, templateText);
}

void ObjectbaseImportContext::AddMarkerItem(uint8_t kind) {
  objectbase_.AddMarkerItem(kind);
}

Slot* ObjectbaseImportContext::AddOrUpdateMethod(const MethodDeclaration& declaration) {
  return objectbase_.AddOrUpdateMethod(declaration);
}

void ObjectbaseImportContext::ImportIncludedFile(std::string_view includedName) {
  objectbase_.ImportIncludedFile(includedName);
}

void ObjectbaseImportContext::ImportIncludedPath(const std::string& name) {
  zuv::ImportIncludedPath(objectbase_, name);
}

void AddImporterHooks(ObjectbaseHooks& hooks) {
  hooks.sourceFileImporter = &g_driver;
  hooks.sourceFileImport = &zuv::ImportSourceFile;
  hooks.methodUpdate = &UpdateMethodOfObjectbase;
}

}  // namespace zuv
