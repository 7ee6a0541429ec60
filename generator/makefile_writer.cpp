/*
 * Produces the makefile and the linker's response file, and runs make on the result.
 * GenerateMakefile writes both files; MakeProgram only starts make and expects them to be there.
 * The makefile text comes either from a scheme file, whose marker lines are replaced by generated
 * rules, or from a built-in GNU make layout. Both ways and the response file take their modules
 * from CollectSourceModules, so objects appear in the same order everywhere.
 */
#include "generator/makefile_writer.h"

#include <algorithm>
#include <functional>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "generator/include_dependency_scanner.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "objectbase/document_state.h"
#include "objectbase/stored_settings.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

// Used for opening files only. The makefile text keeps the names as the settings give them,
// because make itself runs in this directory.
std::string InDirectory(const GeneratorContext& project, std::string_view name) {
  return ResolvePath(name, project.document.EnterDirectory());
}

bool AnySymbolicCardMax(const GeneratorContext& project) {
  for (ModelClass* cls : project.model.GetClassList()) {
    for (Slot* slot : cls->Slots()) {
      if (slot->HasSymbolicCardMax()) return true;
    }
  }
  return false;
}

// The scheme's link rule and the response file both use this "obj" name and have to agree on it;
// the default makefile puts its own object extension on the same setting.
std::string ExtraObject(const GeneratorContext& project) {
  return ReplaceExtension(project.settings.extraLinkObject.View(), "obj");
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
  // A file that is missing or cannot be read counts as changed and goes on to the write, which
  // then supplies the reason if it fails.
  if (IsRegularFile(path) && ReadWholeFile(path, old) && old == text) return true;
  return WriteWholeFile(path, text, &reason);
}

