// Copying classes to the clipboard and pasting them: clashes and each answer, cancel,
// rename all, inheritance that would close a cycle, damaged and oversized blocks.
#include <string>
#include <vector>

#include "class_operations_fixture.h"
#include "model/inheritance_link.h"

namespace zuv::ops_test {
namespace {

// Classes of source are written to a block and pasted into target. target starts without classes,
// so a clash there comes from a class the test itself put in or pasted before.
class OpsPaste : public OpsFixture {
 protected:
  // The source objectbase: A; B derives from A and from C (C is not copied); Account
  // with a slot that names Account.
  OpsPaste() {
    a = MakeClass(source, "A");
    b = MakeClass(source, "B");
    c = MakeClass(source, "C");
    account = MakeClass(source, "Account");
    AddSlot(a, "x");
    AddSlot(account, "next", "the next Account, not an Accounting");
    // The virtual flag 1, access 2 and parameter T all differ from the link to C below, so a test
    // can tell which link arrived and whether its fields came along.
    source.AddInheritance(a, b, 1, 2, "T");
    source.AddInheritance(c, b, 0, 1, "");
  }
  // A null on either side counts as no inheritance, so an EXPECT_FALSE on this also passes when a
  // class is missing.
  static bool Inherits(ModelClass* sub, ModelClass* super) {
    return sub && super && sub->HasSuperclass(super);
  }

