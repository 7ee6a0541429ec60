// Two instances on one objectbase file: a save that would replace what the other saved
// asks first; what the save writes keeps the file's mode and owner; the leftovers of an
// interrupted save go; relative names and full disks.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/model_class.h"
#include "support/file_size_limit.h"
#include "support/objectbase_fixture.h"

namespace zuv::obase2_test {
namespace {

class SharedObjectbaseFileTest : public FileFixture {
 public:
  // Saves an objectbase of the named classes to the path.
  void SaveClasses(const std::string& path, std::initializer_list<const char*> names) {
    Objectbase ob;
    for (const char* name : names) {
      auto* cls = new ModelClass(&ob);
      cls->SetName(name);
      ob.GetClassList().Append(cls);
    }
    ASSERT_TRUE(ob.Save(nullptr, path));
  }

 protected:
  std::unique_ptr<Objectbase> Loaded(const std::string& path) {
    auto ob = std::make_unique<Objectbase>();
    EXPECT_TRUE(ob->Load(path, nullptr));
    return ob;
  }
  static ModelClass* ClassAt(Objectbase& ob, int index) {
    ModelClass* cls = ob.GetClassList().GoFirst();
    for (int i = 0; i < index; ++i) cls = ob.GetClassList().GoNext();
    return cls;
  }
  static void Rename(Objectbase& ob, int index, const char* name) {
    ClassAt(ob, index)->SetName(name);
    ob.SetModified();
  }
  size_t Questions() const { return services_.MessagesOf(MessageKind::YesNoCancel).size(); }
  static struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
  }
};

TEST_F(SharedObjectbaseFileTest, ASaveOverWhatAnotherInstanceSavedAsksAndLosesNothingUnasked) {
  struct Case {
    const char* label;
    Answer answer;
    std::optional<std::string> otherName;  // the file dialog's answer after No
    bool fileIsB;                          // shared.zuv holds B's version afterwards
    const char* bSavedAs;                  // where B's version went, "" nowhere
  };
  const Case cases[] = {
      {"yes replaces", Answer::Yes, std::nullopt, true, "shared.zuv"},
      {"no keeps theirs, saves under another name", Answer::No, Path("mine"), false, "mine.zuv"},
      {"no, then the file dialog cancelled", Answer::No, std::nullopt, false, ""},
      {"cancel", Answer::Cancel, std::nullopt, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    services_.ClearMessages();
    frame_ = ScriptedFrame();
    frame_.savePath = c.otherName;
    const std::string shared = Path("shared.zuv");
    SaveClasses(shared, {"Class1", "Class2"});
    std::unique_ptr<Objectbase> a = Loaded(shared);
    std::unique_ptr<Objectbase> b = Loaded(shared);

    Rename(*a, 0, "ChangedByA");
    ASSERT_TRUE(a->Save(nullptr, a->GetFilePath()));
    EXPECT_EQ(Questions(), 0u);  // nobody else saved in between
    const std::string byA = ReadBytes(shared);

    Rename(*b, 1, "ChangedByB");
    services_.QueueAnswer(c.answer);
    const bool saved = b->Save(nullptr, b->GetFilePath());
    EXPECT_EQ(services_.PendingAnswers(), 0u);
    ASSERT_EQ(Questions(), 1u);
    EXPECT_NE(services_.MessagesOf(MessageKind::YesNoCancel)[0].text.find(shared),
              std::string::npos);
    EXPECT_EQ(saved, *c.bSavedAs != '\0');
    EXPECT_EQ(b->IsModified(), !saved);
    std::unique_ptr<Objectbase> now = Loaded(shared);
    EXPECT_EQ(ClassAt(*now, 0)->GetName(), c.fileIsB ? "Class1" : "ChangedByA");
    EXPECT_EQ(ClassAt(*now, 1)->GetName(), c.fileIsB ? "ChangedByB" : "Class2");
    if (!c.fileIsB) {
      EXPECT_EQ(ReadBytes(shared), byA);
    }
    if (*c.bSavedAs != '\0') {
      EXPECT_EQ(b->GetFileName(), c.bSavedAs);
      std::unique_ptr<Objectbase> kept = Loaded(Path(c.bSavedAs));
      EXPECT_EQ(ClassAt(*kept, 1)->GetName(), "ChangedByB");
      // B now knows its own file: the next save asks nothing.
      Rename(*b, 0, "AgainByB");
      EXPECT_TRUE(b->Save(nullptr, b->GetFilePath()));
      EXPECT_EQ(Questions(), 1u);
    }
    EXPECT_EQ(frame_.history, c.otherName && c.answer == Answer::No
                                  ? std::vector<std::string>{Path("mine.zuv")}
                                  : std::vector<std::string>{});
    EXPECT_TRUE(Errors().empty());
  }
}

TEST_F(SharedObjectbaseFileTest, OnlyOtherBytesCountAsAChange) {
  struct Case {
    const char* label;
    // What happens to the file between this instance's load and its save.
    void (*meanwhile)(SharedObjectbaseFileTest&, const std::string& path);
    bool asks;
  };
  const Case cases[] = {
      {"nothing", [](SharedObjectbaseFileTest&, const std::string&) {}, false},
      {"touched, same bytes",
       [](SharedObjectbaseFileTest&, const std::string& path) {
         const struct timespec times[2] = {{0, UTIME_NOW}, {12345, 678}};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       },
       false},
      {"copied back byte for byte",
       [](SharedObjectbaseFileTest&, const std::string& path) {
         const std::string bytes = ReadBytes(path);
         ASSERT_TRUE(WriteWholeFile(path, bytes));
       },
       false},
      {"other bytes of the same size and time",
       [](SharedObjectbaseFileTest& t, const std::string& path) {
         const struct stat before = StatOf(path);
         t.SaveClasses(path, {"Class9", "Class2"});
         ASSERT_EQ(StatOf(path).st_size, before.st_size);
         const struct timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       },
       true},
      {"saved by another instance",
       [](SharedObjectbaseFileTest& t, const std::string& path) { t.SaveClasses(path, {"Other"}); },
       true},
      {"deleted", [](SharedObjectbaseFileTest&, const std::string& path) { RemoveFile(path); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    services_.ClearMessages();
    const std::string shared = Path("shared.zuv");
    SaveClasses(shared, {"Class1", "Class2"});
    std::unique_ptr<Objectbase> ob = Loaded(shared);
    c.meanwhile(*this, shared);
    Rename(*ob, 0, "Mine");
    if (c.asks) services_.QueueAnswer(Answer::Cancel);
    const bool saved = ob->Save(nullptr, ob->GetFilePath());
    EXPECT_EQ(Questions(), c.asks ? 1u : 0u);
    EXPECT_EQ(saved, !c.asks);
    if (!c.asks) {
      EXPECT_EQ(ClassAt(*Loaded(shared), 0)->GetName(), "Mine");
    } else {
      EXPECT_NE(ClassAt(*Loaded(shared), 0)->GetName(), "Mine");
    }
    EXPECT_EQ(services_.PendingAnswers(), 0u);
    EXPECT_EQ(services_.UnexpectedQuestions(), 0);
  }
}

TEST_F(SharedObjectbaseFileTest, ASaveKeepsTheModeAndOwnerAndRefusesAWriteProtectedFile) {
  const std::string path = Path("kept.zuv");
  SaveClasses(path, {"Class1"});
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // Only root may give the file away; the owner is then kept as well.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  }
  std::unique_ptr<Objectbase> ob = Loaded(path);
  Rename(*ob, 0, "Renamed");
  ASSERT_TRUE(ob->Save(nullptr, path));
  struct stat st = StatOf(path);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }

  // Write-protected, for root as well: the old file stays and the save says why.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::string old = ReadBytes(path);
  Rename(*ob, 0, "Refused");
  EXPECT_FALSE(ob->Save(nullptr, path));
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
  EXPECT_EQ(ob->IsModified(), 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find(path + ": The file cannot be written."), std::string::npos)
      << Errors()[0];
  EXPECT_NE(Errors()[0].find("write-protected"), std::string::npos) << Errors()[0];
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SharedObjectbaseFileTest, AFullDiskSaysTheFileCannotBeWrittenWhateverTheSize) {
  // A small objectbase fails at the close, a large one while its body is written.
  for (int classes : {1, 3000}) {
    SCOPED_TRACE(classes);
    services_.ClearMessages();
    Objectbase ob;
    for (int i = 0; i < classes; ++i) {
      auto* cls = new ModelClass(&ob);
      cls->SetName("Class" + std::to_string(i));
      ob.GetClassList().Append(cls);
    }
    ob.SetModified();
    {
      ScopedFileSizeLimit full(16);
      EXPECT_FALSE(ob.Save(nullptr, Path("full.zuv")));
    }
    EXPECT_FALSE(PathExists(Path("full.zuv")));
    EXPECT_EQ(ob.IsModified(), 1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(Path("full.zuv") + ": The file cannot be written."),
              std::string::npos)
        << Errors()[0];
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 0);
  }
}

TEST_F(SharedObjectbaseFileTest, ATemporaryFileOfASaveThatDiedGoesWithTheNextSave) {
  const std::string path = Path("big.zuv");
  SaveClasses(path, {"Class1"});
  // A child that dies between making its temporary file and renaming it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string temporary;
    FileHandle file = CreateTemporaryFileFor(path, temporary);
    file.Write("half a save", 11);
    file.Flush();
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    if (entry.path().filename() != "big.zuv") left.push_back(entry.path().string());
  }
  ASSERT_EQ(left.size(), 1u);
  // Quiet for two minutes, as a dead writer's file is.
  const struct timespec old[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, left[0].c_str(), old, 0), 0);

