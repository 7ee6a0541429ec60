// The IDE's project file after a generation: both header variants, the program's own
// entries replaced, the user's kept, every other chunk and byte kept in its order, a new
// file list with its closing entry, names that do not fit refused, and damaged or foreign
// files left as they were.
#include <cstring>
#include <string>
#include <vector>

#include "generator/ide_project_file.h"
#include "generator_fixture.h"
#include "platform/paths.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {
namespace {

using namespace std::string_literals;

std::string U32(uint32_t value) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xff);
  return out;
}

std::string Header(uint8_t variant = 0x01, uint8_t last = 0x07) {
  std::string bytes = "Turbo C Project File \x1a\0\x01\x0d\x12\x17\x01\x1a\0"s;
  bytes += static_cast<char>(variant);
  bytes += static_cast<char>(last);
  return bytes;
}

std::string Chunk(int32_t type, const std::string& data) {
  return U32(static_cast<uint32_t>(type)) + U32(static_cast<uint32_t>(data.size())) + data;
}

// One 124-byte entry; the IDE's own fields hold a pattern that must survive.
std::string Entry(const std::string& name, bool own, bool closing = false) {
  std::string entry(124, '\0');
  if (closing) entry[1] = '\x80';
  for (size_t i = 2; i < 28; ++i) entry[i] = static_cast<char>(i);
  std::memcpy(entry.data() + 28, name.data(), std::min<size_t>(name.size(), 76));
  if (own) std::memcpy(entry.data() + 104, "ZUVC", 4);
  return entry;
}

class IdeProject : public GeneratorFixture {
 protected:
  IdeProject() {
    ob_.Settings().turboCProjectFile = true;
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.projectFile = "project.prj";
      s.defaultProjectFile = "def.prj";
    });
  }
  std::string Project() const { return ReadFile(dir_.File("project.prj")); }
  void AddSources() {
    AddModule("a", "a.cpp", false);
    AddModule("header", "a.h", true);
    AddModule("lib", "lib.cpp", false)->SetLibrary(true);
    AddModule("b", "sub/b.cpp", false);
  }
  const std::string other10_ = Chunk(10, "ten bytes!");
  const std::string other99_ = Chunk(99, "unknown to the program");
  const std::string end_ = Chunk(-1, "");
};

// The user's entries stay after the generated ones (in reverse module order); the last
// generation's own entries and the entries after the closing one go; every other chunk
// keeps its bytes and its place, unknown ones too. A second update changes nothing.
TEST_F(IdeProject, UpdateReplacesOwnEntriesAndKeepsEverythingElse) {
  AddSources();
  const std::string list = Entry("OLD.CPP", true) + Entry("USER.CPP", false) +
                           Entry("A.CPP", false) + Entry("", false, true) +
                           Entry("AFTER.CPP", false);
  for (const uint8_t variant : {0x01, 0x02}) {
    SCOPED_TRACE(variant);
    WriteFile(dir_.File("project.prj"),
              Header(variant) + other10_ + Chunk(53, list) + other99_ + end_ + "tail");
    ASSERT_TRUE(UpdateIdeProject(GeneratorContextOf(ob_)));
    for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
    const std::string expected =
        Header(variant) + other10_ +
        Chunk(53, Entry("SUB/B.CPP", true).replace(2, 26, 26, '\0').replace(12, 12, 12, '\xff') +
                      Entry("USER.CPP", false) + Entry("A.CPP", false) + Entry("", false, true)) +
        other99_ + end_ + "tail";
    EXPECT_EQ(Project(), expected);
    const int64_t time = FileTime(dir_.File("project.prj"));
    const uint64_t inode = FileInode(dir_.File("project.prj"));
    ASSERT_TRUE(UpdateIdeProject(GeneratorContextOf(ob_)));
    EXPECT_EQ(Project(), expected);
    EXPECT_EQ(FileTime(dir_.File("project.prj")), time);
    EXPECT_EQ(FileInode(dir_.File("project.prj")), inode);
  }
}

// Without a file list the file gains one, first among the chunks, with a closing entry;
// without the project file the default project is the model.
TEST_F(IdeProject, NewFileListAndTheDefaultProject) {
  AddModule("a", "a.cpp", false);
  std::string entry = Entry("A.CPP", true);
  entry.replace(2, 26, 26, '\0');
  entry.replace(12, 12, 12, '\xff');
  std::string closing(124, '\0');
  closing[1] = '\x80';
  WriteFile(dir_.File("def.prj"), Header() + other10_ + end_);
  ASSERT_TRUE(UpdateIdeProject(GeneratorContextOf(ob_)));
  EXPECT_EQ(Project(), Header() + Chunk(53, entry + closing) + other10_ + end_);
  EXPECT_EQ(ReadFile(dir_.File("def.prj")), Header() + other10_ + end_);

  // A file list holding only its closing entry.
  WriteFile(dir_.File("project.prj"), Header() + Chunk(53, closing));
  ASSERT_TRUE(UpdateIdeProject(GeneratorContextOf(ob_)));
  EXPECT_EQ(Project(), Header() + Chunk(53, entry + closing));
}

