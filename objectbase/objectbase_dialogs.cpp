#include "objectbase/objectbase_dialogs.h"

namespace zuv {
namespace {

ObjectbaseDialogs& Installed() {
  static ObjectbaseDialogs dialogs;
  return dialogs;
}

}  // namespace

const ModalDialogRunner* ObjectbaseDialogs::Find(ObjectbaseDialogKind kind) const {
  auto found = modal.find(kind);
  if (found == modal.end() || !found->second) return nullptr;
  return &found->second;
}

ObjectbaseDialogs& GetObjectbaseDialogs() {
  return Installed();
}

void ResetObjectbaseDialogs() {
  Installed() = ObjectbaseDialogs{};
}

}  // namespace zuv
