// The search of one field: whole words, case, replacing with and without asking, the
// user's answers and edits in the "Found..." window, and fields the user may not change.
#include <gtest/gtest.h>

#include "scripted_find_replace_ui.h"

namespace zuv::findrep_test {
namespace {

// Three ways to run a search, spread over two flags by SettingsFor: finding sets findOnly, asking
// sets queryReplace, and replacing everything sets neither.
enum Mode { kFindOnly, kQuery, kReplaceAll };

// One row of the table: the settings, the field before, the user's answers and what must come of
// them. The rows are filled by position, so a new member has to be added to each row at the same
// place.
struct FieldCase {
  const char* what;
  const char* find;
  const char* replace;
  Mode mode;
  bool matchCase;
  bool wholeWord;
  const char* field;
  // Used up in the order in which the hits are shown. A row without answers must still get through
  // all its hits, as "foo FOO" does with 0 and 4.
  std::vector<FoundAnswer> answers;
  const char* expectedField;
  // Counts replacements, not hits, and therefore stays 0 in the rows that just find.
  uint32_t expectedCount;
  std::vector<size_t> shownAt;  // start of each hit shown
  bool expectChanged;
};

FindReplaceSettings SettingsFor(const FieldCase& c) {
  FindReplaceSettings s;
  s.findText = c.find;
  s.replaceText = c.replace;
  s.findOnly = c.mode == kFindOnly;
  s.queryReplace = c.mode == kQuery;
  s.matchCase = c.matchCase;
  s.wholeWord = c.wholeWord;
  return s;
}

TEST(FindrepSearchField, Table) {
  using A = FoundAnswer;
  // Some positions worked out: in "count_max = count;" the hit at 0 is followed by an underscore,
  // a word character, so the one at 12 is left, which ends before the semicolon. In "ab ab" the
  // first replacement makes "abab ab", so the second hit starts at 5 and not at 3. In "a a" the
  // search goes on behind the inserted "aa"; if it looked into that text it would find "a" again
  // without end.
  const std::vector<FieldCase> cases = {
      {"whole word skips longer words",
       "count",
       "",
       kFindOnly,
       false,
       true,
       "count_max = count;",
       {},
       "count_max = count;",
       0,
       {12},
       false},
      {"digit after is a word char",
       "count",
       "",
       kFindOnly,
       false,
       true,
       "count2",
       {},
       "count2",
       0,
       {},
       false},
      {"letter before is a word char",
       "count",
       "",
       kFindOnly,
       false,
       true,
       "recount",
       {},
       "recount",
       0,
       {},
       false},
      {"without whole word, parts match",
       "count",
       "",
       kFindOnly,
       false,
       false,
       "recount",
       {},
       "recount",
       0,
       {2},
       false},
      {"case folded, shown in own letters",
       "Foo",
       "",
       kFindOnly,
       false,
       false,
       "foo FOO",
       {},
       "foo FOO",
       0,
       {0, 4},
       false},
      {"match case",
       "Foo",
       "",
       kFindOnly,
       true,
       false,
       "foo FOO Foo",
       {},
       "foo FOO Foo",
       0,
       {8},
       false},
      {"never runs into inserted text",
       "a",
       "aa",
       kReplaceAll,
       false,
       false,
       "a a",
       {},
       "aa aa",
       2,
       {},
       true},
      {"replace then quit keeps the first",
       "x",
       "y",
       kQuery,
       false,
       false,
       "x x x",
       {A::kReplace, A::kQuit},
       "y x x",
       1,
       {0, 2},
       true},
      {"find next leaves the hit",
       "x",
       "y",
       kQuery,
       false,
       false,
       "x x",
       {A::kFindNext, A::kReplace},
       "x y",
       1,
       {0, 2},
       true},
      {"replace by a longer text goes on behind it",
       "ab",
       "abab",
       kQuery,
       false,
       false,
       "ab ab",
       {A::kReplace, A::kReplace},
       "abab abab",
       2,
       {0, 5},
       true},
      {"empty find text finds nothing",
       "",
       "z",
       kReplaceAll,
       false,
       false,
       "abc",
       {},
       "abc",
       0,
       {},
       false},
      {"whole word at both ends",
       "a_1",
       "b",
       kReplaceAll,
       false,
       true,
       "a_1+a_1",
       {},
       "b+b",
       2,
       {},
       true},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    FindReplaceSettings settings = SettingsFor(c);
    ScriptedUi ui;
    ui.Answer({});
    // The second part of a step would edit the text in the window; null leaves it as it is.
    for (FoundAnswer a : c.answers) ui.steps.push_back({a, nullptr});
    // The window counts into these settings, which is why replacements is read from them after the
    // search.
    FoundWindow window(settings, ui);
    CharString field(c.field);
    // The last argument says that the user may change the field. The result tells whether the
    // field was changed, not whether something was found.
    const bool changed = window.SearchField(field, "Label", true);
    EXPECT_EQ(field.Str(), c.expectedField);
    EXPECT_EQ(settings.replacements, c.expectedCount);
    EXPECT_EQ(changed, c.expectChanged);
    std::vector<size_t> starts;
    for (const Shown& s : ui.shown) {
      // The start refers to the text as it stood when the hit was shown, so earlier replacements
      // in the same field have already moved it.
      starts.push_back(s.marked.start);
      EXPECT_EQ(s.context, "Label");
    }
    EXPECT_EQ(starts, c.shownAt);
    if (!ui.shown.empty()) {
      // Checked for the first hit alone, since the text of later ones may already hold
      // replacements. It guards against showing a copy with folded case.
      EXPECT_EQ(ui.shown[0].text, c.field);  // the field's own letters
    }
  }
}

TEST(FindrepSearchField, ReplaceAllStopsAskingForTheRestOfTheCommand) {
  FindReplaceSettings settings;
  settings.findText = "old";
  settings.replaceText = "new";
  ScriptedUi ui;
  // queryReplace is left at its default, which asks. One answer must do for all three hits: the
  // two in the first field and the one in the second.
  ui.Answer({FoundAnswer::kReplaceAll});
  FoundWindow window(settings, ui);
  CharString first("old old");
  CharString second("old");
  EXPECT_TRUE(window.SearchField(first, "one", true));
  EXPECT_TRUE(window.SearchField(second, "two", true));
  EXPECT_EQ(first.Str(), "new new");
  EXPECT_EQ(second.Str(), "new");
  EXPECT_EQ(settings.replacements, 3u);
  EXPECT_EQ(ui.shown.size(), 1u);
  // The settings are shared by the whole command, so with the flag off here the later fields are
  // replaced without asking.
  EXPECT_FALSE(settings.queryReplace);
}

TEST(FindrepSearchField, QuitStopsEveryLaterField) {
  FindReplaceSettings settings;
  settings.findText = "x";
  settings.findOnly = true;
  ScriptedUi ui;
  ui.Answer({FoundAnswer::kQuit});
  FoundWindow window(settings, ui);
  CharString first("x x");
  CharString second("x");
  // A search that ends by quitting without any edit reports no change.
  EXPECT_FALSE(window.SearchField(first, "one", true));
  EXPECT_TRUE(window.IsStopped());
  EXPECT_FALSE(window.SearchField(second, "two", true));
  // The one hit shown is the first "x" of the first field. Neither its second "x" nor the later
  // field comes up after the quit.
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST(FindrepSearchField, EditedTextIsStoredEvenWithoutAReplacement) {
  FindReplaceSettings settings;
  settings.findText = "typo";
  settings.replaceText = "word";
  ScriptedUi ui;
  // The user types a new text and then goes on without replacing. "typed here" no longer holds
  // "typo", so the search ends there, and the field must take the typed text although the count
  // stays 0.
  ui.steps.push_back({FoundAnswer::kFindNext, [](FoundText& t) { t.EditText("typed here"); }});
  FoundWindow window(settings, ui);
  CharString field("a typo");
  EXPECT_TRUE(window.SearchField(field, "label", true));
  EXPECT_EQ(field.Str(), "typed here");
  EXPECT_EQ(settings.replacements, 0u);
  // The window itself also has to remember the edit, for a caller that asks after many fields.
  EXPECT_TRUE(window.ChangedAnything());
}

TEST(FindrepSearchField, FieldsTheUserMayNotChangeAreShownButNeverWritten) {
  // Replacing: not searched at all.
  FindReplaceSettings settings;
  settings.findText = "x";
  settings.replaceText = "y";
  settings.queryReplace = false;
  ScriptedUi ui;
  FoundWindow window(settings, ui);
  CharString field("x");
  // The false at the end takes away the right to change the field; without a user being asked, "x"
  // must stay and nothing is counted.
  EXPECT_FALSE(window.SearchField(field, "label", false));
  EXPECT_EQ(field.Str(), "x");
  EXPECT_EQ(settings.replacements, 0u);

  // Finding: shown, and an edit in the window is not stored.
  FindReplaceSettings find;
  find.findText = "x";
  find.findOnly = true;
  ScriptedUi findUi;
  findUi.steps.push_back({FoundAnswer::kFindNext, [](FoundText& t) { t.EditText("changed"); }});
  FoundWindow findWindow(find, findUi);
  // The same field, still "x", is now searched to find. It is shown once, but the text typed in
  // the window is dropped and does not count as a change.
  EXPECT_FALSE(findWindow.SearchField(field, "label", false));
  EXPECT_EQ(findUi.shown.size(), 1u);
  EXPECT_EQ(field.Str(), "x");
  EXPECT_FALSE(findWindow.ChangedAnything());
}

TEST(FindrepSearchField, FindOnlyNeverReplacesWhateverTheAnswer) {
  FindReplaceSettings settings;
  settings.findText = "x";
  settings.replaceText = "y";
  settings.findOnly = true;
  ScriptedUi ui;
  // Both answers ask for a replacement, which a search that just finds must treat as going on:
  // text, count and result stay as if nothing had been asked.
  ui.Answer({FoundAnswer::kReplace, FoundAnswer::kReplaceAll});
  FoundWindow window(settings, ui);
  CharString field("x x");
  EXPECT_FALSE(window.SearchField(field, "label", true));
  EXPECT_EQ(field.Str(), "x x");
  EXPECT_EQ(settings.replacements, 0u);
}

}  // namespace
}  // namespace zuv::findrep_test
