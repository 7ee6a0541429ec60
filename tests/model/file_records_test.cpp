// Class, slot, instance and datatype records of the objectbase file: hand-made byte
// fixtures laid out value by value, read and written back, at every format version.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/class_type.h"
#include "model/record_context.h"
#include "records_support.h"

namespace zuv::records_test {
namespace {

// Holds the values of one datatype record, which stands alone in the datatype tests and also
// occurs inside slot records as the slot's own datatype.
struct DatatypeSpec {
  std::string name = "Color";
  int library = 1;
  int typedefFlag = 0;
  std::string declaration = "int";
  std::string comment = "colours";
  std::vector<std::string> elements = {"RED", "GREEN"};
  std::string module;
};

// The datatype record as the file's version has it.
Bytes FileDatatype(const DatatypeSpec& d, int v, const Stamps& stamps = {}) {
  Bytes b;
  b.Text(d.name);
  // Fields join at different versions without changing the order: the stamps from 3, the library
  // flag from 11, the module name from 36. A version 2 record has neither of the three and ends
  // with its elements.
  if (v >= 11) b.Flag(d.library);
  b.Flag(d.typedefFlag).Text(d.declaration).Text(d.comment);
  // The count is a 16-bit field, which is why an enumeration can hold at most 32767 elements in a
  // file.
  b.I16(static_cast<int32_t>(d.elements.size()));
  for (const std::string& e : d.elements) b.Text(e);
  if (v >= 3) b.Add(FileStamps(stamps));
  if (v >= 36) b.Text(d.module);
  return b;
}

// Flags default to 1 and the slot's texts are filled, so a field that is skipped or read from the
// wrong place differs from the value a new slot would have.
struct SlotShape {
  std::string name = "member";
  int staticFlag = 1, access = 1, kind = 0;
  std::string comment = "a comment";
  int virtualFlag = 1;
  std::string returnType = "int", parameters = "(int a)", body = "{ return a; }";
  int inlineFlag = 1, constFlag = 1, cardMin = 1;
  // Kept as a number because the file holds it as a number or as a text, depending on the version.
  int cardMax = 5;
  std::string initial = "3", valueClass = "Target", datatype = "dt", enumValue = "ev";
  int transient = 1, ondemand = 1, depend = 1;
  // This datatype has a name and a declaration, so it is not blank and has to be made as soon as
  // the slot is read.
  DatatypeSpec own{"own", 0, 1, "long", "oc", {}, ""};
  int memberTemplate = 1;
  std::string templateParameters = "class T", slotType = "UT", implementation = "impl", ddvt = "7";
  int afx = 1, objectStoreBody = 1, reference = 1;
  std::string definitionModule = "defs";
  // Position 2 in the class table is the class that SlotWorld keeps waiting for its declaring
  // slot.
  int nestedPosition = 2;
  std::string included = "inc";
  int includeFlag = 1;
  std::string kindText = "kind text";
  int throwFlag = 1;
  std::string throwList = "Error";
  Stamps stamps;
  Stamps ownStamps;
};

// Slot records under these kind words carry three additional POET flags.
bool PoetWord(int kw) {
  return kw == 4712 || kw == 4714;
}
// Slot records under these kind words carry one additional ObjectStore flag.
bool ObjectStoreWord(int kw) {
  return kw == 4715 || kw == 4716;
}

// The slot record as a file of version v and kind word kw holds it.
Bytes FileSlot(const SlotShape& s, int v, int kw) {
  Bytes b;
  b.Text(s.name).I16(s.staticFlag).I16(s.access).I16(s.kind).Text(s.comment).I16(s.virtualFlag);
  b.Text(s.returnType).Text(s.parameters).Text(s.body);
  if (v >= 12) b.I16(s.inlineFlag).I16(s.constFlag);
  b.I16(s.cardMin);
  // The maximum is a text from version 13 on and a 16-bit number before. Either form has to give
  // the slot the same text, 5 for the default shape.
  if (v >= 13) {
    b.Text(std::to_string(s.cardMax));
  } else {
    b.I16(s.cardMax);
  }
  b.Text(s.initial).Text(s.valueClass).Text(s.datatype).Text(s.enumValue);
  if (v >= 2) b.Add(FileStamps(s.stamps));
  if (PoetWord(kw) && v >= 17) b.I16(s.transient).I16(s.ondemand).I16(s.depend);
  // Under a POET kind word the own datatype starts one version later. A version 17 record
  // therefore has the three POET flags but no datatype there, while a plain version 17 record has
  // the datatype.
  if (v >= (PoetWord(kw) ? 18 : 17)) b.Add(FileDatatype(s.own, v, s.ownStamps));
  if (v >= 19) b.I16(s.memberTemplate).Text(s.templateParameters);
  // This field depends on the kind alone: a kind 18 slot has it even in a version 1 record, so a
  // reader must know the kind before it gets here.
  if (s.kind == 18) b.Text(s.slotType);
  if (v >= 23) b.Text(s.implementation);
  if (v >= 32) b.Text(s.ddvt);
  if (v >= 33) b.I16(s.afx);
  if (ObjectStoreWord(kw) && v >= 34) b.I16(s.objectStoreBody);
  if (v >= 34) b.I16(s.reference);
  if (v >= 36) b.Text(s.definitionModule);
  // From 37 on the kind decides what follows: 25 has a 32-bit class position, 23 a name and a
  // flag, 22 and 24 a text, and the other kinds have nothing.
  if (v >= 37) {
    if (s.kind == 25) b.I32(s.nestedPosition);
    if (s.kind == 23) b.Text(s.included).I16(s.includeFlag);
    if (s.kind == 22 || s.kind == 24) b.Text(s.kindText);
  }
  if (v >= 38) b.I16(s.throwFlag).Text(s.throwList);
  return b;
}

// An objectbase with what the slot fixtures name: the owner (position 1), a class
// waiting for its declaring slot (2), the value class (3), a slot type and modules.
struct SlotWorld {
  // The classes are appended as owner, nested and target, the order of the positions 1 to 3 in
  // ReadContext. An index table built from the class list while saving then gives the position the
  // fixture was made with.
  explicit SlotWorld(int kindWord) {
    ob.poet = PoetWord(kindWord);
    ob.objectStore = ObjectStoreWord(kindWord);
    owner = ob.AddClass("Owner");
    nested = new ModelClass(&ob);
    // The mark says that the slot declaring this class is still to come. Without it a kind 25
    // record would have no class waiting to be taken.
    nested->SetDeclaringSlotPending(true);
    nested->AssignOwnName("member");
    ob.classes.Append(nested);
    target = ob.AddClass("Target");
    ob.slotTypes.Append(new SlotType(0, "UT", 0));
    // These names match definitionModule and included of the default shape, so a read finds
    // modules to link and can write the same names back.
    Module::ConstructNamed(&ob.lists, "defs");
    Module::ConstructNamed(&ob.lists, "inc");
  }
  // Gives the context as the class section of a file would leave it, with the table already
  // filled. It refers to this world's objectbase and classes, so the world has to outlive it.
  RecordContext ReadContext(int v, int kw) {
    RecordContext context(&ob, v, kw);
    context.StartClassTable(3);
    context.SetClassAt(1, owner);
    context.SetClassAt(2, nested);
    context.SetClassAt(3, target);
    return context;
  }
  FakeObjectbase ob;
  ModelClass* owner;
  ModelClass* nested;
  ModelClass* target;
};

using FileRecords = RecordsFixture;

TEST_F(FileRecords, SlotOfEveryKindReadsAndWritesBackIdentically) {
  for (int kw = 4711; kw <= 4716; ++kw) {
    for (int kind = 0; kind < kSlotKindCount; ++kind) {
      SCOPED_TRACE("kind word " + std::to_string(kw) + ", kind " + std::to_string(kind));
      SlotWorld world(kw);
      SlotShape shape;
      shape.kind = kind;
      const Bytes fixture = FileSlot(shape, 39, kw);
      BytesFile file(fixture.b);
      RecordContext context = world.ReadContext(39, kw);
      auto* slot = new Slot(world.owner);
      ASSERT_TRUE(slot->ReadRecord(*file, context, false));
      EXPECT_EQ(file->Remaining(), 0);
      // The record names its value class by text, and the pointer is not set until this call, so
      // the check on it has to come after.
      context.FinishSlots();
      EXPECT_EQ(slot->PeekValueClass(), world.target);
      if (kind == 25) {
        EXPECT_EQ(slot->GetNestedClass(), world.nested);
        EXPECT_EQ(world.nested->GetDeclaringSlot(), slot);
      }
      if (kind == 18) {
        ASSERT_NE(slot->GetSlotType(), nullptr);
      }
      RecordContext writing(&world.ob, 39, kw);
      // A kind 25 record stores the position of its class. The table supplies that number, so it
      // has to be built before the slot is written.
      writing.BuildIndexTable(world.ob.classes);
      // Comparing the whole record byte by byte also covers the fields that have no check of their
      // own in this test.
      EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(slot->WriteRecord(f, writing)); }),
                fixture.b);
    }
  }
}

