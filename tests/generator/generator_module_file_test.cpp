// Module::Generate on the corpus: golden files, the real compiler, user entries byte for
// byte, files that stay untouched, failed writes and bad file names, elements that cannot
// be written, and the file-time question.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "generator_corpus.h"
#include "model/modules/comment_generation_mode.h"
#include "platform/paths.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {
namespace {

using GeneratorModuleFile = CorpusFixture;

// Drives Module::Generate against files on disk and judges it by what it leaves behind: its return
// value, the bytes and time of the file, the time stored in the module, the modified flag of the
// document and the messages shown. Most tests build the corpus, put a known file at a module's
// path, give it a chosen time, bring the stored time in line and clear the modified flag. That
// order matters, because only then can a later difference be put down to the Generate call under
// test. Questions are answered from a queue that must be filled before the call.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  const size_t start = text.find(open);
  if (start == std::string::npos) return "<no start>";
  const size_t from = start + open.size();
  const size_t end = text.find(close, from);
  if (end == std::string::npos) return "<no end>";
  return text.substr(from, end - from);
}

// Passes false, the full mode, which writes a file even when the model has not changed since. A
// failed module is named and the loop goes on, so one run shows all modules that fail.
void GenerateAll(const Corpus& corpus) {
  for (Module* module : corpus.All()) {
    EXPECT_TRUE(module->Generate(false)) << module->GetName().View();
  }
}

TEST_F(GeneratorModuleFile, CorpusMatchesGoldenFilesAndCompiles) {
  // The mode decides whether class comments are written, so it has to be fixed before any text is
  // compared with the golden files.
  SetCommentGenerationMode(CommentGenerationMode::kShort);
  const Corpus corpus = BuildCorpus();
  // Both passes use the same corpus and the same paths, so the second one overwrites the files of
  // the first. That raises no question, because each module has stored the time of the file it
  // wrote.
  for (const bool smart : {false, true}) {
    SetUpSettings(ob_, [&](StoredSettings& s) { s.generateIfdefBeforeInclude = smart; });
    // All modules are written before the first one is compiled, so that a header including another
    // module's file finds it on disk.
    GenerateAll(corpus);
    // A message counts as a failure here even if Generate returned true.
    for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
    const std::string folder = smart ? "plain_smart/" : "plain/";
    for (Module* module : corpus.All()) {
      const std::string path = Path(module);
      ExpectGolden(folder + module->GetFileName().Str(), ReadFile(path));
      const RunResult compiled = CompileHeader(path);
      EXPECT_EQ(compiled.exitCode, 0) << path << "\n" << compiled.output;
      // A warning leaves the exit code at 0, so the compiler must also print nothing.
      EXPECT_EQ(compiled.output, "") << path;
    }
  }
}

TEST_F(GeneratorModuleFile, UserEntriesComeOutByteForByte) {
  const Corpus corpus = BuildCorpus();
  ASSERT_TRUE(corpus.shapes->Generate(false));
  const std::string text = ReadFile(Path(corpus.shapes));
  // The opening marker starts with a newline directly before the slashes, so it matches only an
  // entry at the left margin and passes over the indented one in a class.
  EXPECT_EQ(Between(text, "\n// @@UserEntry\n", "\n// @@End\n"), kFileScopeEntry);
  // Only the markers carry the two tabs. The newline before the end marker is part of the marker
  // searched for, so it does not count as part of the user's text.
  EXPECT_EQ(Between(text, "\t\t// @@UserEntry\n", "\n\t\t// @@End\n"), kClassScopeEntry);
  auto* empty = new UserEntry(corpus.source);
  // An empty entry still gets its own line end, which leaves a blank line between the markers.
  EXPECT_EQ(ElementText(*empty), "// @@UserEntry\n\n// @@End\n");
}

