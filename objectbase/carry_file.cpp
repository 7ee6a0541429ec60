/*
 * Tests for a named file under one directory and copies it to the same relative place under
 * another, creating the parent directory first.
 */
#include "objectbase/carry_file.h"

#include "foundation/progress_window.h"
#include "platform/paths.h"

namespace zuv {

bool FileExistsInDirectory(std::string_view name, std::string_view oldDirectory,
                           std::string_view newDirectory) {
  (void)newDirectory;
  return !name.empty() && IsRegularFile(JoinPath(oldDirectory, name));
}

bool CarryFileToDirectory(std::string_view name, std::string_view oldDirectory,
                          std::string_view newDirectory, std::string* reason) {
  const std::string source = JoinPath(oldDirectory, name);
  // Nothing to carry counts as success, so false is left for a failed directory or copy.
  if (name.empty() || !IsRegularFile(source)) return true;
  ProgressWindow::SetSecondLineText(name);
  const std::string target = JoinPath(newDirectory, name);
  // Anything at the target path counts, even a directory, and leaves reason untouched.
  if (PathExists(target)) return true;
  std::string directoryError;
  if (!EnsureParentDirectory(target, &directoryError)) {
    if (reason) *reason = directoryError;
    return false;
  }
  return CopyFileTo(source, target, reason);
}

}  // namespace zuv