// The closing entry's name is a file (the import reads it as one): a module of that
// name is not listed a second time.
TEST_F(IdeProject, AModuleNamedByTheClosingEntryIsListedOnce) {
  AddModule("main", "main.cpp", false);
  AddModule("a", "a.cpp", false);
  WriteFile(dir_.File("project.prj"), Header() + Chunk(53, Entry("MAIN.CPP", false, true)));
  ASSERT_TRUE(UpdateIdeProject(GeneratorContextOf(ob_)));
  IdeProjectFile project(dir_.File("project.prj"), "");
  ASSERT_TRUE(project.Open());
  std::vector<std::string> names;
  for (size_t i = 0; i < project.EntryCount(); ++i) names.push_back(*project.GetEntryName(i));
  EXPECT_EQ(names, (std::vector<std::string>{"A.CPP", "MAIN.CPP"}));
}

// Cut, random or foreign files and chunks that do not fit the file: text 1200, and the
// file stays as it was.
TEST_F(IdeProject, DamagedFilesAreReportedAndUnchanged) {
  AddModule("a", "a.cpp", false);
  const std::string good =
      Header() + Chunk(53, Entry("X.CPP", false) + Entry("", false, true)) + other10_ + end_;
  std::string random(300, '\0');
  for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 131 + 7) & 0xff);
  std::string badLength = Header() + other10_;
  badLength.replace(36, 4, U32(0x7fffffff));
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"bad byte at 31", Header(0x01, 0x08) + end_},
      {"bad signature", "Turbo C Project File!" + Header().substr(21) + end_},
      {"cut in the header", Header().substr(0, 20)},
      {"cut in a chunk", good.substr(0, good.size() - 12)},
      {"cut in a chunk head", Header() + other10_ + "\x05\0"s},
      {"chunk longer than the file", badLength},
      {"file list not of whole entries", Header() + Chunk(53, std::string(130, '\0'))},
      {"random", random},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    services_.ClearMessages();
    WriteFile(dir_.File("project.prj"), bytes);
    EXPECT_FALSE(UpdateIdeProject(GeneratorContextOf(ob_)));
    ASSERT_EQ(services_.Texts().size(), 1u);
    EXPECT_EQ(services_.Texts()[0],
              "The project file cannot be read, or it is not a Turbo C project file. Nothing was "
              "changed.");
    EXPECT_EQ(Project(), bytes);
  }
  services_.ClearMessages();
  RemoveFile(dir_.File("project.prj"));
  EXPECT_FALSE(UpdateIdeProject(GeneratorContextOf(ob_)));
  EXPECT_EQ(services_.Texts().size(), 1u);
  EXPECT_FALSE(PathExists(dir_.File("project.prj")));
}

// A name that does not fit the 76-byte field (with its NUL) is refused before anything
// changes; a name that fills the field is read within it.
TEST_F(IdeProject, NamesAndTheirField) {
  const std::string longName(76, 'n');
  AddModule("long", longName + ".cpp", false);
  const std::string bytes = Header() + Chunk(53, Entry(longName, true) + Entry("", false, true));
  WriteFile(dir_.File("project.prj"), bytes);
  EXPECT_FALSE(UpdateIdeProject(GeneratorContextOf(ob_)));
  ASSERT_EQ(services_.Texts().size(), 1u);
  EXPECT_NE(services_.Texts()[0].find("too long"), std::string::npos);
  EXPECT_EQ(Project(), bytes);

  IdeProjectFile project(dir_.File("project.prj"), "");
  ASSERT_TRUE(project.Open());
  EXPECT_EQ(project.EntryCount(), 2u);
  EXPECT_EQ(project.GetEntryName(0), longName);
  EXPECT_TRUE(project.IsOwnEntry(0));
  EXPECT_FALSE(project.IsOwnEntry(1));
  EXPECT_FALSE(project.AddEntry(std::string(76, 'x')));
  EXPECT_EQ(project.GetStatus(), IdeProjectFile::Status::kNameTooLong);
  EXPECT_TRUE(project.AddEntry(std::string(75, 'x')));
  EXPECT_EQ(project.GetEntryName(0), std::string(75, 'X'));
}

TEST_F(IdeProject, HeaderVariants) {
  EXPECT_EQ(IdeProjectFile::CheckHeader(Header(0x01)), 1);
  EXPECT_EQ(IdeProjectFile::CheckHeader(Header(0x02)), 2);
  EXPECT_EQ(IdeProjectFile::CheckHeader(Header(0x00)), 2);
  EXPECT_EQ(IdeProjectFile::CheckHeader(Header(0x01, 0x06)), 3);
  EXPECT_EQ(IdeProjectFile::CheckHeader(Header().substr(0, 31)), 3);
  IdeProjectFile closed(dir_.File("none.prj"), dir_.File("none2.prj"));
  EXPECT_FALSE(closed.Open());
  EXPECT_EQ(closed.GetStatus(), IdeProjectFile::Status::kNotOpened);
  EXPECT_FALSE(closed.AddEntry("A.CPP"));
  EXPECT_EQ(closed.GetStatus(), IdeProjectFile::Status::kNotOpen);
  EXPECT_FALSE(closed.Write());
}

}  // namespace
}  // namespace zuv::generator_test