// The scheme's lines as the makefile takes them: each with its line end ("\r\n" read as
// "\n"), a NUL ending a line as a line end would (without one), Ctrl-Z dropped.
std::vector<std::string> SchemeLines(const std::string& contents) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : contents) {
    // Only the character itself is dropped and the text after it is still read, unlike in the
    // include scan, which stops at the first Ctrl-Z.
    if (c == '\x1a') continue;
    if (c == '\0') {
      lines.push_back(std::move(line));
      line.clear();
      continue;
    }
    if (c == '\n') {
      // Only a "\r" directly before the "\n" goes; one elsewhere in the line stays. So "a\r\nb"
      // gives "a\n" and then "b" without a line end.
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
std::string HeaderFolder(const GeneratorContext& project) {
  // Closing separators are stripped while more than one character is left: "out//" becomes "out",
  // but "/" stays, since an empty result would mean that no folder is set.
  std::string folder = NormalizeSeparators(project.settings.headerPath.View());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// A rule per source module: the object's dependency line, then the recipe made from the
// object and source names as make reads them.
std::string DependencyRules(
    const GeneratorContext& project, const bool* cancelFlag, std::string_view objectExtension,
    const std::function<std::string(const std::string&, const std::string&)>& recipe) {
  std::string text;
  const std::string directory = project.document.EnterDirectory();
  for (const SourceModule& source : CollectSourceModules(project)) {
    // Pending events run here so that a click on Cancel can set the flag tested next; the modules
    // not yet reached then get no rule.
    YieldToApplication();
    if (cancelFlag && *cancelFlag) break;
    ProgressWindow::SetSecondLineText(FormatResourceText(kTextScanningSource, source.source));
    IncludeScanRequest request;
    request.sourcePath = source.source;
    request.baseDirectory = directory;
    request.cancelFlag = cancelFlag;
    request.objectExtension = std::string(objectExtension);
    // The sources name the headers without their folder, as the compiler finds them.
    request.searchPath = HeaderFolder(project);
    // The scan returns its line without a line end, and so do the recipes. The breaks added here
    // put the recipe directly below its rule and a blank line after it.
    text += ScanIncludeDependencies(request);
    text += '\n';
    // The target in the dependency line is made from the same source name and extension, so the
    // recipe writes exactly the file that the rule promises. Both names arrive escaped; a recipe
    // must not escape them again.
    text += recipe(EscapeForMake(ReplaceExtension(source.source, objectExtension)),
                   EscapeForMake(source.source));
    text += "\n\n";
  }
  return text;
}

// The makefile without a scheme file: GNU make and the system's C++ compiler, the
// program as the first target, then a compile rule per source module. The make options
// fill the variables; a compiler left empty is g++, a linker left empty the compiler.
std::string DefaultMakefileText(const GeneratorContext& project, const bool* cancelFlag) {
  // Compiler, linker and option texts go in unescaped, so a "$(NAME)" in them is still expanded by
  // make. File names go through EscapeForMake instead, which keeps a "$" in them literal.
  std::string text = "CXX=";
  text += project.settings.compilerName.IsEmpty() ? std::string_view(kDefaultCompiler)
                                                  : project.settings.compilerName.View();
  text += "\nCXXFLAGS=";
  text += project.settings.compilerOptions.View();
  text += "\nLINKER=";
  text += project.settings.linkerName.IsEmpty() ? std::string_view("$(CXX)")
                                                : project.settings.linkerName.View();
  // The generated sources include the headers by file name alone.
  const std::string headers = HeaderFolder(project);
  if (!headers.empty()) text += "\nCPPFLAGS=-I" + EscapeForMake(headers);
  text += "\nLDFLAGS=";
  text += project.settings.linkerOptions.View();
  text += "\nLDLIBS=";
  // The libraries are "+"-separated for the response file.
  std::string libraries = project.settings.libraries.Str();
  // A setting of "-lm+-lz" becomes "-lm -lz".
  std::replace(libraries.begin(), libraries.end(), '+', ' ');
  text += libraries;
  text += "\n\n";

  ProgressWindow::SetSecondLineText(LoadResourceString(kTextWritingLinkRules));
  const std::string program = EscapeForMake(project.settings.executableFileName.View());
  std::string objects;
  // Each name brings its own leading blank, so the same string can follow the ":" of the rule and
  // the program's name in the link command.
  for (const SourceModule& source : CollectSourceModules(project)) {
    objects += ' ';
    objects += EscapeForMake(ReplaceExtension(source.source, kDefaultObjectExtension));
  }
  if (project.settings.linkExtraObject) {
    objects += ' ';
    objects += EscapeForMake(
        ReplaceExtension(project.settings.extraLinkObject.View(), kDefaultObjectExtension));
  }
  // Make builds the first target when none is named, and MakeProgram names none, so this rule has
  // to stay ahead of the compile rules.
  text += program + ':' + objects + "\n\t$(LINKER) $(LDFLAGS) -o " + program + objects +
          " $(LDLIBS)\n\n";
  // $(CPPFLAGS) is used only when a header folder made the text above define it. The leading tab
  // is what marks the line as a recipe.
  const char* compile =
      headers.empty() ? "\t$(CXX) $(CXXFLAGS) -c -o " : "\t$(CXX) $(CPPFLAGS) $(CXXFLAGS) -c -o ";
  text += DependencyRules(project, cancelFlag, kDefaultObjectExtension,
                          [compile](const std::string& object, const std::string& source) {
                            return compile + object + ' ' + source;
                          });
  return text;
}

}  // namespace

// Keeps the module-list order and leaves out libraries and headers. UpdateIdeProject uses this
// list too, so a change here also alters the project file's entries.
std::vector<SourceModule> CollectSourceModules(const GeneratorContext& project) {
  std::vector<SourceModule> sources;
  for (Module* module : project.model.GetModuleLists()->Modules()) {
    if (module->IsLibrary() || module->IsHeader()) continue;
    SourceModule source;
    source.module = module;
    source.source = NormalizeSeparators(module->GetFullPath().View());
    source.object = ReplaceExtension(source.source, "obj");
    sources.push_back(std::move(source));
  }
  return sources;
}

// A makefile "app.mak" gives "app.lnk". The link rule refers to the file by this name and
// GenerateMakefile writes it, so both have to call this function.
std::string LinkFileName(const GeneratorContext& project) {
  return ReplaceExtension(project.settings.makefile.View(), "lnk");
}

std::string MakeCompileRules(const GeneratorContext& project, const bool* cancelFlag) {
  return DependencyRules(project, cancelFlag, "obj",
                         [](const std::string& object, const std::string& source) {
                           // GNU make takes a recipe line only after a tab.
                           return "\t$(CC) $(CFLAGS) -o" + object + ' ' + source;
                         });
}

// The prerequisites only decide when to link again; the linker gets the objects themselves from
// the response file behind "@". The list here and the one in MakeLinkFileText therefore have to
// match.
std::string MakeLinkRules(const GeneratorContext& project) {
  ProgressWindow::SetSecondLineText(LoadResourceString(kTextWritingLinkRules));
  std::string text = EscapeForMake(project.settings.executableFileName.View());
  text += ':';
  for (const SourceModule& source : CollectSourceModules(project)) {
    text += ' ';
    text += EscapeForMake(source.object);
  }
  if (project.settings.linkExtraObject) {
    text += ' ';
    text += EscapeForMake(ExtraObject(project));
  }
  text += "\n\t";
  text += project.settings.linkerName.View();
  text += " @";
  text += EscapeForMake(LinkFileName(project));
  text += '\n';
  return text;
}

std::string MakeMakefileText(const GeneratorContext& project, const bool* cancelFlag) {
  std::string scheme;
  const std::string schemePath = InDirectory(project, project.settings.makefileScheme.View());
  if (project.settings.makefileScheme.IsEmpty() || !IsRegularFile(schemePath) ||
      !ReadWholeFile(schemePath, scheme)) {
    return DefaultMakefileText(project, cancelFlag);
  }
  // These two variables stand before the scheme's lines because the compile rules refer to them;
  // an assignment in the scheme itself comes later and replaces them.
  std::string text = "CC=";
  text += project.settings.compilerName.View();
  text += "\nCFLAGS=";
  text += project.settings.compilerOptions.View();
  text += "\n\n";
  for (const std::string& line : SchemeLines(scheme)) {
    YieldToApplication();
    // A marker counts only at the very start of a line, and the whole line is replaced, including
    // whatever follows the marker.
    if (StartsWith(line, kCompileRulesMarker)) {
      text += MakeCompileRules(project, cancelFlag);
    } else if (StartsWith(line, kLinkRulesMarker)) {
      text += MakeLinkRules(project);
    } else {
      text += line;
    }
  }
  return text;
}

std::string MakeLinkFileText(const GeneratorContext& project) {
  const std::vector<SourceModule> sources = CollectSourceModules(project);
  const bool extra = project.settings.linkExtraObject.IsSet();
  // Counts the object lines that need a "+" because another object follows. Two modules alone give
  // 1: "a.obj+", "b.obj". With the extra object it is 2, and the extra object closes the list. The
  // test for zero keeps the unsigned count from wrapping.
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
    text += ExtraObject(project);
    text += '\n';
  }
  // A library gets a "+" only when another one follows. The second library is present exactly when
  // the extra object is, hence the test of extra for the first. With everything present and
  // "m.lib" set by the user, the line reads "vekta.lib+quorix.lib+m.lib".
  const bool userLibraries = !project.settings.libraries.IsEmpty();
  std::string firstLibrary;
  if (AnySymbolicCardMax(project)) {
    firstLibrary = "vekta.lib";
    if (userLibraries || extra) firstLibrary += '+';
  }
  std::string secondLibrary;
  if (extra) {
    secondLibrary = "quorix.lib";
    if (userLibraries) secondLibrary += '+';
  }
  // An empty setting still gets its line end, so the lines after it keep their position in the
  // file.
  text += project.settings.executableFileName.View();
  text += '\n';
  text += project.settings.mapFileName.View();
  text += ' ';
  text += project.settings.linkerOptions.View();
  text += '\n';
  text += firstLibrary;
  text += secondLibrary;
  text += project.settings.libraries.View();
  text += '\n';
  text += project.settings.definitionFileName.View();
  text += '\n';
  return text;
}

bool GenerateMakefile(const GeneratorContext& project, PlatformWindow* parent) {
  Services& services = project.model.WindowServices();
  if (project.settings.makefile.IsEmpty()) {
    services.ShowInfo(LoadResourceString(kTextNoMakefileName), 0, parent);
    return false;
  }
  // The progress window holds the address of this flag, so each way out below closes the window
  // before returning.
  bool cancelled = false;
  ProgressWindow::Open(parent, LoadResourceString(kTextWritingMakefile), true, &cancelled);
  const std::string makefilePath = InDirectory(project, project.settings.makefile.View());
  std::string reason;
  if (IsDirectory(makefilePath)) reason = "the name is a directory";
  // When the name is a directory, the include scan is skipped and the condition below fails
  // without trying to write.
  const std::string makefile =
      reason.empty() ? MakeMakefileText(project, &cancelled) : std::string();
  if (!reason.empty() || !WriteIfChanged(makefilePath, makefile, reason)) {
    ProgressWindow::Close();
    services.ShowInfo(FileMessage(makefilePath, kTextMakefileNotWritten, reason), 0, parent);
    return false;
  }
  ProgressWindow::SetFirstLineText(LoadResourceString(kTextMakefileWritten));
  ProgressWindow::SetFirstLineText(LoadResourceString(kTextWritingLinkFile));

  const std::string linkPath = InDirectory(project, LinkFileName(project));
  YieldToApplication();
  bool written = true;
  if (IsDirectory(linkPath)) {
    reason = "the name is a directory";
    written = false;
  } else {
    written = WriteIfChanged(linkPath, MakeLinkFileText(project), reason);
  }
  // The window closes before a message appears. If only the response file fails, the result is
  // false although the new makefile is already in place.
  ProgressWindow::Close();
  if (!written) {
    services.ShowInfo(FileMessage(linkPath, kTextLinkFileNotWritten, reason), 0, parent);
  }
  return written;
}

ProgramResult MakeProgram(const GeneratorContext& project, MainApplication& app) {
  if (project.settings.makefile.IsEmpty()) {
    project.model.WindowServices().ShowInfo(LoadResourceString(kTextNoMakefileName));
    return {};
  }
  // The makefile's name can stay relative, because the command is given the objectbase's directory
  // to run in.
  std::vector<std::string> arguments = {"make", "-f", project.settings.makefile.Str()};
  const std::string directory = project.document.EnterDirectory();
  return app.RunExternalCommand(std::move(arguments), directory, kBuildTask);
}

}  // namespace zuv
