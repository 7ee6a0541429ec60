#pragma once
// The import driver: reads one path into the model. A Turbo C project file stands for
// the files it lists; any other path is a C++ header or source read into the module of
// its file name, which is emptied and filled again by the file-scope parser. The import
// mode decides whether included files are read and whether a header's source is queued.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace zuv {

class Objectbase;

// Includes nested deeper are reported and not read.
inline constexpr int kMaxIncludeDepth = 200;
// Resource texts: a file that cannot be opened (with the path put in), includes nested
// too deeply, the progress window's title and line.
inline constexpr int32_t kTextCannotOpenFile = 1107;
inline constexpr int32_t kTextIncludesTooDeep = 942;

// A project file, or one C++ file.
void ImportPath(Objectbase& objectbase, const std::string& path, bool isExplicit);
// One C++ file into its module (the installed ImportSourceFile of the objectbase).
void ImportSourceFile(Objectbase& objectbase, const std::string& path, bool isExplicit);
// A file named by an "#include" or read through one.
void ImportIncludedPath(Objectbase& objectbase, const std::string& name);

// The regular file a name stands for: as given (a relative name from the core's current
// directory), else along the search path; in each directory a name not found as
// written is matched without regard to case. "" when there is none.
std::string FindSourceFile(std::string_view name, std::string_view searchPath);
// That file opened, or a handle that is not open.
FileHandle OpenSourceFile(const std::string& path, FileAccess access, FileShare share,
                          std::string_view searchPath);

// True for a name whose extension begins with "h" ('h', 'hpp', 'hxx').
bool IsHeaderFileName(std::string_view name);

}  // namespace zuv
