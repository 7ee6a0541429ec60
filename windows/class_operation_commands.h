#pragma once
// The class commands of the diagram windows that ask first: each runs its dialog through
// the installed class dialogs and hands what the dialog gave to the objectbase. Without
// dialogs installed, or on Cancel, nothing changes.
#include <optional>
#include <string>
#include <vector>

#include "objectbase/new_subclass_choice.h"

namespace zuv {

class DocumentWindow;
class GraphNode;
class Instance;
class ModelClass;
class Objectbase;

// The names typed into "Add new class" over the window, by the dialogs of the objectbase;
// nothing when cancelled.
std::optional<std::string> AskNewClassNames(const Objectbase* objectbase, DocumentWindow* window);

// "New class" of a class-tree window: the names typed become classes.
void RunNewClassCommand(Objectbase& objectbase, DocumentWindow& window);

// "Add new subclass" or "Add new superclass" of the class, in a window with a tree. True
// when a class was made.
bool RunAddNewLinkedClassesCommand(Objectbase& objectbase, DocumentWindow& window, ModelClass* cls,
                                   InheritanceDirection direction);

// "Add existing subclass" or superclass of the node's class, in a window with a tree.
// True when a link was made.
bool RunAddExistingLinkedClassesCommand(Objectbase& objectbase, DocumentWindow& window,
                                        GraphNode* node, InheritanceDirection direction);

// "Add instance" over the node's class, in a window with a tree; the instances made.
std::vector<Instance*> RunAddInstanceCommand(Objectbase& objectbase, DocumentWindow& window,
                                             GraphNode* node);

}  // namespace zuv
