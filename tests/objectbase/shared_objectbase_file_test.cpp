// Two instances on one objectbase file: a save that would replace what the other saved
// asks first; what the save writes keeps the file's mode and owner; the leftovers of an
// interrupted save go; relative names and full disks.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "model/model_class.h"
#include "support/file_size_limit.h"
#include "support/objectbase_fixture.h"
#include "support/simultaneous_children.h"

namespace zuv::obase2_test {
namespace {

// Plays several instances of the program on one objectbase file and checks what a save asks,
// writes, keeps and leaves behind. Most tests follow one path: SaveClasses makes the file, Loaded
// gives an instance that knows the version it started from, something changes the file, and Rename
// plus Save shows how that instance reacts. Answers to questions are queued in services_ before
// the save, or handed over as a PlainAnswers object. Where instances must truly run side by side
// or as different users, the bodies run in child processes and report through a number.
class SharedObjectbaseFileTest : public FileFixture {
 public:
  // Saves an objectbase of the named classes to the path.
  void SaveClasses(const std::string& path, std::initializer_list<const char*> names) {
    // A fresh objectbase that never loaded the path, so it saves over an existing file without a
    // question. That lets the tests use this method as the other instance.
    Objectbase ob;
    for (const char* name : names) {
      auto* cls = new ModelClass(&ob);
      cls->SetName(name);
      ob.GetClassList().Append(cls);
    }
    // A failed ASSERT leaves only this helper, which has to return void for it; the calling test
    // goes on.
    ASSERT_TRUE(ob.Save(nullptr, path, frame_));
  }

