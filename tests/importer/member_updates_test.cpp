// The model updates for what class bodies declare.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/class_type.h"
#include "foundation/object_list.h"
#include "import_fixture.h"
#include "importer/member_updates.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "objectbase/method_declaration.h"
#include "objectbase/objectbase_import.h"
#include "scanner/framework_texts.h"
#include "support/stored_settings_setup.h"

namespace zuv::import_test {
namespace {

// Calls the update functions directly with filled-in declarations, so no text has to be parsed
// first. Method and Data build a declaration for Shape; the update either finds the slot it means
// or appends a new one, and the tests compare slot pointers and counts to tell which happened. The
// session's current module matters as well, because a body or an outside definition is recorded as
// belonging to it.
class MemberUpdates : public ImportFixture {
 protected:
  MemberUpdates() { shape_ = AddClass("Shape"); }

  // Builds the declaration without entering anything; that happens when it is passed to
  // AddOrUpdateMethod. The access is 1 and the fields not set here keep their defaults, so a test
  // sets just what it is about.
  MethodDeclaration Method(const std::string& name, const std::string& returnType,
                           const std::string& parameters, bool isConst = false) {
    MethodDeclaration m;
    m.cls = shape_;
    m.name = name;
    m.access = 1;
    m.returnType = returnType;
    m.parameters = parameters;
    m.isConst = isConst;
    return m;
  }
  // The counterpart for data members, passed to AddOrUpdateDataMember. Cardinality and template
  // arguments are left for the test to fill in.
  DataMemberDeclaration Data(const std::string& name, const std::string& type) {
    DataMemberDeclaration d;
    d.cls = shape_;
    d.name = name;
    d.access = 1;
    d.type = type;
    return d;
  }
  int SlotCount() const { return shape_->Slots().Count(); }

  ModelClass* shape_ = nullptr;
};

// A method is identified by name, return type, parameter types and const. The rows run in order on
// one class, so a method added by one row is there for the rows after it.
TEST_F(MemberUpdates, MethodsAreFoundAgainBySignatureAndConst) {
  Slot* f = AddMethod(shape_, "f", "int", "int a = 5");
  Slot* g = AddMethod(shape_, "g", "int", "", true);
  // The third text is the constructor's initializers, kept in the field for the return type. That
  // is why the search must ignore this field for constructors, as the row with "whatever" shows.
  Slot* ctor = AddMethod(shape_, "Shape", "m_x(1)", "int");
  struct Case {
    const char* name;
    const char* returnType;
    const char* parameters;
    bool isConst;
    Slot* expected;  // null: a new method
  } cases[] = {
      {"f", "int", "int a = 0", false, f},   // defaults do not count
      {"f", " int ", "int b", false, f},     // nor parameter names; texts are trimmed
      {"Shape::f", "int", "int", false, f},  // the qualifier goes
      {"f", "long", "int", false, nullptr},  // another return type
      {"f", "int", "int, int", false, nullptr},
      {"f", "int", "int", true, nullptr},  // the const overload is a method of its own
      {"g", "int", "void", true, g},       // "void" is the empty list
      {"g", "int", "", false, nullptr},
      {"Shape", "whatever", "int", false, ctor},  // constructors: any initializers
  };
  for (const Case& c : cases) {
    // Taken anew for each row because the rows without an expected slot add one: the class starts
    // with 3 slots and ends with 7.
    const int before = SlotCount();
    Slot* slot = ob_.AddOrUpdateMethod(Method(c.name, c.returnType, c.parameters, c.isConst));
    ASSERT_NE(slot, nullptr) << c.name << "(" << c.parameters << ")";
    if (c.expected) {
      EXPECT_EQ(slot, c.expected) << c.name << "(" << c.parameters << ")";
      EXPECT_EQ(SlotCount(), before);
    } else {
      EXPECT_EQ(SlotCount(), before + 1) << c.name << "(" << c.parameters << ")";
      // A new method stores its parameters as written, here "int, int" for the second overload of
      // f; reduction to bare types serves the comparison.
      EXPECT_EQ(slot->GetParameterList(), std::string_view(c.parameters));
      EXPECT_EQ(slot->IsConst(), c.isConst);
    }
  }
  EXPECT_EQ(f->GetParameterList(), "int a = 5");  // kept by every match
  EXPECT_EQ(ctor->GetReturnType(), "m_x(1)");     // no body: the initializers stay
}

TEST_F(MemberUpdates, MethodFieldsAndTheDefinitionOutsideTheClass) {
  // Sets nearly every field to a value that differs from the default, so that the outside
  // definition further down would visibly reset one if it copied its own fields.
  MethodDeclaration m = Method("draw", "void", "int x");
  m.access = 2;
  m.isVirtual = true;
  m.isStatic = true;
  m.hasThrowList = true;
  // The blanks around this text and the DDVT index are there to be trimmed: " 100 " is stored as
  // "100".
  m.throwList = " Error ";
  m.ddvtIndex = " 100 ";
  m.isAfxMsg = true;
  m.isTemplateMember = true;
  m.templateParameters = "class T";
  Slot* slot = ob_.AddOrUpdateMethod(m);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetKind(), KindCode(SlotKind::kMethod));
  EXPECT_EQ(slot->GetAccess(), 2);
  EXPECT_TRUE(slot->IsVirtual());
  EXPECT_TRUE(slot->GetStaticFlag());
  // Without a body the method is only declared: it is not inline and has no definition module yet.
  EXPECT_FALSE(slot->IsInline());
  EXPECT_TRUE(slot->HasThrowList());
  EXPECT_EQ(slot->GetThrowList(), "Error");
  EXPECT_EQ(slot->GetDdvtIndex(), "100");
  EXPECT_TRUE(slot->IsAfxMsg());
  EXPECT_TRUE(slot->IsTemplateMember());
  EXPECT_EQ(slot->GetTemplateParameters(), "class T");
  EXPECT_EQ(slot->PeekDefinitionModule(), nullptr);

