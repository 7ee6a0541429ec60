#pragma once
// A model unlike the generator's golden corpus, built as a user builds one: a diamond of
// virtual inheritance under an abstract base (pure virtual, static, const and inline
// members, default arguments), a container of pointers, types at file scope (the global
// types module) and at class scope, two classes of different modules that point at each
// other, and a main program in a module of its own.
#include "hand_built_model.h"

namespace zuv {

struct ZooModel : HandBuiltModel {
  explicit ZooModel(Objectbase& objectbase);

  // The main program: what it prints and the status it ends with.
  static constexpr const char* kOutput = "duck 2 1 1 5\n";
  static constexpr int kExitStatus = 0;

  Module* animalHeader;  // animal.h: Animal
  Module* animalSource;  // animal.cpp
  Module* kindsHeader;   // kinds.h: Walker and Swimmer, both virtual public Animal
  Module* kindsSource;   // kinds.cpp
  Module* duckHeader;    // duck.h: Duck, public Walker and Swimmer
  Module* duckSource;    // duck.cpp
  Module* pondHeader;    // pond.h: Pond
  Module* pondSource;    // pond.cpp
  ModelClass* animal;
  ModelClass* walker;
  ModelClass* swimmer;
  ModelClass* duck;
  ModelClass* pond;
  Slot* mass;                      // Animal's inline const Mass (Weight scale = 2)
  UserEntry* mainText;             // main(), in the program module main.cpp
  static const char* const kMain;  // its text
};

}  // namespace zuv
