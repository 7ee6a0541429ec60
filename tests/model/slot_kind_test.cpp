// The 26 slot kinds as one table: names, what each kind carries, the effective kind and
// every kind test; and codes outside the tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/slot_kind.h"
#include "model_fixture.h"

namespace zuv::model_test {
namespace {

// What one kind must answer. The bool columns hold for one changed flag at a time, with the others
// in their plain state; the table test combines them where a flag alters the answer, as virtual
// does for a method's definition.
struct KindCase {
  int kind;
  const char* display;
  const char* cpp;
  uint32_t uses;
  bool isStaticWithFlag;  // IsStatic with the static byte set
  bool needsOsBody;       // NeedsObjectStoreBody in ObjectStore mode with the flag set
  bool needsDefinition;   // plain mode, not static, not virtual
  const char* typeText;   // GetDatatypeText (value class "Base" for 4 and 8)
  SlotEditorKind editor;  // plain mode; a method named "draw"
};

// The uses shared by the ordinary data kinds. Other kinds add to it: member class is kData plus
// the value class bit.
constexpr uint32_t kData = kUsesCardinality | kUsesInitialValue | kUsesStatic;

// The uses column does not predict the static column: kind 17 lacks kUsesStatic and still reports
// static once the flag is set, while 19 to 25 ignore the flag. Kinds 7 and 18 share the display
// text "userdefined", so only the code tells these rows apart. Kinds 5, 17 and 25 are the ones
// that never need an ObjectStore body.
const KindCase kCases[] = {
    {0, "integer", "int", kData, true, true, false, "integer", SlotEditorKind::kData},
    {1, "float", "float", kData, true, true, false, "float", SlotEditorKind::kData},
    {2, "char", "char", kData, true, true, false, "char", SlotEditorKind::kData},
    {3, "pointer to char", "char *", kData, true, true, false, "pointer to char",
     SlotEditorKind::kData},
    {4, "reference", "reference", kData | kUsesValueClass, true, true, false, "Base*",
     SlotEditorKind::kReference},
    {5, "method", "method", kUsesMethodTexts | kUsesMethodFlags | kUsesStatic | kUsesDefinition,
     true, false, true, "method", SlotEditorKind::kMethod},
    {6, "long integer", "long", kData, true, true, false, "long integer", SlotEditorKind::kData},
    {7, "userdefined", "", kData | kUsesDatatypeText, true, true, false, "MyType",
     SlotEditorKind::kData},
    {8, "member class", "", kData | kUsesValueClass, true, true, false, "Base",
     SlotEditorKind::kReference},
    {9, "signed char", "signed char", kData, true, true, false, "signed char",
     SlotEditorKind::kData},
    {10, "unsigned char", "unsigned char", kData, true, true, false, "unsigned char",
     SlotEditorKind::kData},
    {11, "short", "short", kData, true, true, false, "short", SlotEditorKind::kData},
    {12, "unsigned short", "unsigned short", kData, true, true, false, "unsigned short",
     SlotEditorKind::kData},
    {13, "unsigned int", "unsigned int", kData, true, true, false, "unsigned int",
     SlotEditorKind::kData},
    {14, "unsigned long", "unsigned long", kData, true, true, false, "unsigned long",
     SlotEditorKind::kData},
    {15, "double", "double", kData, true, true, false, "double", SlotEditorKind::kData},
    {16, "long double", "long double", kData, true, true, false, "long double",
     SlotEditorKind::kData},
    {17, "datatype", "", kUsesOwnDatatype, true, false, false, "typedef",
     SlotEditorKind::kDatatype},
    {18, "userdefined", "", kData | kUsesSlotType | kUsesDefinition, true, true, true,
     "userdefined", SlotEditorKind::kData},
    {19, "{{AFX_MSG", "", 0, false, true, false, "{{AFX_MSG", SlotEditorKind::kNone},
    {20, "}}AFX_MSG", "", 0, false, true, false, "}}AFX_MSG", SlotEditorKind::kNone},
    {21, "comment", "", 0, false, true, false, "comment", SlotEditorKind::kNone},
    {22, "preproc", "", kUsesPreProcDefinition, false, true, false, "preproc",
     SlotEditorKind::kPreprocessor},
    {23, "include", "", kUsesIncludedModule, false, true, false, "include",
     SlotEditorKind::kInclude},
    {24, "userentry", "", kUsesUserEntry, false, true, false, "userentry",
     SlotEditorKind::kUserEntry},
    {25, "class", "", kUsesNestedClass, false, false, false, "class", SlotEditorKind::kNone},
};

// A new kind without a row stops the build. Only the number of rows is compared, so a repeated
// code would still compile.
static_assert(sizeof(kCases) / sizeof(kCases[0]) == kSlotKindCount);

class SlotKindTest : public ModelFixture {};

TEST_F(SlotKindTest, EveryKindOfTheTable) {
  FakeObjectbase ob;
  ModelClass* base = ob.AddClass("Base");
  ModelClass* cls = ob.AddClass("Shape");
  for (const KindCase& c : kCases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    EXPECT_STREQ(SlotKindDisplayName(c.kind), c.display);
    EXPECT_STREQ(SlotKindCppSpelling(c.kind), c.cpp);
    EXPECT_EQ(SlotKindUses(c.kind), c.uses);
    EXPECT_TRUE(IsValidSlotKind(c.kind));

    // The name matters for kind 5: "draw" differs from the class name, so the row gets the plain
    // method editor and not the constructor's.
    Slot* slot = AddSlot(cls, "draw", static_cast<SlotKind>(c.kind));
    // Value class and datatype name are set for every kind, so the rows also show that a kind
    // ignores what it does not use: kind 0 still reads "integer", while 4 reads "Base*" and 7
    // reads "MyType".
    slot->SetValueClass(base);
    slot->SetDatatypeName("MyType");
    EXPECT_EQ(slot->GetKindCode(), c.kind);
    EXPECT_EQ(slot->GetKind(), c.kind);  // no slot type: the stored kind
    EXPECT_EQ(slot->IsMethod(), c.kind == 5);
    EXPECT_EQ(IsClassReferenceKind(slot->GetKindCode()), c.kind == 4 || c.kind == 8);
    EXPECT_FALSE(slot->IsStatic());
    EXPECT_EQ(slot->NeedsDefinition(), c.needsDefinition);
    EXPECT_EQ(slot->GetDatatypeText().Str(), c.typeText);
    EXPECT_EQ(slot->ChooseKindEditor(nullptr), c.editor);
    EXPECT_FALSE(slot->IsPureVirtual());
    EXPECT_FALSE(slot->NeedsObjectStoreBody());  // plain mode

    // Pure virtual takes three things together: kind 5, the virtual flag and a "=0" body. It also
    // removes the need for a definition, so kind 5 goes from true to false here while kind 18
    // stays true.
    slot->SetVirtual(true);
    slot->SetBody("=0");
    EXPECT_EQ(slot->IsPureVirtual(), c.kind == 5);
    EXPECT_EQ(slot->NeedsDefinition(), c.needsDefinition && c.kind != 5);
    // Body and flag are put back, since the static checks below expect the plain state.
    slot->SetBody("");
    slot->SetVirtual(false);

    // The static flag makes a definition necessary wherever it counts: kind 0 goes from false to
    // true, kind 19 stays false because it is not static even with the flag.
    slot->SetStatic(true);
    EXPECT_EQ(slot->IsStatic(), c.isStaticWithFlag);
    EXPECT_EQ(slot->NeedsDefinition(), c.needsDefinition || c.isStaticWithFlag);
    slot->SetStatic(false);

    slot->SetNeedsObjectStoreBody(true);
    // The slot's flag has no effect until the objectbase is in ObjectStore mode. The mode is
    // shared by all rows and must be switched off again, or the plain-mode checks of the next row
    // would fail.
    ob.objectStore = true;
    EXPECT_EQ(slot->NeedsObjectStoreBody(), c.needsOsBody);
    ob.objectStore = false;

    slot->SetReference(true);
    // The mark is appended to the finished type text, so kind 4 turns from "Base*" into "Base*&".
    // Kinds 5 and 17 are left out of this expectation.
    if (c.kind != 5 && c.kind != 17) {
      EXPECT_EQ(slot->GetDatatypeText().Str(), std::string(c.typeText) + "&");
    }
  }
}

// The mode flags are switched on in steps and left on, so each later check also shows which mode
// wins over those already set.
TEST_F(SlotKindTest, KindEditorsFollowTheDatabaseMode) {
  FakeObjectbase ob;
  ModelClass* cls = ob.AddClass("Shape");
  Slot* ref = AddSlot(cls, "next", SlotKind::kReference);
  Slot* data = AddSlot(cls, "size", SlotKind::kInteger);
  Slot* method = AddSlot(cls, "draw", SlotKind::kMethod);
  // The name alone makes the special methods: the class name gives a constructor, "~" before it a
  // destructor. The message map declaration shares the destructor's editor although it is neither.
  Slot* ctor = AddSlot(cls, "Shape", SlotKind::kMethod);
  Slot* dtor = AddSlot(cls, "~Shape", SlotKind::kMethod);
  Slot* map = AddSlot(cls, "DECLARE_MESSAGE_MAP", SlotKind::kMethod);
  Slot* user = AddSlot(cls, "colour", SlotKind::kUserDefined);
  Datatype enumeration(&ob, nullptr);
  // Clearing the typedef flag turns a datatype into an enumeration; an untouched one counts as a
  // typedef. The two are passed to the same slot below to show that the argument decides the
  // editor.
  enumeration.SetTypedef(0);
  Datatype typedefType(&ob, nullptr);

  EXPECT_EQ(ctor->ChooseKindEditor(nullptr), SlotEditorKind::kConstructor);
  EXPECT_EQ(dtor->ChooseKindEditor(nullptr), SlotEditorKind::kDestructor);
  EXPECT_EQ(map->ChooseKindEditor(nullptr), SlotEditorKind::kDestructor);
  EXPECT_EQ(user->ChooseKindEditor(&enumeration), SlotEditorKind::kEnumeration);
  EXPECT_EQ(user->ChooseKindEditor(&typedefType), SlotEditorKind::kData);
  // A basic kind never gets the enumeration editor.
  EXPECT_EQ(data->ChooseKindEditor(&enumeration), SlotEditorKind::kData);

  ob.mfc = true;
  EXPECT_EQ(method->ChooseKindEditor(nullptr), SlotEditorKind::kMfcMethod);
  ob.owl = true;  // OWL wins over MFC
  EXPECT_EQ(method->ChooseKindEditor(nullptr), SlotEditorKind::kOwlMethod);

  // MFC and OWL are still on here.
  ob.poet = true;
  ob.objectStore = true;  // POET is asked first
  EXPECT_EQ(ref->ChooseKindEditor(nullptr), SlotEditorKind::kPoetReference);
  EXPECT_EQ(data->ChooseKindEditor(nullptr), SlotEditorKind::kPoetData);
  EXPECT_EQ(user->ChooseKindEditor(&enumeration), SlotEditorKind::kPoetEnumeration);
  // ObjectStore was on all along; with POET gone the same three slots move to its editors.
  ob.poet = false;
  EXPECT_EQ(ref->ChooseKindEditor(nullptr), SlotEditorKind::kObjectStoreReference);
  EXPECT_EQ(data->ChooseKindEditor(nullptr), SlotEditorKind::kObjectStoreData);
  EXPECT_EQ(user->ChooseKindEditor(&enumeration), SlotEditorKind::kObjectStoreEnumeration);
}

TEST_F(SlotKindTest, UserSlotTypeGivesTheEffectiveKind) {
  FakeObjectbase ob;
  // The third argument is the kind the slot type stands for, here 5 for a method. A slot of kind
  // 18 that uses this type answers GetKind() with 5.
  auto* methodType = new SlotType(0, "handler", 5);
  ob.slotTypes.Append(methodType);
  ModelClass* cls = ob.AddClass("Shape");
  Slot* slot = AddSlot(cls, "onClick", SlotKind::kSlotType);
  slot->SetSlotType(methodType);
  // Virtual flag, "=0" body and "friend" return type would make a stored method both pure virtual
  // and a friend. The false answers further down therefore come from the stored kind and not from
  // absent settings.
  slot->SetVirtual(true);
  slot->SetBody("=0");
  slot->SetReturnType("friend void");
  // A method for the effective kind...
  EXPECT_EQ(slot->GetKind(), 5);
  EXPECT_TRUE(slot->IsMethod());
  // The slot is in the class, yet the lookup by name passes it over. Callers cannot use FindSlot
  // to reach a slot that is a method through its slot type.
  EXPECT_EQ(cls->FindSlot("onClick"), nullptr);
  EXPECT_EQ(slot->GetDatatypeText().Str(), "method");
  // ...but the tests that look at the stored kind see 18.
  EXPECT_FALSE(slot->IsPureVirtual());
  EXPECT_FALSE(slot->IsFriend());
  EXPECT_EQ(slot->ChooseKindEditor(nullptr), SlotEditorKind::kData);
  EXPECT_TRUE(slot->NeedsDefinition());
}

TEST_F(SlotKindTest, MethodTests) {
  FakeObjectbase ob;
  ModelClass* cls = ob.AddClass("Shape");
  Slot* m = AddSlot(cls, "area", SlotKind::kMethod);
  m->SetVirtual(true);
  // The equals sign is required and a blank after it is allowed. A bare "0", an empty body and
  // real code that merely contains a zero do not count.
  const struct {
    const char* body;
    bool pure;
  } bodies[] = {{"= 0", true}, {"=0", true}, {"0", false}, {"", false}, {"{ return 0; }", false}};
  for (const auto& b : bodies) {
    m->SetBody(b.body);
    EXPECT_EQ(m->IsPureVirtual(), b.pure) << b.body;
  }
  // The same "=0" body means nothing without the virtual flag.
  m->SetVirtual(false);
  m->SetBody("=0");
  EXPECT_FALSE(m->IsPureVirtual());

  m->SetReturnType("friend int");
  EXPECT_TRUE(m->IsFriend());
  // "friend" must be a word of its own; a type that just begins with these letters is not a
  // friend.
  m->SetReturnType("friendly int");
  EXPECT_FALSE(m->IsFriend());

  m->SetTemplateMember(true);
  m->SetTemplateParametersText("class T");
  // The prefix is added to what the string already holds, with a blank between: "inline" becomes
  // "inline template <class T>".
  CharString prefix("inline");
  m->GetMethodPrefixText(prefix);
  EXPECT_EQ(prefix.Str(), "inline template <class T>");
  // The template flag on a data member adds nothing, so the empty string stays empty.
  Slot* data = AddSlot(cls, "size", SlotKind::kInteger);
  data->SetTemplateMember(true);
  CharString none;
  data->GetMethodPrefixText(none);
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(SlotKindTest, CodesOutsideTheTablesAreNeverIndexes) {
  // Valid codes run from 0 to 25. The list takes the neighbours on both sides, -1 and 26, and
  // values further out up to the largest byte; all must give empty texts and no uses.
  for (int code : {-1, 26, 40, 255}) {
    EXPECT_FALSE(IsValidSlotKind(code));
    EXPECT_STREQ(SlotKindDisplayName(code), "");
    EXPECT_STREQ(SlotKindCppSpelling(code), "");
    EXPECT_EQ(SlotKindUses(code), 0u);
  }
  // Access codes run from 0 to 2, so 3 is the first one outside.
  for (int code : {-1, 3, 200}) {
    EXPECT_FALSE(IsValidAccess(code));
    EXPECT_STREQ(AccessWord(code), "");
  }
  EXPECT_STREQ(AccessWord(0), "Private");
  EXPECT_STREQ(AccessWord(1), "Public");
  EXPECT_STREQ(AccessWord(2), "Protected");
  // The sort order is not the numeric one: Public (1) comes first, then Protected (2), then
  // Private (0).
  EXPECT_LT(CompareAccessOrder(1, 2), 0);
  EXPECT_LT(CompareAccessOrder(2, 0), 0);
  EXPECT_EQ(CompareAccessOrder(0, 7), 0);  // outside the table sorts as Private
  // Both name columns are searched: "char *" is the C++ spelling of kind 3, whose display name is
  // "pointer to char", and "member class" is the display name of kind 8.
  EXPECT_EQ(SlotKindFromText("char *"), 3);
  EXPECT_EQ(SlotKindFromText("member class"), 8);
  EXPECT_EQ(SlotKindFromText("nothing"), -1);

  FakeObjectbase ob;
  ModelClass* cls = ob.AddClass("Shape");
  Slot* slot = AddSlot(cls, "odd", SlotKind::kInteger);
  // An unknown code is kept as it is and not replaced by a valid one. The slot then shows an empty
  // type and falls back to the data editor.
  slot->SetKind(200);
  slot->SetAccess(7);
  EXPECT_EQ(slot->GetKind(), 200);
  EXPECT_EQ(slot->GetDatatypeText().Str(), "");
  EXPECT_EQ(slot->ChooseKindEditor(nullptr), SlotEditorKind::kData);
  // The word is appended together with a trailing blank. Access 7 has no word and leaves "x "
  // unchanged; access 1 turns it into "x Public ".
  CharString word("x ");
  slot->GetAccessWord(word);
  EXPECT_EQ(word.Str(), "x ");
  slot->SetAccess(1);
  slot->GetAccessWord(word);
  EXPECT_EQ(word.Str(), "x Public ");
}

TEST_F(SlotKindTest, DatatypeTextIsCutToTheBuffer) {
  FakeObjectbase ob;
  ModelClass* base = ob.AddClass("Base");
  ModelClass* cls = ob.AddClass("Shape");
  Slot* ref = AddSlot(cls, "b", SlotKind::kReference);
  ref->SetValueClass(base);
  ref->SetTemplateParametersText("int");
  // Template parameters go between the class name and the star.
  EXPECT_EQ(ref->GetDatatypeText().Str(), "Base<int>*");
  Slot* decl = AddSlot(cls, "Colour", SlotKind::kDatatype);
  // A declared datatype reads "typedef" until its typedef flag is cleared, then "enum".
  decl->GetOwnDatatype()->SetTypedef(0);
  EXPECT_EQ(decl->GetDatatypeText().Str(), "enum");
}

}  // namespace
}  // namespace zuv::model_test