  // 'void Shape::draw(int x) { ... }' in a source file: only body and module change.
  Module* source = AddModule("shapes.cpp", false);
  // A definition is recorded for the session's current module, so the switch has to come before
  // the update.
  session_->SetModule(source);
  MethodDeclaration outside = Method("Shape::draw", "void", "int x");
  // This value marks the declaration as a definition outside the class and is not an access to be
  // stored: the slot keeps its 2. The unset virtual and throw flags of this declaration do not
  // clear those of the slot either.
  outside.access = kAccessDefinedOutside;
  // Line breaks, tabs and blanks around the body are removed, which leaves "return;".
  outside.body = "\n\t\treturn;\n\t   ";
  EXPECT_EQ(ob_.AddOrUpdateMethod(outside), slot);
  EXPECT_EQ(slot->GetAccess(), 2);
  EXPECT_TRUE(slot->IsVirtual());
  EXPECT_FALSE(slot->IsInline());
  EXPECT_TRUE(slot->HasThrowList());
  EXPECT_EQ(slot->GetBody(), "return;");
  EXPECT_EQ(slot->PeekDefinitionModule(), source);
  EXPECT_EQ(shape_->GetImplementationModule(), source);
}

TEST_F(MemberUpdates, InlineBodiesAndPureMarkers) {
  MethodDeclaration inlined = Method("size", "int", "");
  // A single blank is a body, namely "{ }". It makes the method inline and the current module its
  // place of definition, which an empty string would not do.
  inlined.body = " ";
  Slot* size = ob_.AddOrUpdateMethod(inlined);
  EXPECT_TRUE(size->IsInline());
  EXPECT_EQ(size->PeekDefinitionModule(), module_);

  MethodDeclaration pure = Method("area", "double", "", true);
  pure.isVirtual = true;
  // This text is a marker and not code, so the method becomes pure virtual without becoming
  // inline.
  pure.body = "=0";
  Slot* area = ob_.AddOrUpdateMethod(pure);
  EXPECT_TRUE(area->IsPureVirtual());
  EXPECT_FALSE(area->IsInline());
  // A pure method has no definition: the header does not become the implementation module.
  EXPECT_EQ(area->PeekDefinitionModule(), nullptr);
  EXPECT_EQ(shape_->GetImplementationModule(), module_);  // from size()
}

TEST_F(MemberUpdates, ASlotTypeInTheReturnTypeGivesKind18) {
  auto* handle = new SlotType(0, "HANDLE", KindCode(SlotKind::kMethod));
  ob_.GetSlotTypes().Append(handle);
  // A slot type of another kind would turn the method into a data member.
  ob_.GetSlotTypes().Append(new SlotType(0, "COUNT", KindCode(SlotKind::kInteger)));
  // COUNT is a slot type for integers, so it must not decide the kind of a method whose return
  // type happens to have the same name.
  EXPECT_EQ(ob_.AddOrUpdateMethod(Method("size", "COUNT", ""))->GetKindCode(),
            KindCode(SlotKind::kMethod));
  // HANDLE is cut out of "static HANDLE" and kept as the slot's slot type; the return type that
  // remains is "static". A repeated import has to make the same cut before it compares, or it
  // would look for "static HANDLE", miss the slot and add a second one.
  Slot* slot = ob_.AddOrUpdateMethod(Method("open", "static HANDLE", "const char *name"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetKindCode(), KindCode(SlotKind::kSlotType));
  EXPECT_EQ(slot->GetSlotType(), handle);
  EXPECT_EQ(slot->GetReturnType(), "static");
  // Read again, the same method: the slot type is taken out before the search.
  EXPECT_EQ(ob_.AddOrUpdateMethod(Method("open", "static HANDLE", "const char *")), slot);
  // Only as a whole word.
  Slot* other = ob_.AddOrUpdateMethod(Method("close", "HANDLES", ""));
  // "HANDLES" merely begins with the name of the slot type, so the method stays an ordinary one
  // with its full return type.
  EXPECT_EQ(other->GetKindCode(), KindCode(SlotKind::kMethod));
  EXPECT_EQ(other->GetReturnType(), "HANDLES");
}

TEST_F(MemberUpdates, ConstructorInitializersSplitAtTheGeneratorMarker) {
  // These two members exist so that generated initializers can be handed to them. There is none
  // called m_z, so "m_z(3)" in the text below has no slot to go to.
  Slot* x = AddSlot(shape_, "m_x", SlotKind::kInteger);
  Slot* y = AddSlot(shape_, "m_y", SlotKind::kInteger);
  MethodDeclaration ctor = Method("Shape", "", "int x");
  ctor.body = " ";
  // The part before the marker line belongs to the user and is stored without its trailing comma
  // as "Base(x, 2)". The part after it is split into member values: "m_x(f(1, 2))" gives m_x the
  // value "f(1, 2)", so commas and parentheses inside an initializer must not end it.
  ctor.initializers = " Base(x, 2),\n// @@ZUV generated\nm_x(f(1, 2)),\nm_y(0),\nm_z(3)";
  Slot* slot = ob_.AddOrUpdateMethod(ctor);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetReturnType(), "Base(x, 2)");
  EXPECT_EQ(x->GetInitialValue(), "f(1, 2)");
  EXPECT_EQ(y->GetInitialValue(), "0");
  // Only the user's own initializers: no marker, nothing generated.
  ctor.initializers = "Base(x)";
  // The same constructor is found although its initializers changed, and the new text replaces the
  // old one.
  EXPECT_EQ(ob_.AddOrUpdateMethod(ctor), slot);
  EXPECT_EQ(slot->GetReturnType(), "Base(x)");
}

TEST_F(MemberUpdates, DataMembersByName) {
  // Makes Vekta known as a container whose cardinality is "many". With it, the row "points" is
  // understood as many Point objects and not as one member of a type Vekta.
  auto* vekta = new ContainerClass("many", "Vekta", 1, 1, "vekta.h");
  ob_.GetModelStore().ContainerClasses().Append(vekta);
  ModelClass* point = AddClass("Point");
  struct Case {
    // Cardinality and template arguments depend on the type. An empty cardMax is stored as "1".
    // For Vekta the argument Point becomes the value class, "many" replaces the given "1", and no
    // template text remains. Table is no known container, so its argument "int" is kept as text
    // and the kind is 7.
    const char* name;
    const char* type;
    const char* cardMax;
    const char* templateArguments;
    int kind;
    const char* datatypeText;
    ModelClass* valueClass;
    const char* storedCardMax;
    const char* templateText;
  } cases[] = {
      {"count", "int", "", "", 0, "", nullptr, "1", ""},
      {"flags", "unsigned long", "", "", 14, "", nullptr, "1", ""},
      {"origin", "Point", "", "", 8, "", point, "1", ""},
      {"next", "Point *", "", "", 4, "", point, "1", ""},
      {"grid", "int", "10][20", "", 0, "", nullptr, "10][20", ""},
      {"points", "Vekta", "1", "Point", 8, "", point, "many", ""},
      {"cache", "Table", "", "int", 7, "Table", nullptr, "1", "int"},
      {"name", "const Point *", "", "", 7, "const Point *", nullptr, "1", ""},
  };
  for (const Case& c : cases) {
    DataMemberDeclaration d = Data(c.name, c.type);
    d.cardMax = c.cardMax;
    d.templateArguments = c.templateArguments;
    Slot* slot = AddOrUpdateDataMember(cx_, d);
    ASSERT_NE(slot, nullptr) << c.name;
    EXPECT_EQ(slot->GetKind(), c.kind) << c.name;
    EXPECT_EQ(slot->GetDatatypeName(), std::string_view(c.datatypeText)) << c.name;
    // "const Point *" is the counterexample to "Point *": the leading const keeps it from
    // resolving, so the whole type stays as text and there is no value class.
    EXPECT_EQ(slot->PeekValueClass(), c.valueClass) << c.name;
    EXPECT_EQ(slot->GetCardMax(), std::string_view(c.storedCardMax)) << c.name;
    EXPECT_EQ(slot->GetTemplateParameters(), std::string_view(c.templateText)) << c.name;
    EXPECT_EQ(slot->GetAccess(), 1);
  }
  // Found again by name, whatever its type now.
  Slot* count = shape_->FindSlot("count");
  // Three things change at once: the name is qualified, the type goes from int to long and the
  // access from 1 to 0. The name without "Shape::" alone decides that it is the same slot, whose
  // kind then goes from 0 to 6.
  DataMemberDeclaration again = Data("Shape::count", "long");
  again.access = 0;
  again.isConst = true;
  EXPECT_EQ(AddOrUpdateDataMember(cx_, again), count);
  EXPECT_EQ(count->GetKind(), 6);
  EXPECT_EQ(count->GetAccess(), 0);
  EXPECT_TRUE(count->IsConst());
  EXPECT_EQ(shape_->FindSlot("origin")->IsReference(), false);
  Slot* ref = AddOrUpdateDataMember(cx_, Data("owner", "Point &"));
  EXPECT_EQ(ref->GetKind(), 8);
  // By value and by reference share kind 8, so this flag is the one thing that tells "Point &"
  // from "Point".
  EXPECT_TRUE(ref->IsReference());
}

TEST_F(MemberUpdates, ATypeThatSpellsAKindNameIsNeverAMethodOrAnEntry) {
  // Of the type names below just this one is also a class. It must resolve to that class with kind
  // 8, while the others stay text with kind 7; a lookup among the kind names would turn such
  // members into methods, comments or markers.
  ModelClass* comment = AddClass("comment");
  for (const char* type : {"comment", "method", "datatype", "class", "userentry", "reference",
                           "preproc", "{{AFX_MSG"}) {
    Slot* slot = AddOrUpdateDataMember(cx_, Data(std::string("m_") + type, type));
    ASSERT_NE(slot, nullptr) << type;
    const bool isClass = std::string_view(type) == "comment";
    EXPECT_EQ(slot->GetKind(), isClass ? 8 : 7) << type;
    if (isClass) {
      EXPECT_EQ(slot->PeekValueClass(), comment);
    } else {
      EXPECT_EQ(slot->GetDatatypeName(), std::string_view(type));
    }
  }
}

TEST_F(MemberUpdates, StaticMembersDefinedOutsideTheClass) {
  Slot* count = AddSlot(shape_, "count", SlotKind::kInteger, 2);
  count->SetStatic(true);
  Module* source = AddModule("shapes.cpp", false);
  session_->SetModule(source);
  DataMemberDeclaration d = Data("Shape::count", "int");
  d.access = kAccessDefinedOutside;
  // The definition finds the member by its unqualified name and adds the module. The access stays
  // 2, since the value in the declaration only says where it was met.
  EXPECT_EQ(AddOrUpdateDataMember(cx_, d), count);
  EXPECT_EQ(count->GetAccess(), 2);
  EXPECT_EQ(count->PeekDefinitionModule(), source);
  // One the class does not declare yet is a static member.
  d.name = "total";
  Slot* total = AddOrUpdateDataMember(cx_, d);
  ASSERT_NE(total, nullptr);
  // The declaration never sets a static flag; it follows from the definition outside the class,
  // because only static data members can be defined there.
  EXPECT_TRUE(total->IsStatic());
  EXPECT_EQ(total->PeekDefinitionModule(), source);
}

TEST_F(MemberUpdates, PoetOndemandMembers) {
  ob_.Modes().SetPoetMode(1);
  // Read before Point becomes a class, on purpose: the argument of "ondemand" turns into the
  // member's own type and is kept as the text "Point", with nothing left over as a template
  // argument.
  Slot* shape = AddOrUpdateDataMember(cx_, [&] {
    DataMemberDeclaration d = Data("shape", "ondemand");
    d.templateArguments = "Point";
    return d;
  }());
  AddClass("Point");
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->IsOndemand());
  EXPECT_EQ(shape->GetDatatypeName(), "Point");  // no class Point yet: user-defined
  EXPECT_EQ(shape->GetTemplateParameters(), "");
  ob_.GetModelStore().ContainerClasses().Append(
      new ContainerClass("many", "PtSet", 1, 1, "ptset.h"));
  DataMemberDeclaration set = Data("set", "PtSet");
  // Here the word sits inside the argument of a container and has blanks around the brackets. It
  // has to be taken off first, so that Point is found as the value class; the cardinality "many"
  // comes from PtSet.
  set.templateArguments = "ondemand < Point >";
  Slot* slot = AddOrUpdateDataMember(cx_, set);
  EXPECT_TRUE(slot->IsOndemand());
  EXPECT_EQ(slot->GetKind(), 8);
  EXPECT_EQ(slot->GetCardMax(), "many");
}

