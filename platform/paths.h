#pragma once
// File names and folders. Names are kept as given and "/" alone separates their parts:
// a backslash is a character of a name, as on every Linux file system. Relative names are
// resolved against a base directory that the caller gives; nothing here changes the
// working directory.
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

struct FileTarget;

inline bool IsPathSeparator(char c) {
  return c == '/';
}

// The name with every "\\" turned into "/": only for names that imported source text
// gives (#include "dir\\file.h"), where a backslash means a separator.
std::string NormalizeSeparators(std::string_view path);
bool IsAbsolutePath(std::string_view path);

// The directory part of a path, without a trailing separator ("/" for a file in the
// root, "" when the path has no directory part).
std::string GetDirectory(std::string_view path);
// The last element of a path (name and extension).
std::string GetFileName(std::string_view path);
// The text after the last "." of the last element, without the dot; "" when none.
std::string GetExtension(std::string_view path);
// The last element without its extension.
std::string GetBaseName(std::string_view path);
// The path with its extension replaced (or added when it has none); an empty
// extension removes the extension and its dot. The rest of the path is kept as given.
std::string ReplaceExtension(std::string_view path, std::string_view extension);
// Splits a path into its directory part and its last element.
void SplitPath(std::string_view path, std::string& directory, std::string& name);

// A name relative to a directory: the name itself when it is absolute, else the two
// joined by one "/".
std::string JoinPath(std::string_view directory, std::string_view name);
// A name as used: absolute names stay, relative ones are taken from the base directory
// (the process's working directory when the base is empty); "." and ".." parts are
// resolved on the text.
std::string ResolvePath(std::string_view name, std::string_view baseDirectory);

// True when something of that name exists (file or directory).
bool PathExists(std::string_view path);
bool IsRegularFile(std::string_view path);
bool IsDirectory(std::string_view path);
// What a name stands for (symbolic links followed), in one lookup: for callers that ask
// several of the questions above about one name.
enum class PathKind { kMissing, kFile, kDirectory, kOther };
PathKind GetPathKind(std::string_view path);
// True when a file can be created in the directory.
bool IsWritableDirectory(std::string_view directory);
// Creates a directory and its missing parents; false and the reason on failure.
bool MakeDirectories(std::string_view directory, std::string* error = nullptr);

// Copies a file, replacing the target. The copy goes through a temporary file beside
// the target, so a failed copy leaves the old target as it was. False and the reason
// on failure.
bool CopyFileTo(std::string_view source, std::string_view target, std::string* error = nullptr);
// Removes a file; false and the reason on failure.
bool RemoveFile(std::string_view path, std::string* error = nullptr);

// The directories of a search-path text: elements separated by ";" or ":", empty ones
// left out.
std::vector<std::string> SplitSearchPath(std::string_view searchPath);
// Looks for a name along a list of directories, relative ones taken from the base
// directory. An empty list searches the base directory alone. An absolute name is
// only tested itself. The full path of the first existing file, or "" when none.
std::string FindAlongPath(const std::vector<std::string>& directories, std::string_view name,
                          std::string_view baseDirectory);
std::string FindAlongPath(std::string_view searchPath, std::string_view name,
                          std::string_view baseDirectory);

// Writes a whole file through a temporary file beside the target, renamed over it only
// when every write succeeded; an existing target keeps its permissions. On failure the
// old file stays as it was, the temporary file is removed and error gets the reason.
bool WriteWholeFile(std::string_view path, std::string_view contents, std::string* error = nullptr);
// The same for a target just looked at (LookAtTarget); modified, when given, gets the new
// file's time in seconds. A missing target is filled as a file without a name in its
// folder and given its name once complete, so that no part of it is ever seen there.
bool WriteWholeFile(const FileTarget& target, std::string_view contents, std::string* error,
                    int64_t* modified = nullptr);
// Reads a whole file; false and the reason on failure (a missing file too).
bool ReadWholeFile(std::string_view path, std::string& contents, std::string* error = nullptr);

// For writers that stream into the temporary file themselves: the name of a new
// temporary file beside the target, and the rename that puts it in place (on failure
// the temporary file is removed and error gets the reason).
std::string TemporaryPathFor(std::string_view target);
bool CommitTemporaryFile(std::string_view temporaryPath, std::string_view target,
                         std::string* error = nullptr);

// The folder of the running executable ("" when it cannot be found).
std::string GetExecutableDirectory();
// Where an installed program keeps its read-only files, relative to its own folder.
inline constexpr char kInstalledDataDirectory[] = "../share/zuv";
// The folder the program's resource files are read from: the program directory when the
// named file is there, else the installed data folder beside it when it is there, else the
// program directory (whose missing file is then reported).
std::string FindResourceDirectory(std::string_view programDirectory, std::string_view fileName);

// Configuration folders. ZUV_HOME, when set and not empty, replaces both the program
// directory and the configuration folder for the files the program writes.
// The configuration folder: $ZUV_HOME, else $XDG_CONFIG_HOME/zuv, else ~/.config/zuv.
std::string GetConfigDirectory();
// Files the program keeps beside itself ("zuvsys.ini", "users.zuv"). With ZUV_HOME
// both are the file in it. Otherwise the file is read from the configuration folder when
// it is there, else from the program directory; it is written to the configuration
// folder when the file is there or the program directory is not writable, else to the
// program directory.
std::string GetSystemFileReadPath(std::string_view programDirectory, std::string_view name);
std::string GetSystemFileWritePath(std::string_view programDirectory, std::string_view name);
// The users file that counts, for reading and writing alike: the one in the program
// directory when it is there (a folder of the user's own never replaces it); else, with
// ZUV_HOME, the one there; else the program directory's when it is writable; else the
// configuration folder's.
std::string GetUsersFilePath(std::string_view programDirectory, std::string_view name);
// A file of the user's own settings ("zuv.ini"): always in the configuration folder.
std::string GetUserFilePath(std::string_view name);
// Creates the directory a file is to be written to when it is missing.
bool EnsureParentDirectory(std::string_view path, std::string* error = nullptr);

}  // namespace zuv
