#pragma once
// The windows an objectbase keeps, one of each, in its window registry: made on first
// use through the factories of its hooks. Each does nothing while its factory is not
// installed.
namespace zuv {

class Objectbase;
class PlatformWindow;

// "Edit modules" and "Edit datatypes": made on first use, shown and brought to the top.
void ShowModulesWindow(Objectbase& ob, PlatformWindow* parent);
void ShowDatatypesWindow(Objectbase& ob, PlatformWindow* parent);
// The quick-reference window: made on first use (hidden), shown and brought to the top.
void ShowQuickRefWindow(Objectbase& ob);
// The query window: made shown on first use; later shown, restored and raised.
void ShowQueryWindow(Objectbase& ob);

}  // namespace zuv