TEST_F(GeneratorModuleFile, GuardSectionsAndSymbols) {
  Module* m = AddModule("m", "shapes.hpp", true);
  // The symbol is INC_ followed by the file name in capitals, with the dot turned into an
  // underscore.
  EXPECT_EQ(MakeIncludeBlockerSymbol(*m).Str(), "INC_SHAPES_HPP");
  // Both kinds of slash separate folders, and only the last part of the path counts: x.y.h becomes
  // INC_X_Y_H.
  m->SetFileName("sub\\dir/x.y.h");
  EXPECT_EQ(MakeIncludeBlockerSymbol(*m).Str(), "INC_X_Y_H");
  m->SetFileName("shapes");
  EXPECT_EQ(MakeIncludeBlockerSymbol(*m).Str(), "INC_SHAPES");
  // A symbol set by the user replaces the derived one and is taken as it stands, without the INC_
  // prefix.
  m->SetIncludeBlocker("MY_GUARD");
  EXPECT_EQ(MakeIncludeBlockerSymbol(*m).Str(), "MY_GUARD");

  // A fresh module has nothing to generate: no file.
  EXPECT_TRUE(m->Generate(false));
  // Having nothing to write counts as success, so the true result alone does not mean that a file
  // exists.
  EXPECT_FALSE(PathExists(Path(m)));

  // Includes: header modules only, never the module itself; forwards of no classes.
  Module* other = AddModule("other", "other.h", true);
  // The last argument makes this a module that is not a header, so class C below lives where no
  // include can reach it.
  Module* source = AddModule("src", "src.cpp", false);
  ModelClass* a = AddClass("A", other);
  ModelClass* b = AddClass("B", m);
  ModelClass* c = AddClass("C", source);
  // B derives from both A and C and also has a member of its own type. Of the three modules
  // involved, src.cpp is no header and m is the module being written, which leaves other.h as the
  // single include.
  ob_.AddInheritance(a, b, 0, 1, "");
  ob_.AddInheritance(c, b, 0, 1, "");
  Slot* self = AddSlot(b, "self", SlotKind::kMemberClass);
  self->SetValueClass(b);
  auto* includes = new MetaCommand(nullptr, MetaCommandType::kIncludes);
  includes->MoveToModule(m);
  EXPECT_EQ(ElementText(*includes), "// @@Includes\n#include \"other.h\"\n// @@End\n");
  // The classes leave the list but stay alive, so the empty case can be checked first and the same
  // objects appended again afterwards.
  ob_.GetClassList().Remove(a);
  ob_.GetClassList().Remove(b);
  ob_.GetClassList().Remove(c);
  auto* forwards = new MetaCommand(nullptr, MetaCommandType::kForwards);
  forwards->MoveToModule(m);
  EXPECT_EQ(ElementText(*forwards), "// @@Forwards\n// @@End\n");
  ob_.GetClassList().Append(a);
  ob_.GetClassList().Append(b);
  ob_.GetClassList().Append(c);
  // Unlike the includes, the forwards also name B from this very module and C from the source
  // module.
  EXPECT_EQ(ElementText(*forwards), "// @@Forwards\nclass A;\nclass B;\nclass C;\n// @@End\n");

  const std::string text = Text(m);
  // The two guard lines take 17 characters each, and the blank line and the first slash of the
  // text make 36.
  EXPECT_EQ(text.substr(0, 36), "#ifndef MY_GUARD\n#define MY_GUARD\n\n/");
  EXPECT_EQ(text.substr(text.size() - 8), "\n#endif\n");
  // A source module gets no guard.
  EXPECT_EQ(Text(source).find("#ifndef"), std::string::npos);
}

TEST_F(GeneratorModuleFile, UnchangedFileKeepsInodeAndTime) {
  const Corpus corpus = BuildCorpus();
  Module* shapes = corpus.shapes;
  ASSERT_TRUE(shapes->Generate(false));
  const std::string path = Path(shapes);
  // A time 1000 seconds back cannot be mistaken for that of a file written during the test.
  const int64_t old = clock_.Now() - 1000;
  SetFileTime(path, old);
  // The module must learn the new time of the file. Otherwise the file would look older than the
  // one generated last and Generate would ask about it.
  shapes->UpdateFileTime();
  // The inode shows a replaced file even where the times happen to be equal.
  const uint64_t inode = FileInode(path);
  // The first Generate wrote a file and so marked the document modified. Without this reset the
  // check at the end would see that mark.
  ob_.ClearModified();
  // A change within the second of the file: generated, compared, left alone.
  shapes->SetChanged(static_cast<int32_t>(old));
  ASSERT_TRUE(shapes->Generate(true));
  EXPECT_EQ(FileInode(path), inode);
  EXPECT_EQ(FileTime(path), old);
  EXPECT_EQ(shapes->GetFileTime(), old);
  EXPECT_EQ(ob_.Document().IsModified(), 0);
  EXPECT_TRUE(services_.Messages().empty());
}