TEST_F(MemberUpdates, NestedClassEntriesMarkersAndFrameworkSlots) {
  auto* inner = new ModelClass(&ob_);
  inner->AssignOwnName("Inner");
  ob_.AddClass(inner);
  ObjectList old(Ownership::Shares);
  // Turns a class that so far stood on its own into a nested one: Shape gets an entry for it, and
  // the class refers back to that entry, which also gives it the qualified name "Shape::Inner".
  Slot* entry = ImportNestedClassEntry(cx_, inner, shape_, 2, &old);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetKind(), KindCode(SlotKind::kClass));
  EXPECT_EQ(inner->GetDeclaringSlot(), entry);
  EXPECT_EQ(inner->GetQualifiedName(), "Shape::Inner");
  // A second import of the same pair returns the existing entry and only moves its access, here
  // from 2 to 1.
  EXPECT_EQ(ImportNestedClassEntry(cx_, inner, shape_, 1, &old), entry);
  EXPECT_EQ(entry->GetAccess(), 1);
  // A class cannot become nested in a class it encloses.
  EXPECT_EQ(ImportNestedClassEntry(cx_, shape_, inner, 1, nullptr), nullptr);
  EXPECT_FALSE(shape_->IsNested());

  // Two "{{AFX_MSG" comments update one marker.
  BeginAfxMsgBlock(cx_, shape_, 1, nullptr);
  BeginAfxMsgBlock(cx_, shape_, 2, nullptr);
  EndAfxMsgBlock(cx_, shape_, 2, nullptr);
  int begins = 0;
  // The markers are counted by kind. The second begin does not add one but gives the first its
  // access of 2.
  for (Slot* s : shape_->Slots()) begins += s->GetKind() == KindCode(SlotKind::kAfxMsgBegin);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(shape_->FindAfxMsgBegin()->GetAccess(), 2);
  ASSERT_NE(shape_->FindAfxMsgEnd(), nullptr);

  ob_.Settings().mfcSupport = true;
  Slot* map = ImportMessageMapDeclaration(cx_, shape_, 2, nullptr);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetName(), FrameworkText(1550));
  // The macro block fills the body of the slot created by the declaration just before. The tab at
  // the start of each line is removed and the line break between the entries is kept.
  ImportMessageMapMacro(cx_, shape_, "\tON_WM_PAINT()\n\tON_WM_SIZE()");
  EXPECT_EQ(shape_->FindMessageMapMethod(), map);
  EXPECT_EQ(map->GetBody(), "ON_WM_PAINT()\nON_WM_SIZE()");
  EXPECT_EQ(map->PeekDefinitionModule(), module_);

  // The IMPLEMENT macro of a source file is entered under the name of its DECLARE counterpart,
  // with the base class as parameter. Meeting it again with CWnd replaces the parameter in that
  // same slot.
  ImportClassMacroWithBase(cx_, shape_, "IMPLEMENT_DYNAMIC", "CObject");
  Slot* dynamic = shape_->Slots().ItemAt(shape_->Slots().Count());
  EXPECT_EQ(dynamic->GetName(), "DECLARE_DYNAMIC");
  EXPECT_EQ(dynamic->GetParameterList(), "CObject");
  ImportClassMacroWithBase(cx_, shape_, "IMPLEMENT_DYNAMIC", "CWnd");
  EXPECT_EQ(dynamic->GetParameterList(), "CWnd");
  // Five macros follow but three slots are expected: FROM_BASE has its own, STREAMABLE1 and
  // STREAMABLE2 share "DECLARE_STREAMABLE", CASTABLE1 gets the third, and IMPLEMENT_STREAM has no
  // counterpart.
  const int count = shape_->Slots().Count();
  ImportClassMacro(cx_, shape_, "IMPLEMENT_STREAMABLE_FROM_BASE");
  ImportClassMacro(cx_, shape_, "IMPLEMENT_STREAMABLE1");
  ImportClassMacro(cx_, shape_, "IMPLEMENT_STREAMABLE2");  // the same slot again
  ImportClassMacro(cx_, shape_, "IMPLEMENT_CASTABLE1");
  ImportClassMacro(cx_, shape_, "IMPLEMENT_STREAM");  // no row: nothing
  ASSERT_EQ(shape_->Slots().Count(), count + 3);
  EXPECT_EQ(shape_->Slots().ItemAt(count + 1)->GetName(), "DECLARE_STREAMABLE_FROM_BASE");
  EXPECT_EQ(shape_->Slots().ItemAt(count + 2)->GetName(), "DECLARE_STREAMABLE");
  Slot* castable = shape_->Slots().ItemAt(count + 3);
  EXPECT_EQ(castable->GetName(), "DECLARE_CASTABLE");
  // The slot was entered from a macro but does not count as a method, although it may look like
  // one in the list.
  EXPECT_FALSE(castable->IsMethod());
}