 protected:
  std::unique_ptr<Objectbase> Loaded(const std::string& path) {
    auto ob = std::make_unique<Objectbase>();
    // EXPECT lets the test continue after a failed load, so the caller always gets an object,
    // though perhaps one without the classes it goes on to look up.
    EXPECT_TRUE(ob->Load(path, nullptr, frame_));
    return ob;
  }
  // Walks with the list's own cursor: GoFirst for index 0, then one GoNext for each further step.
  // The index must lie within the list, as callers use the result without a check.
  static ModelClass* ClassAt(Objectbase& ob, int index) {
    ModelClass* cls = ob.GetClassList().GoFirst();
    for (int i = 0; i < index; ++i) cls = ob.GetClassList().GoNext();
    return cls;
  }
  static void Rename(Objectbase& ob, int index, const char* name) {
    ClassAt(ob, index)->SetName(name);
    // Marks the document by hand, so that the modified state checked after a save starts from a
    // known value.
    ob.SetModified();
  }
  // Counts the questions since the last ClearMessages, not since the last save; loops over cases
  // therefore clear the messages first.
  size_t Questions() const { return services_.MessagesOf(MessageKind::YesNoCancel).size(); }
  // The return type needs the word struct, because the function stat hides the type of the same
  // name.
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
  // The dialog's answer "mine" has no extension, yet the file expected is "mine.zuv": the save
  // adds it.
  const Case cases[] = {
      {"yes replaces", Answer::Yes, std::nullopt, true, "shared.zuv"},
      {"no keeps theirs, saves under another name", Answer::No, Path("mine"), false, "mine.zuv"},
      {"no, then the file dialog cancelled", Answer::No, std::nullopt, false, ""},
      {"cancel", Answer::Cancel, std::nullopt, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts each case with an empty folder, so neither shared.zuv nor mine.zuv of an earlier case
    // can make a later one pass.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    services_.ClearMessages();
    // A new frame also has an empty history, which the last check of the case relies on.
    frame_ = ScriptedFrame();
    frame_.savePath = c.otherName;
    const std::string shared = Path("shared.zuv");
    SaveClasses(shared, {"Class1", "Class2"});
    std::unique_ptr<Objectbase> a = Loaded(shared);
    // Both load before either saves, so A and B hold the same version and B's becomes outdated
    // with A's save.
    std::unique_ptr<Objectbase> b = Loaded(shared);

    Rename(*a, 0, "ChangedByA");
    ASSERT_TRUE(a->Save(nullptr, a->Document().GetFilePath(), frame_));
    EXPECT_EQ(Questions(), 0u);  // nobody else saved in between
    const std::string byA = ReadBytes(shared);

    // A changes class 0 and B class 1, so the names in the file later tell whose version it is.
    // Nothing is merged: after Yes the file reads "Class1", "ChangedByB" and A's edit is gone.
    Rename(*b, 1, "ChangedByB");
    // Has to be queued before the save, which asks and takes the answer while it runs.
    services_.QueueAnswer(c.answer);
    const bool saved = b->Save(nullptr, b->Document().GetFilePath(), frame_);
    EXPECT_EQ(services_.PendingAnswers(), 0u);
    // ASSERT, because the lines below index the first question.
    ASSERT_EQ(Questions(), 1u);
    EXPECT_NE(services_.MessagesOf(MessageKind::YesNoCancel)[0].text.find(shared),
              std::string::npos);
    // Return keeps both versions.
    EXPECT_EQ(services_.MessagesOf(MessageKind::YesNoCancel)[0].defaultAnswer, Answer::No);
    // An empty bSavedAs means B's version went nowhere, and just then Save must return false.
    EXPECT_EQ(saved, *c.bSavedAs != '\0');
    // A save that was called off leaves the document modified, so the edit still counts as
    // unsaved.
    EXPECT_EQ(b->Document().IsModified(), !saved);
    std::unique_ptr<Objectbase> now = Loaded(shared);
    EXPECT_EQ(ClassAt(*now, 0)->GetName(), c.fileIsB ? "Class1" : "ChangedByA");
    EXPECT_EQ(ClassAt(*now, 1)->GetName(), c.fileIsB ? "ChangedByB" : "Class2");
    if (!c.fileIsB) {
      // Compared byte for byte: the names would not reveal a file that had been rewritten with the
      // same classes.
      EXPECT_EQ(ReadBytes(shared), byA);
    }
    if (*c.bSavedAs != '\0') {
      // After No and a new name the document moves to that file, and a later save by its own path
      // goes there.
      EXPECT_EQ(b->Document().GetFileName(), c.bSavedAs);
      std::unique_ptr<Objectbase> kept = Loaded(Path(c.bSavedAs));
      EXPECT_EQ(ClassAt(*kept, 1)->GetName(), "ChangedByB");
      // B now knows its own file: the next save asks nothing.
      Rename(*b, 0, "AgainByB");
      EXPECT_TRUE(b->Save(nullptr, b->Document().GetFilePath(), frame_));
      // Still the one question from the first save, as the messages were not cleared in between.
      EXPECT_EQ(Questions(), 1u);
    }
    // Only a name that came through the file dialog enters the history; saving over the same path
    // with Yes adds nothing.
    EXPECT_EQ(frame_.history, c.otherName && c.answer == Answer::No
                                  ? std::vector<std::string>{Path("mine.zuv")}
                                  : std::vector<std::string>{});
    EXPECT_TRUE(Errors().empty());
  }
}

TEST_F(SharedObjectbaseFileTest, TheQuestionAboutAnotherInstancesVersionTakesPlainAnswers) {
  // Answered without a user: no message box, the answers given up front.
  struct Case {
    const char* label;
    Answer answer;
    std::optional<std::string> otherName;
    const char* savedAs;  // "" not saved
  };
  // The cancel case has a name ready although none may be asked for, so a save that went on to the
  // file dialog would show up as a written mine.zuv.
  const Case cases[] = {
      {"yes replaces", Answer::Yes, std::nullopt, "shared.zuv"},
      {"no saves under the other name", Answer::No, Path("mine.zuv"), "mine.zuv"},
      {"no without a name saves nothing", Answer::No, std::nullopt, ""},
      {"cancel saves nothing", Answer::Cancel, Path("mine.zuv"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    services_.ClearMessages();
    const std::string shared = Path("shared.zuv");
    SaveClasses(shared, {"Class1"});
    std::unique_ptr<Objectbase> a = Loaded(shared);
    std::unique_ptr<Objectbase> b = Loaded(shared);
    Rename(*a, 0, "ChangedByA");
    ASSERT_TRUE(a->Save(nullptr, shared, frame_));
    Rename(*b, 0, "ChangedByB");
    // Takes the place of the frame in Save, records each question and file dialog, and answers
    // from the two values given here.
    PlainAnswers answers(c.answer, c.otherName);
    const bool saved = b->Save(nullptr, shared, answers);
    EXPECT_EQ(saved, *c.savedAs != '\0');
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_NE(answers.questions[0].text.find(shared), std::string::npos);
    EXPECT_EQ(answers.questions[0].buttons, QuestionButtons::YesNoCancel);
    EXPECT_EQ(answers.questions[0].defaultAnswer, Answer::No);
    // The file dialog may come only after No; Yes and Cancel settle the matter with the question
    // alone.
    EXPECT_EQ(answers.fileDialogs.size(), c.answer == Answer::No ? 1u : 0u);
    if (!answers.fileDialogs.empty()) {
      EXPECT_EQ(answers.fileDialogs[0].defaultExtension, "zuv");
    }
    // Nothing may reach the message boxes of the services, since this way of saving has no user in
    // front of it.
    EXPECT_TRUE(services_.Messages().empty());
    if (saved) {
      EXPECT_EQ(b->Document().GetFileName(), c.savedAs);
    }
    // Loaded afresh from disk, because the instances in memory would show their own edits whatever
    // the file holds.
    EXPECT_EQ(ClassAt(*Loaded(shared), 0)->GetName(),
              c.answer == Answer::Yes ? "ChangedByB" : "ChangedByA");
  }
}

TEST_F(SharedObjectbaseFileTest, OnlyOtherBytesCountAsAChange) {
  struct Case {
    const char* label;
    // What happens to the file between this instance's load and its save.
    void (*meanwhile)(SharedObjectbaseFileTest&, const std::string& path);
    bool asks;
  };
  // The lambdas capture nothing, so they convert to the plain function pointer in Case, and they
  // get the fixture as an argument instead.
  const Case cases[] = {
      {"nothing", [](SharedObjectbaseFileTest&, const std::string&) {}, false},
      {"touched, same bytes",
       [](SharedObjectbaseFileTest&, const std::string& path) {
         // Leaves the access time at now and moves the modification time to 12345 seconds after
         // the epoch, so the time differs while the bytes do not.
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
         // Taken before the overwrite, as its times are put back afterwards.
         const struct stat before = StatOf(path);
         // "Class9" is as long as "Class1", which keeps the file size equal; with the old times
         // restored, a check of size and time would see no change.
         t.SaveClasses(path, {"Class9", "Class2"});
         ASSERT_EQ(StatOf(path).st_size, before.st_size);
         const struct timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       },
       true},
      {"rewritten in place, same size and time",
       [](SharedObjectbaseFileTest& t, const std::string& path) {
         const struct stat before = StatOf(path);
         // The new content is made in a second file and then copied into the first, because a save
         // to the path itself could replace the file and with it the inode.
         const std::string other = path + ".other";
         t.SaveClasses(other, {"Class9", "Class2"});
         const std::string bytes = ReadBytes(other);
         RemoveFile(other);
         ASSERT_EQ(static_cast<off_t>(bytes.size()), before.st_size);
         // Opened without O_TRUNC and filled with the same number of bytes, so the file keeps its
         // inode and no old byte remains.
         const int fd = ::open(path.c_str(), O_WRONLY);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
         ::close(fd);
         const struct timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         const struct stat after = StatOf(path);
         // Inode, size and modification time now all match the loaded version, so the difference
         // has to be found without them.
         ASSERT_EQ(after.st_ino, before.st_ino);
         ASSERT_EQ(after.st_size, before.st_size);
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
    // The file of the previous case is still there and is replaced, which also starts the deleted
    // case from an existing file.
    SaveClasses(shared, {"Class1", "Class2"});
    std::unique_ptr<Objectbase> ob = Loaded(shared);
    c.meanwhile(*this, shared);
    Rename(*ob, 0, "Mine");
    // Cancel is queued only where a question is due. A missing question leaves it pending and a
    // surplus one counts as unexpected, and both are checked at the end of the case.
    if (c.asks) services_.QueueAnswer(Answer::Cancel);
    const bool saved = ob->Save(nullptr, ob->Document().GetFilePath(), frame_);
    EXPECT_EQ(Questions(), c.asks ? 1u : 0u);
    // A deleted file counts as no conflict: there is no foreign version to lose, so the save makes
    // the file anew without asking.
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
  // An explicit mode, so that the check after the save does not depend on the umask the test runs
  // under.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // Only root may give the file away; the owner is then kept as well.
  const bool root = ::geteuid() == 0;
  if (root) {
    // Plain numbers are enough for chown; no accounts with these ids need to exist.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  }
  std::unique_ptr<Objectbase> ob = Loaded(path);
  Rename(*ob, 0, "Renamed");
  ASSERT_TRUE(ob->Save(nullptr, path, frame_));
  struct stat st = StatOf(path);
  // The mask drops the file type bits from st_mode and leaves the permission bits with setuid,
  // setgid and sticky.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }

  // Write-protected, for root as well: the old file stays and the save says why.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::string old = ReadBytes(path);
  Rename(*ob, 0, "Refused");
  EXPECT_FALSE(ob->Save(nullptr, path, frame_));
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
  EXPECT_EQ(ob->Document().IsModified(), 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find(path + ": The file cannot be written."), std::string::npos)
      << Errors()[0];
  EXPECT_NE(Errors()[0].find("write-protected"), std::string::npos) << Errors()[0];
  // Only kept.zuv may be in the folder: neither the good save nor the refused one leaves a helper
  // file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SharedObjectbaseFileTest, AFullDiskSaysTheFileCannotBeWrittenWhateverTheSize) {
  // A small objectbase fails at the close, a large one while its body is written.
  for (int classes : {1, 3000}) {
    SCOPED_TRACE(classes);
    services_.ClearMessages();
    Objectbase ob;
    // With 3000 classes the body is far larger than with one, which moves the failure from the
    // close into the middle of the writing.
    for (int i = 0; i < classes; ++i) {
      auto* cls = new ModelClass(&ob);
      cls->SetName("Class" + std::to_string(i));
      ob.GetClassList().Append(cls);
    }
    ob.SetModified();
    {
      // The limit holds for this block only, so the checks after it run under normal conditions
      // again.
      ScopedFileSizeLimit full(16);
      EXPECT_FALSE(ob.Save(nullptr, Path("full.zuv"), frame_));
    }
    EXPECT_FALSE(PathExists(Path("full.zuv")));
    // The edit is still only in memory, so the document must go on saying so.
    EXPECT_EQ(ob.Document().IsModified(), 1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(Path("full.zuv") + ": The file cannot be written."),
              std::string::npos)
        << Errors()[0];
    // An empty folder shows that the temporary file of the failed save was removed too, not just
    // that the target is missing.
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
    // The child makes its temporary file in the same folder as the target, where the parent looks
    // for it below.
    FileHandle file = CreateTemporaryFileFor(path, temporary);
    file.Write("half a save", 11);
    // Flushed first and then killed by SIGKILL, which runs no destructors: the bytes are in the
    // file and nobody tidies it away.
    file.Flush();
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Makes sure the child died by a signal; a normal exit could have removed the file on its way
  // out.
  ASSERT_TRUE(WIFSIGNALED(status));
  std::vector<std::string> left;
  // The temporary name is known only in the child, so the parent takes whatever lies beside
  // big.zuv.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    if (entry.path().filename() != "big.zuv") left.push_back(entry.path().string());
  }
  ASSERT_EQ(left.size(), 1u);
  // Quiet for two minutes, as a dead writer's file is.
  const struct timespec old[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  // The file was made a moment ago, so its times are set back by 120 seconds to let it look
  // abandoned instead of in use.
  ASSERT_EQ(::utimensat(AT_FDCWD, left[0].c_str(), old, 0), 0);

  std::unique_ptr<Objectbase> ob = Loaded(path);
  Rename(*ob, 0, "Again");
  ASSERT_TRUE(ob->Save(nullptr, path, frame_));
  EXPECT_FALSE(PathExists(left[0]));
  // One entry is left, big.zuv, so the save also removed its own temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SharedObjectbaseFileTest, ARelativeNameWithAFolderOpensFromTheWorkingFolder) {
  std::filesystem::create_directories(Path("sub"));
  SaveClasses(Path("sub/p.zuv"), {"InSub"});
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  SetCurrentDirectory("");
  auto ob = std::make_unique<Objectbase>();
  const bool loaded = ob->Load("sub/p.zuv", nullptr, frame_);
  // Put back before the ASSERT below, which would otherwise leave the whole test process in a
  // folder of this test.
  std::filesystem::current_path(before);
  ASSERT_TRUE(loaded) << (Errors().empty() ? "" : Errors()[0]);
  EXPECT_EQ(ClassAt(*ob, 0)->GetName(), "InSub");
  // Stored in full: a later save does not depend on the working folder.
  EXPECT_EQ(ob->Document().GetFilePath(), Path("sub/p.zuv"));
  Rename(*ob, 0, "Saved");
  // The working folder is a different one by now, so this save reaches the file only through the
  // full path stored at load.
  ASSERT_TRUE(ob->Save(nullptr, ob->Document().GetFilePath(), frame_));
  EXPECT_EQ(ClassAt(*Loaded(Path("sub/p.zuv")), 0)->GetName(), "Saved");
  SetCurrentDirectory("");
}

TEST_F(SharedObjectbaseFileTest, TwoSavesAtOneMomentLoseNothingUnasked) {
  // Two instances that loaded one objectbase save their edits at the same moment: the
  // one that comes second waits for the other's rename, sees its version and asks.
  constexpr int kTrials = 4;
  constexpr int kClasses = 400;  // a save long enough for the two to overlap
  // The number each child reports: saved without a question, refused after one question, or any
  // other mix, which fails the trial.
  enum Outcome { kSaved = 0, kAsked = 1, kOther = 2 };
  const std::string shared = Path("shared.zuv");
  int lost = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    {
      Objectbase ob;
      for (int i = 0; i < kClasses; ++i) {
        auto* cls = new ModelClass(&ob);
        cls->SetName("Class" + std::to_string(i));
        ob.GetClassList().Append(cls);
      }
      ASSERT_TRUE(ob.Save(nullptr, shared, frame_));
    }
    // Loaded once before the children start, so both hold the same version; each then works on its
    // own copy in memory and shares only the file.
    std::unique_ptr<Objectbase> loaded = Loaded(shared);
    auto saver = [&](int index, const char* name) {
      // The index and name are captured by value, since the parameters of the outer lambda are
      // gone when the child runs the inner one.
      return [&, index, name] {
        Rename(*loaded, index, name);
        // Both children get a Cancel, as it is open which one comes second; the one that saves
        // first leaves its answer unused.
        services_.QueueAnswer(Answer::Cancel);
        const bool saved = loaded->Save(nullptr, shared, frame_);
        if (saved && Questions() == 0) return kSaved;
        return !saved && Questions() == 1 ? kAsked : kOther;
      };
    };
    // The results come back in the order of the bodies, so codes[0] belongs to "ByFirst" and
    // codes[1] to "BySecond".
    const std::vector<int> codes = RunAtOneMoment({saver(0, "ByFirst"), saver(1, "BySecond")});
    std::unique_ptr<Objectbase> now = Loaded(shared);
    const bool first = ClassAt(*now, 0)->GetName() == "ByFirst";
    const bool second = ClassAt(*now, 1)->GetName() == "BySecond";
    // Whoever saved has his edit in the file; the other was asked.
    if ((codes[0] == kSaved && !first) || (codes[1] == kSaved && !second)) ++lost;
    // Exactly one may save and one be asked, and the file must match. The pair 0, 1 needs
    // "ByFirst" in class 0 and not "BySecond" in class 1; two saves at once fail even if the file
    // looks right.
    EXPECT_TRUE((codes == std::vector<int>{kSaved, kAsked} && first && !second) ||
                (codes == std::vector<int>{kAsked, kSaved} && !first && second))
        << "trial " << trial << ": " << codes[0] << " " << codes[1];
  }
  EXPECT_EQ(lost, 0) << "edits lost in " << kTrials << " trials";
  // The lock must be gone after the last trial, even though one of the two savers was turned away.
  EXPECT_FALSE(PathExists(LockPathFor(shared)));
}

// Runs a body as another user with the given groups, in a child process; its result.
int RunAsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups, const std::function<int()>& body) {
  return RunAtOneMoment({[&] {
    // Groups first, then the group id, and the user id last: once the user id is given up, the
    // right to set the other two is gone. 99 stands for a failed switch and lies apart from the 0,
    // 1 and 2 of the bodies.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
        ::setresuid(uid, uid, uid) != 0) {
      return 99;
    }
    return body();
  }})[0];
}

TEST_F(SharedObjectbaseFileTest, ASaveByAnotherMemberOfTheSharingGroupKeepsTheFileInTheGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as three users needs root";
  constexpr uid_t kOwner = 1234;
  constexpr uid_t kMember = 1235;
  constexpr uid_t kOutsider = 1236;
  constexpr gid_t kShared = 2000;
  // A folder 775 of the owner and the sharing group, without setgid.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const std::string folder = Path("team");
  ASSERT_EQ(::mkdir(folder.c_str(), 0775), 0);
  ASSERT_EQ(::chown(folder.c_str(), kOwner, kShared), 0);
  // Set again after mkdir, whose mode is trimmed by the umask, so that the group can surely write
  // to the folder.
  ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
  const std::string path = folder + "/p.zuv";
  const std::string generated = folder + "/p.h";
  SaveClasses(path, {"Class1"});
  // A second file written by WriteWholeFile instead of Save, so that both ways of writing are held
  // to the same rule.
  ASSERT_TRUE(WriteWholeFile(generated, "// generated\n"));
  for (const std::string& file : {path, generated}) {
    ASSERT_EQ(::chown(file.c_str(), kOwner, kShared), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
  }
  std::unique_ptr<Objectbase> ob = Loaded(path);

  // Makes the body for a child: it renames in the child's copy of the objectbase, saves, and
  // rewrites the generated file; 0 means that both writes worked.
  auto save = [&](const char* name) {
    return [&, name] {
      Rename(*ob, 0, name);
      const bool saved = ob->Save(nullptr, path, frame_);
      const bool wrote = WriteWholeFile(generated, std::string("// by ") + name + "\n");
      return saved && wrote ? 0 : 1;
    };
  };
  // The member's own group id is 1235 and the sharing group is only an extra one, so a new file
  // would normally land in group 1235; 2000 afterwards shows that the group was carried over.
  EXPECT_EQ(RunAsUser(kMember, kMember, {kMember, kShared}, save("ByMember")), 0);
  for (const std::string& file : {path, generated}) {
    SCOPED_TRACE(file);
    const struct stat st = StatOf(file);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_uid, kMember);  // only root gives a file away
    EXPECT_EQ(st.st_gid, kShared);
  }
  // The owner may still save over it, and the member's edit is in what he loads.
  ob = Loaded(path);
  EXPECT_EQ(ClassAt(*ob, 0)->GetName(), "ByMember");
  // The objectbase was loaded again after the member's save; with the old copy this save would
  // count as a conflict and ask.
  EXPECT_EQ(RunAsUser(kOwner, kOwner, {kOwner, kShared}, save("ByOwner")), 0);
  EXPECT_EQ(ClassAt(*Loaded(path), 0)->GetName(), "ByOwner");

  // Someone outside the group is told that he lacks the right, not that the file is
  // write-protected.
  ob = Loaded(path);
  // The child tells the results apart: 1 if the save went through, 2 if the error text is wrong, 0
  // if there is one error that names the missing permission and the user id.
  EXPECT_EQ(RunAsUser(kOutsider, kOutsider, {kOutsider},
                      [&] {
                        Rename(*ob, 0, "ByOutsider");
                        if (ob->Save(nullptr, path, frame_)) return 1;
                        const std::vector<std::string> errors = Errors();
                        return errors.size() == 1 &&
                                       errors[0].find("Permission denied for user " +
                                                      std::to_string(kOutsider)) !=
                                           std::string::npos &&
                                       errors[0].find("write-protected") == std::string::npos
                                   ? 0
                                   : 2;
                      }),
            0);
  // Read in the parent after the child has ended, so it shows what is on disk and not the
  // outsider's renamed copy.
  EXPECT_EQ(ClassAt(*Loaded(path), 0)->GetName(), "ByOwner");
}

}  // namespace
}  // namespace zuv::obase2_test