// Files larger than the limit cannot be written, whoever runs the test.
class FileSizeLimit {
 public:
  // Keeps the previous limit and signal handler, so that the destructor can put both back.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default this signal ends the process. Once it is ignored, a write beyond the limit fails
    // with an error that the code under test can handle.
    signal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard limit stays, because a process without privileges
    // could not raise it again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit old_{};
  void (*signal_)(int) = nullptr;
};

TEST_F(GeneratorModuleFile, FailedWriteKeepsTheOldFileAndTime) {
  const Corpus corpus = BuildCorpus();
  const std::string path = Path(corpus.shapes);
  WriteFile(path, "old text\n");
  const int64_t old = clock_.Now() - 1000;
  SetFileTime(path, old);
  corpus.shapes->UpdateFileTime();
  ob_.ClearModified();
  {
    // The limit holds for the whole process, so the block lifts it before the checks run. The old
    // text has 9 bytes and would fit; the generated header does not.
    FileSizeLimit limit(64);
    EXPECT_FALSE(corpus.shapes->Generate(false));
  }
  EXPECT_EQ(ReadFile(path), "old text\n");
  EXPECT_EQ(FileTime(path), old);
  EXPECT_EQ(corpus.shapes->GetFileTime(), old);
  EXPECT_EQ(ob_.Document().IsModified(), 0);
  ASSERT_NE(services_.LastMessage(), nullptr);
  EXPECT_EQ(services_.LastMessage()->kind, MessageKind::Error);
  // Searching backwards from position 0 tests for a prefix. The reason in the parentheses comes
  // after it and is left open.
  EXPECT_EQ(services_.LastMessage()->text.rfind(path + ": The file could not be written. (", 0), 0u)
      << services_.LastMessage()->text;
  // A failed write must not leave its temporary file behind either.
  for (const std::string& name : dir_.Names())
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(GeneratorModuleFile, BadFileNamesAreReportedAndNothingIsWritten) {
  const Corpus corpus = BuildCorpus();
  // A regular file that is later used as if it were a folder.
  WriteFile(dir_.File("plain"), "a regular file\n");
  MakeDirectories(dir_.File("adir"));
  // The link shows that the target is what counts: a link to a directory is refused just like the
  // directory itself.
  ASSERT_EQ(symlink(dir_.File("adir").c_str(), dir_.File("linkdir").c_str()), 0);
  struct Case {
    std::string fileName;
    std::string shownPath;
    std::string reason;
  };
  // With an empty name the path shown is the folder with its closing slash. A missing folder and a
  // regular file in the place of one give the same reason.
  const std::vector<Case> cases = {
      {"", dir_.Path() + "/", "no file name"},
      {"adir", dir_.File("adir"), "the name is a directory"},
      {"linkdir", dir_.File("linkdir"), "the name is a directory"},
      {"missing/shapes.h", dir_.File("missing/shapes.h"), "the directory does not exist"},
      {"plain/shapes.h", dir_.File("plain/shapes.h"), "the directory does not exist"},
  };
  for (const Case& c : cases) {
    // Without this, the message of the previous case could pass for the one expected now.
    services_.ClearMessages();
    corpus.shapes->SetFileName(c.fileName);
    EXPECT_FALSE(corpus.shapes->Generate(false)) << c.fileName;
    ASSERT_NE(services_.LastMessage(), nullptr) << c.fileName;
    EXPECT_EQ(services_.LastMessage()->text,
              c.shownPath + ": The file cannot be written. (" + c.reason + ")");
  }
  // The refused names neither overwrote the file, nor created the missing folder, nor replaced the
  // directory.
  EXPECT_EQ(ReadFile(dir_.File("plain")), "a regular file\n");
  EXPECT_FALSE(PathExists(dir_.File("missing")));
  EXPECT_TRUE(IsDirectory(dir_.File("adir")));
}

TEST_F(GeneratorModuleFile, AnElementThatCannotBeWrittenStopsWithoutTouchingTheFile) {
  const Corpus corpus = BuildCorpus();
  const std::string path = Path(corpus.shapes);
  WriteFile(path, "old text\n");
  const int64_t old = clock_.Now() - 1000;
  SetFileTime(path, old);
  corpus.shapes->UpdateFileTime();
  ob_.ClearModified();

  // The instance gets a name but no class, so its declaration has no type to write.
  Instance* lost = new Instance("lost");
  lost->GetDeclarationElement().MoveToModule(corpus.shapes);
  EXPECT_FALSE(corpus.shapes->Generate(false));
  ASSERT_NE(services_.LastMessage(), nullptr);
  EXPECT_EQ(services_.LastMessage()->text,
            "shapes header: This element cannot be written; the file was not changed: " +
                lost->GetDeclarationElement().Describe().Str());
  delete lost;

  // The cast makes a command type for which the writer has no text.
  auto* odd = new MetaCommand(corpus.shapes, static_cast<MetaCommandType>(7));
  services_.ClearMessages();
  EXPECT_FALSE(corpus.shapes->Generate(false));
  ASSERT_NE(services_.LastMessage(), nullptr);
  EXPECT_EQ(services_.LastMessage()->text.rfind("shapes header: This element cannot be written", 0),
            0u);
  // In a folder that is not there, the folder is what is reported.
  const CharString fileName = corpus.shapes->GetFileName();
  // The element that cannot be written is still in the module, so two errors compete here. The
  // message shows that the path is checked first.
  corpus.shapes->SetFileName("missing/shapes.h");
  services_.ClearMessages();
  EXPECT_FALSE(corpus.shapes->Generate(false));
  ASSERT_NE(services_.LastMessage(), nullptr);
  EXPECT_EQ(services_.LastMessage()->text,
            dir_.File("missing/shapes.h") +
                ": The file cannot be written. (the directory does not exist)");
  corpus.shapes->SetFileName(fileName.View());
  corpus.shapes->SetFileTime(old);
  odd->Destroy();

  EXPECT_EQ(ReadFile(path), "old text\n");
  EXPECT_EQ(corpus.shapes->GetFileTime(), old);
  EXPECT_EQ(ob_.Document().IsModified(), 0);
}

TEST_F(GeneratorModuleFile, FileTimeQuestion) {
  const Corpus corpus = BuildCorpus();
  Module* shapes = corpus.shapes;
  const std::string path = Path(shapes);
  // Every time in the table is relative to t. Even t + 10 lies 990 seconds in the past, so a file
  // written now differs from all of them.
  const int32_t t = static_cast<int32_t>(clock_.Now()) - 1000;
  enum Asked { kNone, kNewer, kOlder };
  // One row sets the three times that Generate compares, the mode, the answer, and what must
  // follow from them.
  struct Case {
    const char* what;
    int32_t disk;  // 0: no file
    int32_t stored;
    int32_t change;
    bool update;
    Answer answer;
    Asked asked;
    bool written;
    bool result;
  };
  // A stored time that is not 0 and differs from the file's leads to a question in either mode.
  // Without a question, the update mode writes only if the change is not older than the file: t -
  // 5 is skipped, while t and t + 5 are written, since equal seconds leave the order open. No
  // skips the file and still succeeds; Cancel makes Generate fail.
  const std::vector<Case> cases = {
      {"no file, full", 0, 0, t - 5, false, Answer::Cancel, kNone, true, true},
      {"no file, update", 0, t, t - 5, true, Answer::Cancel, kNone, true, true},
      {"up to date", t, t, t - 5, true, Answer::Cancel, kNone, false, true},
      {"changed in the file's second", t, t, t, true, Answer::Cancel, kNone, true, true},
      {"changed later", t, t, t + 5, true, Answer::Cancel, kNone, true, true},
      {"full mode always writes", t, t, t - 5, false, Answer::Cancel, kNone, true, true},
      {"never generated: no question", t, 0, t - 5, true, Answer::Cancel, kNone, false, true},
      {"disk newer, yes", t, t - 10, t - 5, true, Answer::Yes, kNewer, true, true},
      {"disk newer, no", t, t - 10, t + 5, false, Answer::No, kNewer, false, true},
      {"disk newer, cancel", t, t - 10, t + 5, false, Answer::Cancel, kNewer, false, false},
      {"disk older, yes", t, t + 10, t - 5, false, Answer::Yes, kOlder, true, true},
  };
  for (const Case& c : cases) {
    services_.ClearMessages();
    if (c.disk) {
      WriteFile(path, "old text\n");
      SetFileTime(path, c.disk);
    } else {
      RemoveFile(path);
    }
    shapes->SetFileTime(c.stored);
    shapes->SetChanged(c.change);
    // Cleared after the setters, so that the flag speaks for Generate alone.
    ob_.ClearModified();
    // An answer is queued only where a question is due, so the answer in the other rows has no
    // effect.
    if (c.asked != kNone) services_.QueueAnswer(c.answer);
    EXPECT_EQ(shapes->Generate(c.update), c.result) << c.what;
    const std::vector<ShownMessage> questions = services_.MessagesOf(MessageKind::YesNoCancel);
    if (c.asked == kNone) {
      EXPECT_TRUE(questions.empty()) << c.what;
    } else {
      ASSERT_EQ(questions.size(), 1u) << c.what;
      EXPECT_EQ(
          questions[0].text,
          std::string("shapes header: ") +
              (c.asked == kNewer ? "The file was changed after it was generated. Overwrite it?"
                                 : "The file is older than the one generated last. Overwrite it?"))
          << c.what;
    }
    const bool written = ReadFile(path) != "old text\n";
    EXPECT_EQ(written, c.written) << c.what;
    if (written) {
      // The stored time follows the file just written, which is what keeps the next run from
      // asking.
      EXPECT_EQ(shapes->GetFileTime(), FileTime(path)) << c.what;
      EXPECT_EQ(ob_.Document().IsModified(), 1) << c.what;
    } else {
      // A declined or skipped file keeps its old stored time, so a difference between the two
      // remains visible to the next run.
      EXPECT_EQ(shapes->GetFileTime(), c.stored) << c.what;
      EXPECT_EQ(ob_.Document().IsModified(), 0) << c.what;
    }
  }
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

// A hand edit within the second of the generation leaves the file's time (in whole
// seconds) as it was stored: the bytes tell, and the question is asked.
TEST_F(GeneratorModuleFile, AHandEditWithinTheSecondOfGenerationIsAskedAbout) {
  const Corpus corpus = BuildCorpus();
  Module* shapes = corpus.shapes;
  const std::string path = Path(shapes);
  struct Case {
    bool update;
    Answer answer;
    bool written;
    bool result;
  };
  const Case cases[] = {{true, Answer::No, false, true},
                        {false, Answer::Cancel, false, false},
                        {false, Answer::Yes, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.update ? "update" : "full");
    services_.ClearMessages();
    ASSERT_TRUE(shapes->Generate(false));
    const std::string generated = ReadFile(path);
    const int32_t stored = shapes->GetFileTime();
    // The rest relies on equal times: with them, only the bytes can give the edit away.
    ASSERT_EQ(FileTime(path), stored);
    WriteFile(path, "edited by hand\n");
    // Writing the file gives it a new time, so the stored one has to be set after the edit.
    SetFileTime(path, stored);
    shapes->SetChanged(stored + 5);  // the model changed too
    services_.QueueAnswer(c.answer);
    EXPECT_EQ(shapes->Generate(c.update), c.result);
    EXPECT_EQ(services_.MessagesOf(MessageKind::YesNoCancel).size(), 1u);
    // The setter above moved only the change time, so a Yes brings back exactly the bytes
    // generated before.
    EXPECT_EQ(ReadFile(path), c.written ? generated : "edited by hand\n");
    if (c.written) {
      // What was written is known: generating again asks nothing.
      EXPECT_TRUE(shapes->Generate(false));
      // The count still includes the question answered above, so 1 means that no second one came.
      EXPECT_EQ(services_.MessagesOf(MessageKind::YesNoCancel).size(), 1u);
    }
    // The next round must start as if nothing had been generated. A leftover edited file would
    // make its first Generate ask while no answer is queued.
    RemoveFile(path);
    shapes->SetFileTime(0);
  }
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

}  // namespace
}  // namespace zuv::generator_test
