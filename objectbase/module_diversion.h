#pragma once
// Modules named like ones the current user may not change. What an import or a paste
// puts into such a module goes into a module of his own instead: while the diversion is
// on, the module lists answer the name with that module; at the end it gets a name and
// a file name of its own, and the user is told where his elements went.
#include <string>
#include <string_view>
#include <vector>

#include "model/modules/module_lists.h"

namespace zuv {

class Module;

class ModuleDiversion {
 public:
  explicit ModuleDiversion(ModuleLists& lists) : lists_(lists) {}
  ~ModuleDiversion() { Stop(); }
  ModuleDiversion(const ModuleDiversion&) = delete;
  ModuleDiversion& operator=(const ModuleDiversion&) = delete;

  // From now on the name leads to the module of the user's own.
  void Divert(std::string_view name, Module* own);
  bool IsDiverted(std::string_view name) const { return redirects_.count(name) != 0; }
  bool IsEmpty() const { return diverted_.empty(); }
  // The lists answer the diverted names with the user's modules (until Stop).
  void Start() { lists_.SetNameRedirects(&redirects_); }
  void Stop() { lists_.SetNameRedirects(nullptr); }
  // Stops; gives each of the user's modules a name (and a file name) that no other module
  // has and answers a line per module, saying that what the source ("the file", "the
  // clipboard") held for the other group's module went into it.
  std::vector<std::string> Finish(std::string_view source);

 private:
  ModuleLists& lists_;
  ModuleLists::NameRedirects redirects_;
  // The user's modules, with the names of the modules they stand beside.
  std::vector<std::pair<Module*, std::string>> diverted_;
};

}  // namespace zuv
