#pragma once
// The orders a user rearranges in "Change order of items": a class's superclasses, its
// subclasses and its slots. The generator writes each list in its order, so OK marks the
// class changed (the objectbase is modified and its file keeps the order); Cancel
// changes nothing. Each answers 1 when the new order was applied, else 0.
namespace zuv {

class ModelClass;
class PlatformWindow;

int ChangeOrderOfSuperclasses(ModelClass& cls);
int ChangeOrderOfSubclasses(ModelClass& cls);
// The dialog stands over the main window, whichever window asks.
int ChangeOrderOfClassList(PlatformWindow* parent, ModelClass& cls);

}  // namespace zuv
