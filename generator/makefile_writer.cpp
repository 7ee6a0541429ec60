#include "generator/makefile_writer.h"

#include <algorithm>
#include <functional>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "generator/include_dependency_scanner.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

std::string InDirectory(const Objectbase& objectbase, std::string_view name) {
  return ResolvePath(name, objectbase.Document().EnterDirectory());
}

bool AnySymbolicCardMax(Objectbase& objectbase) {
  for (ModelClass* cls : objectbase.GetClassList()) {
    for (Slot* slot : cls->Slots()) {
      if (slot->HasSymbolicCardMax()) return true;
    }
  }
  return false;
}

std::string ExtraObject(const Objectbase& objectbase) {
  return ReplaceExtension(objectbase.Settings().extraLinkObject.View(), "obj");
}

// "path: text (reason)".
std::string FileMessage(const std::string& path, int32_t textId, const std::string& reason) {
  std::string message = path + ": " + LoadResourceString(textId);
  if (!reason.empty()) message += " (" + reason + ")";
  return message;
}

// Writes the file only when its bytes change, so make sees no new time for nothing.
bool WriteIfChanged(const std::string& path, const std::string& text, std::string& reason) {
  std::string old;
  if (IsRegularFile(path) && ReadWholeFile(path, old) && old == text) return true;
  return WriteWholeFile(path, text, &reason);
}

// The scheme's lines as the makefile takes them: each with its line end ("\r\n" read as
// "\n"), a NUL ending a line as a line end would (without one), Ctrl-Z dropped.
std::vector<std::string> SchemeLines(const std::string& contents) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : contents) {
    if (c == '\x1a') continue;
    if (c == '\0') {
      lines.push_back(std::move(line));
      line.clear();
      continue;
    }
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line += '\n';
      lines.push_back(std::move(line));
      line.clear();
      continue;
    }
    line += c;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The folder the headers are generated into, without a closing separator; empty when
// they go beside the objectbase.
std::string HeaderFolder(const Objectbase& objectbase) {
  std::string folder = NormalizeSeparators(objectbase.Settings().headerPath.View());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// A rule per source module: the object's dependency line, then the recipe made from the
// object and source names as make reads them.
std::string DependencyRules(
    Objectbase& objectbase, const bool* cancelFlag, std::string_view objectExtension,
    const std::function<std::string(const std::string&, const std::string&)>& recipe) {
  std::string text;
  const std::string directory = objectbase.Document().EnterDirectory();
  for (const SourceModule& source : CollectSourceModules(objectbase)) {
    YieldToApplication();
    if (cancelFlag && *cancelFlag) break;
    ProgressWindow::SetSecondLineText(FormatResourceText(kTextScanningSource, source.source));
    IncludeScanRequest request;
    request.sourcePath = source.source;
    request.baseDirectory = directory;
    request.cancelFlag = cancelFlag;
    request.objectExtension = std::string(objectExtension);
    // The sources name the headers without their folder, as the compiler finds them.
    request.searchPath = HeaderFolder(objectbase);
    text += ScanIncludeDependencies(request);
    text += '\n';
    text += recipe(EscapeForMake(ReplaceExtension(source.source, objectExtension)),
                   EscapeForMake(source.source));
    text += "\n\n";
  }
  return text;
}

// The makefile without a scheme file: GNU make and the system's C++ compiler, the
// program as the first target, then a compile rule per source module. The make options
// fill the variables; a compiler left empty is g++, a linker left empty the compiler.
std::string DefaultMakefileText(Objectbase& objectbase, const bool* cancelFlag) {
  std::string text = "CXX=";
  text += objectbase.Settings().compilerName.IsEmpty() ? std::string_view(kDefaultCompiler)
                                                       : objectbase.Settings().compilerName.View();
  text += "\nCXXFLAGS=";
  text += objectbase.Settings().compilerOptions.View();
  text += "\nLINKER=";
  text += objectbase.Settings().linkerName.IsEmpty() ? std::string_view("$(CXX)")
                                                     : objectbase.Settings().linkerName.View();
  // The generated sources include the headers by file name alone.
  const std::string headers = HeaderFolder(objectbase);
  if (!headers.empty()) text += "\nCPPFLAGS=-I" + EscapeForMake(headers);
  text += "\nLDFLAGS=";
  text += objectbase.Settings().linkerOptions.View();
  text += "\nLDLIBS=";
  // The libraries are "+"-separated for the response file.
  std::string libraries = objectbase.Settings().libraries.Str();
  std::replace(libraries.begin(), libraries.end(), '+', ' ');
  text += libraries;
  text += "\n\n";

  ProgressWindow::SetSecondLineText(LoadResourceString(kTextWritingLinkRules));
  const std::string program = EscapeForMake(objectbase.Settings().executableFileName.View());
  std::string objects;
  for (const SourceModule& source : CollectSourceModules(objectbase)) {
    objects += ' ';
    objects += EscapeForMake(ReplaceExtension(source.source, kDefaultObjectExtension));
  }
  if (objectbase.Settings().linkExtraObject) {
    objects += ' ';
    objects += EscapeForMake(
        ReplaceExtension(objectbase.Settings().extraLinkObject.View(), kDefaultObjectExtension));
  }
  text += program + ':' + objects + "\n\t$(LINKER) $(LDFLAGS) -o " + program + objects +
          " $(LDLIBS)\n\n";
  const char* compile =
      headers.empty() ? "\t$(CXX) $(CXXFLAGS) -c -o " : "\t$(CXX) $(CPPFLAGS) $(CXXFLAGS) -c -o ";
  text += DependencyRules(objectbase, cancelFlag, kDefaultObjectExtension,
                          [compile](const std::string& object, const std::string& source) {
                            return compile + object + ' ' + source;
                          });
  return text;
}

}  // namespace