TEST_F(FileRecords, SlotRecordStaysAlignedAtEveryVersionAndKindWord) {
  for (int kw = 4711; kw <= 4716; ++kw) {
    // Version 40 lies above the last gate in FileSlot, so its bytes equal those of 39. The reader
    // has to accept it and read it like 39.
    for (int v = 1; v <= 40; ++v) {
      for (int kind : {0, 18, 22, 23, 25}) {
        SCOPED_TRACE("kind word " + std::to_string(kw) + ", version " + std::to_string(v) +
                     ", kind " + std::to_string(kind));
        SlotWorld world(kw);
        SlotShape shape;
        shape.kind = kind;
        // A second slot behind the first shows that the reader stopped at its end.
        Bytes bytes = FileSlot(shape, v, kw);
        SlotShape next;
        next.name = "next";
        bytes.Add(FileSlot(next, v, kw));
        BytesFile file(bytes.b);
        RecordContext context = world.ReadContext(v, kw);
        auto* slot = new Slot(world.owner);
        ASSERT_TRUE(slot->ReadRecord(*file, context, false));
        auto* second = new Slot(world.owner);
        ASSERT_TRUE(second->ReadRecord(*file, context, false));
        EXPECT_EQ(second->GetName(), "next");
        EXPECT_EQ(file->Remaining(), 0);
        EXPECT_FALSE(file->IsDamaged());

        // From here on each check names the version at which its field joined the record. Below
        // that version the slot has to show the value of a new slot.
        EXPECT_EQ(slot->IsInline(), v >= 12);
        EXPECT_EQ(slot->GetCardMax(), "5");
        EXPECT_EQ(slot->Creator() == "AB", v >= 2);
        EXPECT_EQ(slot->IsTransient(), PoetWord(kw) && v >= 17);
        // The two limits repeat the gate in FileSlot: 18 under a POET kind word, otherwise 17.
        EXPECT_EQ(slot->GetOwnDatatype()->GetName(), v >= (PoetWord(kw) ? 18 : 17) ? "own" : "");
        EXPECT_EQ(slot->IsTemplateMember(), v >= 19);
        EXPECT_EQ(slot->GetImplementationComment(), v >= 23 ? "impl" : "");
        EXPECT_EQ(slot->GetDdvtIndex(), v >= 32 ? "7" : "");
        EXPECT_EQ(slot->IsAfxMsg(), v >= 33);
        EXPECT_EQ(slot->GetObjectStoreBodyFlag(), ObjectStoreWord(kw) && v >= 34 ? 1 : 0);
        EXPECT_EQ(slot->IsReference(), v >= 34);
        EXPECT_EQ(slot->HasThrowList(), v >= 38);
        if (kind == 22) {
          EXPECT_EQ(slot->GetPreProcDefinition(), v >= 37 ? "kind text" : "");
        }
        if (kind == 25) {
          EXPECT_EQ(slot->GetNestedClass(), v >= 37 ? world.nested : nullptr);
        }
        if (kind == 23) {
          EXPECT_EQ(slot->GetIncludeFlag(), v >= 37 ? 1 : 0);
        }
      }
    }
  }
}

// A slot made for reading leaves out what its record replaces; whatever the version
// holds, it ends as a slot made the ordinary way and read from the same bytes, the
// stamps and comments of a new slot included where the record has none. So does a
// record that breaks off.
TEST_F(FileRecords, ASlotMadeForReadingEndsAsAnOrdinarySlot) {
  GroupRecord* group = AddGroup("Readers", 1);
  app_.SetCurrentUser(AddUser("Reader", "RR", "Readers"), group);
  // A time other than the clock's default, together with default comments that are not empty,
  // shows whether a slot took the values of a new slot. The time in the check below, 1614600077,
  // is this one.
  clock_.Set(SettableClock::kDefaultTime + 77);
  Slot::SetDefaultComment("default slot comment");
  Slot::SetDefaultImplementationComment("default implementation comment");
  Datatype::SetDefaultComment("default datatype comment");
  // Puts the compared fields into one text, so two slots are compared in one step and a failure
  // shows both texts. It calls GetOwnDatatype, which makes a datatype that was still waiting.
  auto state = [](const Slot& slot) {
    const Datatype& own = *slot.GetOwnDatatype();
    auto stamps = [](const ModelObject& o) {
      return o.Creator().Str() + "/" + std::to_string(o.Created()) + "/" + o.OwnerGroup().Str() +
             "/" + o.LastChanger().Str() + "/" + std::to_string(o.Changed());
    };
    return slot.GetName().Str() + "|" + slot.GetComment().Str() + "|" +
           slot.GetImplementationComment().Str() + "|" + stamps(slot) + "|" + own.GetName().Str() +
           "|" + own.GetComment().Str() + "|" + own.GetDeclaration().Str() + "|" + stamps(own) +
           "|" + slot.GetCardMax().Str() + "|" + slot.GetThrowList().Str() + "|" +
           slot.GetReturnType().Str() + "|" + slot.GetParameterList().Str() + "|" +
           slot.GetBody().Str() + "|" + slot.GetInitialValue().Str() + "|" +
           slot.GetDatatypeName().Str();
  };
  for (int kw : {4711, 4712}) {
    for (int v = 1; v <= 40; ++v) {
      for (bool whole : {true, false}) {
        SCOPED_TRACE("kind word " + std::to_string(kw) + ", version " + std::to_string(v) +
                     (whole ? "" : ", broken off"));
        Bytes bytes = FileSlot(SlotShape{}, v, kw);
        // Three bytes less damage the end of the record at each version tried, after the fields
        // before it could still be read.
        if (!whole) bytes.b.resize(bytes.b.size() - 3);
        std::string states[2];
        // The first run makes an ordinary slot, the second a slot for reading. Each has a world of
        // its own, so nothing the first read did can help the second.
        for (int made = 0; made < 2; ++made) {
          SlotWorld world(kw);
          BytesFile file(bytes.b);
          RecordContext context = world.ReadContext(v, kw);
          auto* slot = made == 0 ? new Slot(world.owner) : new Slot(world.owner, kForReading);
          EXPECT_EQ(slot->ReadRecord(*file, context, false), whole);
          EXPECT_FALSE(slot->IsUnstamped());
          EXPECT_FALSE(slot->GetOwnDatatype()->IsUnstamped());
          states[made] = state(*slot);
        }
        EXPECT_EQ(states[1], states[0]);
        // Version 1 has no stamps and a broken record yields none, so the slot must carry the
        // current user, the time and the group instead.
        if (v < 2 || !whole) {
          EXPECT_NE(states[1].find("RR/1614600077/Readers"), std::string::npos);
        }
      }
    }
  }
  // The defaults are static and would outlive the test, so they go back to empty here.
  Slot::SetDefaultComment("");
  Slot::SetDefaultImplementationComment("");
  Datatype::SetDefaultComment("");
}

// Most slots of a file have an own datatype that holds nothing but its stamps: a slot
// read for loading makes it only when asked for. Until then and after, the save writes
// the record as read, whatever the slot's own stamps became; any other datatype is made
// at once.
TEST_F(FileRecords, ABlankOwnDatatypeIsMadeWhenAskedForAndSavedAsRead) {
  // Blank means no name, no library flag, typedef set, and no declaration, comment, element or
  // module. Each variant below changes one of these and expects the datatype to be made at once.
  const DatatypeSpec blank{"", 0, 1, "", "", {}, ""};
  const Stamps ownStamps{"EF", 3000, "Ops", "GH", 4000};
  struct Case {
    const char* what;
    DatatypeSpec own;
    bool waits;
  };
  std::vector<Case> cases = {{"blank", blank, true}};
  auto variant = [&](const char* what, auto change) {
    DatatypeSpec spec = blank;
    change(spec);
    cases.push_back({what, spec, false});
  };
  variant("named", [](DatatypeSpec& d) { d.name = "n"; });
  variant("library type", [](DatatypeSpec& d) { d.library = 1; });
  variant("enumeration", [](DatatypeSpec& d) { d.typedefFlag = 0; });
  variant("declared", [](DatatypeSpec& d) { d.declaration = "int"; });
  variant("commented", [](DatatypeSpec& d) { d.comment = "c"; });
  variant("with an element", [](DatatypeSpec& d) { d.elements = {"E"}; });
  variant("in a module", [](DatatypeSpec& d) { d.module = "defs"; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlotWorld world(4713);
    SlotShape shape;
    shape.own = c.own;
    // These stamps differ from the slot's own, so a save that took the slot's stamps for the
    // datatype would not match the fixture.
    shape.ownStamps = ownStamps;
    const Bytes fixture = FileSlot(shape, 39, 4713);
    BytesFile file(fixture.b);
    RecordContext context = world.ReadContext(39, 4713);
    auto* slot = new Slot(world.owner, kForReading);
    ASSERT_TRUE(slot->ReadRecord(*file, context, false));
    context.FinishSlots();
    // Peek shows whether the datatype exists without making it. Asking with GetOwnDatatype first
    // would make it and hide the difference.
    EXPECT_EQ(slot->PeekOwnDatatype() == nullptr, c.waits);
    RecordContext writing(&world.ob, 39, 4713);
    writing.BuildIndexTable(world.ob.classes);
    // Used before and after the datatype is made. Before that, the writer has no datatype object
    // and must still produce its part of the record from what was kept.
    auto written = [&] {
      return Written([&](FileHandle& f) { ASSERT_TRUE(slot->WriteRecord(f, writing)); });
    };
    EXPECT_EQ(written(), fixture.b);
    // The slot's stamps move on; its datatype's stay as read.
    slot->SetLastChanger("IJ");
    slot->SetChanged(5000);
    // The expected bytes change only in the slot's stamps. The datatype's part has to stay as it
    // was read.
    SlotShape changed = shape;
    changed.stamps.changer = "IJ";
    changed.stamps.changed = 5000;
    const Bytes expected = FileSlot(changed, 39, 4713);
    EXPECT_EQ(written(), expected.b);
    // From here the datatype exists. It has to carry the stamps of the file and not those of the
    // current user, and the save at the end must not change through its being made.
    Datatype* own = slot->GetOwnDatatype();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(slot->GetOwnDatatype(), own);
    EXPECT_EQ(own->GetOwner(), slot);
    EXPECT_TRUE(own->IsLocal());
    EXPECT_FALSE(own->IsUnstamped());
    EXPECT_EQ(own->Creator(), "EF");
    EXPECT_EQ(own->Created(), 3000);
    EXPECT_EQ(own->OwnerGroup(), "Ops");
    EXPECT_EQ(own->LastChanger(), "GH");
    EXPECT_EQ(own->Changed(), 4000);
    EXPECT_EQ(own->IsTypedef(), c.own.typedefFlag != 0);
    EXPECT_EQ(written(), expected.b);
  }

  // Many distinct stamp texts, some again after others: each slot saves its own.
  SlotWorld world(4713);
  std::vector<std::pair<Slot*, Bytes>> read;
  // The remainder by 75 gives 75 different creators, and U0 to U14 come again for the slots 75 to
  // 89. The creation time is i itself, so two slots with the same creator still differ.
  for (int i = 0; i < 90; ++i) {
    SlotShape shape;
    shape.own = blank;
    shape.ownStamps.creator = "U" + std::to_string(i % 75);
    shape.ownStamps.created = i;
    Bytes fixture = FileSlot(shape, 39, 4713);
    BytesFile file(fixture.b);
    RecordContext context = world.ReadContext(39, 4713);
    auto* slot = new Slot(world.owner, kForReading);
    ASSERT_TRUE(slot->ReadRecord(*file, context, false));
    context.FinishSlots();
    // The expected bytes are kept beside the slot, because the saves come after all the reads,
    // when a mix-up between shared texts would show.
    read.emplace_back(slot, std::move(fixture));
  }
  RecordContext writing(&world.ob, 39, 4713);
  writing.BuildIndexTable(world.ob.classes);
  for (const auto& [each, fixture] : read) {
    // The lambda below needs an ordinary variable, since capturing a structured binding is not
    // allowed before C++20.
    Slot* slot = each;
    EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(slot->WriteRecord(f, writing)); }),
              fixture.b);
  }
  // A waiting datatype that is replaced, or taken away, is not made again.
  Slot* replaced = read[0].first;
  // Setting null also ends the waiting. It is asked twice to show that the first question did not
  // start it again.
  replaced->SetOwnDatatype(nullptr);
  EXPECT_EQ(replaced->GetOwnDatatype(), nullptr);
  EXPECT_EQ(replaced->GetOwnDatatype(), nullptr);
  Slot* deleted = read[1].first;
  // Here the datatype is first made by the getter and then deleted, and the slot must not go back
  // to the stamps it was read with.
  delete deleted->GetOwnDatatype();
  EXPECT_EQ(deleted->GetOwnDatatype(), nullptr);
}