TEST_F(MemberUpdates, UserEntriesComeBackByteForByte) {
  struct Case {
    const char* written;  // the user's text
    int level;            // the class's indentation
  } cases[] = {
      {"int x;", 0},
      {"   leading blanks", 2},
      {"\n\nblank lines before\n\nand between\n\n", 1},
      {"trailing blanks \t  ", 3},
      {"\tindented\n\t\tmore\n", 2},
      {"", 1},
  };
  for (const Case& c : cases) {
    // The generator puts a line break before the user's text, and another one plus the indentation
    // after it. Exactly these may be removed. For "\tindented\n\t\tmore\n" at level 2, the last
    // "\n\t\t" goes and the user's own line break before it stays; trimming all blanks would lose
    // it.
    const std::string indent(static_cast<size_t>(c.level), '\t');
    // What the scanner delivers between the markers the generator wrote.
    const std::string raw = "\n" + std::string(c.written) + "\n" + indent;
    Slot* slot = AddUserEntrySlot(cx_, raw, shape_, 1, nullptr);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetUserEntry(), std::string_view(c.written)) << '"' << c.written << '"';
    EXPECT_EQ(slot->GetKind(), KindCode(SlotKind::kUserEntry));
    // A user entry has no name of its own, so it gets a fixed one and cannot be told from others
    // by name.
    EXPECT_EQ(slot->GetName(), "unnamed");
  }
  // A text of the parsers is kept as it stands.
  EXPECT_EQ(AddUserEntrySlot(cx_, "class Node;", shape_, 1, nullptr)->GetUserEntry(),
            "class Node;");
  Slot* comment = AddCommentSlot(cx_, "// a note", shape_, 0, nullptr);
  EXPECT_EQ(comment->GetComment(), "a note");  // the generator writes "// " before it
  EXPECT_EQ(comment->GetKind(), KindCode(SlotKind::kComment));
}

