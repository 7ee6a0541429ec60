/*
 * Fills the objectbase with a small program that checks itself by one printed line and its exit
 * status. Container and enumeration come first, then the modules, then Item, Book derived from it
 * and Shelf holding both, as each class refers to those before it. The program comes last and
 * draws on them all.
 */
#include "library_model.h"

#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"

namespace zuv {

LibraryModel::LibraryModel(Objectbase& objectbase) : HandBuiltModel(objectbase) {
  Module* vector = AddModule("vector", "vector", true);
  vector->SetLibrary(true);
  // The key v is what books gives as its maximum cardinality below, which makes that member a
  // std::vector of Item pointers.
  ob.GetModelStore().ContainerClasses().Append(
      new ContainerClass("v", "std::vector", 1, 1, "vector"));
  auto* genre = new Datatype(&ob, ob.GetModelStore().Modules().GetGlobalTypesModule());
  genre->SetName("Genre");
  genre->SetTypedef(0);
  genre->AddElement("novel");
  genre->AddElement("poem");
  ob.GetDatatypeList().Append(genre);

  itemHeader = AddModule("item header", "item.h", true);
  itemSource = AddModule("item source", "item.cpp", false);
  bookHeader = AddModule("book header", "book.h", true);
  bookSource = AddModule("book source", "book.cpp", false);
  shelfHeader = AddModule("shelf header", "shelf.h", true);
  shelfSource = AddModule("shelf source", "shelf.cpp", false);

  item = AddClass("Item", itemHeader, itemSource, "struct");
  // For a constructor the return type text carries the initialiser list: each new Item raises made
  // and keeps the result as its id.
  AddMethod(item, "Item", "id(++made)", "", "");
  AddMethod(item, "~Item", "", "", "")->SetVirtual(true);
  Slot* cost = AddMethod(item, "Cost", "int", "", "return 1;");
  cost->SetVirtual(true);
  cost->SetConst(true);
  Slot* made = AddMember(item, "made", static_cast<int>(SlotKind::kInteger));
  made->SetStatic(true);
  // A constant initial value is in place before the global shelf, defined in another source, is
  // constructed, so counting starts at 0 whatever the link order.
  made->SetInitialValue("0");
  made->MoveDefinitionToModule(itemSource);
  AddMember(item, "id", static_cast<int>(SlotKind::kInteger));
  // A class nested in the struct, its members defined with the struct's.
  auto* declaring = new Slot(item);
  declaring->SetKind(SlotKind::kClass);
  declaring->SetAccess(1);
  // Class and slot refer to each other: Tag is built on the slot that declares it in Item, and the
  // slot then receives Tag.
  tag = new ModelClass(&ob, declaring);
  tag->SetClassType(ob.FindClassType("class"));
  declaring->SetNestedClass(tag);
  tag->AssignOwnName("Tag");
  ob.GetClassList().Append(tag);
  AddMember(tag, "code", static_cast<int>(SlotKind::kInteger));
  AddMethod(tag, "Code", "int", "int offset = 0", "return code + offset;")->SetConst(true);
  Slot* label = AddMember(item, "tag", static_cast<int>(SlotKind::kUserDefined));
  label->SetDatatypeName("Tag");

  book = AddClass("Book", bookHeader, bookSource);
  Inherit(book, item, false);
  AddMember(book, "pages", static_cast<int>(SlotKind::kInteger));
  Slot* kind = AddMember(book, "genre", static_cast<int>(SlotKind::kUserDefined));
  kind->SetDatatypeName("Genre");
  AddMethod(book, "Set", "void", "int count, Genre of = novel", "pages = count;\ngenre = of;");
  Slot* bookCost = AddMethod(book, "Cost", "int", "", "return pages / 100 + 1;");
  bookCost->SetVirtual(true);
  bookCost->SetConst(true);

  shelf = AddClass("Shelf", shelfHeader, shelfSource);
  Slot* first = AddMember(shelf, "first", static_cast<int>(SlotKind::kMemberClass));
  first->SetValueClass(book);
  Slot* books = AddMember(shelf, "books", static_cast<int>(SlotKind::kReference));
  books->SetValueClass(item);
  books->SetCardMaxText("v");
  AddMethod(shelf, "Total", "int", "",
            "int total = 0;\nfor (Item* each : books) total += each->Cost();\nreturn total;")
      ->SetConst(true);
  auto* global = new Instance("shelf");
  shelf->AddInstance(global);
  global->GetDeclarationElement().MoveToModule(shelfHeader);
  global->GetDefinitionElement().MoveToModule(shelfSource);

  // The global shelf is built before main, so its Book has id 1 and plain brings made to 2;
  // Code(1) gives 6 + 1 = 7 and the genre test 1. Total reaches Book's Cost through the virtual
  // call, 250 / 100 + 1 = 3, and adds 1 for plain: 4, so main returns 0.
  AddProgram({shelfHeader},
             "#include <cstdio>\n\n"
             "int main() {\n"
             "  Item plain;\n"
             "  shelf.first.Set(250, poem);\n"
             "  shelf.books.push_back(&shelf.first);\n"
             "  shelf.books.push_back(&plain);\n"
             "  plain.tag.code = 6;\n"
             "  std::printf(\"%d %d %d %d\\n\", Item::made, shelf.first.id, plain.tag.Code(1),\n"
             "              shelf.first.genre == poem);\n"
             "  return shelf.Total() == 4 ? 0 : 1;\n"
             "}");
}

}  // namespace zuv