// Slot records read one after another, as a load reads them: each own datatype comes
// whole from its own record, whatever the one before held (elements, a module, other or
// longer stamps, or a damaged end), and saves back as read.
TEST_F(FileRecords, SuccessiveSlotsReadEachOwnDatatypeAfresh) {
  const DatatypeSpec blank{"", 0, 1, "", "", {}, ""};
  const DatatypeSpec full{"Shade", 1, 0, "unsigned", "shades", {"LIGHT", "DARK"}, "defs"};
  const Stamps shortStamps{"EF", 3000, "Ops", "GH", 4000};
  // These texts are longer than those in shortStamps. Changing between the two sets shows
  // leftovers in either direction, a long text cut short or a short one with an old tail.
  const Stamps longStamps{"a creator past sixteen bytes", 3001, "a group past sixteen bytes",
                          "a changer past sixteen bytes", 4001};
  struct Step {
    DatatypeSpec own;
    Stamps stamps;
  };
  // The order puts a blank datatype behind a full one, a blank one behind a blank one with other
  // stamps, and a full one behind a blank one, each time with something to carry over by mistake.
  const std::vector<Step> steps = {{full, shortStamps}, {blank, shortStamps}, {blank, longStamps},
                                   {full, longStamps},  {blank, Stamps{}},    {blank, shortStamps},
                                   {full, Stamps{}}};
  auto shapeOf = [](const Step& step) {
    SlotShape shape;
    shape.own = step.own;
    shape.ownStamps = step.stamps;
    return shape;
  };
  // The newest version first: its modules must not reach the older records.
  for (int v : {39, 35, 17}) {
    // Version 35 is the last without a module name, and 17 is the first in which a plain file has
    // an own datatype.
    SCOPED_TRACE("version " + std::to_string(v));
    SlotWorld world(4713);
    Bytes bytes;
    // All records lie in one file and are read through one context, so whatever the reader keeps
    // between two records is in play.
    for (const Step& step : steps) bytes.Add(FileSlot(shapeOf(step), v, 4713));
    BytesFile file(bytes.b);
    RecordContext context = world.ReadContext(v, 4713);
    std::vector<Slot*> slots;
    for (size_t i = 0; i < steps.size(); ++i) {
      auto* slot = new Slot(world.owner, kForReading);
      ASSERT_TRUE(slot->ReadRecord(*file, context, false));
      slots.push_back(slot);
    }
    context.FinishSlots();
    EXPECT_EQ(file->Remaining(), 0);
    RecordContext writing(&world.ob, 39, 4713);
    writing.BuildIndexTable(world.ob.classes);
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("slot " + std::to_string(i));
      const Step& step = steps[i];
      // Only these records can be compared as saved, since the writing context is at version 39
      // and the older records lack fields it writes.
      if (v == 39) {
        EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(slots[i]->WriteRecord(f, writing)); }),
                  FileSlot(shapeOf(step), 39, 4713).b);
      }
      // Any other than a blank one is made at once. A blank one waits while its stamps are
      // shared: the shared texts are bounded for the program, but these short ones come
      // first (here or in the test before) and are always among them.
      if (!step.own.name.empty()) {
        EXPECT_NE(slots[i]->PeekOwnDatatype(), nullptr);
      }
      if (step.own.name.empty() && step.stamps.creator == shortStamps.creator) {
        EXPECT_EQ(slots[i]->PeekOwnDatatype(), nullptr);
      }
      const Datatype* own = slots[i]->GetOwnDatatype();
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(own->GetName(), step.own.name);
      EXPECT_EQ(own->IsLibraryType(), step.own.library != 0);
      EXPECT_EQ(own->IsTypedef(), step.own.typedefFlag != 0);
      EXPECT_EQ(own->GetDeclaration(), step.own.declaration);
      EXPECT_EQ(own->GetComment(), step.own.comment);
      EXPECT_EQ(own->Elements().Count(), static_cast<int32_t>(step.own.elements.size()));
      // Before version 36 no module name is stored, so the full datatypes must come out without a
      // module there.
      EXPECT_EQ(own->PeekModule() != nullptr, v >= 36 && !step.own.module.empty());
      EXPECT_EQ(own->Creator(), step.stamps.creator);
      EXPECT_EQ(own->Created(), step.stamps.created);
      EXPECT_EQ(own->OwnerGroup(), step.stamps.group);
      EXPECT_EQ(own->LastChanger(), step.stamps.changer);
      EXPECT_EQ(own->Changed(), step.stamps.changed);
    }
  }

  // A record broken off inside its own datatype, after one with elements and a module;
  // the blank one read next holds none of either.
  SlotWorld world(4713);
  Bytes broken = FileSlot(shapeOf({full, longStamps}), 39, 4713);
  // The element LIGHT as the file holds it: a 32-bit length, low byte first, which counts the
  // closing zero and so is 6, then five letters and the zero.
  const std::vector<uint8_t> element = {6, 0, 0, 0, 'L', 'I', 'G', 'H', 'T', 0};
  auto at = std::search(broken.b.begin(), broken.b.end(), element.begin(), element.end());
  ASSERT_NE(at, broken.b.end());
  broken.b.erase(at + 7, broken.b.end());
  {
    // The file and the context of the broken read end with this block, so only something kept
    // outside them could reach the next record.
    BytesFile file(broken.b);
    RecordContext context = world.ReadContext(39, 4713);
    auto* slot = new Slot(world.owner, kForReading);
    EXPECT_FALSE(slot->ReadRecord(*file, context, false));
  }
  const Bytes next = FileSlot(shapeOf({blank, shortStamps}), 39, 4713);
  BytesFile file(next.b);
  RecordContext context = world.ReadContext(39, 4713);
  auto* slot = new Slot(world.owner, kForReading);
  ASSERT_TRUE(slot->ReadRecord(*file, context, false));
  context.FinishSlots();
  // The record after the damaged one is blank and its short stamps were read before, so its
  // datatype has to wait as usual.
  EXPECT_EQ(slot->PeekOwnDatatype(), nullptr);
  RecordContext writing(&world.ob, 39, 4713);
  writing.BuildIndexTable(world.ob.classes);
  EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(slot->WriteRecord(f, writing)); }), next.b);
  EXPECT_EQ(slot->GetOwnDatatype()->Elements().Count(), 0);
  EXPECT_EQ(slot->GetOwnDatatype()->PeekModule(), nullptr);
}

TEST_F(FileRecords, DatabaseFieldsFollowTheKindWordNotTheReadersMode) {
  // A POET file and an ObjectStore file read by a plain objectbase: the fields are read
  // (the next record is still aligned) and dropped.
  for (int kw : {4714, 4716}) {
    SlotWorld world(kw);
    // The world was made with the database mode of the kind word. Turning both modes off makes the
    // objectbase disagree with the file, and the file's kind word has to decide what is read.
    world.ob.poet = false;
    world.ob.objectStore = false;
    Bytes bytes = FileSlot(SlotShape{}, 39, kw);
    SlotShape next;
    next.name = "next";
    bytes.Add(FileSlot(next, 39, kw));
    BytesFile file(bytes.b);
    RecordContext context = world.ReadContext(39, kw);
    auto* slot = new Slot(world.owner);
    ASSERT_TRUE(slot->ReadRecord(*file, context, false));
    auto* second = new Slot(world.owner);
    ASSERT_TRUE(second->ReadRecord(*file, context, false));
    EXPECT_EQ(second->GetName(), "next");
    EXPECT_EQ(second->GetOwnDatatype()->GetName(), "own");
    // The bytes held 1 in both fields, so these values show that what was read has been dropped.
    EXPECT_FALSE(slot->IsTransient());
    EXPECT_EQ(slot->GetObjectStoreBodyFlag(), 0);
  }
  // A plain file read by a POET objectbase carries no POET flags.
  SlotWorld world(4713);
  // Now the other way round: the objectbase is in POET mode, but the file's kind word is plain.
  // Looking for the flags would shift the fields behind them, and the datatype's name would come
  // out wrong.
  world.ob.poet = true;
  BytesFile file(FileSlot(SlotShape{}, 39, 4713).b);
  RecordContext context = world.ReadContext(39, 4713);
  auto* slot = new Slot(world.owner);
  ASSERT_TRUE(slot->ReadRecord(*file, context, false));
  EXPECT_EQ(file->Remaining(), 0);
  EXPECT_EQ(slot->GetOwnDatatype()->GetName(), "own");

  // The writer follows the kind word it writes under.
  SlotWorld poet(4714);
  Slot* written = AddSlot(poet.owner, "p", SlotKind::kInteger);
  RecordContext plain(&poet.ob, 39, 4713);
  RecordContext poetFile(&poet.ob, 39, 4714);
  // The same slot is written under both kind words. The POET record is longer by three 16-bit
  // flags, 3 * 2 = 6 bytes.
  EXPECT_EQ(Written([&](FileHandle& f) { written->WriteRecord(f, poetFile); }).size(),
            Written([&](FileHandle& f) { written->WriteRecord(f, plain); }).size() + 6);
}