std::vector<SourceModule> CollectSourceModules(Objectbase& objectbase) {
  std::vector<SourceModule> sources;
  for (Module* module : objectbase.GetModuleLists()->Modules()) {
    if (module->IsLibrary() || module->IsHeader()) continue;
    SourceModule source;
    source.module = module;
    source.source = NormalizeSeparators(module->GetFullPath().View());
    source.object = ReplaceExtension(source.source, "obj");
    sources.push_back(std::move(source));
  }
  return sources;
}

std::string LinkFileName(const Objectbase& objectbase) {
  return ReplaceExtension(objectbase.Settings().makefile.View(), "lnk");
}

std::string MakeCompileRules(Objectbase& objectbase, const bool* cancelFlag) {
  return DependencyRules(objectbase, cancelFlag, "obj",
                         [](const std::string& object, const std::string& source) {
                           // GNU make takes a recipe line only after a tab.
                           return "\t$(CC) $(CFLAGS) -o" + object + ' ' + source;
                         });
}

std::string MakeLinkRules(Objectbase& objectbase) {
  ProgressWindow::SetSecondLineText(LoadResourceString(kTextWritingLinkRules));
  std::string text = EscapeForMake(objectbase.Settings().executableFileName.View());
  text += ':';
  for (const SourceModule& source : CollectSourceModules(objectbase)) {
    text += ' ';
    text += EscapeForMake(source.object);
  }
  if (objectbase.Settings().linkExtraObject) {
    text += ' ';
    text += EscapeForMake(ExtraObject(objectbase));
  }
  text += "\n\t";
  text += objectbase.Settings().linkerName.View();
  text += " @";
  text += EscapeForMake(LinkFileName(objectbase));
  text += '\n';
  return text;
}

std::string MakeMakefileText(Objectbase& objectbase, const bool* cancelFlag) {
  std::string scheme;
  const std::string schemePath =
      InDirectory(objectbase, objectbase.Settings().makefileScheme.View());
  if (objectbase.Settings().makefileScheme.IsEmpty() || !IsRegularFile(schemePath) ||
      !ReadWholeFile(schemePath, scheme)) {
    return DefaultMakefileText(objectbase, cancelFlag);
  }
  std::string text = "CC=";
  text += objectbase.Settings().compilerName.View();
  text += "\nCFLAGS=";
  text += objectbase.Settings().compilerOptions.View();
  text += "\n\n";
  for (const std::string& line : SchemeLines(scheme)) {
    YieldToApplication();
    if (StartsWith(line, kCompileRulesMarker)) {
      text += MakeCompileRules(objectbase, cancelFlag);
    } else if (StartsWith(line, kLinkRulesMarker)) {
      text += MakeLinkRules(objectbase);
    } else {
      text += line;
    }
  }
  return text;
}

