#pragma once
// The objectbase commands' entries for the class, inheritance and view dialogs: "Edit
// multiple classes", "Edit slotlist options", "Edit access", "Default inheritance mode",
// "Edit views" and "Select view".
namespace zuv {

class DocumentWindow;
class Objectbase;
class PlatformWindow;
struct ObjectbaseDialogs;

// The objectbase's window that the parent stands for, or null.
DocumentWindow* WindowOfParent(Objectbase& objectbase, PlatformWindow* parent);

void AddClassDialogRunners(ObjectbaseDialogs& dialogs);

}  // namespace zuv
