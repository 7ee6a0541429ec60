#pragma once
// The print commands of the diagram windows: each makes its document on the
// application's printer and runs "Print..." over it; nothing without printing.
namespace zuv {

class ClassTreeLayout;
class DocumentWindow;
class Objectbase;

void PrintDocumentation(Objectbase& objectbase, DocumentWindow* window);
// The window's class tree; banner: classes with their slots, vertical: top-down.
void PrintClassHierarchy(Objectbase& objectbase, DocumentWindow& window, ClassTreeLayout* layout,
                         bool banner, bool vertical);
void PrintUserList(Objectbase& objectbase, DocumentWindow* window);

}  // namespace zuv
