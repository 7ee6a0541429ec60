#pragma once
// The program's command line, read before anything needs a display: --help and --version
// are answered without one, an unknown option ends the program, and the remaining
// arguments are the objectbases to open.
#include <string>
#include <vector>

namespace zuv {

// How a run of the command line ends.
enum class CommandLineAction { kRun, kExit };

// The exit code of a command line that names an unknown option or lacks a value.
inline constexpr int kCommandLineUsageError = 2;

struct CommandLine {
  CommandLineAction action = CommandLineAction::kRun;
  int exitCode = 0;
  // For standard output (help, version) and for standard error (the error).
  std::string output;
  std::string error;
  // With kRun: the program's name first, then each objectbase named.
  std::vector<std::string> arguments;
};

// Reads argv. The options the Qt application takes itself (-platform, -style, ...) are
// accepted and left to it; their values are not objectbases.
CommandLine ReadCommandLine(int argc, const char* const* argv);

}  // namespace zuv
