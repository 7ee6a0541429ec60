#pragma once
// The objectbase commands' entries for the project option dialogs: "Objectbase
// information...", "Edit makefile options", "Execute...", "Code generator options",
// "Edit default comments", "ObjectStore options" and "Editor options"; the "New
// ObjectBase" dialog reaches them through the same entries.
#include "dialogs/project_option_dialogs.h"

namespace zuv {

struct ObjectbaseDialogs;

// run: how "Execute..." starts a command line; empty: the application's
// external-command runner.
void AddProjectOptionDialogRunners(ObjectbaseDialogs& dialogs, ExternalCommandRunner run = {});

}  // namespace zuv
