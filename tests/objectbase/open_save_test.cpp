// Load, Save (temporary file, backups, failures) and Close with its question, and the
// check for modules changed outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/progress_window.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/modules_changed_check.h"
#include "platform/file_time_reader.h"
#include "support/file_size_limit.h"
#include "support/objectbase_fixture.h"
#include "support/stored_settings_setup.h"

namespace zuv::obase2_test {
namespace {

class OpenSaveTest : public FileFixture {
 protected:
  // The caller owns the result. It holds a single class and counts as modified, with neither a
  // file name nor a file yet.
  Objectbase* MakeObjectbase(const char* className = "A") {
    auto* ob = new Objectbase();
    auto* cls = new ModelClass(ob);
    cls->SetName(className);
    ob->GetClassList().Append(cls);
    ob->SetModified();
    return ob;
  }
};

TEST_F(OpenSaveTest, SaveAndLoadSetTheNamesAndKeepNoTemporaryFiles) {
  std::unique_ptr<Objectbase> ob(MakeObjectbase());
  ASSERT_TRUE(ob->Save(nullptr, Path("one.zuv")));
  EXPECT_EQ(ob->Document().IsModified(), 0);
  EXPECT_EQ(ob->Document().GetFileName(), "one.zuv");
  EXPECT_EQ(ob->Document().GetDirectory(), dir_);
  // Counts everything in the folder, so a leftover temporary file or a backup would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);

  std::unique_ptr<Objectbase> loaded(new Objectbase());
  ASSERT_TRUE(loaded->Load(Path("one.zuv"), nullptr));
  EXPECT_EQ(loaded->GetClassList().Count(), 1);
  EXPECT_EQ(loaded->Document().GetFileName(), "one.zuv");
  EXPECT_TRUE(Errors().empty());
}

// The progress window's line names the class whose slots are being written, or read,
// whenever the save or the load lets the window show it, a nested class by its qualified
// name.
TEST_F(OpenSaveTest, SaveAndLoadShowTheClassOfTheSlotsAtEachYield) {
  // The class name takes the place of %s, which gives lines such as "Slots of Alpha". The hook
  // below knows them by their beginning.
  LoadMainTexts("1132\tUntitled\n1027\tClass tree: \n1114\tSlots of %s\n");
  Objectbase ob;
  ob.GetLayoutOptions().backupFiles = false;
  auto addClass = [&ob](const char* name, int slots) {
    auto* cls = new ModelClass(&ob);
    cls->SetName(name);
    ob.GetClassList().Append(cls);
    for (int i = 0; i < slots; ++i) {
      auto* slot = new Slot(cls);
      slot->SetName(("m" + std::to_string(i)).c_str());
    }
    return cls;
  };
  // 100 slots, none, then 70 in a class nested in the last: the save yields before its
  // 64th and 128th slot and once after the last.
  addClass("Alpha", 100);
  addClass("Empty", 0);
  ModelClass* outer = addClass("Outer", 0);
  auto* declaring = new Slot(outer);
  declaring->SetKind(SlotKind::kClass);
  declaring->SetName("Inner");
  auto* inner = new ModelClass(&ob, declaring);
  declaring->SetNestedClass(inner);
  inner->SetName("Inner");
  // The nested class goes into the objectbase's class list as well as into its declaring slot,
  // like any other class.
  ob.GetClassList().Append(inner);
  // The slots in order: 1 to 100 belong to Alpha, 101 is the one in Outer that declares Inner, and
  // 102 to 170 are these 69. The 64th is thus Alpha's, the 128th and the last are Inner's, which
  // gives the three lines expected from the save.
  for (int i = 0; i < 69; ++i) new Slot(inner);
  addClass("Last", 0);

  std::vector<std::string> shown;
  services_.SetYieldHook([&shown] {
    const std::string line = ProgressWindow::SecondLine();
    // Yields that happen while the window shows another line are left out, so the list holds only
    // those made with a class of slots on display.
    if (line.rfind("Slots of", 0) == 0) shown.push_back(line);
  });
  ASSERT_TRUE(ob.Save(nullptr, Path("lines.zuv"))) << ::testing::PrintToString(Errors());
  EXPECT_EQ(shown, (std::vector<std::string>{"Slots of Alpha", "Slots of Outer::Inner",
                                             "Slots of Outer::Inner"}));

  // The load yields before its 1st, 65th and 129th slot: the first yield names no class,
  // the others the class of the slot read last.
  shown.clear();
  Objectbase loaded;
  ASSERT_TRUE(loaded.Load(Path("lines.zuv"), nullptr)) << ::testing::PrintToString(Errors());
  // The hook refers to a local of this test, so it has to be taken out before that local goes.
  services_.SetYieldHook(nullptr);
  // Before the 65th slot the last one read is the 64th, of Alpha; before the 129th it is the
  // 128th, of Inner. The yield before the 1st slot has no class to show and adds nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"Slots of Alpha", "Slots of Outer::Inner"}));
}

TEST_F(OpenSaveTest, FailedLoadShowsWhyAndLeavesNoState) {
  WriteBytes(Path("empty.zuv"), "");
  // The length is given because the bytes include a zero, where a plain conversion to a string
  // would stop.
  WriteBytes(Path("cut.zuv"), std::string("\x69\x12\x27\x00\x05", 5));
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {{"missing.zuv", "cannot be opened"},
               {"empty.zuv", "Not an objectbase file."},
               {"cut.zuv", "damaged"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services_.ClearMessages();
    // A folder that no load would choose by itself, so that any change of the current directory by
    // a failed load shows.
    SetCurrentDirectory("/somewhere");
    std::unique_ptr<Objectbase> ob(new Objectbase());
    const CharString directory = ob->Document().GetDirectory();
    EXPECT_FALSE(ob->Load(Path(c.name), nullptr));
    // Each failure is told exactly once. The messages of the case before are cleared above, or
    // they would be counted here too.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(c.expected), std::string::npos) << Errors()[0];
    EXPECT_EQ(ob->Document().GetDirectory(), directory);
    EXPECT_TRUE(ob->Document().IsUnsaved());
    EXPECT_EQ(GetCurrentDirectory(), "/somewhere");
    EXPECT_EQ(ob->GetClassList().Count(), 0);
  }
  SetCurrentDirectory("");
}

TEST_F(OpenSaveTest, SaveThatCannotWriteKeepsTheOldFileAndTheModifiedFlag) {
  std::unique_ptr<Objectbase> ob(MakeObjectbase());
  ASSERT_TRUE(ob->Save(nullptr, Path("keep.zuv")));
  const std::string old = ReadBytes(Path("keep.zuv"));
  // The model now differs from the file, so a save that replaced the old file after all would
  // change its bytes.
  ob->GetClassList().GoFirst()->SetName("Renamed");
  ob->SetModified();

  {
    // A full disk: the new file cannot be written, whoever runs the test.
    ScopedFileSizeLimit full(16);
    EXPECT_FALSE(ob->Save(nullptr, Path("keep.zuv")));
  }
  EXPECT_EQ(ReadBytes(Path("keep.zuv")), old);
  EXPECT_EQ(ob->Document().IsModified(), 1);
  EXPECT_EQ(ob->Document().GetFileName(), "keep.zuv");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("The file cannot be written."), std::string::npos);
  EXPECT_NE(Errors()[0].find(".zuv: "), std::string::npos);
  // Only the old file is left: whatever the failed save had begun to write is gone again.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(OpenSaveTest, BackupCopyOnlyWithTheOption) {
  std::unique_ptr<Objectbase> ob(MakeObjectbase());
  ASSERT_TRUE(ob->Save(nullptr, Path("b.zuv")));
  const std::string first = ReadBytes(Path("b.zuv"));
  // There is a file to replace this time, which the first save did not have, so only the option
  // decides that no backup appears.
  ASSERT_TRUE(ob->Save(nullptr, Path("b.zuv")));
  EXPECT_FALSE(PathExists(Path("b.zu~")));
  ob->GetLayoutOptions().backupFiles = true;
  ob->GetClassList().GoFirst()->SetName("B");
  ASSERT_TRUE(ob->Save(nullptr, Path("b.zuv")));
  // The backup holds the file of the second save but is compared with the first. That works
  // because nothing in the model changed between the two, so both saves have to write the same
  // bytes.
  EXPECT_EQ(ReadBytes(Path("b.zu~")), first);
  EXPECT_NE(ReadBytes(Path("b.zuv")), first);
}

TEST_F(OpenSaveTest, BackupIsTheFileAsItWasBeforeEachSave) {
  std::unique_ptr<Objectbase> ob(MakeObjectbase());
  ob->GetLayoutOptions().backupFiles = true;
  std::vector<std::string> versions;
  for (const char* name : {"First", "Second", "Third", "Fourth"}) {
    ob->GetClassList().GoFirst()->SetName(name);
    ASSERT_TRUE(ob->Save(nullptr, Path("b.zuv")));
    // The first save has no file before it and so nothing to compare. From the second on, the
    // backup has to match the version just before: after "Third" it holds "Second", not "First".
    if (!versions.empty()) {
      EXPECT_EQ(ReadBytes(Path("b.zu~")), versions.back()) << name;
    }
    versions.push_back(ReadBytes(Path("b.zuv")));
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(OpenSaveTest, CloseWithEveryAnswer) {
  struct Case {
    const char* label;
    bool modified;
    bool saved;                         // has a file of its own
    Answer answer;                      // to the question
    // Empty means that the dialog was cancelled, or that no dialog is expected at all.
    std::optional<std::string> dialog;  // the file dialog's answer
    bool closes;
    bool writesFile;
    // The layout file goes beside the objectbase's file. It is written on closing even when the
    // model is unmodified or the answer is No, but not when closing is called off or there is no
    // file of its own to go beside.
    bool writesLayout;
  };
  const std::string chosen = Path("chosen.zuv");
  const Case cases[] = {
      {"unmodified", false, true, Answer::Ok, std::nullopt, true, false, true},
      {"yes", true, true, Answer::Yes, std::nullopt, true, true, true},
      {"no", true, true, Answer::No, std::nullopt, true, false, true},
      {"cancel", true, true, Answer::Cancel, std::nullopt, false, false, false},
      {"yes, never saved, path chosen", true, false, Answer::Yes, chosen, true, true, true},
      {"yes, never saved, dialog cancelled", true, false, Answer::Yes, std::nullopt, false, false,
       false},
      {"no, never saved", true, false, Answer::No, std::nullopt, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case starts with an empty folder, cleared messages and a fresh frame, so files and
    // counts of one case cannot pass for those of the next.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    services_.ClearMessages();
    frame_ = ScriptedFrame();
    frame_.savePath = c.dialog;
    Objectbase* ob = MakeObjectbase();
    std::string path = chosen;
    if (c.saved) {
      ASSERT_TRUE(ob->Save(nullptr, Path("own.zuv")));
      // The save was needed only to give the objectbase a name and a folder. With the file removed
      // again, its presence after Close shows that Close itself wrote it.
      std::filesystem::remove(Path("own.zuv"));
      path = Path("own.zuv");
    }
    if (c.modified) {
      ob->SetModified();
    } else {
      // MakeObjectbase leaves the flag set, so the unmodified case has to clear it.
      ob->ClearModified();
    }
    // An answer is queued only where a question is due. None may be left over afterwards, and a
    // question without an answer would be counted as unexpected.
    if (c.modified) services_.QueueAnswer(c.answer);
    const bool closed = ob->Close(frame_);
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(services_.PendingAnswers(), 0u);
    EXPECT_EQ(services_.UnexpectedQuestions(), 0);
    if (c.modified) {
      ASSERT_FALSE(services_.MessagesOf(MessageKind::YesNoCancel).empty());
      // The question names the file, as the objectbase's windows do.
      EXPECT_EQ(services_.MessagesOf(MessageKind::YesNoCancel)[0].text,
                c.saved ? "own.zuv: Save the changes?" : "Untitled: Save the changes?");
    }
    EXPECT_EQ(PathExists(path), c.writesFile);
    EXPECT_EQ(PathExists(ReplaceExtension(path, "odt")), c.writesLayout);
    EXPECT_EQ(frame_.closedObjectbases, c.closes ? 1 : 0);
    if (!c.saved && c.answer == Answer::Yes) {
      // Without a file name the answer Yes leads to the file dialog, once. A chosen path goes into
      // the history; a cancelled dialog adds nothing and keeps the objectbase open.
      EXPECT_EQ(frame_.dialogs, 1);
      EXPECT_EQ(frame_.lastExtension, "zuv");
      EXPECT_EQ(frame_.history.size(), c.dialog ? 1u : 0u);
    }
    // A successful Close takes the objectbase with it, so the pointer may be used and deleted here
    // only when closing was called off.
    if (!closed) {
      EXPECT_EQ(ob->Document().IsModified(), 1);
      delete ob;
    }
  }
}

TEST_F(OpenSaveTest, CloseAfterAFailedSaveStaysOpen) {
  Objectbase* ob = MakeObjectbase();
  ob->Document().SetFileName("x.zuv");
  // With a name and a folder set, Yes saves without a dialog. The folder does not exist, so the
  // save has to fail, and Close must then give up rather than lose the changes.
  ob->Document().SetDirectory(Path("missing/dir"));
  services_.QueueAnswer(Answer::Yes);
  EXPECT_FALSE(ob->Close(frame_));
  EXPECT_EQ(ob->Document().IsModified(), 1);
  EXPECT_EQ(Errors().size(), 1u);
  delete ob;
}

TEST_F(OpenSaveTest, ModulesChangedOutsideAreOfferedWithWarningsOn) {
  std::unique_ptr<Objectbase> ob(new Objectbase());
  ob->Document().SetDirectory(dir_);
  Module* changed = Module::ConstructNamed(ob->GetModuleLists(), "changed");
  changed->SetFileName("changed.cpp");
  Module* same = Module::ConstructNamed(ob->GetModuleLists(), "same");
  same->SetFileName("same.cpp");
  Module* gone = Module::ConstructNamed(ob->GetModuleLists(), "gone");
  gone->SetFileName("gone.cpp");
  // A stored time without a file on disk: a missing module does not count as changed.
  gone->SetFileTime(5);
  WriteBytes(Path("changed.cpp"), "x");
  WriteBytes(Path("same.cpp"), "y");
  const int64_t now = GetFileTime(Path("changed.cpp"));
  // Ten seconds older than the file, so the file counts as newer. The module "same" gets exactly
  // the time of its file, and equal times are no change.
  changed->SetFileTime(static_cast<int32_t>(now - 10));
  same->SetFileTime(static_cast<int32_t>(GetFileTime(Path("same.cpp"))));

  EXPECT_EQ(CollectChangedModules(*ob->GetModuleLists(), dir_), std::vector<Module*>{changed});

  ob->GetLayoutOptions().warnings = false;
  ob->CheckChangedModules(frame_);
  // With warnings off no question is put, which is why no answer was queued.
  EXPECT_TRUE(services_.Messages().empty());

  ob->GetLayoutOptions().warnings = true;
  services_.QueueAnswer(Answer::No);
  ob->CheckChangedModules(frame_);
  EXPECT_EQ(services_.MessagesOf(MessageKind::YesNo).size(), 1u);
  EXPECT_TRUE(frame_.imported.empty());
  // Answering No keeps the stored time, so the same module is offered again by the next check, as
  // the Yes below relies on.
  EXPECT_EQ(changed->GetFileTime(), now - 10);

  services_.QueueAnswer(Answer::Yes);
  ob->CheckChangedModules(frame_);
  ASSERT_EQ(frame_.imported.size(), 1u);
  EXPECT_EQ(frame_.imported[0], std::vector<Module*>{changed});
}

// Module paths of every shape (in subfolders, with "\\", "." and "..", absolute, behind
// the header path, ending in a separator or a dot) find what the path resolved on its own
// finds, also past the number of look-ups after which a folder is listed.
TEST_F(OpenSaveTest, ModulesChangedOutsideAreFoundWhereverTheirPathsLead) {
  std::filesystem::create_directories(Path("sub/inner"));
  std::filesystem::create_directories(Path("inc"));
  // The name of the test folder itself, for a path that goes up out of the folder and back into
  // it.
  const std::string folder = std::filesystem::path(dir_).filename().string();
  std::vector<std::string> sources = {"a.cpp",
                                      "sub/b.cpp",
                                      "sub\\c.cpp",
                                      "./sub/d.cpp",
                                      "sub/inner/../e.cpp",
                                      "../" + folder + "/f.cpp",
                                      Path("g.cpp"),
                                      "sub/",
                                      "sub/.",
                                      "sub/inner/..",
                                      "missing/h.cpp",
                                      ".\\i.cpp"};
  for (int i = 0; i < 20; ++i) sources.push_back("sub/many" + std::to_string(i) + ".cpp");
  // "sub\\c.cpp" and ".\\i.cpp" are names of their own: a backslash is no separator.
  for (const char* name : {"a.cpp", "sub/b.cpp", "sub\\c.cpp", "sub/d.cpp", "sub/e.cpp", "f.cpp",
                           "g.cpp", ".\\i.cpp", "inc/j.h"}) {
    WriteBytes(Path(name), "x");
  }
  // Only the even numbers get a file, so ten of the twenty are found and ten are missing, side by
  // side in one folder.
  for (int i = 0; i < 20; i += 2) WriteBytes(Path("sub/many" + std::to_string(i) + ".cpp"), "x");

  std::unique_ptr<Objectbase> ob(new Objectbase());
  ob->Document().SetDirectory(dir_);
  SetUpSettings(*ob, [](StoredSettings& s) {
    s.headerPath = "inc/";
    s.sourcePath = "";
  });
  int made = 0;
  auto make = [&](const std::string& file, bool header) {
    Module* module = Module::ConstructNamed(ob->GetModuleLists(), "m" + std::to_string(made++));
    module->SetHeader(header);
    module->SetFileName(file);
    // So old that any file written by this test is newer. Whether a module is offered then depends
    // only on its path leading to something.
    module->SetFileTime(1);
  };
  for (const std::string& file : sources) make(file, false);
  make("j.h", true);
  // Behind the header path this becomes "inc/../sub/b.cpp", the same file as the source
  // "sub/b.cpp", reached from another folder.
  make("../sub/b.cpp", true);
  make("missing.h", true);

  std::vector<Module*> expected;
  for (Module* module : ob->GetModuleLists()->Modules()) {
    // The expected list is worked out the slow way, with each path resolved and looked up on its
    // own, in the order of the modules. The check has to agree with it whatever shortcuts it
    // takes.
    if (GetFileTime(ResolvePath(module->GetFullPath().View(), dir_)) > 1) {
      expected.push_back(module);
    }
  }
  // Guards against two empty lists agreeing. Eight of the single sources, ten of the numbered ones
  // and two headers have files, which makes 20 even if the paths that lead to folders give
  // nothing.
  EXPECT_GE(expected.size(), 20u);
  EXPECT_EQ(CollectChangedModules(*ob->GetModuleLists(), dir_), expected);
}

// Many modules in the header folder and in the source folder, past the look-ups after
// which a folder is listed: a file changed on disk is offered; one unchanged, missing,
// or there only under another case of its name is not. The stored time is kept.
TEST_F(OpenSaveTest, ModulesChangedInTheirFoldersAreOfferedOnlyWhenNewer) {
  std::filesystem::create_directories(Path("inc"));
  std::filesystem::create_directories(Path("src"));
  std::unique_ptr<Objectbase> ob(new Objectbase());
  ob->Document().SetDirectory(dir_);
  SetUpSettings(*ob, [](StoredSettings& s) {
    // One folder is given without a separator at its end and the other with one; both have to lead
    // to their files.
    s.headerPath = "inc";
    s.sourcePath = "src/";
  });
  enum class OnDisk { kChanged, kUnchanged, kMissing, kOtherCase };
  std::vector<Module*> expected;
  int made = 0;
  auto make = [&](const std::string& file, bool header, OnDisk state) {
    Module* module = Module::ConstructNamed(ob->GetModuleLists(), "m" + std::to_string(made++));
    module->SetHeader(header);
    const std::string onDisk = Path((header ? "inc/" : "src/") + file);
    if (state == OnDisk::kOtherCase) {
      // Only the first letter differs: the module asks for "x3.h" while the disk has "X3.h". A
      // check that lists the folder must not take one for the other.
      WriteBytes(Path((header ? "inc/" : "src/") + std::string("X") + file.substr(1)), "x");
    } else if (state != OnDisk::kMissing) {
      WriteBytes(onDisk, "x");
    }
    module->SetFileName(file);
    const int64_t time = GetFileTime(onDisk);
    // A changed file gets a stored time ten seconds before its own, a missing one the fixed time
    // 5. The other two keep exactly what the look-up of their path gave, so nothing is newer.
    module->SetFileTime(state == OnDisk::kChanged   ? static_cast<int32_t>(time - 10)
                        : state == OnDisk::kMissing ? 5
                                                    : static_cast<int32_t>(time));
    if (state == OnDisk::kChanged) expected.push_back(module);
  };
  const OnDisk states[] = {OnDisk::kChanged, OnDisk::kUnchanged, OnDisk::kMissing,
                           OnDisk::kOtherCase};
  // The count follows the reader's own limit, so both folders stay well past it if the limit is
  // changed.
  for (int i = 0; i < 3 * FileTimeReader::kLookUpsBeforeListing; ++i) {
    const OnDisk state = states[i % 4];
    make("x" + std::to_string(i) + ".h", true, state);
    // The sources run one state ahead of the headers: for 0 the header is changed and the source
    // unchanged, for 3 the header has the other case and the source is changed. Both folders thus
    // see all four states.
    make("x" + std::to_string(i) + ".cpp", false, states[(i + 1) % 4]);
  }
  make("", false, OnDisk::kMissing);  // no file name: never asked

  // The order counts as well: the changed modules have to come in the order in which they were
  // made.
  EXPECT_EQ(CollectChangedModules(*ob->GetModuleLists(), dir_), expected);
  for (Module* module : ob->GetModuleLists()->Modules()) {
    if (module->GetFileName().IsEmpty()) continue;
    SCOPED_TRACE(module->GetName().View());
    const bool changed = std::find(expected.begin(), expected.end(), module) != expected.end();
    const int64_t onDisk = GetFileTime(ResolvePath(module->GetFullPath().View(), dir_));
    // Checks each module once more against a look-up of its own, which also shows that the check
    // left the stored times as they were.
    EXPECT_EQ(changed, onDisk > module->GetFileTime());
  }
}

// A module's member definitions name their slots by class and position; in whatever
// order the module holds them, jumping back and between classes, each comes back to its
// own slot and the module keeps the order.
TEST_F(OpenSaveTest, MemberDefinitionsComeBackToTheirSlotsInTheModulesOrder) {
  std::unique_ptr<Objectbase> ob(MakeObjectbase("Big"));
  // ItemAt counts from 1, so this is the one class that MakeObjectbase put in.
  ModelClass* big = ob->GetClassList().ItemAt(1);
  auto* small = new ModelClass(ob.get());
  small->SetName("Small");
  ob->GetClassList().Append(small);
  std::vector<Slot*> bigSlots, smallSlots;
  for (int i = 0; i < 40; ++i) {
    bigSlots.push_back(new Slot(big));
    bigSlots.back()->SetName(("b" + std::to_string(i)).c_str());
  }
  for (int i = 0; i < 3; ++i) {
    smallSlots.push_back(new Slot(small));
    smallSlots.back()->SetName(("s" + std::to_string(i)).c_str());
  }
  Module* defs = Module::ConstructNamed(ob->GetModuleLists(), "defs");
  defs->SetFileName("defs.cpp");
  std::vector<std::string> order;
  // Moves the definition to the end of the module and notes it as class and slot name. Names are
  // kept rather than pointers, because the loaded objectbase has slots of its own.
  auto place = [&](Slot* slot, const char* owner) {
    slot->MoveDefinitionToModule(defs);
    order.push_back(std::string(owner) + "::" + slot->GetName().Str());
  };
  // Runs forward, jumps back to 0, goes far ahead to 39 and then one step down. Finding a slot by
  // going on from the one before would fail at the jumps if it could not start over.
  for (int i : {5, 6, 7, 0, 1, 39, 38, 20, 21, 22}) place(bigSlots[static_cast<size_t>(i)], "Big");
  place(smallSlots[2], "Small");
  // Goes on after b22 with a slot of the other class in between, so the position in Big has to be
  // found again after the change of class.
  place(bigSlots[23], "Big");
  place(smallSlots[0], "Small");
  place(bigSlots[2], "Big");
  place(bigSlots[2 + 1], "Big");
  // Makes the list long enough for the pointer check below: setting the pointer once per element
  // would take more than 200 calls, far over the limit of 50.
  for (int i = 0; i < 200; ++i) (new UserEntry(defs))->SetText("entry");
  ASSERT_TRUE(ob->Save(nullptr, Path("defs.zuv")));

  std::unique_ptr<Objectbase> loaded(new Objectbase());
  // The service has recorded calls from the save as well, so only the difference counts for the
  // load.
  const size_t pointersBefore = services_.PointerCalls().size();
  ASSERT_TRUE(loaded->Load(Path("defs.zuv"), nullptr));
  // The wait pointer is set for a list, not again for each of its elements.
  EXPECT_LT(services_.PointerCalls().size() - pointersBefore, 50u);
  Module* read = loaded->GetModuleLists()->FindModule("defs");
  ASSERT_NE(read, nullptr);
  std::vector<std::string> readOrder;
  for (ModuleElement* element : read->Elements()) {
    // The 200 entries are passed over. The casts below rest on this check, as only a member
    // definition has a slot for its subject.
    if (element->GetKind() != ModuleElementKind::kMemberDefinition) continue;
    auto* slot = static_cast<Slot*>(static_cast<ModelLinkedElement*>(element)->GetSubject());
    readOrder.push_back(slot->GetClass()->GetName().Str() + "::" + slot->GetName().Str());
  }
  EXPECT_EQ(readOrder, order);
}

}  // namespace
}  // namespace zuv::obase2_test
