#pragma once
// A second model unlike the golden corpus: a struct with a class nested in it, a class
// that holds another module's class by value and a container of pointers to it, a
// global object declared in a header and defined in a source, an enumeration at file
// scope as a default argument, and a static member counted by a constructor.
#include "hand_built_model.h"

namespace zuv {

struct LibraryModel : HandBuiltModel {
  explicit LibraryModel(Objectbase& objectbase);

  static constexpr const char* kOutput = "2 1 7 1\n";
  static constexpr int kExitStatus = 0;

  Module* itemHeader;   // item.h: struct Item with the nested class Tag
  Module* itemSource;   // item.cpp
  Module* bookHeader;   // book.h: Book, public Item
  Module* bookSource;   // book.cpp
  Module* shelfHeader;  // shelf.h: Shelf, and the global object shelf
  Module* shelfSource;  // shelf.cpp
  ModelClass* item;
  ModelClass* tag;
  ModelClass* book;
  ModelClass* shelf;
};

}  // namespace zuv
