/*
 * Fills an objectbase with a small zoo of classes, entirely in the constructor, and holds the text
 * of a main program that exercises them. Modules are made first, then the classes placed in them,
 * bases before the classes that inherit from them. Method definitions are moved to the source
 * modules once the slots of the classes concerned are complete. The method bodies, kMain and the
 * expected output in the header depend on each other and have to change together.
 */
#include "zoo_model.h"

#include <memory>

#include "foundation/class_type.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"

namespace zuv {

// The printed line can be followed by hand: food starts at 0, Feed() adds the default 1, and
// Feed(4) makes it 5. Legs gives 2, Fins 1 and the pond holds one animal, hence "duck 2 1 1 5".
// The status is 0 because population keeps its initial 0 and mood was set to loud.
const char* const ZooModel::kMain =
    "#include <cstdio>\n\n"
    "int main() {\n"
    "  Duck duck;\n"
    "  Pond pond;\n"
    "  pond.Add(&duck);\n"
    "  pond.favourite = &duck;\n"
    "  duck.pond = &pond;\n"
    "  Animal& animal = duck;\n"
    "  animal.Feed();\n"
    "  duck.mood = Duck::loud;\n"
    "  std::printf(\"%s %d %d %d %d\\n\", animal.Name(), duck.Legs(), duck.Fins(),\n"
    "              pond.Count(), animal.Feed(4));\n"
    "  return Animal::population == 0 && duck.mood == Duck::loud ? 0 : 1;\n"
    "}";

ZooModel::ZooModel(Objectbase& objectbase) : HandBuiltModel(objectbase) {
  // The container is a template of the standard library, included from its module.
  Module* vector = AddModule("vector", "vector", true);
  // Marks the module as one to include from, not one to generate.
  vector->SetLibrary(true);
  // "v" is the key by which a member picks this container, as Pond's animals does below; the last
  // argument repeats the name of the module added above.
  ob.GetModelStore().ContainerClasses().Append(
      new ContainerClass("v", "std::vector", 1, 1, "vector"));

  // File scope: a typedef and an enumeration in the global types module.
  Module* types = ob.GetModelStore().Modules().GetGlobalTypesModule();
  auto* weight = new Datatype(&ob, types);
  weight->SetName("Weight");
  // The flag tells the two kinds of datatype apart: 1 goes with a declaration text, 0 with a list
  // of enumeration elements.
  weight->SetTypedef(1);
  weight->SetDeclaration("unsigned int Weight");
  ob.GetDatatypeList().Append(weight);
  auto* habitat = new Datatype(&ob, types);
  habitat->SetName("Habitat");
  habitat->SetTypedef(0);
  habitat->AddElement("land");
  habitat->AddElement("water");
  ob.GetDatatypeList().Append(habitat);

  animalHeader = AddModule("animal header", "animal.h", true);
  animalSource = AddModule("animal source", "animal.cpp", false);
  kindsHeader = AddModule("kinds header", "kinds.h", true);
  kindsSource = AddModule("kinds source", "kinds.cpp", false);
  duckHeader = AddModule("duck header", "duck.h", true);
  duckSource = AddModule("duck source", "duck.cpp", false);
  pondHeader = AddModule("pond header", "pond.h", true);
  pondSource = AddModule("pond source", "pond.cpp", false);

  animal = AddClass("Animal", animalHeader, animalSource);
  animal->AssignComment("Anything kept in the zoo.");
  // For a constructor the argument that is otherwise the return type carries the member
  // initialiser, here the one that starts food at 0.
  AddMethod(animal, "Animal", "food(0)", "", "");
  Slot* destructor = AddMethod(animal, "~Animal", "", "", "");
  destructor->SetVirtual(true);
  // "=0" stands where a body would and makes the method pure, so a class needs its own Name, as
  // Duck has, before it can be instantiated.
  Slot* name = AddMethod(animal, "Name", "const char*", "", "=0");
  name->SetVirtual(true);
  name->SetConst(true);
  Slot* population = AddMember(animal, "population", static_cast<int>(SlotKind::kInteger));
  population->SetStatic(true);
  population->SetInitialValue("0");
  Slot* food = AddMember(animal, "food", static_cast<int>(SlotKind::kInteger));
  food->SetAccess(2);
  Slot* home = AddMember(animal, "habitat", static_cast<int>(SlotKind::kUserDefined));
  home->SetDatatypeName("Habitat");
  AddMethod(animal, "Feed", "int", "int amount = 1", "food += amount;\nreturn food;");
  mass = AddMethod(animal, "Mass", "Weight", "Weight scale = 2",
                   "return static_cast<Weight>(food) * scale;");
  mass->SetInline(true);
  mass->SetConst(true);
  // Comes after the flags are set, so that NeedsDefinition judges the finished slots. A slot added
  // to Animal below this loop would not be moved.
  for (Slot* slot : animal->Slots()) {
    if (slot->NeedsDefinition()) slot->MoveDefinitionToModule(animalSource);
  }

  walker = AddClass("Walker", kindsHeader, kindsSource);
  swimmer = AddClass("Swimmer", kindsHeader, kindsSource);
  // The last argument asks for virtual inheritance. Duck thereby holds a single Animal, so binding
  // an Animal& to it in kMain is unambiguous and there is one food count.
  Inherit(walker, animal, true);
  Inherit(swimmer, animal, true);
  AddMethod(walker, "Legs", "int", "", "return 2;")->SetConst(true);
  AddMethod(swimmer, "Fins", "int", "", "return 1;")->SetConst(true);

  duck = AddClass("Duck", duckHeader, duckSource);
  Inherit(duck, walker, false);
  Inherit(duck, swimmer, false);
  AddMethod(duck, "Name", "const char*", "", "return \"duck\";")->SetConst(true);
  // Class scope: an enumeration of the class and a member of its type.
  Slot* moods = AddMember(duck, "Mood", static_cast<int>(SlotKind::kDatatype));
  // The enumeration belongs to the slot itself, not to the objectbase's list of datatypes. It is
  // filled before the move, since own is empty afterwards.
  auto own = std::make_unique<Datatype>(moods);
  own->SetName("Mood");
  own->SetTypedef(0);
  own->Elements().Append(new EnumItem("calm"));
  own->Elements().Append(new EnumItem("loud"));
  moods->SetOwnDatatype(std::move(own));
  Slot* mood = AddMember(duck, "mood", static_cast<int>(SlotKind::kUserDefined));
  // Refers to the enumeration by name, so it must match the name given to the datatype above.
  mood->SetDatatypeName("Mood");
  mood->SetInitialValue("calm");

  pond = AddClass("Pond", pondHeader, pondSource);
  Slot* animals = AddMember(pond, "animals", static_cast<int>(SlotKind::kReference));
  animals->SetValueClass(animal);
  // Selects the std::vector container, on which push_back in Add and size in Count rely.
  animals->SetCardMaxText("v");
  Slot* favourite = AddMember(pond, "favourite", static_cast<int>(SlotKind::kReference));
  favourite->SetValueClass(duck);
  AddMethod(pond, "Add", "void", "Animal* animal", "animals.push_back(animal);");
  AddMethod(pond, "Count", "int", "", "return static_cast<int>(animals.size());")->SetConst(true);
  // Duck and Pond of different modules point at each other.
  Slot* duckPond = AddMember(duck, "pond", static_cast<int>(SlotKind::kReference));
  duckPond->SetValueClass(pond);

  // Runs after Duck has got its pond member, so that slot is covered too. Animal is left out
  // because its definitions were moved above.
  for (ModelClass* cls : {walker, swimmer, duck, pond}) {
    for (Slot* slot : cls->Slots()) {
      if (slot->NeedsDefinition()) slot->MoveDefinitionToModule(cls->GetSourceModule(true));
    }
  }

  mainText = AddProgram({duckHeader, pondHeader}, kMain);
}

}  // namespace zuv
