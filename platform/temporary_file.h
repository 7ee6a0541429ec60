#pragma once
// The temporary files that every writer fills beside its target before renaming them over
// it. The new file takes the target's mode and owner (a user who may not give a file away
// keeps at least its group), a write-protected target is not
// replaced, and the temporary files that an earlier, interrupted write of this program
// left beside the same target are removed first.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

struct FileTarget;

// The mode a new target gets when there is no old file to take it from: the process's
// default (0666 less the umask), or owner-only for files that hold secrets.
enum class NewFileMode { Default, OwnerOnly };

// True when an existing target may be replaced: the user may write it, and it is not
// write-protected (no write permission for anyone; root's writes do not override that).
// A missing target may always be made. False and the reason otherwise: write-protected,
// or no permission for this user.
bool MayReplaceFile(std::string_view target, std::string* error = nullptr);

// Creates a new temporary file beside the target for writing, with the target's mode and
// owner (or the new-file mode when the target does not exist). Refuses a target that may
// not be replaced (EACCES). The descriptor, or -1 with errno set.
int OpenTemporaryBeside(const std::string& target, std::string& temporaryPath,
                        NewFileMode mode = NewFileMode::Default);
// The same for a target just looked at: its mode and owner as found then.
int OpenTemporaryBeside(const FileTarget& target, std::string& temporaryPath,
                        NewFileMode mode = NewFileMode::Default);

// For a target that is not there yet: a new file without a name in the target's folder,
// for writing, with the new-file mode; stale leftovers are cleared as for a named one.
// -1 with errno set when the folder's file system makes none; a named one serves then.
int OpenUnnamedBeside(const std::string& target, NewFileMode mode = NewFileMode::Default);
// Gives a file that OpenUnnamedBeside made the target's name, which must still be free
// (EEXIST otherwise). False with errno set on failure.
bool NameUnnamedFile(int fd, const std::string& target);

// True when a name in a folder is a temporary file of this program for the target name
// (".<target>.tmp<pid>_<n>"); the pid goes to pid.
bool IsTemporaryNameFor(std::string_view entry, std::string_view targetName, int64_t* pid);

// Removes the temporary files beside the target that a write of this program left and
// that are stale: their process is gone and they have not been written to for a minute,
// or nobody has written to them for a day. The number removed.
int RemoveStaleTemporaryFiles(std::string_view target);
// The same for every target in the folder: the leftovers of any file written there.
int RemoveStaleTemporaryFilesIn(std::string_view directory);

}  // namespace zuv
