#pragma once
// The objectbase commands' entries for the project option dialogs: "Objectbase
// information...", "Edit makefile options", "Execute...", "Code generator options",
// "Edit default comments", "ObjectStore options" and "Editor options"; the "New
// ObjectBase" dialog reaches them through the same entries.
#include "dialogs/project_option_dialogs.h"

namespace zuv {

class MainApplication;
struct ObjectbaseDialogs;

// run: how "Execute..." starts a command line.
void AddProjectOptionDialogRunners(ObjectbaseDialogs& dialogs, ExternalCommandRunner run);
// "Execute..." starts its command line through the application's external-command runner.
void AddProjectOptionDialogRunners(ObjectbaseDialogs& dialogs, MainApplication& app);

}  // namespace zuv