TEST_F(FileRecords, OldSlotRecordsFollowTheirEra) {
  // Version 12: CardMax as a number.
  SlotWorld world(4713);
  SlotShape shape;
  shape.cardMax = 42;
  BytesFile file(FileSlot(shape, 12, 4713).b);
  RecordContext context = world.ReadContext(12, 4713);
  auto* slot = new Slot(world.owner);
  ASSERT_TRUE(slot->ReadRecord(*file, context, false));
  EXPECT_EQ(slot->GetCardMax(), "42");

  // Before 36 a method's definition goes to the class's source module.
  SlotShape method;
  method.kind = 5;
  // Not inline and with a body, the method has a definition that needs a module, and a version 35
  // record names none.
  method.inlineFlag = 0;
  method.body = "{}";
  BytesFile file2(FileSlot(method, 35, 4713).b);
  RecordContext context2 = world.ReadContext(35, 4713);
  auto* m = new Slot(world.owner);
  ASSERT_TRUE(m->ReadRecord(*file2, context2, false));
  ASSERT_NE(m->PeekDefinitionModule(), nullptr);
  EXPECT_EQ(m->PeekDefinitionModule(), world.owner->GetImplementationModule());

  // A kind-25 slot stored with position 0 gets a new, empty nested class.
  SlotShape nested;
  nested.kind = 25;
  nested.name = "Fresh";
  nested.nestedPosition = 0;
  BytesFile file3(FileSlot(nested, 39, 4713).b);
  RecordContext context3 = world.ReadContext(39, 4713);
  auto* n = new Slot(world.owner);
  // Counted before the read, because reading the slot adds the new class to the objectbase. The
  // count has to grow by one, and the class gets its qualified name through the slot's owner.
  const int32_t before = world.ob.classes.Count();
  ASSERT_TRUE(n->ReadRecord(*file3, context3, false));
  ASSERT_NE(n->GetNestedClass(), nullptr);
  EXPECT_EQ(world.ob.classes.Count(), before + 1);
  EXPECT_EQ(n->GetNestedClass()->GetQualifiedName(), "Owner::Fresh");
}

TEST_F(FileRecords, DamagedSlotRecordChangesNothing) {
  struct Case {
    const char* what;
    std::function<std::vector<uint8_t>()> bytes;
  };
  // The kind 99 and the access 7 are not known values, but both records are complete. Only a check
  // of the values can refuse them.
  SlotShape badKind;
  badKind.kind = 99;
  SlotShape badAccess;
  badAccess.access = 7;
  // A single short element gives the search further down a known place in the bytes.
  SlotShape manyElements;
  manyElements.own.elements = {"A"};
  const std::vector<Case> cases = {
      {"cut short",
       [] {
         std::vector<uint8_t> b = FileSlot(SlotShape{}, 39, 4713).b;
         b.resize(b.size() - 3);
         return b;
       }},
      {"unknown kind", [&] { return FileSlot(badKind, 39, 4713).b; }},
      {"unknown access", [&] { return FileSlot(badAccess, 39, 4713).b; }},
      {"text length beyond the file",
       [] {
         Bytes b;
         // The number goes in front of the record, where the length of the name is expected, and
         // announces a million bytes that the file does not have.
         b.I32(1000000).Add(FileSlot(SlotShape{}, 39, 4713));
         return b.b;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlotWorld world(4713);
    Slot* slot = AddSlot(world.owner, "kept", SlotKind::kInteger);
    BytesFile file(c.bytes());
    RecordContext context = world.ReadContext(39, 4713);
    EXPECT_FALSE(slot->ReadRecord(*file, context, false));
    EXPECT_TRUE(file->IsDamaged());
    // The slot had this name before the read. A refused record must leave the slot as it was, even
    // where the fields before the damage could be read, as in the record that is cut short.
    EXPECT_EQ(slot->GetName(), "kept");
    EXPECT_EQ(slot->GetKindCode(), 0);
    EXPECT_EQ(slot->PeekValueClass(), nullptr);
  }
  // An element count that the rest of the file cannot hold.
  SlotWorld world(4713);
  Bytes b = FileSlot(manyElements, 39, 4713);
  // The own datatype's element count sits right before its single element text "A".
  const std::vector<uint8_t> element = {2, 0, 0, 0, 'A', 0};
  auto at = std::search(b.b.begin(), b.b.end(), element.begin(), element.end());
  ASSERT_NE(at, b.b.end());
  // The two bytes of the count become 0xFF and 0x7F, low byte first, which is 32767. Each element
  // needs some bytes of its own, so the rest of the file cannot hold that many.
  at[-2] = 0xFF;
  at[-1] = 0x7F;
  BytesFile file(b.b);
  RecordContext context = world.ReadContext(39, 4713);
  Slot* slot = AddSlot(world.owner, "kept", SlotKind::kInteger);
  EXPECT_FALSE(slot->ReadRecord(*file, context, false));
  EXPECT_EQ(slot->GetName(), "kept");
}

// The runs of 2-byte fields, the stamps, and a blank own datatype whose stamp texts are
// shared already are taken from the read buffer in one piece when it holds them all: a
// record that the buffer's end cuts anywhere, or that the file cuts anywhere, reads as the
// field-by-field reads give.
TEST_F(FileRecords, SlotRecordReadsAlikeWhereverTheReadBufferOrTheFileEnds) {
  constexpr int64_t kReadBuffer = 64 * 1024;  // the handle's first read
  SlotShape full;
  full.kind = 23;
  // The flag fields hold other values than 0 and 1 here, so the comparison after the write also
  // shows that the stored value is kept and not replaced by 1.
  full.staticFlag = 0x80;
  full.access = 1;
  full.cardMin = -5;  // a signed field
  full.inlineFlag = 0, full.constFlag = 1, full.virtualFlag = 0xFF;
  full.own.library = 1, full.own.typedefFlag = 0;
  full.afx = 0, full.objectStoreBody = 1, full.reference = 0x7F;
  full.stamps = Stamps{"AB", 1000, "Dev", "CD", 2000};
  full.ownStamps = Stamps{"EF", 3000, "Ops", "GH", 4000};
  SlotShape blankOwn = full;
  // The same slot with a blank own datatype, which is left waiting and so takes the way with
  // shared stamp texts.
  blankOwn.own = DatatypeSpec{"", 0, 1, "", "", {}, ""};
  for (const SlotShape& shape : {full, blankOwn}) {
    const bool blank = shape.own.name.empty();
    SCOPED_TRACE(blank ? "blank own datatype" : "own datatype");
    if (blank) {
      // Its stamp texts are shared from here on.
      SlotWorld world(4713);
      BytesFile file(FileSlot(shape, 39, 4713).b);
      RecordContext context = world.ReadContext(39, 4713);
      auto* slot = new Slot(world.owner, kForReading);
      ASSERT_TRUE(slot->ReadRecord(*file, context, false));
      EXPECT_EQ(slot->PeekOwnDatatype(), nullptr);
    }
    for (int kw : {4713, 4714, 4716}) {
      const Bytes fixture = FileSlot(shape, 39, kw);
      const int64_t size = static_cast<int64_t>(fixture.b.size());
      // The buffer's end moves through the record one byte at a time, so it falls once in front of
      // each byte, also in the middle of a number, a length or a text.
      for (int64_t at = 0; at < size; ++at) {
        SCOPED_TRACE("kind word " + std::to_string(kw) + ", the buffer ends " + std::to_string(at) +
                     " bytes into the record");
        // A leading text that ends where the record starts, `at` bytes before the buffer's end.
        Bytes b;
        // Besides its letters a text takes 4 bytes for the length and 1 for the closing zero,
        // hence the 5. With at = 10 the record starts at 65536 - 10 = 65526, and its first ten
        // bytes lie in the first buffer.
        b.Text(std::string(static_cast<size_t>(kReadBuffer - at - 5), 'p')).Add(fixture);
        SlotWorld world(kw);
        BytesFile file(b.b);
        CharString lead;
        // Reading the leading text brings the handle to the start of the record, with the first
        // buffer already filled.
        StreamReadCharString(*file, lead);
        RecordContext context = world.ReadContext(39, kw);
        auto* slot = new Slot(world.owner, kForReading);
        ASSERT_TRUE(slot->ReadRecord(*file, context, false));
        EXPECT_EQ(file->Remaining(), 0);
        context.FinishSlots();
        EXPECT_EQ(slot->GetCardMin(), -5);
        EXPECT_EQ(slot->Creator(), "AB");
        EXPECT_EQ(slot->Created(), 1000);
        EXPECT_EQ(slot->OwnerGroup(), "Dev");
        EXPECT_EQ(slot->LastChanger(), "CD");
        EXPECT_EQ(slot->Changed(), 2000);
        EXPECT_EQ(slot->PeekOwnDatatype() == nullptr, blank);
        RecordContext writing(&world.ob, 39, kw);
        writing.BuildIndexTable(world.ob.classes);
        // The write comes before GetOwnDatatype, so for the blank shape the bytes come from a
        // datatype that is still waiting.
        EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(slot->WriteRecord(f, writing)); }),
                  fixture.b);
        const Datatype* own = slot->GetOwnDatatype();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->IsTypedef(), blank);
        EXPECT_EQ(own->Creator(), "EF");
        EXPECT_EQ(own->Created(), 3000);
        EXPECT_EQ(own->OwnerGroup(), "Ops");
        EXPECT_EQ(own->LastChanger(), "GH");
        EXPECT_EQ(own->Changed(), 4000);
      }
      // cut is the number of bytes kept, from 0, an empty file, up to one less than the whole
      // record. None of these lengths may be accepted.
      for (int64_t cut = 0; cut < size; ++cut) {
        SCOPED_TRACE("kind word " + std::to_string(kw) + ", cut after " + std::to_string(cut) +
                     " bytes");
        SlotWorld world(kw);
        Slot* kept = AddSlot(world.owner, "kept", SlotKind::kInteger);
        auto* fresh = new Slot(world.owner, kForReading);
        // Two starting states are tried. The ordinary slot has to keep its name and kind, while
        // the one made for reading ends with an empty name but with the stamps of a new slot.
        for (Slot* slot : {kept, fresh}) {
          BytesFile file({fixture.b.begin(), fixture.b.begin() + cut});
          RecordContext context = world.ReadContext(39, kw);
          EXPECT_FALSE(slot->ReadRecord(*file, context, false));
          EXPECT_TRUE(file->IsDamaged());
          // The record holds -5 here, so a 1 shows that nothing was stored before the end of the
          // file was met.
          EXPECT_EQ(slot->GetCardMin(), 1);
          EXPECT_FALSE(slot->GetStaticFlag());
          EXPECT_EQ(slot->PeekValueClass(), nullptr);
        }
        EXPECT_EQ(kept->GetName(), "kept");
        EXPECT_EQ(kept->GetKindCode(), 0);
        EXPECT_EQ(fresh->GetName(), "");
        EXPECT_FALSE(fresh->IsUnstamped());
      }
    }
  }
}

