// Faults of the objectbase file: unique-name counters at the end of the number range, a
// damaged load into an objectbase that holds datatypes, the "text follows" flag, both
// database modes on, and an import of links stored from one side only.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "foundation/records.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/objectbase_import.h"
#include "objectbase/settings_section.h"
#include "support/stored_settings_setup.h"
#include "version_gates_fixture.h"

namespace zuv::gates_test {
namespace {

TEST(MakeUniqueName, CountsUpAsTextWithoutOverflow) {
  const struct {
    std::string name;
    std::string unique;
  } cases[] = {
      {"Point", "Point_1"},
      {"Point_1", "Point_2"},
      {"My_Class", "My_1"},
      {"T_9", "T_10"},
      {"T_0099", "T_100"},
      {"T_12abc", "T_13"},
      {"T_", "T_1"},
      {"T_9223372036854775807", "T_9223372036854775808"},
      {"T_18446744073709551615", "T_18446744073709551616"},
      {"T_99999999999999999999999999", "T_100000000000000000000000000"},
      {std::string(63, 'a'), std::string(61, 'a') + "_1"},
      {std::string(50, 'a') + "_" + std::string(12, '9'),
       std::string(49, 'a') + "_1" + std::string(12, '0')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeUniqueName(CharString(c.name)).Str(), c.unique) << c.name;
  }
}

Datatype* AddDatatype(Objectbase& ob, const char* name) {
  auto* datatype = new Datatype(&ob, nullptr);
  datatype->SetName(name);
  ob.GetDatatypeList().Append(datatype);
  return datatype;
}

std::vector<std::string> DatatypeNames(Objectbase& ob) {
  std::vector<std::string> names;
  for (Datatype* datatype : ob.GetDatatypeList()) names.push_back(datatype->GetName().Str());
  return names;
}

class FileFaults : public GateFixture {
 protected:
  // Loads a body of RootAndSubclasses: the root holds exactly the subclasses Si that
  // linked(i) names, in order, each of them names the root alone, the others name none,
  // and the slot is read.
  void ExpectRootLinkedTo(const GateBody& body, int32_t subclasses,
                          const std::function<bool(int32_t)>& linked);
  std::string Save(Objectbase& ob, const std::string& name) {
    const std::string path = Path(name);
    FileHandle file = CreateFileForWriting(path);
    EXPECT_TRUE(file.IsOpen());
    std::string message;
    EXPECT_TRUE(WriteObjectbaseFile(ob, file, message)) << message;
    EXPECT_TRUE(file.Close());
    return path;
  }
  ReadOutcome LoadPath(Objectbase& ob, const std::string& path, std::string& reason) {
    FileHandle file = OpenFileForReading(path);
    EXPECT_TRUE(file.IsOpen());
    return ReadObjectbaseFile(ob, file, nullptr, reason);
  }
};

TEST_F(FileFaults, TwoDatatypesNamedWithTheLargestCounterLoadUnderTwoNames) {
  Objectbase source;
  AddDatatype(source, "T_9223372036854775807");
  AddDatatype(source, "T_9223372036854775807");
  const std::string path = Save(source, "largest.zuv");
  Objectbase ob;
  std::string reason;
  ASSERT_EQ(LoadPath(ob, path, reason), ReadOutcome::Loaded) << reason;
  EXPECT_EQ(DatatypeNames(ob),
            (std::vector<std::string>{"T_9223372036854775807", "T_9223372036854775808"}));
}

TEST_F(FileFaults, ADamagedLoadLeavesEveryDatatype) {
  Objectbase source;
  AddDatatype(source, "Size");
  AddDatatype(source, "Colour");
  SetUpSettings(source, [&](StoredSettings& s) { s.name = "Source"; });
  const std::string bytes = ReadBytes(Save(source, "whole.zuv"));

  Objectbase ob;
  const CharString ownName = ob.Settings().name;
  Datatype* own = AddDatatype(ob, "Own");
  Datatype* size = AddDatatype(ob, "Size");
  // Cut inside the settings section, after the datatypes, and just after the first one.
  for (const size_t keep : {bytes.size() - 30, bytes.size() / 2}) {
    SCOPED_TRACE(keep);
    const std::string path = Path("cut.zuv");
    WriteBytes(path, bytes.substr(0, keep));
    std::string reason;
    ASSERT_EQ(LoadPath(ob, path, reason), ReadOutcome::Damaged);
    ASSERT_EQ(ob.GetDatatypeList().Count(), 2);
    EXPECT_EQ(ob.GetDatatypeList().ItemAt(1), own);
    EXPECT_EQ(ob.GetDatatypeList().ItemAt(2), size);
    EXPECT_EQ(DatatypeNames(ob), (std::vector<std::string>{"Own", "Size"}));
    EXPECT_EQ(ob.Settings().name, ownName);
  }
  // A whole file still replaces them.
  std::string reason;
  ASSERT_EQ(LoadPath(ob, Path("whole.zuv"), reason), ReadOutcome::Loaded) << reason;
  EXPECT_EQ(DatatypeNames(ob), (std::vector<std::string>{"Size", "Colour"}));
}

TEST_F(FileFaults, TextFollowsIsAFlagWhoseHighByteIsIgnored) {
  SettingsSection written;
  written.name = "flags";
  written.renameTime = 777;
  std::string message;
  const std::string path = Path("section.bin");
  {
    FileHandle file = CreateFileForWriting(path);
    ASSERT_TRUE(WriteSettingsSection(file, written, {}, {}, message));
    ASSERT_TRUE(file.Close());
  }
  const std::string bytes = ReadBytes(path);
  // Behind the flag: reserved number, element-list count, two flags, rename time and
  // the three display options.
  const size_t flagAt = bytes.size() - (2 + 2 + 2 + 2 + 4 + 6) - 2;
  ASSERT_EQ(bytes.substr(flagAt, 2), std::string("\0\0", 2));
  const struct {
    std::string flag;
    bool textFollows;
  } cases[] = {
      {std::string("\x00\x01", 2), false},
      {std::string("\x00\xFF", 2), false},
      {std::string("\x01\x00", 2), true},
      {std::string("\x01\xFF", 2), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.flag));
    ByteWriter text;
    if (c.textFollows) text.Text("dropped");
    WriteBytes(path, bytes.substr(0, flagAt) + c.flag + text.Bytes() + bytes.substr(flagAt + 2));
    FileHandle file = OpenFileForReading(path);
    SettingsSection read;
    ReadSettingsSection(file, 39, kKindWordPlainRelations, read, {}, 0);
    EXPECT_FALSE(file.IsDamaged());
    EXPECT_EQ(file.Remaining(), 0);
    EXPECT_EQ(read, written);
  }
}

TEST_F(FileFaults, BothDatabaseModesOnSaveAFileThatLoads) {
  Objectbase ob;
  ob.Modes().SetPoetMode(true);
  ob.Modes().SetObjectStoreMode(true);
  ASSERT_TRUE(ob.IsPoetMode() && ob.IsObjectStoreMode());
  SetUpSettings(ob, [&](StoredSettings& s) { s.name = "Both modes"; });
  ob.Settings().slotSortMode = 3;
  auto* cls = new ModelClass(&ob);
  cls->SetName("Kept");
  ob.GetClassList().Append(cls);
  const std::string path = Save(ob, "both.zuv");
  EXPECT_EQ(ReadBytes(path).substr(0, 2), std::string("\x6A\x12", 2));  // 4714

  Objectbase again;
  std::string reason;
  ASSERT_EQ(LoadPath(again, path, reason), ReadOutcome::Loaded) << reason;
  EXPECT_TRUE(again.IsPoetMode());
  EXPECT_EQ(again.Settings().name, "Both modes");
  EXPECT_EQ(again.Settings().slotSortMode, 3);
  ASSERT_EQ(again.GetClassList().Count(), 1);
  EXPECT_EQ(again.GetClassList().ItemAt(1)->GetName(), "Kept");
  // And through the program's own save and open.
  ASSERT_TRUE(ob.Save(nullptr, Path("both2.zuv")));
  Objectbase opened;
  EXPECT_TRUE(opened.Load(Path("both2.zuv"), nullptr));
  EXPECT_EQ(opened.Settings().name, "Both modes");
}

std::vector<std::string> Names(const ObjectListOf<InheritanceLink>& links) {
  std::vector<std::string> names;
  for (InheritanceLink* link : links) names.push_back(link->GetClass()->GetName().Str());
  return names;
}

void ExpectPaired(Objectbase& ob) {
  for (ModelClass* cls : ob.GetClassList()) {
    for (InheritanceLink* link : cls->SubclassLinks()) {
      ASSERT_TRUE(link->GetClass());
      EXPECT_TRUE(link->GetClass()->HasSuperclass(cls)) << cls->GetName().Str();
    }
    for (InheritanceLink* link : cls->SuperclassLinks()) {
      ASSERT_TRUE(link->GetClass());
      EXPECT_TRUE(link->GetClass()->HasSubclass(cls)) << cls->GetName().Str();
    }
  }
}

// Inheritance links that close a circle (a damaged file) go from both sides; the walk
// starts at the classes in list order and follows each class's subclasses in the order
// stored, so the link found closing the circle is the one dropped.
TEST_F(FileFaults, LinksThatCloseACircleAreDroppedFromBothSides) {
  struct Edge {
    int32_t base, derived;  // class positions: A 1, B 2, C 3, D 4
  };
  const struct {
    const char* what;
    std::vector<Edge> edges;
    std::vector<std::vector<std::string>> subclasses;  // of A, B, C, D after the load
  } cases[] = {
      {"two classes each the other's base", {{1, 2}, {2, 1}}, {{"B"}, {}, {}, {}}},
      {"a ring of three", {{1, 2}, {2, 3}, {3, 1}}, {{"B"}, {"C"}, {}, {}}},
      {"a diamond is no circle", {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, {{"B", "C"}, {"D"}, {"D"}, {}}},
      {"a ring below a root, entered again from a later class",
       {{1, 2}, {2, 3}, {3, 2}, {4, 3}},
       {{"B"}, {"C"}, {}, {"C"}}},
      {"two rings through one class", {{1, 2}, {2, 1}, {2, 3}, {3, 2}}, {{"B"}, {"C"}, {}, {}}},
      {"a chain of four levels is no circle", {{1, 2}, {2, 3}, {3, 4}}, {{"B"}, {"C"}, {"D"}, {}}},
      {"a chain stored from its leaf up is no circle",
       {{4, 3}, {3, 2}, {2, 1}},
       {{}, {"A"}, {"B"}, {"C"}}},
      {"a ring of three stored from its end", {{3, 2}, {2, 1}, {1, 3}}, {{"C"}, {}, {"B"}, {}}},
      {"a ring of the middle classes below a root, with a leaf below the ring",
       {{1, 2}, {2, 3}, {3, 2}, {3, 4}},
       {{"B"}, {"C"}, {"D"}, {}}},
      {"a ring of four entered in its middle",
       {{2, 3}, {3, 4}, {4, 1}, {1, 2}},
       {{"B"}, {"C"}, {"D"}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GateBody body;
    body.classes = {Class("A"), Class("B"), Class("C"), Class("D")};
    body.linkCount = static_cast<int32_t>(c.edges.size());
    for (const Edge& edge : c.edges) {
      body.links.push_back({edge.base, edge.derived, 0, 1, "", 0});
      body.links.push_back({edge.derived, edge.base, 0, 1, "", 1});
    }
    body.slots = {SlotAt(4, "afterLinks")};
    Objectbase ob;
    std::string reason;
    ASSERT_EQ(Load(ob, BuildGateFile(body), reason), ReadOutcome::Loaded) << reason;
    ASSERT_EQ(ob.GetClassList().Count(), 4);
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(Names(ob.GetClassList().ItemAt(i + 1)->SubclassLinks()), c.subclasses[i])
          << "class " << i + 1;
    }
    EXPECT_EQ(ob.GetClassList().ItemAt(4)->Slots().Count(), 1);
    ExpectPaired(ob);
  }
}

// A root at position 1 and its subclasses S1 to Sn after it, with a slot read after the
// links; the links are the caller's.
GateBody RootAndSubclasses(int32_t subclasses) {
  GateBody body;
  body.classes.push_back(Class("Root"));
  for (int32_t i = 1; i <= subclasses; ++i) body.classes.push_back(Class("S" + std::to_string(i)));
  body.slots = {SlotAt(subclasses + 1, "afterLinks")};
  return body;
}

void FileFaults::ExpectRootLinkedTo(const GateBody& body, int32_t subclasses,
                                    const std::function<bool(int32_t)>& linked) {
  Objectbase ob;
  std::string reason;
  ASSERT_EQ(Load(ob, BuildGateFile(body), reason), ReadOutcome::Loaded) << reason;
  ASSERT_EQ(ob.GetClassList().Count(), subclasses + 1);
  std::vector<std::string> expected;
  for (int32_t i = 1; i <= subclasses; ++i) {
    if (linked(i)) expected.push_back("S" + std::to_string(i));
  }
  EXPECT_EQ(Names(ob.GetClassList().ItemAt(1)->SubclassLinks()), expected);
  for (int32_t i = 1; i <= subclasses; ++i) {
    EXPECT_EQ(Names(ob.GetClassList().ItemAt(i + 1)->SuperclassLinks()),
              linked(i) ? std::vector<std::string>{"Root"} : std::vector<std::string>{})
        << "S" << i;
  }
  EXPECT_EQ(ob.GetClassList().ItemAt(subclasses + 1)->Slots().Count(), 1);
  ExpectPaired(ob);
}

// A root with more subclasses than a short walk covers: its links are looked up in a
// table while they are read and checked, with the same outcome as the walk: a repeated
// record adds nothing, and a link stored from one side only goes.
TEST_F(FileFaults, TheManyLinksOfACommonRootAreReadOnceAndCheckedFromBothSides) {
  constexpr int32_t kSubclasses = 40;
  GateBody body = RootAndSubclasses(kSubclasses);
  auto sub = [](int32_t i) { return i + 1; };  // the position of Si
  for (int32_t i = 1; i <= kSubclasses; ++i) {
    if (i != 36) body.links.push_back({1, sub(i), 0, 1, "", 0});  // the root's side
    if (i < 38) body.links.push_back({sub(i), 1, 0, 1, "", 1});   // the subclass's side
    if (i == 20) body.links.push_back({1, sub(5), 0, 1, "", 0});  // repeated, late
    if (i == 30) body.links.push_back({sub(7), 1, 0, 1, "", 1});  // repeated, late
  }
  if (body.links.size() % 2 != 0) body.links.push_back({1, 1, 0, 1, "", 0});  // a self link
  body.linkCount = static_cast<int32_t>(body.links.size() / 2);
  ExpectRootLinkedTo(body, kSubclasses, [](int32_t i) { return i <= 37 && i != 36; });
}

// A sound file whose links a read pairs as they come, the partner record before or after
// its link and the root's list long enough for the table: every link stays, on both
// sides; one link stored from one side only among them still goes.
TEST_F(FileFaults, LinksPairedInEitherOrderAllStayAndAOneSidedOneAmongThemGoes) {
  constexpr int32_t kSubclasses = 30;
  for (const bool oneSided : {false, true}) {
    SCOPED_TRACE(oneSided ? "one link one-sided" : "every link paired");
    GateBody body = RootAndSubclasses(kSubclasses);
    for (int32_t i = 1; i <= kSubclasses; ++i) {
      const GateLink rootSide{1, i + 1, 0, 1, "", 0};
      const GateLink subclassSide{i + 1, 1, 0, 1, "", 1};
      // The subclass's side first for the odd ones: their partner comes second.
      if (i % 2 == 1) body.links.push_back(subclassSide);
      if (!(oneSided && i == 25)) body.links.push_back(rootSide);
      if (i % 2 == 0) body.links.push_back(subclassSide);
    }
    if (oneSided) body.links.push_back({1, 1, 0, 1, "", 0});  // a self link keeps the count
    body.linkCount = static_cast<int32_t>(body.links.size() / 2);
    ExpectRootLinkedTo(body, kSubclasses, [oneSided](int32_t i) { return !(oneSided && i == 25); });
  }
}

class ImportLinkFaults : public FileFaults {
 protected:
  ~ImportLinkFaults() override { SetImportAsLibrary(false); }
};

TEST_F(ImportLinkFaults, LinksStoredFromOneSideOnlyAreDroppedAsTheLoaderDrops) {
  const struct {
    const char* what;
    int32_t linkCount;
    std::vector<GateLink> links;
    std::vector<std::string> aSubclasses, bSuperclasses, cSuperclasses;
  } cases[] = {
      {"the superclass side is missing", 1, {{1, 2, 0, 1, "", 0}, {0, 0, 0, 1, "", 1}}, {}, {}, {}},
      {"the subclass side is missing", 1, {{0, 0, 0, 1, "", 0}, {2, 1, 0, 1, "", 1}}, {}, {}, {}},
      {"one sound link beside one-sided ones",
       2,
       {{1, 2, 1, 2, "", 0}, {1, 3, 0, 1, "", 0}, {2, 1, 1, 2, "", 1}, {3, 2, 0, 1, "", 1}},
       {"B"},
       {"A"},
       {}},
      {"a repeated record on one side",
       2,
       {{1, 2, 0, 1, "", 0}, {1, 2, 0, 1, "", 0}, {2, 1, 0, 1, "", 1}, {0, 0, 0, 1, "", 1}},
       {"B"},
       {"A"},
       {}},
      {"a self link", 1, {{3, 3, 0, 1, "", 0}, {3, 3, 0, 1, "", 1}}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GateBody body;
    body.classes = {Class("A"), Class("B"), Class("C")};
    body.linkCount = c.linkCount;
    body.links = c.links;
    body.slots = {SlotAt(2, "afterLinks")};
    const std::string path = Path("one_sided.zuv");
    WriteBytes(path, BuildGateFile(body));

    Objectbase ob;
    auto* own = new ModelClass(&ob);
    own->SetName("Own");
    ob.GetClassList().Append(own);
    for (const char* name : {"A", "B", "C"}) ob.ImportNames().Add(name, kImportClassName);
    ASSERT_TRUE(LoadForImport(ob, path, nullptr));
    ASSERT_EQ(ob.GetClassList().Count(), 4);
    ModelClass* a = ob.GetClassList().ItemAt(2);
    ModelClass* b = ob.GetClassList().ItemAt(3);
    ModelClass* cls = ob.GetClassList().ItemAt(4);
    EXPECT_EQ(Names(a->SubclassLinks()), c.aSubclasses);
    EXPECT_EQ(Names(b->SuperclassLinks()), c.bSuperclasses);
    EXPECT_EQ(Names(cls->SuperclassLinks()), c.cSuperclasses);
    EXPECT_EQ(b->Slots().Count(), 1);
    ExpectPaired(ob);

    // What the import made saves and loads again as it is.
    Objectbase again;
    std::string reason;
    ASSERT_EQ(SaveAndReload(ob, again, reason), ReadOutcome::Loaded) << reason;
    ASSERT_EQ(again.GetClassList().Count(), 4);
    EXPECT_EQ(Names(again.GetClassList().ItemAt(2)->SubclassLinks()), c.aSubclasses);
    EXPECT_EQ(Names(again.GetClassList().ItemAt(3)->SuperclassLinks()), c.bSuperclasses);

    // No link outlives the class it names (the sanitizers see one that does).
    while (ModelClass* first = ob.GetClassList().GoLast()) {
      delete first;
      for (ModelClass* left : ob.GetClassList()) {
        for (InheritanceLink* link : left->SubclassLinks()) EXPECT_NE(link->GetClass(), first);
        for (InheritanceLink* link : left->SuperclassLinks()) EXPECT_NE(link->GetClass(), first);
      }
    }
  }
}

}  // namespace
}  // namespace zuv::gates_test