TEST_F(MemberUpdates, EveryUpdateLeavesAClassOfAnotherGroupAlone) {
  Slot* f = AddMethod(shape_, "f", "int", "");
  Slot* x = AddSlot(shape_, "x", SlotKind::kInteger);
  auto* inner = new ModelClass(&ob_);
  inner->AssignOwnName("Inner");
  ob_.AddClass(inner);
  // Everything the updates could touch is set up before the lock, because from here on changes to
  // Shape are refused.
  LockForCurrentUser(*shape_);
  ASSERT_FALSE(shape_->MayCurrentUserChange());
  ObjectList old(Ownership::Shares);
  old.Append(f);
  old.Append(x);
  const int slots = SlotCount();
  const int64_t changed = shape_->Changed();
  // Clears what the setup itself has marked, so that the check at the end sees only what the
  // refused updates did.
  ob_.ClearModified();
  struct Update {
    const char* name;
    // Updates without a result answer false here, so for them this value proves nothing and the
    // slot count and the checks after the loop have to.
    std::function<bool()> run;  // true when it answered a slot
  } updates[] = {
      {"method", [&] { return ob_.AddOrUpdateMethod(Method("g", "int", "")) != nullptr; }},
      {"data", [&] { return AddOrUpdateDataMember(cx_, Data("y", "int")) != nullptr; }},
      {"nested", [&] { return ImportNestedClassEntry(cx_, inner, shape_, 1, &old) != nullptr; }},
      {"map", [&] { return ImportMessageMapDeclaration(cx_, shape_, 1, &old) != nullptr; }},
      {"map block",
       [&] {
         ImportMessageMapMacro(cx_, shape_, "ON_WM_PAINT()");
         return false;
       }},
      {"macro",
       [&] {
         ImportClassMacro(cx_, shape_, "IMPLEMENT_CASTABLE1");
         return false;
       }},
      {"macro with base",
       [&] {
         ImportClassMacroWithBase(cx_, shape_, "IMPLEMENT_SERIAL", "CObject, 1");
         return false;
       }},
      {"afx begin",
       [&] {
         BeginAfxMsgBlock(cx_, shape_, 1, &old);
         return false;
       }},
      {"afx end",
       [&] {
         EndAfxMsgBlock(cx_, shape_, 1, &old);
         return false;
       }},
      {"user entry", [&] { return AddUserEntrySlot(cx_, "\nx\n", shape_, 1, &old) != nullptr; }},
      {"comment", [&] { return AddCommentSlot(cx_, "// c", shape_, 1, &old) != nullptr; }},
  };
  for (const Update& u : updates) {
    EXPECT_FALSE(u.run()) << u.name;
    EXPECT_EQ(SlotCount(), slots) << u.name;
  }
  EXPECT_EQ(shape_->Changed(), changed);
  EXPECT_FALSE(inner->IsNested());
  // A refusal because of the class leaves the list of old members alone too: f and x are both
  // still in it.
  EXPECT_EQ(old.Count(), 2);
  EXPECT_FALSE(ob_.Document().IsModified());
}