TEST_F(FileRecords, NestedClassDeclaredTwiceIsDamage) {
  SlotWorld world(4713);
  SlotShape shape;
  shape.kind = 25;
  Bytes bytes = FileSlot(shape, 39, 4713);
  // Both records name position 2. The first takes the waiting class, so the second finds it
  // already declared, and the link to the first slot has to stay.
  bytes.Add(FileSlot(shape, 39, 4713));
  BytesFile file(bytes.b);
  RecordContext context = world.ReadContext(39, 4713);
  auto* first = new Slot(world.owner);
  ASSERT_TRUE(first->ReadRecord(*file, context, false));
  auto* second = new Slot(world.owner);
  EXPECT_FALSE(second->ReadRecord(*file, context, false));
  EXPECT_TRUE(file->IsDamaged());
  EXPECT_EQ(second->GetNestedClass(), nullptr);
  EXPECT_EQ(world.nested->GetDeclaringSlot(), first);
  // A class cannot be declared inside itself.
  SlotWorld self(4713);
  // Position 1 is the owner of the slot itself.
  shape.nestedPosition = 1;
  BytesFile file2(FileSlot(shape, 39, 4713).b);
  RecordContext context2 = self.ReadContext(39, 4713);
  auto* slot = new Slot(self.owner);
  EXPECT_FALSE(slot->ReadRecord(*file2, context2, false));
  EXPECT_EQ(self.owner->GetDeclaringSlot(), nullptr);
}

// --- class record

struct ClassSpec {
  std::string comment = "class comment";
  std::string declaration = "Decl", implementation = "Impl";
  int persistent = 1, library = 1;
  int templateFlag = 1;
  std::string templateParameters = "class T", classType = "struct";
  std::string implementationComment = "impl comment";
  int showSlots = 1, hidden = 1, abstract = 1;
  std::string head = "__export";
};

Bytes FileClass(const ClassSpec& c, int v, const Stamps& stamps = {}) {
  Bytes b;
  b.Text(c.comment);
  // The module part has three forms. From 36 it is two names and two flags, from 25 three further
  // texts stand between them (x, y and z here), and from 10 it is just two file names. Older
  // records have nothing in this place.
  if (v >= 36) {
    b.Text(c.declaration).Text(c.implementation).Flag(c.persistent).Flag(c.library);
  } else if (v >= 25) {
    b.Text(c.declaration).Text("x").Text("y").Flag(c.persistent).Text("z").Flag(c.library);
  } else if (v >= 10) {
    b.Text("a.h").Text("a.cpp");
  }
  // Class records have stamps at each version built here, unlike slot records, where they start at
  // 2, and datatype records, where they start at 3.
  b.Add(FileStamps(stamps));
  if (v >= 19) b.Flag(c.templateFlag).Text(c.templateParameters).Text(c.classType);
  if (v >= 23) b.Text(c.implementationComment);
  if (v >= 24) b.Flag(c.showSlots).Flag(c.hidden);
  if (v >= 39) b.I16(c.abstract).Text(c.head);
  return b;
}

TEST_F(FileRecords, ClassRecordReadsAndWritesBackIdentically) {
  // The read looks the modules up by name, so they have to be there before it.
  Module::ConstructNamed(&source.lists, "Decl");
  Module::ConstructNamed(&source.lists, "Impl");
  const Bytes fixture = FileClass(ClassSpec{}, 39);
  BytesFile file(fixture.b);
  RecordContext context(&source, 39, 4713);
  auto* cls = new ModelClass(&source);
  ASSERT_TRUE(cls->ReadRecord(*file, context, "A"));
  source.classes.Append(cls);
  EXPECT_EQ(file->Remaining(), 0);
  EXPECT_EQ(cls->GetModule()->GetName(), "Decl");
  EXPECT_EQ(cls->GetImplementationModule()->GetName(), "Impl");
  EXPECT_EQ(cls->GetClassType()->GetName(), "struct");
  EXPECT_TRUE(cls->IsAbstract());
  EXPECT_EQ(cls->Creator(), "AB");
  // The context for writing takes its version and kind word from the objectbase. The result equals
  // the fixture, which was built for version 39.
  RecordContext writing = RecordContext::ForWriting(&source);
  EXPECT_EQ(Written([&](FileHandle& f) { cls->WriteRecord(f, writing); }), fixture.b);
}

// Every yes/no field of the slot and class records, cleared, set, and holding a byte
// other than 0 and 1: read as yes when not 0, and written back as the file had it.
TEST_F(FileRecords, FlagBytesReadAsYesOrNoAndWriteBackAsStored) {
  struct Case {
    const char* name;
    int value;
  };
  const Case cases[] = {{"cleared", 0}, {"set", 1}, {"other byte", 2}, {"high byte", 0xFF}};
  Module::ConstructNamed(&source.lists, "Decl");
  Module::ConstructNamed(&source.lists, "Impl");
  for (const Case& c : cases) {
    const bool on = c.value != 0;
    // Two kind words are needed, since no record has both the POET flags and the ObjectStore flag.
    for (int kw : {4714, 4716}) {
      SCOPED_TRACE(std::string(c.name) + ", kind word " + std::to_string(kw));
      SlotWorld world(kw);
      SlotShape shape;
      // Kind 23 is what brings the include flag into the record.
      shape.kind = 23;
      shape.staticFlag = shape.virtualFlag = shape.inlineFlag = shape.constFlag = c.value;
      shape.transient = shape.ondemand = shape.depend = shape.memberTemplate = c.value;
      shape.afx = shape.objectStoreBody = shape.reference = c.value;
      shape.includeFlag = shape.throwFlag = c.value;
      const Bytes fixture = FileSlot(shape, 39, kw);
      BytesFile file(fixture.b);
      RecordContext context = world.ReadContext(39, kw);
      auto* slot = new Slot(world.owner);
      ASSERT_TRUE(slot->ReadRecord(*file, context, false));
      context.FinishSlots();
      // The getter is compared with a yes or no, so 2 and 255 have to read like 1, whereas the
      // write below must give the stored value back.
      EXPECT_EQ(slot->GetStaticFlag(), on);
      EXPECT_EQ(slot->IsVirtual(), on);
      EXPECT_EQ(slot->IsInline(), on);
      EXPECT_EQ(slot->IsConst(), on);
      EXPECT_EQ(slot->IsTemplateMember(), on);
      EXPECT_EQ(slot->IsAfxMsg(), on);
      EXPECT_EQ(slot->IsReference(), on);
      EXPECT_EQ(slot->GetIncludeFlag(), on);
      EXPECT_EQ(slot->HasThrowList(), on);
      if (PoetWord(kw)) {
        EXPECT_EQ(slot->IsTransient(), on);
        EXPECT_EQ(slot->IsOndemand(), on);
        EXPECT_EQ(slot->IsDepend(), on);
      } else {
        EXPECT_EQ(slot->GetObjectStoreBodyFlag(), on);
      }
      RecordContext writing(&world.ob, 39, kw);
      writing.BuildIndexTable(world.ob.classes);
      EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(slot->WriteRecord(f, writing)); }),
                fixture.b);
    }

    SCOPED_TRACE(std::string("class, ") + c.name);
    ClassSpec fields;
    // The class record gets the same treatment: its six flags all take the value of the case at
    // once.
    fields.persistent = fields.library = fields.templateFlag = c.value;
    fields.showSlots = fields.hidden = fields.abstract = c.value;
    const Bytes fixture = FileClass(fields, 39);
    BytesFile file(fixture.b);
    RecordContext context(&source, 39, 4713);
    auto* cls = new ModelClass(&source);
    ASSERT_TRUE(cls->ReadRecord(*file, context, "A"));
    source.classes.Append(cls);
    EXPECT_EQ(cls->IsPersistent(), on);
    EXPECT_EQ(cls->IsLibraryClass(), on);
    EXPECT_EQ(cls->IsTemplate(), on);
    EXPECT_EQ(cls->AreSlotsShown(), on);
    EXPECT_EQ(cls->AreSubclassesHidden(), on);
    EXPECT_EQ(cls->IsAbstract(), on);
    RecordContext writing = RecordContext::ForWriting(&source);
    EXPECT_EQ(Written([&](FileHandle& f) { cls->WriteRecord(f, writing); }), fixture.b);
  }
}