std::string MakeLinkFileText(Objectbase& objectbase) {
  const std::vector<SourceModule> sources = CollectSourceModules(objectbase);
  const bool extra = objectbase.Settings().linkExtraObject.IsSet();
  size_t continuations = sources.size();
  if (!extra && continuations > 0) --continuations;
  std::string text;
  for (const SourceModule& source : sources) {
    text += source.object;
    if (continuations > 0) {
      text += '+';
      --continuations;
    }
    text += '\n';
  }
  if (extra) {
    text += ExtraObject(objectbase);
    text += '\n';
  }
  const bool userLibraries = !objectbase.Settings().libraries.IsEmpty();
  std::string firstLibrary;
  if (AnySymbolicCardMax(objectbase)) {
    firstLibrary = "vekta.lib";
    if (userLibraries || extra) firstLibrary += '+';
  }
  std::string secondLibrary;
  if (extra) {
    secondLibrary = "quorix.lib";
    if (userLibraries) secondLibrary += '+';
  }
  text += objectbase.Settings().executableFileName.View();
  text += '\n';
  text += objectbase.Settings().mapFileName.View();
  text += ' ';
  text += objectbase.Settings().linkerOptions.View();
  text += '\n';
  text += firstLibrary;
  text += secondLibrary;
  text += objectbase.Settings().libraries.View();
  text += '\n';
  text += objectbase.Settings().definitionFileName.View();
  text += '\n';
  return text;
}

bool GenerateMakefile(Objectbase& objectbase, PlatformWindow* parent) {
  Services& services = objectbase.WindowServices();
  if (objectbase.Settings().makefile.IsEmpty()) {
    services.ShowInfo(LoadResourceString(kTextNoMakefileName), 0, parent);
    return false;
  }
  bool cancelled = false;
  ProgressWindow::Open(parent, LoadResourceString(kTextWritingMakefile), true, &cancelled);
  const std::string makefilePath = InDirectory(objectbase, objectbase.Settings().makefile.View());
  std::string reason;
  if (IsDirectory(makefilePath)) reason = "the name is a directory";
  const std::string makefile =
      reason.empty() ? MakeMakefileText(objectbase, &cancelled) : std::string();
  if (!reason.empty() || !WriteIfChanged(makefilePath, makefile, reason)) {
    ProgressWindow::Close();
    services.ShowInfo(FileMessage(makefilePath, kTextMakefileNotWritten, reason), 0, parent);
    return false;
  }
  ProgressWindow::SetFirstLineText(LoadResourceString(kTextMakefileWritten));
  ProgressWindow::SetFirstLineText(LoadResourceString(kTextWritingLinkFile));

  const std::string linkPath = InDirectory(objectbase, LinkFileName(objectbase));
  YieldToApplication();
  bool written = true;
  if (IsDirectory(linkPath)) {
    reason = "the name is a directory";
    written = false;
  } else {
    written = WriteIfChanged(linkPath, MakeLinkFileText(objectbase), reason);
  }
  ProgressWindow::Close();
  if (!written) {
    services.ShowInfo(FileMessage(linkPath, kTextLinkFileNotWritten, reason), 0, parent);
  }
  return written;
}

ProgramResult MakeProgram(Objectbase& objectbase, MainApplication& app) {
  if (objectbase.Settings().makefile.IsEmpty()) {
    objectbase.WindowServices().ShowInfo(LoadResourceString(kTextNoMakefileName));
    return {};
  }
  std::vector<std::string> arguments = {"make", "-f", objectbase.Settings().makefile.Str()};
  const std::string directory = objectbase.Document().EnterDirectory();
  return app.RunExternalCommand(std::move(arguments), directory, kBuildTask);
}

}  // namespace zuv
