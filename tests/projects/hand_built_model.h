#pragma once
// A model built by hand as its user builds one in the editors: modules of the default
// template, classes declared in a header with their members defined in a source, and a
// main program in a module of its own.
#include <cstdint>
#include <string>
#include <vector>

namespace zuv {

class ModelClass;
class Module;
class Objectbase;
class Slot;
class UserEntry;

struct HandBuiltModel {
  explicit HandBuiltModel(Objectbase& objectbase) : ob(objectbase) {}

  // A module of the default template with the file name.
  Module* AddModule(const std::string& name, const std::string& fileName, bool header);
  // A class of the class type declared in the header, its members defined in the source.
  ModelClass* AddClass(const std::string& name, Module* header, Module* source,
                       const char* type = "class");
  // A public member; a method's definition goes to its class's source.
  Slot* AddMethod(ModelClass* cls, const std::string& name, const std::string& returnType,
                  const std::string& parameters, const std::string& body);
  Slot* AddMember(ModelClass* cls, const std::string& name, int kind);
  // sub inherits from super, publicly.
  static void Inherit(ModelClass* sub, ModelClass* super, bool isVirtual);
  // The program module main.cpp: includes of the headers, then main's text.
  UserEntry* AddProgram(const std::vector<Module*>& headers, const std::string& text);

  Objectbase& ob;
  Module* program = nullptr;
};

}  // namespace zuv