  std::unique_ptr<Objectbase> ob = Loaded(path);
  Rename(*ob, 0, "Again");
  ASSERT_TRUE(ob->Save(nullptr, path));
  EXPECT_FALSE(PathExists(left[0]));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SharedObjectbaseFileTest, ARelativeNameWithAFolderOpensFromTheWorkingFolder) {
  std::filesystem::create_directories(Path("sub"));
  SaveClasses(Path("sub/p.zuv"), {"InSub"});
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  SetCurrentDirectory("");
  auto ob = std::make_unique<Objectbase>();
  const bool loaded = ob->Load("sub/p.zuv", nullptr);
  std::filesystem::current_path(before);
  ASSERT_TRUE(loaded) << (Errors().empty() ? "" : Errors()[0]);
  EXPECT_EQ(ClassAt(*ob, 0)->GetName(), "InSub");
  // Stored in full: a later save does not depend on the working folder.
  EXPECT_EQ(ob->GetFilePath(), Path("sub/p.zuv"));
  Rename(*ob, 0, "Saved");
  ASSERT_TRUE(ob->Save(nullptr, ob->GetFilePath()));
  EXPECT_EQ(ClassAt(*Loaded(Path("sub/p.zuv")), 0)->GetName(), "Saved");
  SetCurrentDirectory("");
}

}  // namespace
}  // namespace zuv::obase2_test
