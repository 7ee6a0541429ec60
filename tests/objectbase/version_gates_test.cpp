// Older objectbase files at the versions where the body changed its layout: each file is
// made byte by byte at the version just below a gate and at the gate, loaded by the
// program's reader and checked for what that version gives. Then damaged files whose
// inheritance link records name a partner on one side only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/module.h"
#include "model/relation.h"
#include "model/slot.h"
#include "version_gates_fixture.h"

namespace zuv::gates_test {
namespace {

constexpr int32_t kMethod = 5;
constexpr int32_t kNestedClass = 25;

ModelClass* ClassNamed(Objectbase& ob, std::string_view qualifiedName) {
  for (ModelClass* cls : ob.GetClassList()) {
    if (cls->GetQualifiedName() == qualifiedName) return cls;
  }
  return nullptr;
}

// The only link of the list to cls; fails the test when there is none or more than one.
const InheritanceLink* OnlyLinkTo(const ObjectListOf<InheritanceLink>& links,
                                  const ModelClass* cls) {
  const InheritanceLink* found = nullptr;
  int count = 0;
  for (InheritanceLink* link : links) {
    if (link->GetClass() == cls) {
      found = link;
      ++count;
    }
  }
  EXPECT_EQ(count, 1) << "links to " << (cls ? cls->GetQualifiedName().Str() : "null");
  return found;
}

int CountInheritanceRelations(Objectbase& ob) {
  int count = 0;
  for (Relation* relation : ob.GetRelationLists().Relations()) {
    if (relation->GetKind() == RelationKind::kInheritance) ++count;
  }
  return count;
}

// Each inheritance is known to both of its classes, as often from one side as from the
// other.
void ExpectLinksPaired(Objectbase& ob) {
  auto countTo = [](const ObjectListOf<InheritanceLink>& links, const ModelClass* cls) {
    int n = 0;
    for (InheritanceLink* link : links) n += link->GetClass() == cls ? 1 : 0;
    return n;
  };
  for (ModelClass* cls : ob.GetClassList()) {
    for (InheritanceLink* link : cls->SubclassLinks()) {
      ModelClass* sub = link->GetClass();
      ASSERT_NE(sub, nullptr);
      EXPECT_EQ(countTo(cls->SubclassLinks(), sub), countTo(sub->SuperclassLinks(), cls))
          << cls->GetQualifiedName().Str() << " -> " << sub->GetQualifiedName().Str();
    }
    for (InheritanceLink* link : cls->SuperclassLinks()) {
      ModelClass* super = link->GetClass();
      ASSERT_NE(super, nullptr);
      EXPECT_EQ(countTo(cls->SuperclassLinks(), super), countTo(super->SubclassLinks(), cls))
          << super->GetQualifiedName().Str() << " -> " << cls->GetQualifiedName().Str();
    }
  }
}

// Names of the classes a link list points at, in list order.
std::vector<std::string> LinkNames(const ObjectListOf<InheritanceLink>& links) {
  std::vector<std::string> names;
  for (InheritanceLink* link : links) {
    names.push_back(link->GetClass() ? link->GetClass()->GetQualifiedName().Str() : "null");
  }
  return names;
}

// One inheritance (superclass position, subclass position) as the records of the
// version store it: one record before sides, else one from each side. Records of one
// class come together in a real file; for the tests the order does not matter.
void AddInheritance(GateBody& body, int32_t super, int32_t sub, int32_t isVirtual, int32_t access,
                    const std::string& templateText = "") {
  ++body.linkCount;
  body.links.push_back({super, sub, isVirtual, access, templateText, 0});
  if (body.version >= 27) body.links.push_back({sub, super, isVirtual, access, templateText, 1});
}

struct GateCase {
  const char* what;
  int32_t gate;
  std::function<GateBody(int32_t version)> build;
  std::function<void(Objectbase& ob, bool atGate)> check;
};

std::vector<GateCase> GateCases() {
  std::vector<GateCase> cases;

  cases.push_back({"link flags", 12,
                   [](int32_t v) {
                     GateBody body;
                     body.version = v;
                     body.classes = {Class("Base"), Class("Derived"), Class("Other")};
                     AddInheritance(body, 1, 2, 1, 0);  // virtual, private
                     AddInheritance(body, 1, 3, 0, 1);  // public
                     return body;
                   },
                   [](Objectbase& ob, bool at) {
                     ModelClass* base = ClassNamed(ob, "Base");
                     ModelClass* derived = ClassNamed(ob, "Derived");
                     ModelClass* other = ClassNamed(ob, "Other");
                     ASSERT_TRUE(base && derived && other);
                     // Without flags a link is non-virtual and public.
                     const InheritanceLink* up = OnlyLinkTo(derived->SuperclassLinks(), base);
                     const InheritanceLink* down = OnlyLinkTo(base->SubclassLinks(), derived);
                     ASSERT_TRUE(up && down);
                     for (const InheritanceLink* link : {up, down}) {
                       EXPECT_EQ(link->IsVirtual(), at);
                       EXPECT_EQ(link->GetAccess(), at ? 0 : 1);
                     }
                     const InheritanceLink* otherUp = OnlyLinkTo(other->SuperclassLinks(), base);
                     ASSERT_TRUE(otherUp);
                     EXPECT_FALSE(otherUp->IsVirtual());
                     EXPECT_EQ(otherUp->GetAccess(), 1);
                     // Before sides each record makes the inheritance, relation included.
                     EXPECT_EQ(CountInheritanceRelations(ob), 2);
                   }});

  cases.push_back({"link templates", 19,
                   [](int32_t v) {
                     GateBody body;
                     body.version = v;
                     GateClass vector = Class("Vector");
                     vector.isTemplate = true;
                     vector.templateParameters = "class T";
                     body.classes = {vector, Class("IntVector")};
                     AddInheritance(body, 1, 2, 0, 1, "int");
                     return body;
                   },
                   [](Objectbase& ob, bool at) {
                     ModelClass* vector = ClassNamed(ob, "Vector");
                     ModelClass* ints = ClassNamed(ob, "IntVector");
                     ASSERT_TRUE(vector && ints);
                     const InheritanceLink* up = OnlyLinkTo(ints->SuperclassLinks(), vector);
                     const InheritanceLink* down = OnlyLinkTo(vector->SubclassLinks(), ints);
                     ASSERT_TRUE(up && down);
                     EXPECT_EQ(up->GetTemplateParameters(), at ? "int" : "");
                     EXPECT_EQ(down->GetTemplateParameters(), at ? "int" : "");
                     EXPECT_EQ(vector->IsTemplate(), at);
                     EXPECT_EQ(vector->GetTemplateParameters(), at ? "class T" : "");
                   }});

  cases.push_back({"modules", 25,
                   [](int32_t v) {
                     GateBody body;
                     body.version = v;
                     // From 25 one old module record stands for a header and a source module.
                     body.modules = {OldModule("shapes", "shapes.hpp", "shapes.cpp")};
                     GateClass shapes = Class("shapes");
                     shapes.declarationFile = "own.hpp";  // before 25 the class names its files
                     shapes.implementationFile = "own.cpp";
                     shapes.moduleName = "shapes";
                     GateClass circle = Class("Circle");
                     circle.declarationFile = "circle.hpp";
                     circle.implementationFile = "circle.cpp";
                     circle.moduleName = "shapes";
                     body.classes = {shapes, circle};
                     AddInheritance(body, 1, 2, 0, 1);
                     return body;
                   },
                   [](Objectbase& ob, bool at) {
                     ModelClass* shapes = ClassNamed(ob, "shapes");
                     ModelClass* circle = ClassNamed(ob, "Circle");
                     ASSERT_TRUE(shapes && circle);
                     ASSERT_TRUE(OnlyLinkTo(circle->SuperclassLinks(), shapes));
                     ASSERT_TRUE(OnlyLinkTo(shapes->SubclassLinks(), circle));
                     Module* header = ob.GetModuleLists()->FindModule("shapes header");
                     Module* source = ob.GetModuleLists()->FindModule("shapes source");
                     ASSERT_TRUE(header && source);
                     EXPECT_TRUE(header->IsHeader());
                     EXPECT_FALSE(source->IsHeader());
                     EXPECT_EQ(shapes->GetModule(), header);
                     EXPECT_EQ(shapes->GetImplementationModule(), source);
                     if (at) {
                       // The module record gives both modules their file names.
                       EXPECT_EQ(header->GetFileName(), "shapes.hpp");
                       EXPECT_EQ(source->GetFileName(), "shapes.cpp");
                       EXPECT_EQ(circle->GetModule(), header);
                       EXPECT_EQ(ob.GetModuleLists()->FindModule("Circle header"), nullptr);
                     } else {
                       // Each class gets modules of its own name with the file names it stores.
                       EXPECT_EQ(header->GetFileName(), "own.hpp");
                       EXPECT_EQ(source->GetFileName(), "own.cpp");
                       Module* circleHeader = ob.GetModuleLists()->FindModule("Circle header");
                       Module* circleSource = ob.GetModuleLists()->FindModule("Circle source");
                       ASSERT_TRUE(circleHeader && circleSource);
                       EXPECT_EQ(circle->GetModule(), circleHeader);
                       EXPECT_EQ(circle->GetImplementationModule(), circleSource);
                       EXPECT_TRUE(circleHeader->IsHeader());
                       EXPECT_EQ(circleHeader->GetFileName(), "circle.hpp");
                       EXPECT_EQ(circleSource->GetFileName(), "circle.cpp");
                     }
                   }});

  cases.push_back(
      {"link sides", 27,
       [](int32_t v) {
         GateBody body;
         body.version = v;
         body.classes = {Class("Base"), Class("First"), Class("Second")};
         ++body.linkCount;
         ++body.linkCount;
         if (v >= 27) {
           // As the writer orders them: per class, its subclass links, then its
           // superclass links.
           body.links = {
               {1, 2, 1, 1, "", 0}, {1, 3, 0, 0, "", 0}, {2, 1, 1, 1, "", 1}, {3, 1, 0, 0, "", 1}};
         } else {
           body.links = {{1, 2, 1, 1, "", 0}, {1, 3, 0, 0, "", 0}};
         }
         return body;
       },
       [](Objectbase& ob, bool at) {
         ModelClass* base = ClassNamed(ob, "Base");
         ModelClass* first = ClassNamed(ob, "First");
         ModelClass* second = ClassNamed(ob, "Second");
         ASSERT_TRUE(base && first && second);
         EXPECT_EQ(LinkNames(base->SubclassLinks()), (std::vector<std::string>{"First", "Second"}));
         EXPECT_TRUE(base->SuperclassLinks().IsEmpty());
         const InheritanceLink* firstUp = OnlyLinkTo(first->SuperclassLinks(), base);
         const InheritanceLink* secondUp = OnlyLinkTo(second->SuperclassLinks(), base);
         ASSERT_TRUE(firstUp && secondUp);
         EXPECT_TRUE(firstUp->IsVirtual());
         EXPECT_EQ(firstUp->GetAccess(), 1);
         EXPECT_FALSE(secondUp->IsVirtual());
         EXPECT_EQ(secondUp->GetAccess(), 0);
         EXPECT_TRUE(first->SubclassLinks().IsEmpty());
         EXPECT_TRUE(second->SubclassLinks().IsEmpty());
         // Before sides the link section makes the inheritance relations; from 27 on the
         // relations block carries them (this kind of file has none).
         if (!at) {
           EXPECT_EQ(CountInheritanceRelations(ob), 2);
         }
       }});

  cases.push_back({"nested flag", 37,
                   [](int32_t v) {
                     GateBody body;
                     body.version = v;
                     GateClass inner = Class("Inner");
                     inner.nested = true;
                     body.classes = {Class("Outer"), inner, Class("Derived")};
                     AddInheritance(body, 1, 3, 0, 1);
                     // Before 37 there are no nested classes: the slot is a plain member.
                     GateSlot declares = SlotAt(1, "Inner", v >= 37 ? kNestedClass : 0);
                     declares.nestedPosition = 2;
                     body.slots = {declares, SlotAt(2, "depth")};
                     return body;
                   },
                   [](Objectbase& ob, bool at) {
                     ASSERT_EQ(ob.GetClassList().Count(), 3);
                     ModelClass* outer = ClassNamed(ob, "Outer");
                     ModelClass* derived = ClassNamed(ob, "Derived");
                     ASSERT_TRUE(outer && derived);
                     ASSERT_TRUE(OnlyLinkTo(derived->SuperclassLinks(), outer));
                     ASSERT_EQ(outer->Slots().Count(), 1);
                     Slot* declaring = outer->Slots().ItemAt(1);
                     EXPECT_EQ(declaring->GetKind(), at ? kNestedClass : 0);
                     ModelClass* inner = ClassNamed(ob, at ? "Outer::Inner" : "Inner");
                     ASSERT_NE(inner, nullptr);
                     ASSERT_EQ(inner->Slots().Count(), 1);
                     EXPECT_EQ(inner->Slots().ItemAt(1)->GetName(), "depth");
                     if (at) {
                       EXPECT_EQ(inner->GetDeclaringSlot(), declaring);
                       EXPECT_EQ(inner->GetEnclosingModelClass(), outer);
                       EXPECT_EQ(inner->GetModule(), nullptr);
                     } else {
                       EXPECT_EQ(inner->GetDeclaringSlot(), nullptr);
                       EXPECT_FALSE(inner->IsNested());
                     }
                   }});

  cases.push_back({"link access and abstract", 39,
                   [](int32_t v) {
                     GateBody body;
                     body.version = v;
                     GateClass shape = Class("Shape");
                     shape.abstract = 1;
                     shape.classHead = "class EXPORT";
                     // Stored as abstract although it has no pure method: only a file of 39 says
                     // so.
                     GateClass marked = Class("Marked");
                     marked.abstract = 1;
                     body.classes = {shape, Class("Circle"), marked};
                     AddInheritance(body, 1, 2, 1, 2);  // virtual, protected
                     GateSlot area = SlotAt(1, "Area", kMethod);
                     area.isVirtual = 1;
                     area.returnType = "double";
                     area.body = "= 0";
                     body.slots = {area};
                     return body;
                   },
                   [](Objectbase& ob, bool at) {
                     ModelClass* shape = ClassNamed(ob, "Shape");
                     ModelClass* circle = ClassNamed(ob, "Circle");
                     ModelClass* marked = ClassNamed(ob, "Marked");
                     ASSERT_TRUE(shape && circle && marked);
                     const InheritanceLink* up = OnlyLinkTo(circle->SuperclassLinks(), shape);
                     const InheritanceLink* down = OnlyLinkTo(shape->SubclassLinks(), circle);
                     ASSERT_TRUE(up && down);
                     for (const InheritanceLink* link : {up, down}) {
                       EXPECT_TRUE(link->IsVirtual());
                       // Before 39 the file holds only "public or not".
                       EXPECT_EQ(link->GetAccess(), at ? 2 : 1);
                     }
                     // Before 39 the abstract flag of a root is worked out from its methods.
                     EXPECT_TRUE(shape->IsAbstract());
                     EXPECT_EQ(marked->IsAbstract(), at);
                     EXPECT_EQ(shape->GetClassHeadText(), at ? "class EXPORT" : "");
                   }});
  return cases;
}

class VersionGateTest : public GateFixture {
 protected:
  void ReadGate(const GateCase& gate, int32_t version) {
    SCOPED_TRACE(std::string(gate.what) + " at version " + std::to_string(version));
    const GateBody body = gate.build(version);
    Objectbase ob;
    std::string reason;
    ASSERT_EQ(Load(ob, BuildGateFile(body), reason), ReadOutcome::Loaded) << reason;
    // The settings at the end are read in step: every section before had its length.
    EXPECT_EQ(ob.Settings().name, "Gate objectbase");
    EXPECT_EQ(ob.Settings().makefile, "gate.mak");
    EXPECT_EQ(ob.GetClassList().Count(), static_cast<int32_t>(body.classes.size()));
    gate.check(ob, version >= gate.gate);
    ExpectLinksPaired(ob);

    // What was read is saved in the current format and reads back the same.
    Objectbase again;
    ASSERT_EQ(SaveAndReload(ob, again, reason), ReadOutcome::Loaded) << reason;
    ASSERT_EQ(again.GetClassList().Count(), ob.GetClassList().Count());
    for (int32_t i = 1; i <= ob.GetClassList().Count(); ++i) {
      ModelClass* a = ob.GetClassList().ItemAt(i);
      ModelClass* b = again.GetClassList().ItemAt(i);
      EXPECT_EQ(b->GetQualifiedName(), a->GetQualifiedName());
      EXPECT_EQ(LinkNames(b->SubclassLinks()), LinkNames(a->SubclassLinks()));
      EXPECT_EQ(LinkNames(b->SuperclassLinks()), LinkNames(a->SuperclassLinks()));
    }
  }
};

TEST_F(VersionGateTest, EachGateReadsBelowAndAtItsVersion) {
  for (const GateCase& gate : GateCases()) {
    ReadGate(gate, gate.gate - 1);
    ReadGate(gate, gate.gate);
  }
}

TEST_F(VersionGateTest, SettingsItemsOfVersion26) {
  // The comment generation mode is stored from 26 on; an older file leaves it alone.
  const CommentGenerationMode saved = GetCommentGenerationMode();
  for (const int32_t version : {25, 26}) {
    SCOPED_TRACE(version);
    SetCommentGenerationMode(CommentGenerationMode::kFull);
    GateBody body;
    body.version = version;
    body.classes = {Class("A"), Class("B")};
    AddInheritance(body, 1, 2, 0, 1);
    Objectbase ob;
    std::string reason;
    ASSERT_EQ(Load(ob, BuildGateFile(body), reason), ReadOutcome::Loaded) << reason;
    EXPECT_EQ(ob.Settings().name, "Gate objectbase");
    EXPECT_EQ(GetCommentGenerationMode(),
              version >= 26 ? CommentGenerationMode::kShort : CommentGenerationMode::kFull);
  }
  SetCommentGenerationMode(saved);
}

TEST_F(VersionGateTest, EachClassRecordFindsTheModuleItNamesWhateverTheRecordBeforeNamed) {
  // Names longer and shorter than the one read before, one far longer than any real name,
  // and one file after another.
  const std::string huge = std::string(3000, 'h') + " header";
  const std::string longer = "a module name well beyond a short text header";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    GateBody body;
    body.modules.resize(3);
    body.modules[0].name = huge;
    body.modules[1].name = longer;
    body.modules[2].name = "s";
    const std::vector<std::string> named = {longer, "s", huge, longer, huge, "s"};
    for (size_t i = 0; i < named.size(); ++i) {
      GateClass c = Class("C" + std::to_string(i));
      c.moduleName = named[i];
      body.classes.push_back(c);
    }
    Objectbase ob;
    std::string reason;
    ASSERT_EQ(Load(ob, BuildGateFile(body), reason), ReadOutcome::Loaded) << reason;
    ASSERT_EQ(ob.GetClassList().Count(), static_cast<int32_t>(named.size()));
    for (size_t i = 0; i < named.size(); ++i) {
      const Module* module = ob.GetClassList().ItemAt(static_cast<int32_t>(i) + 1)->GetModule();
      ASSERT_NE(module, nullptr) << i;
      EXPECT_EQ(module->GetName(), named[i]) << i;
    }
  }
}

TEST_F(VersionGateTest, BelowAbstractGateSubclassInheritsOpenPureMethod) {
  // A subclass that implements nothing of its abstract root is abstract as well; one
  // that implements the method is not.
  GateBody body;
  body.version = 38;
  body.classes = {Class("Shape"), Class("Blob"), Class("Square")};
  AddInheritance(body, 1, 2, 0, 1);
  AddInheritance(body, 1, 3, 0, 1);
  GateSlot pure = SlotAt(1, "Area", kMethod);
  pure.isVirtual = 1;
  pure.returnType = "double";
  pure.body = "= 0";
  GateSlot done = SlotAt(3, "Area", kMethod);
  done.isVirtual = 1;
  done.returnType = "double";
  done.body = "return 1;";
  body.slots = {pure, done};
  Objectbase ob;
  std::string reason;
  ASSERT_EQ(Load(ob, BuildGateFile(body), reason), ReadOutcome::Loaded) << reason;
  EXPECT_TRUE(ClassNamed(ob, "Shape")->IsAbstract());
  EXPECT_FALSE(ClassNamed(ob, "Square")->IsAbstract());
  EXPECT_TRUE(ClassNamed(ob, "Blob")->IsAbstract());
}

// --- damaged files whose link records know a partner on one side only

struct OneSidedCase {
  const char* what;
  int32_t linkCount;
  std::vector<GateLink> links;
  // Expected links per class A, B, C: subclasses, superclasses.
  std::vector<std::vector<std::string>> subclasses;
  std::vector<std::vector<std::string>> superclasses;
};

std::vector<OneSidedCase> OneSidedCases() {
  using Names = std::vector<std::string>;
  return {
      {"the superclass record points at another class",
       1,
       {{1, 2, 0, 1, "", 0}, {2, 3, 0, 1, "", 1}},
       {Names{}, Names{}, Names{}},
       {Names{}, Names{}, Names{}}},
      {"the superclass record names no class",
       1,
       {{1, 2, 0, 1, "", 0}, {0, 1, 0, 1, "", 1}},
       {Names{}, Names{}, Names{}},
       {Names{}, Names{}, Names{}}},
      {"the subclass record names a class beyond the table",
       1,
       {{1, 9, 0, 1, "", 0}, {2, 1, 0, 1, "", 1}},
       {Names{}, Names{}, Names{}},
       {Names{}, Names{}, Names{}}},
      {"one sound link beside one-sided ones",
       2,
       {{1, 2, 1, 2, "", 0}, {1, 3, 0, 1, "", 0}, {2, 1, 1, 2, "", 1}, {3, 2, 0, 1, "", 1}},
       {Names{"B"}, Names{}, Names{}},
       {Names{}, Names{"A"}, Names{}}},
      {"sides swapped: both records claim the same direction",
       1,
       {{1, 2, 0, 1, "", 0}, {2, 1, 0, 1, "", 0}},
       {Names{}, Names{}, Names{}},
       {Names{}, Names{}, Names{}}},
      {"a side code outside 0 and 1",
       1,
       {{1, 2, 0, 1, "", 0}, {2, 1, 0, 1, "", 7}},
       {Names{}, Names{}, Names{}},
       {Names{}, Names{}, Names{}}},
  };
}

class OneSidedLinkTest : public GateFixture {
 protected:
  GateBody Body(int32_t version, int32_t linkCount, const std::vector<GateLink>& links) {
    GateBody body;
    body.version = version;
    body.classes = {Class("A"), Class("B"), Class("C")};
    body.linkCount = linkCount;
    body.links = links;
    // A slot after the links shows that the records were read whole.
    body.slots = {SlotAt(2, "afterLinks")};
    return body;
  }
};

TEST_F(OneSidedLinkTest, OneSidedLinksAreDroppedAndTheModelStaysPaired) {
  for (const int32_t version : {27, 39}) {
    for (const OneSidedCase& c : OneSidedCases()) {
      SCOPED_TRACE(std::string(c.what) + " at version " + std::to_string(version));
      Objectbase ob;
      std::string reason;
      ASSERT_EQ(Load(ob, BuildGateFile(Body(version, c.linkCount, c.links)), reason),
                ReadOutcome::Loaded)
          << reason;
      ASSERT_EQ(ob.GetClassList().Count(), 3);
      EXPECT_EQ(ob.Settings().name, "Gate objectbase");
      ASSERT_EQ(ob.GetClassList().ItemAt(2)->Slots().Count(), 1);
      EXPECT_EQ(ob.GetClassList().ItemAt(2)->Slots().ItemAt(1)->GetName(), "afterLinks");
      for (int32_t i = 1; i <= 3; ++i) {
        ModelClass* cls = ob.GetClassList().ItemAt(i);
        EXPECT_EQ(LinkNames(cls->SubclassLinks()), c.subclasses[i - 1]) << cls->GetName().Str();
        EXPECT_EQ(LinkNames(cls->SuperclassLinks()), c.superclasses[i - 1]) << cls->GetName().Str();
      }
      ExpectLinksPaired(ob);

      // The model saves and reads back as it is.
      Objectbase again;
      ASSERT_EQ(SaveAndReload(ob, again, reason), ReadOutcome::Loaded) << reason;
      for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(LinkNames(again.GetClassList().ItemAt(i)->SubclassLinks()), c.subclasses[i - 1]);
        EXPECT_EQ(LinkNames(again.GetClassList().ItemAt(i)->SuperclassLinks()),
                  c.superclasses[i - 1]);
      }
      // Deleting the classes one by one leaves no link to a deleted class behind (the
      // sanitizers see any that does).
      while (ModelClass* cls = ob.GetClassList().GoFirst()) {
        delete cls;
        for (ModelClass* left : ob.GetClassList()) {
          for (InheritanceLink* link : left->SubclassLinks()) EXPECT_NE(link->GetClass(), cls);
          for (InheritanceLink* link : left->SuperclassLinks()) EXPECT_NE(link->GetClass(), cls);
        }
      }
    }
  }
}