  Objectbase source;
  Objectbase target;
  ModelClass* a;
  ModelClass* b;
  ModelClass* c;
  ModelClass* account;
};

TEST_F(OpsPaste, WithoutClashThePastedClassesKeepTheirSlotsAndTheLinksAmongThem) {
  std::vector<ModelClass*> pasted = Paste(target, Block({a, b}));
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(ClassNames(target), (std::vector<std::string>{"A", "B"}));
  EXPECT_NE(pasted[0]->FindSlot("x"), nullptr);
  // Only the link between the copied classes travels.
  ASSERT_EQ(pasted[1]->SuperclassLinks().Count(), 1);
  // In source B has two superclass links. With C outside the block the one left must be the link
  // to A, and it must lead to the pasted A, not to the one in source.
  InheritanceLink* link = pasted[1]->SuperclassLinks().GoFirst();
  EXPECT_EQ(link->GetClass(), pasted[0]);
  EXPECT_TRUE(link->IsVirtual());
  EXPECT_EQ(link->GetAccess(), 2);
  EXPECT_EQ(std::string(link->GetTemplateParameters().View()), "T");
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(target.Document().IsModified(), 1);
}

TEST_F(OpsPaste, WithWarningsOffAClashGetsTheNextFreeNumberAndRenamesWholeWords) {
  target.GetLayoutOptions().warnings = false;
  MakeClass(target, "Account");
  MakeClass(target, "Account_1");
  // Account and Account_1 are taken, so the number goes up to 2. The slot's comment follows the
  // new name, but only where Account stands as a whole word: Accounting keeps its spelling.
  std::vector<ModelClass*> pasted = Paste(target, Block({account}));
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(std::string(pasted[0]->GetQualifiedName().View()), "Account_2");
  EXPECT_EQ(std::string(pasted[0]->FindSlot("next")->GetComment().View()),
            "the next Account_2, not an Accounting");
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(OpsPaste, AnUnderscoreWithoutNumberIsKeptInTheUniqueName) {
  target.GetLayoutOptions().warnings = false;
  // What follows the underscore is no number, so it belongs to the name: the result is My_Class_1,
  // not My_1.
  ModelClass* my = MakeClass(source, "My_Class");
  MakeClass(target, "My_Class");
  std::vector<ModelClass*> pasted = Paste(target, Block({my}));
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(std::string(pasted[0]->GetQualifiedName().View()), "My_Class_1");
}

TEST_F(OpsPaste, EachAnswerOfTheDuplicateNamesDialog) {
  struct Case {
    const char* what;
    // Used in order, one for each question. An empty name with kRename accepts the proposed name.
    std::vector<ScriptedDialogs::Answer> answers;
    std::vector<std::string> classes;  // of the target afterwards
    // Two classes clash, yet an answer for all settles both with one question, and a refused name
    // costs one more.
    size_t questions;
  };
  const std::vector<Case> cases = {
      {"rename with a typed name",
       {{DuplicateNameAnswer::kRename, "A2"}, {DuplicateNameAnswer::kRename, "B2"}},
       {"A", "B", "A2", "B2"},
       2},
      {"rename with the proposal",
       {{DuplicateNameAnswer::kRename, ""}, {DuplicateNameAnswer::kRename, ""}},
       {"A", "B", "A_1", "B_1"},
       2},
      {"merge each",
       {{DuplicateNameAnswer::kMerge, ""}, {DuplicateNameAnswer::kMerge, ""}},
       {"A", "B"},
       2},
      {"merge all", {{DuplicateNameAnswer::kMergeAll, ""}}, {"A", "B"}, 1},
      {"rename all", {{DuplicateNameAnswer::kRenameAll, ""}}, {"A", "B", "A_1", "B_1"}, 1},
      {"a typed name that is taken asks again",
       {{DuplicateNameAnswer::kRename, "B"},
        {DuplicateNameAnswer::kRename, "A9"},
        {DuplicateNameAnswer::kMerge, ""}},
       {"A", "B", "A9"},
       3},
  };
  // In the last case A is first given the taken name B, then A9, and the third answer merges B:
  // three questions for two clashes.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // A new objectbase for each case, because a paste changes it. It holds both names of the
    // block, so both classes clash.
    Objectbase ob;
    ModelClass* oldA = MakeClass(ob, "A");
    MakeClass(ob, "B");
    dialogs.asked.clear();
    dialogs.answers.assign(test.answers.begin(), test.answers.end());
    std::vector<ModelClass*> pasted = Paste(ob, Block({a, b}));
    EXPECT_EQ(ClassNames(ob), test.classes);
    EXPECT_EQ(dialogs.asked.size(), test.questions);
    // An answer left over would mean that an expected question was never asked.
    EXPECT_TRUE(dialogs.answers.empty());
    ASSERT_EQ(pasted.size(), 2u);
    // The link joins the classes that came out of the paste, whatever they are called now: B2
    // derives from A2, and a merged B from the old A.
    EXPECT_TRUE(Inherits(pasted[1], pasted[0]));
    if (test.classes.size() == 2) {
      // Merged: the existing class took the slots of the record.
      EXPECT_EQ(pasted[0], oldA);
      EXPECT_NE(oldA->FindSlot("x"), nullptr);
    }
  }
  // The question shows the old name and the proposed one.
  EXPECT_EQ(dialogs.asked[0], (std::pair<std::string, std::string>{"A", "A_1"}));
}

TEST_F(OpsPaste, RenameAllGivesEveryClassItsOwnName) {
  MakeClass(target, "A");
  MakeClass(target, "B");
  MakeClass(target, "C");
  dialogs.answers = {{DuplicateNameAnswer::kRenameAll, ""}};
  // One answer has to cover three clashes. C is in the block this time, so B's second link travels
  // too, and both links must join the renamed classes and not the old A, B and C.
  std::vector<ModelClass*> pasted = Paste(target, Block({a, b, c}));
  EXPECT_EQ(ClassNames(target), (std::vector<std::string>{"A", "B", "C", "A_1", "B_1", "C_1"}));
  ASSERT_EQ(pasted.size(), 3u);
  EXPECT_TRUE(Inherits(pasted[1], pasted[0]));
  EXPECT_TRUE(Inherits(pasted[1], pasted[2]));
}

TEST_F(OpsPaste, CancelStopsThePasteAndKeepsWhatWasPasted) {
  MakeClass(target, "B");
  dialogs.answers = {{DuplicateNameAnswer::kCancelled, ""}};
  std::vector<ModelClass*> pasted = Paste(target, Block({a, b, c}));
  // A came first without a clash; B was cancelled; C never came.
  EXPECT_EQ(ClassNames(target), (std::vector<std::string>{"B", "A"}));
  ASSERT_EQ(pasted.size(), 1u);
  // Links are made only after the classes, so a paste stopped at B leaves A without any.
  EXPECT_EQ(pasted[0]->SubclassLinks().Count(), 0);
  EXPECT_EQ(dialogs.asked.size(), 1u);
}

TEST_F(OpsPaste, MergedLinksThatWouldCloseACycleOrRepeatAreSkipped) {
  // In the target B is already the superclass of A; the block says A is B's superclass.
  ModelClass* tA = MakeClass(target, "A");
  ModelClass* tB = MakeClass(target, "B");
  // The block's link would make A a superclass of B while B is one of A. Both classes are merged,
  // but that link is dropped and the counts below stay as they were before the paste.
  target.AddInheritance(tB, tA, 0, 1, "");
  dialogs.answers = {{DuplicateNameAnswer::kMergeAll, ""}};
  Paste(target, Block({a, b}));
  EXPECT_TRUE(Inherits(tA, tB));
  EXPECT_FALSE(Inherits(tB, tA));
  EXPECT_EQ(tA->SuperclassLinks().Count(), 1);
  EXPECT_EQ(tB->SuperclassLinks().Count(), 0);

  // Pasting the same pair again into a target that already has the link adds no second.
  Objectbase again;
  dialogs.answers = {{DuplicateNameAnswer::kMergeAll, ""}};
  // again is empty, so this paste asks nothing and the queued answer is still there for the next
  // one, where both names clash.
  std::vector<ModelClass*> first = Paste(again, Block({a, b}));
  Paste(again, Block({a, b}));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1]->SuperclassLinks().Count(), 1);
}

