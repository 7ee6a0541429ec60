// The relations block and the relation, catalogue and view records.
#include <fstream>
#include <functional>

#include "relations_fixture.h"

namespace zuv::relations_test {
namespace {

using Block = RelationsFixture;

// Writes raw records through a callback.
void WriteFile(const std::string& path, const std::function<void(FileHandle&)>& write) {
  FileHandle file = CreateFileForWriting(path);
  write(file);
  // A failed ASSERT returns from this helper alone, and it needs a void function for that. The
  // calling test goes on.
  ASSERT_TRUE(file.Close());
}

// The order of the writes is the layout of the record. Classes and slots are stored by name, and a
// reverse slot or reverse name at the end asks for a second half. Kind 0 is an inheritance and 2 a
// reference.
void WriteRelationRecord(FileHandle& file, int kind, const char* from, const char* slot,
                         const char* name, const char* to, const char* reverseSlot,
                         const char* reverseName) {
  StreamWriteInt16(file, kind);
  StreamWriteText(file, from);
  StreamWriteText(file, slot);
  StreamWriteText(file, name);
  StreamWriteText(file, "");
  StreamWriteInt16(file, 0);
  StreamWriteInt16(file, 0);
  StreamWriteFlag(file, 0);
  StreamWriteText(file, to);
  StreamWriteText(file, reverseSlot);
  StreamWriteText(file, reverseName);
}

// A block of a version with class entries (no positions before version 2), the given
// relation records and empty catalogues.
void WriteBlockFile(const std::string& path, int version,
                    const std::vector<std::tuple<const char*, int, int>>& cells,
                    const std::function<int(FileHandle&)>& relations) {
  WriteFile(path, [&](FileHandle& file) {
    StreamWriteInt16(file, version);
    StreamWriteInt16(file, static_cast<int32_t>(cells.size()));
    for (const auto& [name, x, y] : cells) {
      StreamWriteText(file, name);
      StreamWriteInt16(file, x);
      StreamWriteInt16(file, y);
      if (version >= 2) StreamWriteInt16(file, 0);
    }
    // The relation count goes first: write the records into a second file, then copy.
    std::string scratch = path + ".records";
    int count = 0;
    WriteFile(scratch, [&](FileHandle& records) { count = relations(records); });
    StreamWriteInt16(file, count);
    // Binary mode matters: a byte translated as a line end would shift the fields after it. The
    // stream buffer iterator likewise keeps bytes that look like white space.
    std::ifstream in(scratch, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    file.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    std::remove(scratch.c_str());
    StreamWriteInt16(file, 0);
    StreamWriteInt16(file, 0);
  });
}

TEST_F(Block, EmptyObjectbaseWritesTenBytes) {
  const std::string path = TempPath("empty");
  bool ok = false;
  std::vector<uint8_t> bytes = WriteBlock(ob(), path, &ok);
  EXPECT_TRUE(ok);
  // Five 16-bit numbers, low byte first: version 3, then no classes, relations, relation names or
  // reverse names. A save that succeeds also clears the modified mark.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(ob().modifiedCleared);
  std::remove(path.c_str());
}

TEST_F(Block, ClassEntryCarriesCellAndViewPositions) {
  auto* viewA = new View();
  viewA->SetName("A");
  auto* viewB = new View();
  viewB->SetName("B");
  ob().views.Append(viewA);
  ob().views.Append(viewB);
  ModelClass* cls = ob().AddClass("K");
  cls->SetQrvPositionX(4);
  cls->SetQrvPositionY(2);
  cls->ViewPositions().Append(new ViewPosition(viewA, 1, 1));
  cls->ViewPositions().Append(new ViewPosition(viewB, 7, 3));
  const std::string path = TempPath("cell");
  std::vector<uint8_t> bytes = WriteBlock(ob(), path);
  // A text is a four-byte length, the characters and a closing zero that the length includes, so
  // "K" takes 2, 0, 0, 0, 'K', 0. The last number before view A is the count of positions that
  // follow.
  const std::vector<uint8_t> expected = {3, 0,                            // version
                                         1, 0,                            // classes
                                         2, 0, 0, 0, 'K', 0,              // name
                                         4, 0, 2, 0, 2,   0,              // x, y, positions
                                         2, 0, 0, 0, 'A', 0, 1, 0, 1, 0,  // view A (1, 1)
                                         2, 0, 0, 0, 'B', 0, 7, 0, 3, 0,  // view B (7, 3)
                                         0, 0, 0, 0, 0,   0};  // relations, names, reverse names
  EXPECT_EQ(bytes, expected);

  // Read back into a fresh class of the same name: cell and positions, view by name.
  RelationObjectbase other;
  auto* otherA = new View();
  otherA->SetName("A");
  other.views.Append(otherA);  // "B" is gone: its position is dropped
  ModelClass* copy = other.AddClass("K");
  ReadBlock(other, path);
  EXPECT_EQ(copy->GetQrvPositionX(), 4);
  EXPECT_EQ(copy->GetQrvPositionY(), 2);
  ASSERT_EQ(copy->ViewPositions().Count(), 1);
  ViewPosition* position = copy->FindViewPlacement(otherA);
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->GetColumn(), 1);
  std::remove(path.c_str());
}

TEST_F(Block, RoundTripIsByteForByte) {
  auto* view = new View();
  view->SetName("Main");
  ob().views.Append(view);
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  ModelClass* inner = ob().AddNested(a, "Inner");
  ob().relations.PlaceClassInViews(a);
  // A negative cell has to survive the 16-bit field as well.
  a->SetQrvPositionX(-3);
  lists().AddInheritance(a, b, 0, 1, "");
  Slot* s = ob().AddRelationSlot(a, "b", SlotKind::kReference, b);
  ob().AddReverse(s->GetRelation(), "a");
  s->GetRelation()->GetPartner()->SetName("back");
  s->GetRelation()->SetComment("two-way");
  ob().AddRelationSlot(b, "part", SlotKind::kMemberClass, inner);
  Relation* drawn = lists().CreateRelationship(nullptr, inner, b);
  auto* half = new Relation(b, inner, RelationKind::kReference, nullptr);
  half->SetSecondHalf(1);
  half->SetName("owner");
  half->SetPartner(drawn);
  drawn->SetPartner(half);
  lists().RememberRelationNames("uses", RelationKind::kReference, "is used by");
  // These are the default texts, so they are not remembered. "uses" and "is used by" are, which
  // leaves one entry in each catalogue.
  lists().RememberRelationNames("references", RelationKind::kReference, "is referenced by");
  EXPECT_EQ(lists().UserRelationNames().Count(), 1);
  EXPECT_EQ(lists().UserReverseNames().Count(), 1);

  // As after a load: every relation carries its display name.
  for (Relation* relation : lists().Relations()) relation->SetName(relation->GetDisplayName());

  const std::string first = TempPath("round1");
  const std::string second = TempPath("round2");
  std::vector<uint8_t> written = WriteBlock(ob(), first);

  // The same model without relations, read back and written again.
  RelationObjectbase copy;
  auto* copyView = new View();
  copyView->SetName("Main");
  copy.views.Append(copyView);
  // The block refers to classes and slots by name and does not create them, so the copy needs them
  // under the same names before it is read. The classes are added in the same order as above,
  // since the second save has to match the first byte for byte.
  ModelClass* ca = copy.AddClass("A");
  ModelClass* cb = copy.AddClass("B");
  ModelClass* cinner = copy.AddNested(ca, "Inner");
  AddSlot(ca, "b", SlotKind::kReference)->SetValueClass(cb);
  AddSlot(cb, "a", SlotKind::kReference)->SetValueClass(ca);
  AddSlot(cb, "part", SlotKind::kMemberClass)->SetValueClass(cinner);
  ReadBlock(copy, first);
  // The four are the inheritance, the pair on A's b, B's part and the drawn pair. A reverse half
  // is reached through its partner and is not counted.
  ASSERT_EQ(copy.RelationCount(), 4);
  Relation* pair = ca->FindSlot("b")->GetRelation();
  ASSERT_NE(pair, nullptr);
  ASSERT_NE(pair->GetPartner(), nullptr);
  EXPECT_EQ(pair->GetPartner()->GetImplementingSlot(), cb->FindSlot("a"));
  EXPECT_EQ(ca->FindSlot("b")->GetPartnerSlot(), cb->FindSlot("a"));
  EXPECT_EQ(pair->GetPartner()->GetName(), "back");
  EXPECT_EQ(copy.RelationAt(1)->GetName(), "inherits");
  EXPECT_EQ(copy.RelationAt(1)->GetFromClass(), ca);
  EXPECT_EQ(copy.relations.UserRelationNames().Count(), 1);
  std::vector<uint8_t> again = WriteBlock(copy, second);
  EXPECT_EQ(again, written);
  std::remove(first.c_str());
  std::remove(second.c_str());
}

TEST_F(Block, VersionGates) {
  ModelClass* base = ob().AddClass("Base");
  ModelClass* derived = ob().AddClass("Derived");
  const std::string path = TempPath("gates");
  // Version 1: cells without position counts; version 2: inheritance stored derived
  // first, swapped on reading.
  WriteBlockFile(path, 1, {{"Base", 5, 6}}, [](FileHandle& file) {
    WriteRelationRecord(file, 0, "Derived", "", "", "Base", "", "");
    return 1;
  });
  ReadBlock(ob(), path);
  EXPECT_EQ(base->GetQrvPositionX(), 5);
  EXPECT_EQ(base->GetQrvPositionY(), 6);
  ASSERT_EQ(ob().RelationCount(), 1);
  EXPECT_EQ(ob().RelationAt(1)->GetFromClass(), base);
  EXPECT_EQ(ob().RelationAt(1)->GetToClass(), derived);

  // Version 3 keeps the stored order; the same inheritance twice is taken once.
  WriteBlockFile(path, 3, {}, [](FileHandle& file) {
    WriteRelationRecord(file, 0, "Derived", "", "", "Base", "", "");
    WriteRelationRecord(file, 0, "Base", "", "", "Derived", "", "");
    return 2;
  });
  ReadBlock(ob(), path);
  // Relation 1 is left from the first read. Of the new records, Derived to Base is taken unswapped
  // as relation 2, and Base to Derived repeats relation 1 and is dropped, hence two and not three.
  ASSERT_EQ(ob().RelationCount(), 2);
  EXPECT_EQ(ob().RelationAt(2)->GetFromClass(), derived);
  std::remove(path.c_str());
}

TEST_F(Block, RecordsThatCannotBeTakenAreDropped) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  Slot* s = AddSlot(a, "b", SlotKind::kReference);
  s->SetValueClass(b);
  // A slot with an empty name would match a record that names no slot. Such a record must be read
  // as slotless and not be tied to this entry.
  AddSlot(a, "", SlotKind::kComment);
  const std::string path = TempPath("drop");
  WriteBlockFile(path, 3, {{"Missing", 1, 1}, {"A", 2, 2}}, [](FileHandle& file) {
    // B has no slot called gone, so the reverse half is dropped together with its name and the
    // relation is read as one-way. It also takes slot b, which leaves none for the next record.
    WriteRelationRecord(file, 2, "A", "b", "first", "B", "gone", "lost");  // one-way
    WriteRelationRecord(file, 2, "A", "b", "second", "B", "", "");         // same slot
    WriteRelationRecord(file, 2, "A", "", "", "Nowhere", "", "");          // no class
    // Without slot names the reverse name is enough to make a pair. The empty forward name reads
    // back as "references".
    WriteRelationRecord(file, 2, "A", "", "", "B", "", "owner");           // slotless pair
    return 4;
  });
  // Starts as true, so the false checked below must have been set by the read: a dropped record is
  // not damage.
  bool damaged = true;
  ReadBlock(ob(), path, false, nullptr, &damaged);
  EXPECT_FALSE(damaged);
  // The entry for Missing has no class to go to but is still read to its end, otherwise A's entry
  // would be read from the wrong place.
  EXPECT_EQ(a->GetQrvPositionX(), 2);
  ASSERT_EQ(ob().RelationCount(), 2);
  Relation* first = ob().RelationAt(1);
  EXPECT_EQ(first->GetName(), "first");
  EXPECT_EQ(s->GetRelation(), first);
  EXPECT_EQ(first->GetPartner(), nullptr);
  Relation* drawn = ob().RelationAt(2);
  EXPECT_EQ(drawn->GetImplementingSlot(), nullptr);  // not the nameless comment entry
  EXPECT_EQ(drawn->GetName(), "references");
  ASSERT_NE(drawn->GetPartner(), nullptr);
  EXPECT_EQ(drawn->GetPartner()->GetName(), "owner");
  EXPECT_TRUE(drawn->GetPartner()->IsSecondHalf());
  std::remove(path.c_str());
}

TEST_F(Block, MergeMapsThroughTheImportedClassesOnly) {
  ModelClass* point = ob().AddClass("Point");       // was here before
  ModelClass* imported = ob().AddClass("Point_1");  // the import's Point
  ModelClass* line = ob().AddClass("Line");         // the import's Line
  point->SetQrvPositionX(7);
  Slot* end = AddSlot(line, "end", SlotKind::kReference);
  end->SetValueClass(imported);
  ob().AddRelationSlot(point, "mine", SlotKind::kReference, line);
  lists().RememberRelationNames("kept", RelationKind::kReference, "");
  const std::string path = TempPath("merge");
  WriteBlockFile(path, 3, {{"Point", 9, 9}}, [](FileHandle& file) {
    WriteRelationRecord(file, 2, "Line", "end", "", "Point", "", "");
    WriteRelationRecord(file, 2, "Line", "end", "twice", "Point", "", "");
    WriteRelationRecord(file, 2, "Line", "", "", "Circle", "", "");  // not brought
    return 3;
  });
  MergeClassMap map;
  // The file says Point, and a plain lookup would find the class that was here before. Names
  // therefore go through the map, which turns Point into Point_1, and a name it does not hold,
  // like Circle, drops its record.
  map.AddCreated(imported, "Point");
  map.AddCreated(line, "Line");
  map.Finish();
  ReadBlock(ob(), path, true, &map);
  EXPECT_EQ(point->GetQrvPositionX(), 7);  // cells are not merged
  // One relation was there before, and one of the three records gets in: the second is dropped
  // because Line's end slot is taken by the first.
  ASSERT_EQ(ob().RelationCount(), 2);
  Relation* merged = ob().RelationAt(2);
  EXPECT_EQ(merged->GetFromClass(), line);
  EXPECT_EQ(merged->GetToClass(), imported);
  EXPECT_EQ(end->GetRelation(), merged);
  // The file's empty catalogues do not wipe the name remembered before the merge.
  EXPECT_EQ(lists().UserRelationNames().Count(), 1);
  std::remove(path.c_str());
}

TEST_F(Block, CountsAboveTheFieldRefuseTheSave) {
  // Counts are signed 16-bit numbers with 32767 as the highest, so 32768 entries are one too many.
  // The check comes before the first byte is written, which is why the position is still 0, and
  // the modified mark is not cleared.
  for (int i = 0; i < 32768; ++i) {
    lists().UserReverseNames().Append(new RelationPart("n", RelationKind::kReference));
  }
  const std::string path = TempPath("big");
  FileHandle file = CreateFileForWriting(path);
  EXPECT_FALSE(lists().WriteRelationLists(file));
  EXPECT_TRUE(file.HasWriteError());
  EXPECT_NE(file.ErrorText().find("Too many entries"), std::string::npos);
  EXPECT_EQ(file.Tell(), 0);  // nothing written
  EXPECT_FALSE(ob().modifiedCleared);
  file.Close();
  std::remove(path.c_str());

  // A cell beyond 16 bits as well.
  lists().UserReverseNames().DeleteAll();
  // 40000 does not fit a signed 16-bit field either. The error text names the class, so the user
  // can find the cell to change.
  ob().AddClass("Far")->SetQrvPositionY(40000);
  FileHandle second = CreateFileForWriting(path);
  EXPECT_FALSE(lists().WriteRelationLists(second));
  EXPECT_NE(second.ErrorText().find("Far"), std::string::npos);
  second.Close();
  std::remove(path.c_str());
}

TEST_F(Block, DamagedCountsReadNothingFurther) {
  const std::string path = TempPath("damaged");
  WriteFile(path, [](FileHandle& file) {
    StreamWriteInt16(file, 3);
    StreamWriteInt16(file, 30000);  // far more classes than the file holds
  });
  // Starts as false, so the read must set it. The count is a valid 16-bit number in itself; the
  // damage shows when the file ends before the promised entries.
  bool damaged = false;
  ReadBlock(ob(), path, false, nullptr, &damaged);
  EXPECT_TRUE(damaged);
  EXPECT_EQ(ob().RelationCount(), 0);
  std::remove(path.c_str());
}

TEST_F(Block, RelationTextsAndMultiplicities) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  Relation inheritance(a, b, RelationKind::kInheritance, nullptr);
  // A name given to an inheritance shows in GetName, while the display name stays "inherits". The
  // containment below has no name and answers with its default text from both.
  inheritance.SetName("abc");
  EXPECT_EQ(inheritance.GetDisplayName(), "inherits");
  EXPECT_EQ(inheritance.GetName(), "abc");
  EXPECT_EQ(inheritance.GetEndMultiplicity(), EndMultiplicity::kNone);
  Relation containment(a, b, RelationKind::kContainment, nullptr);
  EXPECT_EQ(containment.GetDisplayName(), "contains");
  EXPECT_EQ(containment.GetName(), "contains");