TEST_F(MemberUpdates, ASlotOfAnotherGroupIsKeptUnchangedAndLeavesTheOldMembers) {
  Slot* f = AddMethod(shape_, "f", "int", "");
  Slot* x = AddSlot(shape_, "x", SlotKind::kInteger, 0);
  x->SetStatic(true);
  // Defined in a module of another group.
  Module* locked = AddModule("locked.cpp", false);
  // The right to change a slot depends on the module that defines it as well as on its class.
  // Moving the definitions and then locking that module blocks the two slots while Shape itself
  // stays open.
  f->MoveDefinitionToModule(locked);
  x->MoveDefinitionToModule(locked);
  LockForCurrentUser(*locked);
  shape_->SetOwnerGroupName("Mine");
  module_->SetOwnerGroupName("Mine");
  // The class may be changed, these two slots may not.
  ASSERT_TRUE(shape_->MayCurrentUserChange());
  ASSERT_FALSE(f->MayCurrentUserChange());
  ObjectList old(Ownership::Shares);
  old.Append(f);
  old.Append(x);
  MethodDeclaration m = Method("f", "int", "");
  m.access = 0;
  m.body = "return 1;";
  // The method was found but may not be changed, so the answer is null, and neither the new body
  // nor the access of 0 reaches it. This first call passes no list of old members.
  EXPECT_EQ(ob_.AddOrUpdateMethod(m), nullptr);
  EXPECT_EQ(f->GetBody(), "");
  EXPECT_EQ(f->GetAccess(), 1);
  DataMemberDeclaration d = Data("x", "long");
  // The same refusal, now with the list. Both slots must leave it even though they are not
  // updated, since they still occur in the class body and must not be taken for members that have
  // disappeared.
  d.oldMembers = &old;
  m.oldMembers = &old;
  ob_.AddOrUpdateMethod(m);
  EXPECT_EQ(AddOrUpdateDataMember(cx_, d), nullptr);
  // The type "long" would have given kind 6, so 0 shows that the old type was kept.
  EXPECT_EQ(x->GetKind(), 0);
  EXPECT_EQ(x->GetAccess(), 0);
  EXPECT_EQ(old.Count(), 0);  // both were met again: the body keeps them
}

