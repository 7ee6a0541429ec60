#pragma once
// The import commands' entries for the import dialogs: "Import from Objectbase...",
// "Select files to import", "Import source..." and the progress window "Import from
// source", as the objectbase hooks' entries.
namespace zuv {

struct ObjectbaseHooks;

void AddImportDialogRunners(ObjectbaseHooks& hooks);

}  // namespace zuv
