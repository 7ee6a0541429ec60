#pragma once
// The makefile and the linker response file of an objectbase, and make run on them.
// The makefile is the user's scheme with its "@@CompileRules" lines replaced by a
// compile rule per source module (with the headers it includes) and its "@@LinkRules"
// lines by the link rule that hands the response file to the linker. Without a scheme
// file it builds and links the program with GNU make and the C++ compiler.
#include <cstdint>
#include <string>
#include <vector>

#include "generator/generator_context.h"
#include "platform/program_starter.h"

namespace zuv {

class MainApplication;
class Module;
class PlatformWindow;

// Resource texts of the makefile command.
inline constexpr int32_t kTextMakefileNotWritten = 1001;
inline constexpr int32_t kTextLinkFileNotWritten = 1002;
inline constexpr int32_t kTextWritingMakefile = 1125;
inline constexpr int32_t kTextScanningSource = 1126;
inline constexpr int32_t kTextWritingLinkRules = 1127;
inline constexpr int32_t kTextMakefileWritten = 1128;
inline constexpr int32_t kTextWritingLinkFile = 1129;
inline constexpr int32_t kTextNoMakefileName = 1413;

// The markers of the scheme.
inline constexpr const char* kCompileRulesMarker = "@@CompileRules";
inline constexpr const char* kLinkRulesMarker = "@@LinkRules";

// The default makefile's compiler and object files.
inline constexpr const char* kDefaultCompiler = "g++";
inline constexpr const char* kDefaultObjectExtension = "o";

// The modules that are compiled and linked (neither library nor header modules), in
// module order, with their source and object file names as the makefile names them.
struct SourceModule {
  Module* module = nullptr;
  std::string source;
  std::string object;
};
std::vector<SourceModule> CollectSourceModules(const GeneratorContext& project);

// The response file's name: the makefile's with the extension "lnk".
std::string LinkFileName(const GeneratorContext& project);

// The texts as written. The compile rules stop before the next module once *cancelFlag
// is set (when given).
// The scheme's rules:
std::string MakeCompileRules(const GeneratorContext& project, const bool* cancelFlag = nullptr);
std::string MakeLinkRules(const GeneratorContext& project);
// The makefile, from the scheme or the default one:
std::string MakeMakefileText(const GeneratorContext& project, const bool* cancelFlag = nullptr);
std::string MakeLinkFileText(const GeneratorContext& project);

// Writes the makefile and then the response file, each only when its bytes change;
// false when no makefile name is set or a file could not be written (after a message).
bool GenerateMakefile(const GeneratorContext& project, PlatformWindow* parent);

// Runs {"make", "-f", makefile} in the objectbase's directory, never through a shell;
// the output and make's exit status are shown, a failure as a failed build. Not started
// without a makefile name. app: the application that runs it.
inline constexpr const char* kBuildTask = "The build";
ProgramResult MakeProgram(const GeneratorContext& project, MainApplication& app);

}  // namespace zuv