TEST_F(FileRecords, ClassRecordEras) {
  for (int v = 1; v <= 40; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    FakeObjectbase ob;
    // From 25 to 35 the stored name Decl leads to the module "Decl header", and the source module
    // is named after the class, "A source". There is no "A header" among these, so versions 10 to
    // 24 have to make it from the file name a.h.
    Module::ConstructNamed(&ob.lists, "Decl");
    Module::ConstructNamed(&ob.lists, "Decl header");
    Module::ConstructNamed(&ob.lists, "A source");
    Module::ConstructNamed(&ob.lists, "Impl");
    Bytes bytes = FileClass(ClassSpec{}, v);
    // The text behind the record shows that the reader stopped exactly at its end, since a wrong
    // gate would shift it.
    bytes.Text("after");
    BytesFile file(bytes.b);
    RecordContext context(&ob, v, 4713);
    auto* cls = new ModelClass(&ob);
    ob.classes.Append(cls);
    ASSERT_TRUE(cls->ReadRecord(*file, context, "A"));
    EXPECT_EQ(ReadCharString(*file), "after");
    EXPECT_FALSE(file->IsDamaged());
    const char* declaration = v >= 36   ? "Decl"
                              : v >= 25 ? "Decl header"
                              : v >= 10 ? "A header"
                                        : "";
    EXPECT_EQ(cls->GetModule() ? cls->GetModule()->GetName().Str() : "", declaration);
    const char* implementation = v >= 36 ? "Impl" : v >= 10 ? "A source" : "";
    EXPECT_EQ(cls->GetImplementationModule() ? cls->GetImplementationModule()->GetName().Str() : "",
              implementation);
    if (v >= 10 && v < 25) {
      EXPECT_EQ(cls->GetModule()->GetFileName(), "a.h");
      EXPECT_TRUE(cls->GetModule()->IsHeader());
      EXPECT_FALSE(cls->GetModule()->IsLibrary());
    }
    EXPECT_EQ(cls->IsLibraryClass(), v >= 25);
    EXPECT_EQ(cls->IsTemplate(), v >= 19);
    // Before version 19 no class type is stored, and the class keeps the type a new one has.
    EXPECT_EQ(cls->GetClassType()->GetName(), v >= 19 ? "struct" : "class");
    EXPECT_EQ(cls->AreSlotsShown(), v >= 24);
    EXPECT_EQ(cls->IsAbstract(), v >= 39);
    EXPECT_EQ(cls->GetClassHeadText(), v >= 39 ? "__export" : "");
  }
}

// What a record leaves out (an older version, or a record broken off) a class made for
// reading takes from a new class, so that it ends exactly as a class made the usual way.
TEST_F(FileRecords, AClassMadeForReadingEndsAsAnOrdinaryClass) {
  GroupRecord* group = AddGroup("Readers", 1);
  app_.SetCurrentUser(AddUser("Reader", "RR", "Readers"), group);
  clock_.Set(SettableClock::kDefaultTime + 77);
  ModelClass::SetDefaultComment("default class comment");
  ModelClass::SetDefaultImplementationComment("default implementation comment");
  auto state = [](const ModelClass& cls) {
    return cls.GetComment().Str() + "|" + cls.GetImplementationComment().Str() + "|" +
           cls.Creator().Str() + "/" + std::to_string(cls.Created()) + "/" +
           cls.OwnerGroup().Str() + "/" + cls.LastChanger().Str() + "/" +
           std::to_string(cls.Changed()) + "|" +
           (cls.GetClassType() ? cls.GetClassType()->GetName().Str() : "none") + "|" +
           cls.GetTemplateParameters().Str() + "|" + cls.GetClassHeadText().Str();
  };
  // Version 0 is included as the case in which nothing of the record is taken. The read reports
  // success there even for the shortened bytes, and the class ends with the values of a new one.
  for (int v = 0; v <= 40; ++v) {
    for (bool whole : {true, false}) {
      SCOPED_TRACE("version " + std::to_string(v) + (whole ? "" : ", broken off"));
      Bytes bytes = FileClass(ClassSpec{}, v);
      if (!whole) bytes.b.resize(bytes.b.size() - 3);
      std::string states[2];
      for (int made = 0; made < 2; ++made) {
        FakeObjectbase ob;
        BytesFile file(bytes.b);
        RecordContext context(&ob, v, 4713);
        auto* cls = made == 0 ? new ModelClass(&ob) : new ModelClass(&ob, kForReading);
        // Appended before the read, so that the objectbase has the class in its list and deletes
        // it even when the read fails.
        ob.classes.Append(cls);
        EXPECT_EQ(cls->ReadRecord(*file, context, "A"), whole || v < 1);
        EXPECT_FALSE(cls->IsUnstamped());
        states[made] = state(*cls);
      }
      EXPECT_EQ(states[1], states[0]);
      if (v < 1 || !whole) {
        EXPECT_NE(states[1].find("default class comment|default implementation comment|RR/"),
                  std::string::npos);
      }
    }
  }
  // These defaults are static too and must not reach the next test.
  ModelClass::SetDefaultComment("");
  ModelClass::SetDefaultImplementationComment("");
}

// A class or slot made for reading takes the stamps straight into its own fields, any
// other object through temporaries: both save back as read, whatever the texts' lengths;
// a record cut off inside its stamps leaves each as a refused record does; an object read
// into twice ends with the second record's stamps.
TEST_F(FileRecords, StampsReadAlikeIntoNewAndOrdinaryObjects) {
  GroupRecord* group = AddGroup("Readers", 1);
  app_.SetCurrentUser(AddUser("Reader", "RR", "Readers"), group);
  clock_.Set(SettableClock::kDefaultTime + 77);
  const std::string longText(40, 'x');
  // The texts are 0, 15, 16, 17, 40 and 41 bytes long, among shorter ones, and the times include
  // 0, -1 and the largest 32-bit number.
  const std::vector<Stamps> cases = {
      {"", 0, "", "", 0},
      {"AB", 1000, "Dev", "CD", 2000},
      {"fifteen bytes..", 7, "sixteen bytes...", "seventeen bytes..", 8},
      {longText, -1, "g", longText + "y", 2147483647},
  };
  const DatatypeSpec blank{"", 0, 1, "", "", {}, ""};
  auto stampsOf = [](const ModelObject& o) {
    return o.Creator().Str() + "/" + std::to_string(o.Created()) + "/" + o.OwnerGroup().Str() +
           "/" + o.LastChanger().Str() + "/" + std::to_string(o.Changed());
  };
  // These are the stamps a new object takes from the user, the group and the clock set above. The
  // line below has those that keep gives to an ordinary object.
  const std::string fresh = "RR/1614600077/Readers/RR/1614600077";
  const std::string kept = "KP/5/Kept/KQ/6";
  auto keep = [](ModelObject& o) {
    o.SetCreator("KP");
    o.SetCreated(5);
    o.SetOwnerGroupName("Kept");
    o.SetLastChanger("KQ");
    o.SetChanged(6);
  };
  for (const Stamps& s : cases) {
    SCOPED_TRACE("creator '" + s.creator + "'");
    const std::string expected = s.creator + "/" + std::to_string(s.created) + "/" + s.group + "/" +
                                 s.changer + "/" + std::to_string(s.changed);
    const std::vector<uint8_t> stamps = FileStamps(s).b;
    for (bool blankOwn : {false, true}) {
      SlotShape shape;
      shape.stamps = s;
      shape.ownStamps = s;
      if (blankOwn) shape.own = blank;
      const std::vector<uint8_t> fixture = FileSlot(shape, 39, 4713).b;
      // The slot's stamps stand in front of the equal ones of its datatype, so the search finds
      // the slot's. The place serves for the cuts further down.
      const auto start = std::search(fixture.begin(), fixture.end(), stamps.begin(), stamps.end());
      ASSERT_NE(start, fixture.end());
      for (bool forReading : {false, true}) {
        SCOPED_TRACE(std::string(blankOwn ? "blank own datatype" : "own datatype") +
                     (forReading ? ", slot made for reading" : ", ordinary slot"));
        SlotWorld world(4713);
        // An ordinary slot gets known stamps first, which must still be there after a refused
        // read. A slot made for reading gets none here, so a refused read has to supply those of a
        // new slot.
        auto make = [&] {
          Slot* slot = forReading ? new Slot(world.owner, kForReading) : new Slot(world.owner);
          if (!forReading) keep(*slot);
          return slot;
        };
        Slot* slot = make();
        {
          BytesFile file(fixture);
          RecordContext context = world.ReadContext(39, 4713);
          ASSERT_TRUE(slot->ReadRecord(*file, context, false));
          context.FinishSlots();
        }
        EXPECT_EQ(stampsOf(*slot), expected);
        RecordContext writing(&world.ob, 39, 4713);
        writing.BuildIndexTable(world.ob.classes);
        EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(slot->WriteRecord(f, writing)); }),
                  fixture);
        // Read into again: the second record's stamps.
        SlotShape again = shape;
        // The second record always uses the AB stamps. After the other cases the texts change
        // their lengths and have to be replaced as a whole.
        again.stamps = cases[1];
        const std::vector<uint8_t> second = FileSlot(again, 39, 4713).b;
        {
          BytesFile file(second);
          RecordContext context = world.ReadContext(39, 4713);
          ASSERT_TRUE(slot->ReadRecord(*file, context, false));
          context.FinishSlots();
        }
        EXPECT_EQ(stampsOf(*slot), "AB/1000/Dev/CD/2000");
        EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(slot->WriteRecord(f, writing)); }),
                  second);
        // Cut off anywhere inside the stamps.
        for (auto end = start; end != start + static_cast<std::ptrdiff_t>(stamps.size()); ++end) {
          // The file ends somewhere from just before the stamps to one byte short of their end, so
          // none of these cuts holds them complete.
          Slot* cut = make();
          BytesFile file(std::vector<uint8_t>(fixture.begin(), end));
          RecordContext context = world.ReadContext(39, 4713);
          EXPECT_FALSE(cut->ReadRecord(*file, context, false));
          EXPECT_FALSE(cut->IsUnstamped());
          EXPECT_EQ(stampsOf(*cut), forReading ? fresh : kept);
        }
      }
    }

    const std::vector<uint8_t> fixture = FileClass(ClassSpec{}, 39, s).b;
    // The class part repeats the steps with a class record: read, save, read again, and cut inside
    // the stamps.
    const auto start = std::search(fixture.begin(), fixture.end(), stamps.begin(), stamps.end());
    ASSERT_NE(start, fixture.end());
    for (bool forReading : {false, true}) {
      SCOPED_TRACE(forReading ? "class made for reading" : "ordinary class");
      FakeObjectbase ob;
      Module::ConstructNamed(&ob.lists, "Decl");
      Module::ConstructNamed(&ob.lists, "Impl");
      auto make = [&] {
        auto* cls = forReading ? new ModelClass(&ob, kForReading) : new ModelClass(&ob);
        if (!forReading) keep(*cls);
        ob.classes.Append(cls);
        return cls;
      };
      ModelClass* cls = make();
      RecordContext writing = RecordContext::ForWriting(&ob);
      {
        BytesFile file(fixture);
        RecordContext context(&ob, 39, 4713);
        ASSERT_TRUE(cls->ReadRecord(*file, context, "A"));
      }
      EXPECT_EQ(stampsOf(*cls), expected);
      EXPECT_EQ(Written([&](FileHandle& f) { cls->WriteRecord(f, writing); }), fixture);
      const std::vector<uint8_t> second = FileClass(ClassSpec{}, 39, cases[1]).b;
      {
        BytesFile file(second);
        RecordContext context(&ob, 39, 4713);
        ASSERT_TRUE(cls->ReadRecord(*file, context, "A"));
      }
      EXPECT_EQ(Written([&](FileHandle& f) { cls->WriteRecord(f, writing); }), second);
      for (auto end = start; end != start + static_cast<std::ptrdiff_t>(stamps.size()); ++end) {
        ModelClass* cut = make();
        BytesFile file(std::vector<uint8_t>(fixture.begin(), end));
        RecordContext context(&ob, 39, 4713);
        EXPECT_FALSE(cut->ReadRecord(*file, context, "A"));
        EXPECT_FALSE(cut->IsUnstamped());
        EXPECT_EQ(stampsOf(*cut), forReading ? fresh : kept);
      }
    }
  }
}

