#pragma once
// The objectbase that a module or a module element belongs to, as the module dialogs
// reach it: for the module lists, the query link and the modified flag.
namespace zuv {

class Module;
class ModuleElement;
class ModuleLists;
class Objectbase;

Objectbase* ObjectbaseOfLists(const ModuleLists* lists);
Objectbase* ObjectbaseOfModule(const Module& module);
Objectbase* ObjectbaseOfElement(const ModuleElement& element);
// Sets the modified flag of the module's objectbase (nothing without one).
void SetModuleObjectbaseModified(const Module* module);

}  // namespace zuv
