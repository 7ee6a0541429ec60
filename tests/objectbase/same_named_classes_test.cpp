// Classes of one simple name, nested in different classes, at the top and nested deeper:
// a reference to any of them keeps its class through a save and a load and through a copy
// and a paste into another objectbase, with its declaration text and its relation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_operations_fixture.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/relation.h"
#include "objectbase/objectbase_file.h"
#include "platform/file_handle.h"
#include "support/temp_dir.h"

namespace zuv::ops_test {
namespace {

// The classes every objectbase of these tests holds, in this order; the one named is left
// out (the class that a paste brings).
void AddSameNamedClasses(Objectbase& ob, const std::string& without = "") {
  auto top = [&](const char* name) {
    return name == without ? nullptr : AddClass(ob, name, HeaderModule::kNone);
  };
  if (ModelClass* a = top("A")) AddNested(ob, a, "Node");
  if (ModelClass* b = top("B")) AddNested(ob, b, "Node");
  top("Node");
  top("C");
  if (ModelClass* x = top("X")) {
    AddNested(ob, AddNested(ob, x, "Y"), "Node");
    AddNested(ob, x, "Node");
  }
}

struct Reference {
  const char* owner;  // qualified names
  const char* slot;
  const char* valueClass;
};

constexpr Reference kReferences[] = {
    {"C", "head", "B::Node"},
    {"C", "first", "A::Node"},
    {"C", "top", "Node"},
    {"C", "deep", "X::Y::Node"},
    // From a class that holds a nested class of the same name.
    {"B", "top", "Node"},
    {"B", "other", "A::Node"},
    {"B", "own", "B::Node"},
    // From nested classes.
    {"A::Node", "next", "B::Node"},
    {"B::Node", "up", "Node"},
    {"X::Y", "outer", "X::Node"},
    {"X::Y", "own", "X::Y::Node"},
    {"X::Y::Node", "peer", "X::Node"},
    {"X::Node", "deeper", "X::Y::Node"},
};

std::string OuterName(const std::string& qualified) {
  return qualified.substr(0, qualified.find("::"));
}

class SameNamedClasses : public OpsFixture {
 protected:
  SameNamedClasses() {
    AddSameNamedClasses(source);
    for (const Reference& r : kReferences) {
      ModelClass* owner = source.FindClassByQualifiedName(r.owner);
      Slot* slot = zuv::AddSlot(owner, r.slot, SlotKind::kReference);
      slot->SetValueClass(source.FindClassByQualifiedName(r.valueClass));
      source.GetModelContext().ApplySlotRelationRules(*owner, *slot);
    }
  }

  // The slot's value class, declaration text (the class's simple name) and type text
  // (its qualified name), and its relation, as one text.
  static std::string Facts(Objectbase& ob, const Reference& r) {
    ModelClass* owner = ob.FindClassByQualifiedName(r.owner);
    if (!owner) return "no class";
    Slot* slot = owner->FindSlot(r.slot);
    if (!slot) return "no slot";
    std::string text;
    text += slot->GetValueClass() ? slot->GetValueClass()->GetQualifiedName().Str() : "none";
    text += " [" + slot->GetDeclarationText().Str() + "] " + slot->GetDatatypeText().Str();
    if (const Relation* relation = slot->GetRelation()) {
      text += " relation ";
      text += relation->GetFromClass() ? relation->GetFromClass()->GetQualifiedName().Str() : "-";
      text += " to ";
      text += relation->GetToClass() ? relation->GetToClass()->GetQualifiedName().Str() : "-";
    } else {
      text += " no relation";
    }
    return text;
  }
  static std::string Expected(const Reference& r, const std::string& declaration) {
    return std::string(r.valueClass) + " [" + declaration + "] " + r.valueClass + "* relation " +
           r.owner + " to " + r.valueClass;
  }