  struct Case {
    const char* cardMax;
    int32_t cardMin;
    EndMultiplicity expected;
  } cases[] = {{"1", 1, EndMultiplicity::kExactlyOne},
               {"n", 1, EndMultiplicity::kOneOrMore},
               {"1", 0, EndMultiplicity::kZeroOrOne},
               {"n", 0, EndMultiplicity::kZeroOrMore},
               {"1 ", 0, EndMultiplicity::kZeroOrMore}};
  // The maximum is compared as text with exactly "1", so "1 " with a trailing blank counts as many
  // and gives zero or more with a minimum of 0. The minimum then decides between zero and one as
  // the lower bound.
  for (const Case& c : cases) {
    Slot* slot = AddSlot(a, "s", SlotKind::kReference);
    slot->SetCardMaxText(c.cardMax);
    slot->SetCardMin(c.cardMin);
    Relation relation(a, b, RelationKind::kReference, slot);
    EXPECT_EQ(relation.GetEndMultiplicity(), c.expected) << c.cardMax << " " << c.cardMin;
    // The relation has no partner, and the end on that side then reads as exactly one, whatever
    // the slot says.
    EXPECT_EQ(relation.GetPartnerEndMultiplicity(), EndMultiplicity::kExactlyOne);
    a->RemoveSlot(slot);
  }
}

TEST_F(Block, CatalogueRecordsLongAndShort) {
  const std::string path = TempPath("parts");
  RelationPart part("has", RelationKind::kContainment);
  WriteFile(path, [&](FileHandle& file) {
    // The long record holds name and kind, the short one the name alone. The reads below must pass
    // the same flags in the same order, or the second would start at the wrong byte. The kind lost
    // in the short form comes back as kReference.
    part.WriteRecord(file, false);
    part.WriteRecord(file, true);
  });
  FileHandle file = OpenFileForReading(path, FileAccess::Read, FileShare::DenyNone);
  RelationPart longRead, shortRead;
  longRead.ReadRecord(file, false);
  shortRead.ReadRecord(file, true);
  EXPECT_EQ(longRead.GetName(), "has");
  EXPECT_EQ(longRead.GetKind(), RelationKind::kContainment);
  EXPECT_EQ(shortRead.GetName(), "has");
  EXPECT_EQ(shortRead.GetKind(), RelationKind::kReference);
  EXPECT_FALSE(file.IsDamaged());
  std::remove(path.c_str());
}

}  // namespace
}  // namespace zuv::relations_test
