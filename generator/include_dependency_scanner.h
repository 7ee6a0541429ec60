#pragma once
// The header files a source includes, directly or through other headers, found by
// reading the "#include" lines of every file once. The makefile's compile rules name
// them as the object file's prerequisites.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

struct IncludeScanRequest {
  std::string sourcePath;  // the source as the makefile names it
  // Directories (";"-separated) for names in angle brackets and for quoted names that
  // are not there as written.
  std::string searchPath;
  bool followSystemIncludes = false;
  // Relative names are taken from here (the objectbase's directory).
  std::string baseDirectory;
  // Stops the scan after the current file when it becomes non-zero.
  const bool* cancelFlag = nullptr;
  // The extension of the object file that the dependency line names first.
  std::string objectExtension = "obj";
};

// "<source>.<objectExtension> :", then each file the source needs once (depth first, in the order
// of the "#include" lines, with the names as written or found), the source itself last.
std::string ScanIncludeDependencies(const IncludeScanRequest& request);

// The name from one source line when it is an include line that the scan follows, else
// empty. systemName tells whether it stood in angle brackets.
std::string ParseIncludeLine(std::string_view line, bool followSystemIncludes, bool& systemName);

// A name as make reads it in a rule: "$" doubled.
std::string EscapeForMake(std::string_view name);

}  // namespace zuv
