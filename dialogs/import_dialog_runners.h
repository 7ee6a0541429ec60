#pragma once
// The import commands' entries for the import dialogs: "Import from Objectbase...",
// "Select files to import", "Import source..." and the progress window "Import from
// source". The program installs them at start.
namespace zuv {

void InstallImportDialogRunners();
void UninstallImportDialogRunners();

}  // namespace zuv