TEST_F(OpsPaste, SelfLinksAndPositionsOutsideTheBlockAreSkipped) {
  TransferBuffer buffer(services_);
  buffer.Reset();
  buffer.AppendInt32(2);
  // An entry is a name followed by the class's record; here the name differs from the class's own.
  buffer.AppendText("P");
  a->WriteTransfer(buffer);
  buffer.AppendText("Q");
  b->WriteTransfer(buffer);
  // The first three pairs must be skipped: class 1 as its own superclass, a subclass at position 7
  // in a block of two, and a negative superclass. The last makes Q, at 1, the superclass of P, at
  // 0. The self link uses position 1 because the pair 0, 0 ends the list.
  for (auto [super, sub] :
       std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {0, 7}, {-1, 0}, {1, 0}}) {
    buffer.AppendInt32(super);
    buffer.AppendInt32(sub);
    buffer.AppendInt32(0);
    buffer.AppendInt32(1);
    buffer.AppendText("");
  }
  buffer.AppendInt32(0);
  buffer.AppendInt32(0);
  std::vector<ModelClass*> pasted = Paste(target, buffer.Bytes());
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(pasted[0]->SuperclassLinks().Count(), 1);
  EXPECT_TRUE(Inherits(pasted[0], pasted[1]));
  // B has two superclasses in source, but its record brings none of them: links come from the
  // pairs alone.
  EXPECT_EQ(pasted[1]->SuperclassLinks().Count(), 0);
}

TEST_F(OpsPaste, LongNamesArePastedWhole) {
  const std::string longName(80, 'N');
  ModelClass* big = MakeClass(source, longName);
  std::vector<ModelClass*> pasted = Paste(target, Block({big}));
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(std::string(pasted[0]->GetQualifiedName().View()), longName);
}

