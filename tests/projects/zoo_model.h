#pragma once
// A model unlike the generator's golden corpus, built as a user builds one: a diamond of
// virtual inheritance under an abstract base (pure virtual, static, const and inline
// members, default arguments), a container of pointers, types at file scope (the global
// types module) and at class scope, two classes of different modules that point at each
// other, and a main program in a module of its own.
#include <string>

namespace zuv {

class ModelClass;
class Module;
class Objectbase;
class Slot;
class UserEntry;

struct ZooModel {
  explicit ZooModel(Objectbase& objectbase);

  // The main program: what it prints and the status it ends with.
  static constexpr const char* kOutput = "duck 2 1 1 5\n";
  static constexpr int kExitStatus = 0;

  Objectbase& ob;
  Module* animalHeader;  // animal.h: Animal
  Module* animalSource;  // animal.cpp
  Module* kindsHeader;   // kinds.h: Walker and Swimmer, both virtual public Animal
  Module* kindsSource;   // kinds.cpp
  Module* duckHeader;    // duck.h: Duck, public Walker and Swimmer
  Module* duckSource;    // duck.cpp
  Module* pondHeader;    // pond.h: Pond
  Module* pondSource;    // pond.cpp
  Module* program;       // main.cpp
  ModelClass* animal;
  ModelClass* walker;
  ModelClass* swimmer;
  ModelClass* duck;
  ModelClass* pond;
  Slot* mass;                      // Animal's inline const Mass (Weight scale = 2)
  UserEntry* mainText;             // main(), in the program module
  static const char* const kMain;  // its text

  // A module of the default template with the file name.
  Module* AddModule(const std::string& name, const std::string& fileName, bool header);
  // A class declared in the header, its members defined in the source.
  ModelClass* AddClass(const std::string& name, Module* header, Module* source);
  Slot* AddMethod(ModelClass* cls, const std::string& name, const std::string& returnType,
                  const std::string& parameters, const std::string& body);
  Slot* AddMember(ModelClass* cls, const std::string& name, int kind);
};

}  // namespace zuv