// Blank own datatypes read one after another share their stamp texts when equal: texts
// that differ only in their last byte, at either side of a word, stay apart.
TEST_F(FileRecords, BlankOwnDatatypesKeepStampTextsThatDifferInTheLastByte) {
  const DatatypeSpec blank{"", 0, 1, "", "", {}, ""};
  // Three pairs have 7, 8 and 9 letters and differ in the last one only. A comparison that stopped
  // after eight bytes would take ABCDEFGHI and ABCDEFGHJ for the same text. The last entry repeats
  // an earlier one, so an equal text comes again after others.
  const std::vector<std::string> texts = {"",
                                          "A",
                                          "B",
                                          "AB",
                                          "ABCDEFG",
                                          "ABCDEFH",
                                          "ABCDEFGH",
                                          "ABCDEFGI",
                                          "ABCDEFGHI",
                                          "ABCDEFGHJ",
                                          "fifteen bytes..",
                                          "fifteen bytes.!",
                                          "sixteen bytes...",
                                          "sixteen bytes..!",
                                          "fifteen bytes.."};
  SlotWorld world(4713);
  std::vector<std::pair<Slot*, std::vector<uint8_t>>> read;
  // The slot is stored with its bytes and not saved at once, so the saves run after all the texts
  // have been shared.
  auto readSlot = [&](const Stamps& own) {
    SlotShape shape;
    shape.own = blank;
    shape.ownStamps = own;
    std::vector<uint8_t> fixture = FileSlot(shape, 39, 4713).b;
    BytesFile file(fixture);
    RecordContext context = world.ReadContext(39, 4713);
    auto* slot = new Slot(world.owner, kForReading);
    ASSERT_TRUE(slot->ReadRecord(*file, context, false));
    context.FinishSlots();
    read.emplace_back(slot, std::move(fixture));
  };
  for (const std::string& text : texts) {
    // Each text stands once as creator, once as group and once as changer while the other two stay
    // fixed, so a mix-up in any single field shows in the save.
    readSlot(Stamps{text, 1, "Dev", "CD", 2});
    readSlot(Stamps{"AB", 1, text, "CD", 2});
    readSlot(Stamps{"AB", 1, "Dev", text, 2});
  }
  RecordContext writing(&world.ob, 39, 4713);
  writing.BuildIndexTable(world.ob.classes);
  for (const auto& [each, fixture] : read) {
    Slot* slot = each;
    EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(slot->WriteRecord(f, writing)); }), fixture);
  }
}

TEST_F(FileRecords, UnknownClassTypeFallsBackToTheFirst) {
  ClassSpec shape;
  // A class type that is not known does not count as damage: the read succeeds and the class gets
  // the type named class. A module name without a module is treated the same way.
  shape.classType = "indexdef";
  BytesFile file(FileClass(shape, 39).b);
  RecordContext context(&source, 39, 4713);
  auto* cls = new ModelClass(&source);
  source.classes.Append(cls);
  ASSERT_TRUE(cls->ReadRecord(*file, context, "A"));
  EXPECT_EQ(cls->GetClassType()->GetName(), "class");
  EXPECT_EQ(cls->GetModule(), nullptr);  // no module of that name
}

TEST_F(FileRecords, DamagedClassRecordChangesNothing) {
  std::vector<uint8_t> bytes = FileClass(ClassSpec{}, 39).b;
  // The cut falls into the last field, the head text, so the fields before it can be read. The
  // comment and the slots must still stay as they were.
  bytes.resize(bytes.size() - 2);
  BytesFile file(bytes);
  RecordContext context(&source, 39, 4713);
  ModelClass* cls = source.AddClass("A");
  cls->AssignComment("kept");
  AddSlot(cls, "s", SlotKind::kInteger);
  EXPECT_FALSE(cls->ReadRecord(*file, context, "A"));
  EXPECT_EQ(cls->GetComment(), "kept");
  EXPECT_EQ(cls->Slots().Count(), 1);
}

// --- instance record

TEST_F(FileRecords, InstanceRecordAtEveryVersion) {
  for (int v = 1; v <= 39; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    FakeObjectbase ob;
    Module::ConstructNamed(&ob.lists, "D");
    Module::ConstructNamed(&ob.lists, "F");
    ModelClass* cls = ob.AddClass("A");
    Bytes b;
    // The record grew in steps: comment and stamps from 2, constructor parameters from 8, template
    // parameters from 19, two module names from 36. At version 1 it is empty, and the next text
    // has to be found untouched.
    if (v >= 2) b.Text("comment").Add(FileStamps());
    if (v >= 8) b.Text("(1, 2)");
    if (v >= 19) b.Text("int");
    if (v >= 36) b.Text("D").Text("F");
    b.Text("after");
    BytesFile file(b.b);
    RecordContext context(&ob, v, 4713);
    auto* instance = new Instance("i");
    // The class has to be known before the read, since a record older than 36 takes its modules
    // from the class. The instance joins the class's list only afterwards.
    instance->SetClass(cls);
    ASSERT_TRUE(instance->ReadRecord(*file, context));
    cls->AddInstance(instance);
    EXPECT_EQ(ReadCharString(*file), "after");
    EXPECT_EQ(instance->GetComment(), v >= 2 ? "comment" : "");
    EXPECT_EQ(instance->GetConstructorParameters(), v >= 8 ? "(1, 2)" : "");
    EXPECT_EQ(instance->GetTemplateParameters(), v >= 19 ? "int" : "");
    if (v >= 36) {
      EXPECT_EQ(instance->GetDeclarationModule()->GetName(), "D");
      EXPECT_EQ(instance->GetDefinitionModule()->GetName(), "F");
      RecordContext writing = RecordContext::ForWriting(&ob);
      // The text "after" takes 4 bytes for its length, 5 letters and the closing zero, which makes
      // 10.
      b.b.resize(b.b.size() - 10);  // without "after"
      EXPECT_EQ(Written([&](FileHandle& f) { instance->WriteRecord(f, writing); }), b.b);
    } else {
      // The class's modules.
      EXPECT_EQ(instance->GetDeclarationModule(), cls->GetModule());
      EXPECT_NE(instance->GetDefinitionModule(), nullptr);
      EXPECT_EQ(instance->GetDefinitionModule(), cls->GetImplementationModule());
    }
  }
}

// --- datatype record

TEST_F(FileRecords, DatatypeFormsReadAndWriteBackIdentically) {
  Module::ConstructNamed(&source.lists, "types");
  // One enumeration with elements, one library typedef without a module, and one enumeration that
  // has no elements and must be written back with a count of 0.
  const std::vector<DatatypeSpec> forms = {
      {"Color", 0, 0, "", "an enumeration", {"RED", "GREEN", "BLUE"}, "types"},
      {"Handle", 1, 1, "void *", "a library typedef", {}, ""},
      {"Empty", 0, 0, "", "", {}, "types"},
  };
  for (const DatatypeSpec& form : forms) {
    SCOPED_TRACE(form.name);
    const Bytes fixture = FileDatatype(form, 39);
    BytesFile file(fixture.b);
    RecordContext context(&source, 39, 4713);
    auto datatype = std::make_unique<Datatype>(&source, nullptr);
    ASSERT_TRUE(datatype->ReadRecord(*file, context));
    EXPECT_EQ(file->Remaining(), 0);
    EXPECT_EQ(datatype->IsTypedef(), form.typedefFlag == 1);
    EXPECT_EQ(datatype->Elements().Count(), static_cast<int32_t>(form.elements.size()));
    EXPECT_EQ(datatype->PeekModule() != nullptr, !form.module.empty());
    // The context that read the record also writes it. A datatype record holds no class position,
    // so no index table is needed.
    EXPECT_EQ(Written([&](FileHandle& f) { ASSERT_TRUE(datatype->WriteRecord(f, context)); }),
              fixture.b);
  }
}

TEST_F(FileRecords, DatatypeVersionGates) {
  Module::ConstructNamed(&source.lists, "types");
  // Each pair lies on both sides of one gate: 2 and 3 for the stamps, 10 and 11 for the library
  // flag, 35 and 36 for the module.
  for (int v : {2, 3, 10, 11, 35, 36}) {
    SCOPED_TRACE(v);
    DatatypeSpec shape;
    shape.module = "types";
    Bytes bytes = FileDatatype(shape, v);
    bytes.Text("after");
    BytesFile file(bytes.b);
    RecordContext context(&source, v, 4713);
    Datatype datatype(&source, nullptr);
    ASSERT_TRUE(datatype.ReadRecord(*file, context));
    EXPECT_EQ(ReadCharString(*file), "after");
    EXPECT_EQ(datatype.IsLibraryType(), v >= 11);
    EXPECT_EQ(datatype.Creator() == "AB", v >= 3);
    EXPECT_EQ(datatype.PeekModule() != nullptr, v >= 36);
  }
}