TEST_F(OpsPaste, ADamagedBlockPastesNothingAndSaysSo) {
  app_.SecondResources().LoadFromText(
      "1901\tThe copy is too large.\n1902\tThe clipboard data is damaged; nothing was pasted.\n");
  // The block of A and B: count, two entries, the link A - B (21 bytes), the end pair.
  const std::vector<uint8_t> whole = Block({a, b});
  // Sets the first four bytes, low byte first, to the number of bytes after them. A shortened or
  // lengthened block then agrees with its length, and the paste has to find the damage in the
  // content.
  auto withLength = [](std::vector<uint8_t> bytes) {
    const auto length = static_cast<uint32_t>(bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
      bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    return bytes;
  };
  // The block ends with the 21-byte link and the 8-byte end pair. Cutting 8 drops just the pair,
  // 18 leaves 11 bytes of the link, and 60 reaches 31 bytes into the entry of B.
  auto cut = [&](size_t tail) {
    std::vector<uint8_t> bytes = whole;
    bytes.resize(bytes.size() - tail);
    return withLength(bytes);
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> hugeCount = whole;
  // Bytes 4 to 7 hold the class count. Low byte first they now read 0x0FFFFFFF, which is
  // 268435455: still positive, so looking for a negative count would not catch it.
  hugeCount[4] = 0xFF;
  hugeCount[5] = 0xFF;
  hugeCount[6] = 0xFF;
  hugeCount[7] = 0x0F;
  std::vector<uint8_t> badAccess = whole;
  // Going back over the end pair and the link reaches the link's start; 12 more bytes skip
  // superclass, subclass and virtual flag, four each. The access changes from 2 to 7.
  badAccess[whole.size() - 8 - 21 + 12] = 7;
  std::vector<uint8_t> trailing = whole;
  trailing.insert(trailing.end(), {1, 2, 3});
  const std::vector<Case> cases = {
      {"a count beyond the block", hugeCount},
      {"cut inside the second class record", cut(60)},
      {"cut inside the inheritance record", cut(8 + 10)},
      {"without the end pair", cut(8)},
      {"an access out of its range", badAccess},
      {"bytes after the end pair", withLength(trailing)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    services_.ClearMessages();
    dialogs.asked.clear();
    // A target where the paste would merge into A and make B.
    Objectbase ob;
    ModelClass* oldA = MakeClass(ob, "A");
    // Clears the mark after the setup, so a modified document below can only come from the paste.
    ob.ClearModified();
    const int32_t modules = ob.GetModelStore().Modules().Modules().Count();
    dialogs.answers = {{DuplicateNameAnswer::kMergeAll, ""}};
    EXPECT_TRUE(Paste(ob, test.bytes).empty());
    EXPECT_EQ(ClassNames(ob), (std::vector<std::string>{"A"}));
    // Where the damage lies behind A's entry, as with the missing end pair, an A without slot x
    // shows that the block is checked to its end before anything is merged.
    EXPECT_EQ(oldA->Slots().Count(), 0);
    EXPECT_EQ(ob.GetModelStore().Modules().Modules().Count(), modules);
    EXPECT_EQ(ob.Document().IsModified(), 0);
    EXPECT_TRUE(dialogs.asked.empty());
    std::vector<std::string> errors;
    for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) errors.push_back(m.text);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"The clipboard data is damaged; nothing was pasted."}));
  }
  // The whole block pastes.
  dialogs.answers = {{DuplicateNameAnswer::kMergeAll, ""}};
  // Shows that the cases above fail through their damage and not through the block they were made
  // from.
  EXPECT_EQ(Paste(target, whole).size(), 2u);
}

TEST_F(OpsPaste, CopyAndPasteGoThroughTheClipboard) {
  std::vector<std::string> log;
  TreeWindow from(&source, &log, "from");
  GraphNode* nodeA = from.AddNode(a, 0, nullptr, true);
  from.AddNode(b, 0, nodeA, true);
  from.AddNode(b, 0, nullptr, true);  // a second node of B is copied once
  from.AddNode(c, 0, nullptr, false);
  // Three selected nodes give two classes, and the unselected C stays out.
  EXPECT_EQ(from.GetSelectedClasses(), (std::vector<ModelClass*>{a, b}));
  ASSERT_TRUE(source.CopyClassesToClipboard(from));
  EXPECT_EQ(services_.ClipboardPuts(), 1);

  TreeWindow into(&target, &log, "into");
  // Drops what was logged before the paste, so the last entry can only come from it.
  log.clear();
  target.PasteClasses(into);
  EXPECT_EQ(ClassNames(target), (std::vector<std::string>{"A", "B"}));
  // Every window of the objectbase is rebuilt once the paste is done.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "into:0");
}

TEST_F(OpsPaste, ACopyTooLargeForTheBlockIsRefusedWithAMessage) {
  // The limit of 64 is too small for three classes. Writing on past it only sets the overflow
  // mark; the message appears when the buffer is put to the clipboard, which must then stay
  // untouched.
  TransferBuffer small(services_, 64);
  Objectbase::WriteClassList(small, {a, b, account});
  EXPECT_TRUE(small.HasOverflowed());
  EXPECT_FALSE(small.PutToClipboard(ClipboardFormat::Classes));
  EXPECT_EQ(services_.ClipboardPuts(), 0);
  ASSERT_NE(services_.LastMessage(), nullptr);
  EXPECT_EQ(services_.LastMessage()->text, "The copy is too large.");
}

}  // namespace
}  // namespace zuv::ops_test
