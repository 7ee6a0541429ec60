#pragma once
// The objectbase commands' entries for the class, inheritance and view dialogs: "Edit
// multiple classes", "Edit slotlist options", "Edit access", "Default inheritance mode",
// "Edit views" and "Select view".
namespace zuv {

class DocumentWindow;
class MainApplication;
class Objectbase;
class PlatformWindow;
struct ObjectbaseDialogs;

// The objectbase's window that the parent stands for, or null.
DocumentWindow* WindowOfParent(Objectbase& objectbase, PlatformWindow* parent);

// app: whose groups "Edit access" offers.
void AddClassDialogRunners(ObjectbaseDialogs& dialogs, MainApplication& app);

}  // namespace zuv