TEST_F(FileRecords, EnumerationBeyondSixteenBitsRefusesTheSave) {
  Datatype datatype(&source, nullptr);
  datatype.SetName("Huge");
  datatype.SetTypedef(0);
  // This fills the enumeration up to the limit exactly, which must still be written without an
  // error. The single element added later is the one too many.
  for (int i = 0; i < Datatype::kMaxStoredElements; ++i) datatype.AddElement("E");
  RecordContext context = RecordContext::ForWriting(&source);
  bool error = false;
  EXPECT_FALSE(
      Written([&](FileHandle& f) { EXPECT_TRUE(datatype.WriteRecord(f, context)); }, &error)
          .empty());
  EXPECT_FALSE(error);
  datatype.AddElement("E");
  std::vector<uint8_t> bytes =
      Written([&](FileHandle& f) { EXPECT_FALSE(datatype.WriteRecord(f, context)); }, &error);
  // The refusal has to come before the first byte, so that no half record is left in the file.
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(error);
  // The message has to name the datatype and the limit, so that a user can tell which enumeration
  // is too long.
  EXPECT_NE(context.GetMessage().find("Huge"), std::string::npos);
  EXPECT_NE(context.GetMessage().find("32767"), std::string::npos);

  // A slot's own enumeration is refused the same way, before the slot writes anything.
  ModelClass* cls = source.AddClass("A");
  Slot* slot = AddSlot(cls, "e", SlotKind::kDatatype);
  slot->GetOwnDatatype()->SetTypedef(0);
  // The comparison includes the limit, so the loop adds one element more than can be stored.
  for (int i = 0; i <= Datatype::kMaxStoredElements; ++i) slot->GetOwnDatatype()->AddElement("E");
  RecordContext slotContext = RecordContext::ForWriting(&source);
  EXPECT_TRUE(
      Written([&](FileHandle& f) { EXPECT_FALSE(slot->WriteRecord(f, slotContext)); }, &error)
          .empty());
  // An own datatype is reported under the qualified name of its slot.
  EXPECT_NE(slotContext.GetMessage().find("A::e"), std::string::npos);
}

// --- a nested class named by a slot survives save and load

// Writes the classes and slots as the file's sections do and reads them into another
// objectbase the same way.
void SaveAndLoad(FakeObjectbase& from, FakeObjectbase& to) {
  RecordContext writing = RecordContext::ForWriting(&from);
  // The positions have to be fixed before the first slot is written: each slot is preceded by the
  // position of its owner, and a declaring slot also stores that of its class.
  writing.BuildIndexTable(from.classes);
  const std::vector<uint8_t> bytes = Written([&](FileHandle& f) {
    StreamWriteInt16(f, from.classes.Count());
    for (ModelClass* cls : from.classes) {
      StreamWriteCharString(f, cls->GetName());
      // Tells the reader that a declaring slot for this class will follow, long before the slot
      // itself is read.
      StreamWriteInt16(f, cls->GetDeclaringSlot() ? 1 : 0);
      cls->WriteRecord(f, writing);
    }
    // The slots of all classes form one run behind the classes, so their total is counted first.
    int32_t slots = 0;
    for (ModelClass* cls : from.classes) slots += cls->Slots().Count();
    StreamWriteInt16(f, slots);
    for (ModelClass* cls : from.classes) {
      for (Slot* slot : cls->Slots()) {
        StreamWriteInt32(f, writing.IndexOf(cls));
        slot->WriteRecord(f, writing);
      }
    }
  });
  BytesFile file(bytes);
  // Taking over the kind word of the writer makes both sides agree on which database fields the
  // slot records have.
  RecordContext reading(&to, 39, writing.GetKindWord());
  const int32_t count = ReadInt16(*file);
  reading.StartClassTable(count);
  for (int32_t i = 1; i <= count; ++i) {
    CharString name = ReadCharString(*file);
    const bool nested = ReadInt16(*file) != 0;
    auto* cls = new ModelClass(&to);
    // Until its declaring slot is read the class has no outer class, and the mark is what tells it
    // apart from a top-level class during that time.
    if (nested) cls->SetDeclaringSlotPending(true);
    // A failed assertion leaves only this function, and the calling test goes on with what has
    // been loaded so far.
    ASSERT_TRUE(cls->ReadRecord(*file, reading, name.View()));
    cls->AssignOwnName(name.View());
    to.classes.Append(cls);
    // Positions count from 1, as in the table of the writing context.
    reading.SetClassAt(i, cls);
  }
  const int32_t slots = ReadInt16(*file);
  for (int32_t i = 0; i < slots; ++i) {
    ModelClass* cls = reading.GetClassAt(ReadInt32(*file));
    ASSERT_NE(cls, nullptr);
    ASSERT_TRUE((new Slot(cls))->ReadRecord(*file, reading, false));
  }
  // By now all slots are read and the nested classes are tied to their outer ones, so the names of
  // value classes can be resolved.
  reading.FinishSlots();
  EXPECT_EQ(file->Remaining(), 0);
}

// The value classes named by the slots of a read reach every slot that is still in one
// of the objectbase's classes, whether the slots were read in the order of the class
// list or not, and leave alone a slot that went meanwhile or is elsewhere.
TEST_F(FileRecords, DeferredValueClassesReachTheLiveSlotsInAnyOrder) {
  struct Case {
    const char* label;
    std::vector<int> classOfSlot;  // 0 A, 1 B, 2 a class outside the objectbase; read order
    int deleted = -1;              // the slot that goes before the end
    int movedOut = -1;             // the slot that moves to the outside class
  };
  const Case cases[] = {
      {"in list order", {0, 0, 1, 1}},           {"out of order", {1, 0, 0, 1}},
      {"one outside from the start", {0, 2, 1}}, {"in order, one gone", {0, 0, 1}, 1},
      {"out of order, one gone", {1, 0, 0}, 0},  {"the last gone", {0, 1}, 1},
      {"one moved out", {0, 1, 1}, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeObjectbase ob;
    // This class refers to the objectbase but is never put into its list. Being declared after ob,
    // it is destroyed before it.
    ModelClass outside(&ob);
    outside.SetName("Outside");
    ModelClass* classes[] = {ob.AddClass("A"), ob.AddClass("B"), &outside};
    ModelClass* valueClass = ob.AddClass("T");
    RecordContext context(&ob, 39, 4711);
    context.BeginSlots();
    std::vector<Slot*> slots;
    for (int owner : c.classOfSlot) {
      Slot* slot =
          AddSlot(classes[owner], "s" + std::to_string(slots.size()), SlotKind::kReference);
      // Each slot asks for T, also those of the outside class. Which of them get it is decided
      // when FinishSlots runs.
      context.DeferValueClass(slot, "T");
      slots.push_back(slot);
    }
    if (c.deleted >= 0) {
      // The context has been given this slot and cannot know that it went. FinishSlots must not
      // touch it, neither through a list in order nor through one out of order.
      delete slots[static_cast<size_t>(c.deleted)];
      slots[static_cast<size_t>(c.deleted)] = nullptr;
    }
    if (c.movedOut >= 0) {
      ASSERT_TRUE(slots[static_cast<size_t>(c.movedOut)]->SetClass(&outside));
    }
    context.FinishSlots();
    for (Slot* slot : slots) {
      if (!slot) continue;
      // What counts is the class the slot is in at the end, so a slot that moved out after it was
      // deferred gets no value class.
      const bool inside = slot->GetClass() != &outside;
      EXPECT_EQ(slot->PeekValueClass(), inside ? valueClass : nullptr) << slot->GetName().Str();
    }
  }
}

// Searches by the qualified name, so "Inner" means the top-level class and "Outer::Inner" the
// nested one.
ModelClass* Find(FakeObjectbase& ob, const char* qualified) {
  return ob.FindClassByQualifiedName(qualified);
}

TEST_F(FileRecords, ReferenceToNestedClassSurvivesSaveAndLoad) {
  // Outer declares Inner; Outer and User refer to it; a top-level Inner exists as well,
  // which User's second slot names.
  ModelClass* outer = source.AddClass("Outer");
  ModelClass* inner = source.AddNested(outer, "Inner");
  ModelClass* user = source.AddClass("User");
  ModelClass* top = source.AddClass("Inner");
  Slot* own = AddSlot(outer, "own", SlotKind::kReference);
  own->SetValueClass(inner);
  Slot* other = AddSlot(user, "other", SlotKind::kReference);
  other->SetValueClass(top);
  Slot* inInner = AddSlot(inner, "self", SlotKind::kMemberClass);
  // The nested class refers to itself, so its name has to lead to the nested class and not to the
  // top-level one of the same simple name.
  inInner->SetValueClass(inner);

  SaveAndLoad(source, target);
  EXPECT_EQ(target.classes.Count(), 4);
  ModelClass* newInner = Find(target, "Outer::Inner");
  ModelClass* newTop = Find(target, "Inner");
  ASSERT_NE(newInner, nullptr);
  ASSERT_NE(newTop, nullptr);
  // Two classes have the simple name Inner. The pointers show that each reference came back to the
  // one it named before the save.
  EXPECT_EQ(Find(target, "Outer")->FindSlot("own")->PeekValueClass(), newInner);
  EXPECT_EQ(Find(target, "User")->FindSlot("other")->PeekValueClass(), newTop);
  EXPECT_EQ(newInner->FindSlot("self")->PeekValueClass(), newInner);

  // Without the top-level class, a reference from an unrelated class finds the nested one.
  FakeObjectbase a, b;
  ModelClass* o = a.AddClass("Outer");
  ModelClass* n = a.AddNested(o, "Inner");
  ModelClass* u = a.AddClass("User");
  AddSlot(u, "p", SlotKind::kReference)->SetValueClass(n);
  SaveAndLoad(a, b);
  EXPECT_EQ(b.classes.Count(), 3);
  EXPECT_EQ(Find(b, "User")->FindSlot("p")->PeekValueClass(), Find(b, "Outer::Inner"));
}

}  // namespace
}  // namespace zuv::records_test
