// The settings section: round trip, version gates and the parts of other objects.
#include <gtest/gtest.h>

#include "foundation/records.h"
#include "objectbase/settings_section.h"
#include "support/objectbase_fixture.h"

namespace zuv::obase2_test {
namespace {

// Writes the settings section of an objectbase file, reads it back and compares fields, raw bytes
// and the damage flag. Tests of the current form go through WriteFile, which takes a lambda
// holding the actual write and gives back the path; files of older versions are laid down item by
// item in WriteOldSection. The reader is told the version and kind word and cannot see them in the
// section, so each test must pass the pair that matches the bytes. A section has no markers
// between its items: one item too many or too few shifts all that follows, which is why several
// tests also check that nothing remains.
class SettingsSectionTest : public FileFixture {
 protected:
  // Writes with a body-like writer and reads the file back with the given reader.
  template <typename Write>
  std::string WriteFile(Write write) {
    // The name is fixed, so a second call within a test replaces the first file; a test that needs
    // the earlier bytes must read them before it writes again.
    const std::string path = Path("section.bin");
    FileHandle file = CreateFileForWriting(path);
    EXPECT_TRUE(file.IsOpen());
    write(file);
    // Closed before the path is returned, because callers open, read or patch the same file
    // straight away.
    EXPECT_TRUE(file.Close());
    return path;
  }
};

// Fills the section with values chosen to expose mix-ups: neighbouring texts differ and flags in a
// row alternate, so two swapped items change the result. linkExtraObject is left alone, since a
// set flag is written as zero and could not survive a round trip.
SettingsSection RichSection() {
  SettingsSection s;
  s.globalTypesModuleName = "types";
  s.makefile = "mk";
  s.reservedText1 = "r1";
  s.extraLinkObject = "extra.obj";
  s.makefileScheme = "scheme.mtp";
  s.projectFile = "p.prj";
  s.defaultProjectFile = "d.prj";
  s.reservedText2 = "r2";
  s.compilerName = "cc";
  s.compilerOptions = "-O2";
  s.linkerName = "ld";
  s.linkerOptions = "-s";
  s.executableFileName = "app.exe";
  s.mapFileName = "app.map";
  s.libraries = "lib.a";
  s.definitionFileName = "app.def";
  s.name = std::string(150, 'N');  // longer than the old fixed field: kept whole
  s.description = "multi\nline";
  s.comment = "comment";
  s.headerPath = "inc";
  s.sourcePath = "src";
  s.headerExtension = "hh";
  s.sourceExtension = "cc";
  s.turboCProjectFile = true;
  s.owlSupport = false;
  s.mfcSupport = true;
  s.commentGenerationMode = CommentGenerationMode::kNone;
  s.generateIncludeForReferences = true;
  s.generateIfdefBeforeInclude = false;
  s.generateOemFont = true;
  // Differs from the 0 the round trip passes as the reader's last argument, so this number can
  // only come from the file.
  s.renameTime = 123456;
  s.generateObjectStoreFiles = true;
  s.objectStoreSchemaOutput = "so";
  s.objectStoreSchemaTemplate = "st";
  s.objectStoreHeaderOutput = "ho";
  s.objectStoreHeaderTemplate = "ht";
  s.objectStoreInitOutput = "io";
  s.objectStoreInitTemplate = "it";
  s.objectStoreBackPointerName = "bp";
  // These three differ from 31, 1 and 2, the values VersionGates expects when a file holds none,
  // so a reader that skipped them would be noticed.
  s.displayFilter = 63;
  s.slotDisplayMode = 2;
  s.slotSortMode = 3;
  return s;
}

TEST_F(SettingsSectionTest, RoundTripInBothModesKeepsEveryValueAndTheFileEnds) {
  for (const bool objectStore : {false, true}) {
    SCOPED_TRACE(objectStore);
    const SettingsSection written = RichSection();
    std::string message;
    const std::string path = WriteFile([&](FileHandle& file) {
      SettingsWriteOptions options;
      // The kind word decides whether the ObjectStore block is written, and the reader must get
      // the same word below or it would look for a block that is not there, or miss one that is.
      options.kindWord = objectStore ? kKindWordObjectStoreRelations : kKindWordPlainRelations;
      EXPECT_TRUE(WriteSettingsSection(file, written, {}, options, message));
    });
    FileHandle file = OpenFileForReading(path);
    SettingsSection read;
    const int32_t kind = objectStore ? kKindWordObjectStoreRelations : kKindWordPlainRelations;
    ReadSettingsSection(file, 39, kind, read, {}, 0);
    EXPECT_FALSE(file.IsDamaged());
    // Damage alone would not show an item left unread at the end; zero bytes remaining proves that
    // reader and writer agree on the length.
    EXPECT_EQ(file.Remaining(), 0);
    SettingsSection expected = written;
    // Only the ObjectStoreOptions base part is set back to defaults, as `read` started out
    // default-built; every other field must still equal what was written.
    if (!objectStore) {
      // Without the block the reader keeps what the objectbase had.
      static_cast<ObjectStoreOptions&>(expected) = ObjectStoreOptions{};
    }
    EXPECT_EQ(read, expected);
  }
}

TEST_F(SettingsSectionTest, CommentModesReadBackAsStoredNamedOrNot) {
  for (const int32_t stored : {0, 1, 2, 7}) {
    SCOPED_TRACE(stored);
    SettingsSection written = RichSection();
    written.commentGenerationMode = static_cast<CommentGenerationMode>(stored);
    std::string message;
    // Takes the section as a parameter so that the same write serves the original and, further
    // down, the section that was read back.
    auto write = [&](const SettingsSection& section) {
      return WriteFile([&](FileHandle& file) {
        EXPECT_TRUE(WriteSettingsSection(file, section, {}, {}, message));
      });
    };
    const std::string bytes = ReadBytes(write(written));
    SettingsSection read;
    {
      // The inner scope ends this handle before the same path is written again for the byte
      // comparison.
      FileHandle file = OpenFileForReading(Path("section.bin"));
      ReadSettingsSection(file, 39, kKindWordPlainRelations, read, {}, 0);
      EXPECT_FALSE(file.IsDamaged());
    }
    // Compared as a number and not as an enumerator, so a stored 7 has to come back as 7 instead
    // of being mapped to some named mode.
    EXPECT_EQ(CommentModeCode(read.commentGenerationMode), stored);
    EXPECT_EQ(ReadBytes(write(read)), bytes);  // the number goes back as it came
  }
}

TEST_F(SettingsSectionTest, LinkExtraObjectIsWrittenZeroAndReadAsZero) {
  SettingsSection s;
  s.linkExtraObject = true;
  std::string message;
  const std::string path = WriteFile(
      [&](FileHandle& file) { EXPECT_TRUE(WriteSettingsSection(file, s, {}, {}, message)); });
  const std::string bytes = ReadBytes(path);
  // global types "", makefile "", reserved 1 "": three empty texts of 5 bytes, then the flag.
  ASSERT_GT(bytes.size(), 17u);
  // Three texts of 5 bytes take offsets 0 to 14, so the two-byte flag sits at 15 and 16, low byte
  // first. Both are zero although the section had the flag set.
  EXPECT_EQ(bytes[15], 0);
  EXPECT_EQ(bytes[16], 0);
  // A file that holds 1 reads back 0.
  std::string patched = bytes;
  patched[15] = 1;
  WriteBytes(path, patched);
  FileHandle file = OpenFileForReading(path);
  SettingsSection read;
  // Preset to true so that the 0 checked below must have been put there by the reader and is not
  // just the default left in place.
  read.linkExtraObject = true;
  ReadSettingsSection(file, 39, kKindWordPlainRelations, read, {}, 0);
  EXPECT_EQ(read.linkExtraObject.Byte(), 0);
}

// A hand-made section of an old version: only the items of that version.
struct OldFile {
  int32_t version;
  bool objectStoreKind;
};

// Lays down the items in file order, each condition standing for the versions that hold the item.
// The order and the version bounds have to match the reader exactly; a change to one bound here
// shifts every later item for that version.
std::string WriteOldSection(FileFixture& fixture, const std::string& path, int32_t v,
                            bool objectStoreBlock) {
  (void)fixture;
  FileHandle f = CreateFileForWriting(path);
  auto text = [&](const char* t) { StreamWriteText(f, t); };
  if (v < 36) {
    // Texts the reader has to step over: version 30 gets six of them, while version 36 has a
    // single empty text in their place.
    for (int i = 0; i < (v >= 25 ? 6 : 4); ++i) text("legacy");
  } else {
    text("");
  }
  text("old.mak");  // makefile
  text("r1");
  // Stored as 1 on purpose: VersionGates expects linkExtraObject to read 0 whatever the file says.
  StreamWriteFlag(f, 1);
  text("x.obj");
  if (v >= 6 && v <= 35) text("legacy");
  text("old.mtp");  // makefile scheme
  // Version 30 has none of these three, and the reader then fills the fields from other sources,
  // as VersionGates checks.
  if (v >= 31) {
    text("p.prj");
    text("d.prj");
    text("r2");
  }
  for (int i = 0; i < 8; ++i) text("make");
  text("Name");
  text("Description");
  text("Comment");
  // A count of zero, so no view records follow and the reader manages with empty parts; the
  // container classes and element lists below are handled the same way.
  StreamWriteInt16(f, 0);  // views
  text("inc");
  text("src");
  text("h");
  text("c");
  StreamWriteInt16(f, 0);  // container classes
  StreamWriteFlag(f, 1);   // Turbo C
  // Written as 1 because VersionGates expects 0 where the version lacks the flag, so a gate set
  // one version off shows in the value as well as in the bytes left over.
  if (v >= 32) StreamWriteFlag(f, 1);
  if (v >= 33) StreamWriteFlag(f, 1);
  StreamWriteInt16(f, 0);  // comment mode
  StreamWriteFlag(f, 0);
  StreamWriteFlag(f, 1);  // a text follows
  text("dropped");
  StreamWriteInt16(f, 1);
  StreamWriteInt16(f, 0);  // element lists
  StreamWriteFlag(f, 1);
  StreamWriteFlag(f, 1);
  StreamWriteInt32(f, 777);
  if (objectStoreBlock) {
    StreamWriteFlag(f, 1);
    for (int i = 0; i < 6; ++i) text("os");
    // Version 33 has the block without this name; the reader then supplies "os_bptr" itself.
    if (v >= 34) text("bp");
  }
  if (v >= 35) {
    StreamWriteInt16(f, 63);
    // 0x102 has 2 in its low byte and 1 in the next; the reader must keep only the 2.
    StreamWriteInt16(f, 0x102);
    StreamWriteInt16(f, 4);
  }
  EXPECT_TRUE(f.Close());
  return path;
}

TEST_F(SettingsSectionTest, VersionGates) {
  // The block flag must agree with what version and kind imply together. Version 31 with an
  // ObjectStore kind has no block, while 33 and 34 have one, so the kind word alone does not
  // decide.
  struct Case {
    int32_t version;
    int32_t kind;
    bool block;
  } cases[] = {
      {30, kKindWordPlainRelations, false},      {31, kKindWordObjectStore, false},
      {33, kKindWordObjectStoreRelations, true}, {34, kKindWordObjectStore, true},
      {35, kKindWordPlainRelations, false},      {36, kKindWordPlainRelations, false},
      {32, kKindWordPlainRelations, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string path = WriteOldSection(*this, Path("old.bin"), c.version, c.block);
    FileHandle file = OpenFileForReading(path);
    SettingsSection s;  // the new objectbase's values
    // A marker that tells an untouched field from one the reader set: without a block it must
    // survive, with a block it must be replaced even when the file holds no name.
    s.objectStoreBackPointerName = "before";
    // The 4242 tells a rename time taken from the argument from the 777 stored in the file.
    ReadSettingsSection(file, c.version, c.kind, s, {}, 4242);
    EXPECT_FALSE(file.IsDamaged());
    EXPECT_EQ(file.Remaining(), 0);
    EXPECT_EQ(s.makefile, "old.mak");
    EXPECT_EQ(s.linkExtraObject.Byte(), 0);
    EXPECT_EQ(s.renameTime, c.version >= 30 ? 777 : 4242);
    // A version 30 file has no project entries, so the makefile text "old.mak" becomes the project
    // file and the scheme "old.mtp" the default project file.
    if (c.version < 31) {
      EXPECT_EQ(s.projectFile, "old.mak");
      EXPECT_EQ(s.defaultProjectFile, "old.mtp");
      EXPECT_EQ(s.reservedText2, "unknown.cod");
    } else {
      EXPECT_EQ(s.projectFile, "p.prj");
    }
    EXPECT_EQ(s.owlSupport.Byte(), c.version >= 32 ? 1 : 0);
    EXPECT_EQ(s.mfcSupport.Byte(), c.version >= 33 ? 1 : 0);
    if (c.block) {
      EXPECT_EQ(s.generateObjectStoreFiles.Byte(), 1);
      EXPECT_EQ(s.objectStoreBackPointerName, c.version >= 34 ? "bp" : "os_bptr");
    } else {
      EXPECT_EQ(s.objectStoreBackPointerName, "before");
    }
    if (c.version >= 35) {
      EXPECT_EQ(s.displayFilter, 63);
      EXPECT_EQ(s.slotDisplayMode, 2);  // the low byte
      EXPECT_EQ(s.slotSortMode, 4);
    } else {
      EXPECT_EQ(s.displayFilter, 31);
      EXPECT_EQ(s.slotDisplayMode, 1);
      EXPECT_EQ(s.slotSortMode, 2);
    }
  }
}

TEST_F(SettingsSectionTest, CutSectionMarksTheFileDamaged) {
  std::string message;
  const std::string path = WriteFile([&](FileHandle& file) {
    EXPECT_TRUE(WriteSettingsSection(file, RichSection(), {}, {}, message));
  });
  const std::string bytes = ReadBytes(path);
  // Starts with an empty file and stops short of the full length, so every cut lacks at least one
  // byte and must be noticed. The 150-character name makes many cuts fall inside a text, others
  // hit flags and numbers.
  for (size_t cut = 0; cut < bytes.size(); cut += 3) {
    WriteBytes(path, bytes.substr(0, cut));
    FileHandle file = OpenFileForReading(path);
    SettingsSection s;
    ReadSettingsSection(file, 39, kKindWordPlainRelations, s, {}, 0);
    EXPECT_TRUE(file.IsDamaged()) << cut;
  }
}

TEST_F(SettingsSectionTest, PartsAreCalledInTheirPlacesAndARefusalStopsTheWrite) {
  std::vector<std::string> calls;
  SettingsSectionParts parts;
  parts.writeViews = [&](FileHandle& f, std::string&) {
    calls.push_back("views");
    // A part writer owes the file its own count; zero stands for an empty list and keeps the items
    // after it in place.
    StreamWriteInt16(f, 0);
    return true;
  };
  parts.writeContainerClasses = [&](FileHandle& f, std::string&) {
    calls.push_back("containers");
    StreamWriteInt16(f, 0);
    return true;
  };
  // Refuses without writing anything; its message must reach the caller of WriteSettingsSection
  // unchanged.
  parts.writeElementLists = [&](FileHandle&, std::string& message) {
    calls.push_back("elements");
    message = "too many";
    return false;
  };
  std::string message;
  WriteFile([&](FileHandle& file) {
    EXPECT_FALSE(WriteSettingsSection(file, SettingsSection{}, parts, {}, message));
  });
  // The order of the calls is the order of the parts in the file, and the two earlier parts are
  // already written when the third refuses.
  EXPECT_EQ(calls, (std::vector<std::string>{"views", "containers", "elements"}));
  EXPECT_EQ(message, "too many");
}

}  // namespace
}  // namespace zuv::obase2_test
