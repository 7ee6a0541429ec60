/*
 * Holds the one editor hook of the process, null until installed; installing takes no ownership.
 */
#include "objectbase/editor_window_opener.h"

namespace zuv {
namespace {

EditorWindowOpener* installed = nullptr;

}  // namespace

EditorWindowOpener* GetEditorWindowOpener() {
  return installed;
}

void InstallEditorWindowOpener(EditorWindowOpener* opener) {
  installed = opener;
}

}  // namespace zuv
