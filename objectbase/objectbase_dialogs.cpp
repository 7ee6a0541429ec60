/*
 * Looks up the installed dialog runners; a kind whose function is empty counts as missing, so
 * callers test for null only.
 */
#include "objectbase/objectbase_dialogs.h"

#include "objectbase/objectbase_hooks.h"

namespace zuv {

const ModalDialogRunner* ObjectbaseDialogs::Find(ObjectbaseDialogKind kind) const {
  auto found = modal.find(kind);
  if (found == modal.end() || !found->second) return nullptr;
  return &found->second;
}

const ObjectbaseDialogs& GetObjectbaseDialogs(const Objectbase* ob) {
  return HooksOf(ob).dialogs;
}

}  // namespace zuv