  Objectbase source;
  TempDir dir_;
};

TEST_F(SameNamedClasses, AReferenceKeepsItsClassThroughSaveAndLoad) {
  const std::string path = dir_.File("same.zuv");
  {
    FileHandle file = CreateFileForWriting(path);
    std::string message;
    ASSERT_TRUE(WriteObjectbaseFile(source, file, message)) << message;
    ASSERT_TRUE(file.Close());
  }
  Objectbase loaded;
  FileHandle file = OpenFileForReading(path);
  std::string reason;
  ASSERT_EQ(ReadObjectbaseFile(loaded, file, nullptr, reason), ReadOutcome::Loaded) << reason;
  EXPECT_EQ(ClassNames(loaded), ClassNames(source));
  for (const Reference& r : kReferences) {
    SCOPED_TRACE(std::string(r.owner) + "::" + r.slot);
    const std::string declaration =
        source.FindClassByQualifiedName(r.owner)->FindSlot(r.slot)->GetDeclarationText().Str();
    EXPECT_EQ(Facts(source, r), Expected(r, declaration));
    EXPECT_EQ(Facts(loaded, r), Expected(r, declaration));
  }
}

TEST_F(SameNamedClasses, AReferenceKeepsItsClassThroughCopyAndPaste) {
  for (const Reference& r : kReferences) {
    SCOPED_TRACE(std::string(r.owner) + "::" + r.slot);
    // The class the slot is in, with the classes around it, goes into an objectbase that
    // holds all the others.
    const std::string outer = OuterName(r.owner);
    Objectbase target;
    AddSameNamedClasses(target, outer);
    const std::vector<ModelClass*> pasted =
        Paste(target, Block({source.FindClassByQualifiedName(outer)}));
    ASSERT_EQ(pasted.size(), 1u);
    const std::string declaration =
        source.FindClassByQualifiedName(r.owner)->FindSlot(r.slot)->GetDeclarationText().Str();
    EXPECT_EQ(Facts(target, r), Expected(r, declaration));
    // Nothing was made in place of a class that is there.
    EXPECT_EQ(target.GetClassList().Count(), source.GetClassList().Count());
  }
}

// A class that the target does not hold is made once, as a library class under its own
// name, whether it was named from the top or from a nested place.
TEST_F(SameNamedClasses, AMissingClassIsMadeUnderItsOwnName) {
  Objectbase target;
  const std::vector<ModelClass*> pasted =
      Paste(target, Block({source.FindClassByQualifiedName("C")}));
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(ClassNames(target), (std::vector<std::string>{"C", "Node"}));
  EXPECT_TRUE(target.FindClassByQualifiedName("Node")->IsLibraryClass());
  for (const char* slot : {"head", "first", "top", "deep"}) {
    EXPECT_EQ(target.FindClassByQualifiedName("C")->FindSlot(slot)->GetValueClass(),
              target.FindClassByQualifiedName("Node"))
        << slot;
  }
}

// Two classes of one name (left by an older import, say): each comes back into its module
// at its place, and no module or class is made for either.
TEST_F(SameNamedClasses, TwoClassesOfOneNameKeepTheirModulesAndPlaces) {
  Objectbase first;
  Module* header = Module::ConstructNamed(first.GetModuleLists(), "twins.h");
  Module* other = Module::ConstructNamed(first.GetModuleLists(), "other.h");
  AddClass(first, "Twin", HeaderModule::kNone)->MoveToModule(header);
  AddClass(first, "Plain", HeaderModule::kNone)->MoveToModule(header);
  AddClass(first, "Twin", HeaderModule::kNone)->MoveToModule(other);
  AddClass(first, "Twin", HeaderModule::kNone)->MoveToModule(header);
  ModelClass* last = AddClass(first, "Last", HeaderModule::kNone);
  last->MoveToModule(other);
  zuv::AddSlot(first.GetClassList().ItemAt(3), "third", SlotKind::kInteger);
  auto picture = [](Objectbase& ob) {
    std::vector<std::string> lines;
    for (ModelClass* cls : ob.GetClassList()) {
      lines.push_back(cls->GetQualifiedName().Str() + " in " +
                      (cls->GetModule() ? cls->GetModule()->GetName().Str() : "none") + " with " +
                      std::to_string(cls->Slots().Count()));
    }
    for (Module* module : ob.GetModuleLists()->Modules()) {
      std::string line = module->GetName().Str() + ":";
      for (ModuleElement* element : module->Elements()) {
        line += " " + element->Describe().Str();
        if (element->GetKind() == ModuleElementKind::kClassDeclaration) {
          // which of the classes it is
          int place = 0;
          for (ModelClass* cls : ob.GetClassList()) {
            ++place;
            if (&cls->GetDeclarationElement() == element) line += "#" + std::to_string(place);
          }
        }
      }
      lines.push_back(line);
    }
    return lines;
  };
  const std::string path = dir_.File("twins.zuv");
  {
    FileHandle file = CreateFileForWriting(path);
    std::string message;
    ASSERT_TRUE(WriteObjectbaseFile(first, file, message)) << message;
    ASSERT_TRUE(file.Close());
  }
  Objectbase loaded;
  FileHandle file = OpenFileForReading(path);
  std::string reason;
  ASSERT_EQ(ReadObjectbaseFile(loaded, file, nullptr, reason), ReadOutcome::Loaded) << reason;
  EXPECT_EQ(picture(loaded), picture(first));
}

}  // namespace
}  // namespace zuv::ops_test