TEST_F(OneSidedLinkTest, OneSidedDuplicateOfASoundLink) {
  // A kept twice from its side, B once from its own: the second record of A has no
  // partner. The loaded model must hold the inheritance once from each side, else the
  // next save writes more records on one side than its count announces.
  for (const int32_t version : {27, 39}) {
    SCOPED_TRACE(version);
    Objectbase ob;
    std::string reason;
    const std::vector<GateLink> links = {
        {1, 2, 0, 1, "", 0}, {1, 2, 0, 1, "", 0}, {2, 1, 0, 1, "", 1}, {0, 0, 0, 1, "", 1}};
    ASSERT_EQ(Load(ob, BuildGateFile(Body(version, 2, links)), reason), ReadOutcome::Loaded)
        << reason;
    EXPECT_EQ(LinkNames(ob.GetClassList().ItemAt(1)->SubclassLinks()),
              std::vector<std::string>{"B"});
    EXPECT_EQ(LinkNames(ob.GetClassList().ItemAt(2)->SuperclassLinks()),
              std::vector<std::string>{"A"});
    ExpectLinksPaired(ob);
    Objectbase again;
    EXPECT_EQ(SaveAndReload(ob, again, reason), ReadOutcome::Loaded) << reason;
    if (again.GetClassList().Count() == 3) {
      EXPECT_EQ(again.GetClassList().ItemAt(2)->Slots().Count(), 1);
    }
  }
}