TEST_F(MemberUpdates, TheActiveCommentBufferGoesWithItsOwner) {
  Slot* slot = AddSlot(shape_, "x", SlotKind::kInteger);
  // The session holds a bare pointer into the slot. Whoever destroys the owner has to reset it,
  // and each block of this test destroys another kind of owner: a slot, a class, a listed datatype
  // and a datatype held by a slot.
  session_->SetActiveCommentBuffer(&slot->CommentBuffer());
  shape_->RemoveSlot(slot);
  EXPECT_EQ(session_->GetActiveCommentBuffer(), nullptr);

  ModelClass* other = AddClass("Other");
  session_->SetActiveCommentBuffer(&other->CommentBuffer());
  delete other;
  EXPECT_EQ(session_->GetActiveCommentBuffer(), nullptr);

  auto* datatype = new Datatype(&ob_, module_);
  ob_.GetDatatypeList().Append(datatype);
  session_->SetActiveCommentBuffer(&datatype->CommentBuffer());
  delete datatype;
  EXPECT_EQ(session_->GetActiveCommentBuffer(), nullptr);

  Slot* typed = AddSlot(shape_, "T", SlotKind::kDatatype);
  // The buffer belongs to the slot's own datatype and not to the slot, so removing the slot has to
  // clear the pointer through the object it owns.
  session_->SetActiveCommentBuffer(&typed->GetOwnDatatype()->CommentBuffer());
  shape_->RemoveSlot(typed);
  EXPECT_EQ(session_->GetActiveCommentBuffer(), nullptr);

  // Appending after the owner went would write into freed memory; now it does nothing.
  ob_.TokenContext().AppendToActiveComment("late");
  session_->SetActiveCommentBuffer(&session_->Description());
  ob_.TokenContext().AppendToActiveComment("kept");
  // Only "kept" may be there: "late" was appended while no buffer was active, and it must not be
  // saved up for the next one.
  EXPECT_EQ(session_->Description(), "kept");
}

TEST_F(MemberUpdates, ImportedMembersTakeTheImportAsLibraryChoice) {
  // The choice is applied to the class by every import of a member, so the last one wins: the data
  // member makes Shape a library class, and the method read after the switch takes that back.
  SetImportAsLibrary(true);
  AddOrUpdateDataMember(cx_, Data("x", "int"));
  EXPECT_TRUE(shape_->IsLibraryClass());
  SetImportAsLibrary(false);
  ob_.AddOrUpdateMethod(Method("f", "int", ""));
  EXPECT_FALSE(shape_->IsLibraryClass());
}

}  // namespace
}  // namespace zuv::import_test
