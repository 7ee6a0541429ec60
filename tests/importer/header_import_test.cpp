// A hand-written header read into the model, and generated code read back into the
// same model.
#include <gtest/gtest.h>

#include <string>

#include "import_fixture.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "support/temp_dir.h"

namespace zuv::import_test {
namespace {

std::string FixtureText(const std::string& name) {
  return ReadText(std::string(ZUV_SOURCE_DIR) + "/tests/fixtures/importer/" + name);
}

class HeaderImport : public ImportFixture {};

TEST_F(HeaderImport, AHandWrittenHeader) {
  const std::vector<ModelClass*> classes = ImportText(FixtureText("figures.h"));
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(ErrorCount(), 0) << services_.Texts().front();
  ModelClass* vector = ob_.FindClassByQualifiedName("Vector");
  ModelClass* figure = ob_.FindClassByQualifiedName("Figure");
  ASSERT_TRUE(vector && figure);

  // Overloads that differ only in const are two methods.
  int subscripts = 0;
  for (Slot* slot : vector->Slots()) subscripts += slot->GetName() == "operator []";
  EXPECT_EQ(subscripts, 2);
  EXPECT_EQ(vector->FindSlot("items")->GetKind(), 7);  // 'T *' names no class
  EXPECT_EQ(vector->FindSlot("count")->GetAccess(), 0);

  ASSERT_EQ(figure->SuperclassLinks().Count(), 2);
  EXPECT_TRUE(figure->SuperclassLinks().ItemAt(1)->IsVirtual());
  EXPECT_EQ(figure->SuperclassLinks().ItemAt(2)->GetClass(), vector);
  EXPECT_EQ(figure->SuperclassLinks().ItemAt(2)->GetTemplateParameters(), "Point*");

  auto method = [&](const char* name) -> Slot* {
    for (Slot* slot : figure->Slots()) {
      if (slot->IsMethod() && slot->GetName() == name) return slot;
    }
    return nullptr;
  };
  ASSERT_NE(method("_CLASSDEF"), nullptr);
  EXPECT_EQ(method("_CLASSDEF")->GetParameterList(), "Figure");
  EXPECT_EQ(method("operator =")->GetReturnType(), "Figure&");
  EXPECT_TRUE(method("operator ==")->IsConst());
  EXPECT_EQ(method("operator()")->GetParameterList(), "int x, int y = 0");
  EXPECT_NE(method("operator <<"), nullptr);
  EXPECT_NE(method("operator bool"), nullptr);
  EXPECT_TRUE(method("draw")->IsPureVirtual());
  EXPECT_EQ(method("draw")->GetParameterList(), "int scale = 1, Color color = Red");
  EXPECT_TRUE(method("~Figure")->IsVirtual());
  EXPECT_EQ(figure->FindSlot("count")->GetStaticFlag(), 1);
  EXPECT_EQ(figure->FindSlot("name")->GetCardMax(), "32");
  EXPECT_EQ(figure->FindSlot("Kind")->GetKind(), KindCode(SlotKind::kDatatype));
  EXPECT_EQ(figure->FindSlot("Grid")->GetOwnDatatype()->GetDeclaration(),
            "Vector<Vector<int>> Grid");
  EXPECT_NE(figure->FindSlot("visible: 1"), nullptr);
  ModelClass* box = ob_.FindClassByQualifiedName("Figure::Box");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->FindSlot("bottom"), nullptr);
  EXPECT_EQ(figure->FindSlot("bounds")->PeekValueClass(), nullptr);  // 'Box' alone, not qualified
  int userEntries = 0;
  for (Slot* slot : figure->Slots())
    userEntries += slot->GetKind() == KindCode(SlotKind::kUserEntry);
  EXPECT_EQ(userEntries, 1);  // the pointer to a function

  ASSERT_NE(ob_.FindDatatype("Handle"), nullptr);
  EXPECT_EQ(ob_.FindDatatype("Compare")->GetDeclaration(),
            "int ( * Compare)(const void *, const void *)");
  EXPECT_EQ(ob_.FindDatatype("Color")->Elements().Count(), 3);
}

TEST_F(HeaderImport, GeneratedCodeReadsBackIntoTheSameModel) {
  ImportText(FixtureText("figures.h"));
  // User entries with what the generator writes around them.
  ModelClass* figure = ob_.FindClassByQualifiedName("Figure");
  Slot* entry = AddSlot(figure, "unnamed", SlotKind::kUserEntry, 1);
  entry->SetUserEntry("  // kept\n\n  int raw;  \t");
  const std::string first = Generated(module_);
  ASSERT_FALSE(first.empty());
  const int classes = ob_.GetClassList().Count();
  const int slots = figure->Slots().Count();

  // As the import driver does: the module's own entries go before the file is read again.
  std::vector<ModuleElement*> owned;
  for (ModuleElement* element : module_->Elements()) {
    if (!element->IsModelLinked()) owned.push_back(element);
  }
  for (ModuleElement* element : owned) element->Destroy();

  ImportText(first);
  EXPECT_EQ(ErrorCount(), 0) << (services_.Texts().empty() ? "" : services_.Texts().front());
  EXPECT_EQ(ob_.GetClassList().Count(), classes);
  EXPECT_EQ(figure->Slots().Count(), slots);
  // User entries are made anew, byte for byte.
  int kept = 0;
  for (Slot* slot : figure->Slots()) kept += slot->GetUserEntry() == "  // kept\n\n  int raw;  \t";
  EXPECT_EQ(kept, 1);
  // Each class declaration is written as before (file-scope definitions are not read
  // here, so the module's order is not compared).
  const std::string again = Generated(module_);
  for (const char* head : {"class Vector\n", "class Figure "}) {
    const size_t a = first.find(head);
    const size_t b = again.find(head);
    ASSERT_NE(a, std::string::npos) << head;
    ASSERT_NE(b, std::string::npos) << head;
    EXPECT_EQ(again.substr(b, again.find("\n};\n", b) - b),
              first.substr(a, first.find("\n};\n", a) - a));
  }
  EXPECT_EQ(again.find("Vector::Vector"), std::string::npos);  // no definitions appeared
}

}  // namespace
}  // namespace zuv::import_test