TEST_F(OneSidedLinkTest, OneSidedSelfLink) {
  // A record pair that makes A its own superclass: the program never makes such a link
  // itself, and a load does not either.
  for (const int32_t version : {27, 39}) {
    SCOPED_TRACE(version);
    Objectbase ob;
    std::string reason;
    const std::vector<GateLink> links = {{1, 1, 0, 1, "", 0}, {1, 1, 0, 1, "", 1}};
    ASSERT_EQ(Load(ob, BuildGateFile(Body(version, 1, links)), reason), ReadOutcome::Loaded)
        << reason;
    ModelClass* a = ob.GetClassList().ItemAt(1);
    EXPECT_TRUE(a->SubclassLinks().IsEmpty());
    EXPECT_TRUE(a->SuperclassLinks().IsEmpty());
    // Else the class is nobody's subclass and no root either: the class tree leaves it out.
    EXPECT_TRUE(a->IsRootInView(nullptr));
    ExpectLinksPaired(ob);
  }
}

TEST_F(OneSidedLinkTest, LinksClosingACircleAreDropped) {
  // A above B above C above A, each link stored from both sides: one link goes, so that
  // the classes form a tree again with a root the class tree can show.
  Objectbase ob;
  std::string reason;
  const std::vector<GateLink> links = {{1, 2, 0, 1, "", 0}, {2, 1, 0, 1, "", 1},
                                       {2, 3, 0, 1, "", 0}, {3, 2, 0, 1, "", 1},
                                       {3, 1, 0, 1, "", 0}, {1, 3, 0, 1, "", 1}};
  ASSERT_EQ(Load(ob, BuildGateFile(Body(39, 3, links)), reason), ReadOutcome::Loaded) << reason;
  int32_t linkCount = 0;
  int32_t roots = 0;
  for (ModelClass* cls : ob.GetClassList()) {
    linkCount += cls->SubclassLinks().Count();
    if (cls->IsRootInView(nullptr)) ++roots;
  }
  EXPECT_EQ(linkCount, 2);
  EXPECT_EQ(roots, 1);
  ExpectLinksPaired(ob);
}

}  // namespace
}  // namespace zuv::gates_test
