// The dialogs over the project's settings, each run by its objectbase command and driven
// with real events: "Objectbase information...", "Edit makefile options", "Execute...",
// "Code generator options", "Edit default comments", "ObjectStore options" and
// "Editor options".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <memory>

#include "dialogs/class_dialog_fixture.h"
#include "dialogs/project_option_dialog_runners.h"
#include "dialogs/project_option_dialogs.h"
#include "editor/ui/source_edit_control.h"
#include "frame/dialog_help.h"
#include "model/datatype.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/qt/qt_text.h"
#include "support/stored_settings_setup.h"

namespace zuv {
namespace {

using Info = ObjectbaseInformationDialogLayout;
using Make = MakefileOptionsDialogLayout;
using Exec = ExecuteDialogLayout;
using Gen = CodeGeneratorOptionsDialogLayout;
using Comments = EditDefaultCommentsDialogLayout;
using Store = ObjectStoreOptionsDialogLayout;
using EditorOpts = EditorOptionsDialogLayout;

// One program start as the runner receives it: the command line already split into arguments, and
// the directory to run in. The defaulted comparison lets a test compare whole lists of calls.
struct Call {
  std::vector<std::string> arguments;
  std::string directory;
  bool operator==(const Call&) const = default;
};

// The order is module, class, class implementation, slot, slot implementation, datatype.
// SetDefaultComments takes its list in the same order, and the test of the default comments
// expects the dialog's kinds in it as well.
std::vector<std::string> DefaultComments() {
  return {GetDefaultModuleComment().Str(),
          ModelClass::GetDefaultComment().Str(),
          ModelClass::GetDefaultImplementationComment().Str(),
          Slot::GetDefaultComment().Str(),
          Slot::GetDefaultImplementationComment().Str(),
          GetDefaultDatatypeComment().Str()};
}

// Needs all six texts, in the order of DefaultComments; the indexes are not checked. These
// defaults belong to the program and not to an objectbase, so a test that sets them affects later
// tests unless they are put back.
void SetDefaultComments(const std::vector<std::string>& c) {
  SetDefaultModuleComment(c[0]);
  ModelClass::SetDefaultComment(c[1]);
  ModelClass::SetDefaultImplementationComment(c[2]);
  Slot::SetDefaultComment(c[3]);
  Slot::SetDefaultImplementationComment(c[4]);
  Datatype::SetDefaultComment(c[5]);
}

// Runs the objectbase commands against real dialogs, with a runner that records command lines and
// starts nothing. It also saves the settings that belong to the whole program and restores them at
// the end.
class ProjectOptionDialogsTest : public ClassDialogFixture {
 protected:
  ProjectOptionDialogsTest() {
    // Message 2043 takes the field's name, its limit and the length typed. For a name of 100
    // characters it reads "Name: at most 99 characters fit in this field (the text has 100);
    // shorten it."
    LoadMainTexts(
        "2043\t%s: at most %d characters fit in this field (the text has %d); shorten it.\n"
        "2044\tThe command line has a quote that is not closed.\n"
        "2045\tEnter the command line of a program.\n");
    LoadSecondTexts(
        "2043\t%s: at most %d characters fit in this field (the text has %d); shorten it.\n"
        "2044\tThe command line has a quote that is not closed.\n"
        "2045\tEnter the command line of a program.\n");
    // The runner keeps a pointer to this fixture and appends to calls_, so the hooks must not stay
    // in use longer than the fixture lives.
    projectOptionDialogsHooks_.emplace(ChangedHooks<ObjectbaseHooks>([&](ObjectbaseHooks& hooks) {
      AddProjectOptionDialogRunners(
          hooks.dialogs, [this](std::vector<std::string> arguments, const std::string& directory) {
            calls_.push_back({std::move(arguments), directory});
          });
    }));
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.name = "Shapes";
      s.description = "All the shapes";
      s.comment = "kept\nfor years";
    });
    ob_.Document().SetDirectory(dir_);
    // The settings above are preparation. With the flag cleared, a test that finds the document
    // modified knows that a dialog did it.
    ob_.ClearModified();
  }
  // Takes the hooks out of use first, then puts back the default comments and the comment level,
  // which would otherwise carry over into later tests of the same program.
  ~ProjectOptionDialogsTest() override {
    projectOptionDialogsHooks_.reset();
    SetDefaultComments(savedComments_);
    SetCommentGenerationMode(savedMode_);
  }

  // For one-line fields. Description, comment and default comments sit in a SourceEditControl and
  // are read with its GetText.
  static std::string Text(QWidget* dialog, int32_t id) {
    return FromQString(Control<QLineEdit>(dialog, id)->text());
  }
  // Types at the end of a one-line field.
  static void Append(QWidget* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::OtherFocusReason);
    // End drops a selection and puts the cursor behind the text, so typing "x" into "v3" gives
    // "v3x" and does not replace it.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, text);
  }
  static bool OkEnabled(QWidget* dialog) { return Control<QPushButton>(dialog, 1)->isEnabled(); }

  std::vector<Call> calls_;
  // Member initializers run before the body of the constructor, so this and the mode below hold
  // the values from before the fixture's own setup and the test's changes.
  std::vector<std::string> savedComments_ = DefaultComments();
  CommentGenerationMode savedMode_ = GetCommentGenerationMode();
  // Optional so that the hooks can be taken out of use before the fixture ends, which the
  // destructor and one of the "Execute..." tests do.
  std::optional<HooksInUse<ObjectbaseHooks>> projectOptionDialogsHooks_;
};

// ------------------------------------------------------------------ information

TEST_F(ProjectOptionDialogsTest, InformationShowsAndStoresNameDescriptionAndComment) {
  // Each row types into one field and lists all three stored texts, so a row also fails when OK
  // disturbs a field that was not touched. An emptied comment is stored as empty.
  struct Case {
    int32_t field;  // the control typed into
    QString typed;
    std::string name, description, comment;
  };
  const Case cases[] = {
      {Info::kNameId, "Figures", "Figures", "All the shapes", "kept\nfor years"},
      {Info::kDescriptionId, "Two\nlines", "Shapes", "Two\nlines", "kept\nfor years"},
      {Info::kCommentId, "", "Shapes", "All the shapes", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The row before stored its text with OK, so the starting texts are set again for each row.
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.name = "Shapes";
      s.description = "All the shapes";
      s.comment = "kept\nfor years";
    });
    ob_.ClearModified();
    std::vector<std::string> shown;
    // Starts with the value the test rejects. If the script never ran, the check for a disabled OK
    // button would fail and not pass by accident.
    bool okAtStart = true;
    ModalScript script;
    script.On<ObjectbaseInformationDialog>([&](ObjectbaseInformationDialog& d) {
      shown = {Text(&d, Info::kNameId),
               Control<SourceEditControl>(&d, Info::kDescriptionId)->GetText(),
               Control<SourceEditControl>(&d, Info::kCommentId)->GetText()};
      okAtStart = OkEnabled(&d);
      EXPECT_EQ(Control<QPushButton>(&d, kHelpButtonId), nullptr) << "no Help button";
      TypeInto(Control<QWidget>(&d, c.field), c.typed);
      Click(Control<QPushButton>(&d, 1));
    });
    Drive(script, [&] { ShowInformation(ob_, &window_); });
    EXPECT_EQ(shown, (std::vector<std::string>{"Shapes", "All the shapes", "kept\nfor years"}));
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(ob_.Settings().name.Str(), c.name);
    EXPECT_EQ(ob_.Settings().description.Str(), c.description);
    EXPECT_EQ(ob_.Settings().comment.Str(), c.comment);
    EXPECT_EQ(ob_.Document().IsModified(), 1);
  }
}

TEST_F(ProjectOptionDialogsTest, InformationNameIsRefusedOverItsWidthNeverCut) {
  // The longest name that fits and one character more, to pin the limit from both sides.
  const QString fits(99, QLatin1Char('n'));
  const QString over(100, QLatin1Char('o'));
  const Snapshot before = Take();
  ModalScript script;
  script.On<ObjectbaseInformationDialog>([&](ObjectbaseInformationDialog& d) {
    // A valid change next to the name that is too long. The snapshot taken before must still
    // match, so refusing one field has to keep the others from being stored too.
    TypeInto(Control<QWidget>(&d, Info::kDescriptionId), "changed");
    TypeInto(Control<QWidget>(&d, Info::kNameId), over);
    Click(Control<QPushButton>(&d, 1));
    EXPECT_TRUE(d.isVisible()) << "refused: the dialog stays open";
    EXPECT_EQ(Text(&d, Info::kNameId), over.toStdString()) << "the text is not cut";
    EXPECT_EQ(d.focusWidget(), Control<QWidget>(&d, Info::kNameId));
    // The refused dialog is still open, and the command returns only once it has ended.
    PressKey(&d, Qt::Key_Escape);
  });
  Drive(script, [&] { ShowInformation(ob_, &window_); });
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{
                              "Name: at most 99 characters fit in this field (the text has 100); "
                              "shorten it."}));
  EXPECT_EQ(Take(), before);

  ModalScript again;
  again.On<ObjectbaseInformationDialog>([&](ObjectbaseInformationDialog& d) {
    TypeInto(Control<QWidget>(&d, Info::kNameId), fits);
    Click(Control<QPushButton>(&d, 1));
  });
  Drive(again, [&] { ShowInformation(ob_, &window_); });
  EXPECT_EQ(ob_.Settings().name.Str(), fits.toStdString());
  // The messages were not cleared in between. The single error is the one from the refused name,
  // so the name of 99 characters raised none.
  EXPECT_EQ(ErrorTexts().size(), 1u);
}

// ------------------------------------------------------------------ makefile options

TEST_F(ProjectOptionDialogsTest, MakefileOptionsShowAndStoreEveryField) {
  // In the order of the dialog's own field table. Index i stands for the same field in the
  // settings, in the shown texts and in the typed ones, so a field added to one list needs its
  // place in the other.
  CharString StoredSettings::*const settings[8] = {
      &StoredSettings::compilerName,       &StoredSettings::compilerOptions,
      &StoredSettings::linkerName,         &StoredSettings::linkerOptions,
      &StoredSettings::executableFileName, &StoredSettings::mapFileName,
      &StoredSettings::libraries,          &StoredSettings::definitionFileName};
  SetUpSettings(ob_, [&](StoredSettings& s) {
    // Each field gets a text of its own, "v0" to "v7", so two fields that were mixed up would be
    // noticed.
    for (int i = 0; i < 8; ++i) s.*settings[i] = "v" + std::to_string(i);
  });
  ob_.ClearModified();
  std::vector<std::string> shown;
  bool okAtStart = true;
  ModalScript script;
  script.On<MakefileOptionsDialog>([&](MakefileOptionsDialog& d) {
    for (const LabelledField& f : Make::kFields) {
      shown.push_back(Text(&d, f.editId));
      EXPECT_EQ(FromQString(Control<QLabel>(&d, f.labelId)->text()), f.label);
    }
    okAtStart = OkEnabled(&d);
    // Appending and not replacing ties what was shown to what is stored: the field that opened
    // with "v3" has to come back as "v3x" in the same setting.
    for (const LabelledField& f : Make::kFields) Append(Control<QWidget>(&d, f.editId), "x");
    Click(Control<QPushButton>(&d, 1));
  });
  Drive(script, [&] { EditMakefileOptions(ob_, &window_); });
  EXPECT_FALSE(okAtStart);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(shown[static_cast<size_t>(i)], "v" + std::to_string(i));
    EXPECT_EQ((ob_.Settings().*settings[i]).Str(), "v" + std::to_string(i) + "x");
  }
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

TEST_F(ProjectOptionDialogsTest, MakefileOptionsRefuseTextsOverTheirWidths) {
  // The control typed into, the length typed, whether OK refuses it, and the field's name as the
  // message gives it. The name plays no part in the rows that are accepted.
  struct Case {
    int32_t edit;
    int length;
    bool refused;
    const char* name;
  };
  // Fields 550 to 555 refuse 200 characters, and the 199 tried in 550 and 555 are accepted. Fields
  // 548 and 549 take 300, so the limit does not hold for the whole dialog.
  const Case cases[] = {
      {550, 199, false, "Linkername"},    {550, 200, true, "Linkername"},
      {551, 200, true, "Linker options"}, {552, 200, true, ".EXE filename"},
      {553, 200, true, ".MAP filename"},  {554, 200, true, "Libraries"},
      {555, 199, false, ".DEF filename"}, {555, 200, true, ".DEF filename"},
      {548, 300, false, "Compilername"},  {549, 300, false, "Compiler options"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.edit) + " " + std::to_string(c.length));
    services_.ClearMessages();
    const Snapshot before = Take();
    const QString text(c.length, QLatin1Char('w'));
    bool stayedOpen = false;
    ModalScript script;
    script.On<MakefileOptionsDialog>([&](MakefileOptionsDialog& d) {
      TypeInto(Control<QWidget>(&d, c.edit), text);
      Click(Control<QPushButton>(&d, 1));
      // An accepted OK has already ended the dialog. The buttons and the focus may be used further
      // only if it was refused, and Cancel is then needed to end it.
      stayedOpen = d.isVisible();
      if (stayedOpen) {
        EXPECT_EQ(Text(&d, c.edit), text.toStdString());
        EXPECT_EQ(d.focusWidget(), Control<QWidget>(&d, c.edit));
        Click(Control<QPushButton>(&d, 2));
      }
    });
    Drive(script, [&] { EditMakefileOptions(ob_, &window_); });
    EXPECT_EQ(stayedOpen, c.refused);
    if (c.refused) {
      EXPECT_EQ(ErrorTexts(),
                (std::vector<std::string>{std::string(c.name) +
                                          ": at most 199 characters fit in this field (the text "
                                          "has 200); shorten it."}));
      EXPECT_EQ(Take(), before);
    } else {
      EXPECT_TRUE(ErrorTexts().empty());
      EXPECT_EQ(ob_.Document().IsModified(), 1);
    }
    // Accepted rows leave the document modified. Clearing the flag lets the next accepted row
    // prove its own change.
    ob_.ClearModified();
  }
  // The accepted texts outlast the refused ones that followed: the linker name still has the 199
  // characters of the first row after the second row tried 200.
  EXPECT_EQ(ob_.Settings().linkerName.Str(), std::string(199, 'w'));
  EXPECT_EQ(ob_.Settings().definitionFileName.Str(), std::string(199, 'w'));
  EXPECT_EQ(ob_.Settings().compilerOptions.Str(), std::string(300, 'w'));
}

// ------------------------------------------------------------------ execute

TEST_F(ProjectOptionDialogsTest, ExecuteRunsEachCommandLineAsArgumentsAndStaysOpen) {
  bool executeAtStart = true;
  std::vector<std::string> errors;
  ModalScript script;
  // A single dialog serves all four command lines, since a run does not close it. Two of them
  // start a program and two are refused.
  script.On<ExecuteDialog>([&](ExecuteDialog& d) {
    auto* line = Control<QWidget>(&d, Exec::kCommandLineId);
    executeAtStart = OkEnabled(&d);
    EXPECT_EQ(Control<QPushButton>(&d, 1)->text(), "&Execute");
    // The quotes make "my file.mk" one argument, and the two spaces before "all" separate without
    // adding an empty argument. Four arguments are expected.
    TypeInto(line, "make -f \"my file.mk\"  all");
    Click(Control<QPushButton>(&d, 1));
    EXPECT_TRUE(d.isVisible());
    // Return presses "~Execute" too; nothing in the line is expanded.
    TypeInto(line, "echo '$HOME; rm *' a\\b \"q\\\"t\"");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    // Refused lines start nothing.
    TypeInto(line, "echo \"open");
    Click(Control<QPushButton>(&d, 1));
    TypeInto(line, "   ");
    Click(Control<QPushButton>(&d, 1));
    EXPECT_TRUE(d.isVisible());
    errors = ErrorTexts();
    // Running never ends this dialog, so the script has to close it with button 2.
    Click(Control<QPushButton>(&d, 2));
  });
  Drive(script, [&] { Execute(ob_, &window_); });
  EXPECT_FALSE(executeAtStart);
  const std::string dir = ob_.Document().EnterDirectory();
  // Single quotes keep "$HOME; rm *" together and unexpanded, the backslash in a\b stays, and \"
  // between double quotes becomes a plain quote. Two entries in all also show that the refused
  // lines started nothing.
  EXPECT_EQ(calls_, (std::vector<Call>{{{"make", "-f", "my file.mk", "all"}, dir},
                                       {{"echo", "$HOME; rm *", "a\\b", "q\"t"}, dir}}));
  EXPECT_EQ(errors, (std::vector<std::string>{"The command line has a quote that is not closed.",
                                              "Enter the command line of a program."}));
  EXPECT_EQ(ob_.Document().IsModified(), 0);
}

TEST_F(ProjectOptionDialogsTest, ExecuteThroughTheApplicationRunsInTheObjectbaseDirectory) {
  // The old hooks go first because the argument of emplace is worked out before the old value is
  // destroyed. The new hooks would otherwise be built while the recording runner is still in use.
  projectOptionDialogsHooks_.reset();
  projectOptionDialogsHooks_.emplace(ChangedHooks<ObjectbaseHooks>(
      [&](ObjectbaseHooks& hooks) { AddProjectOptionDialogRunners(hooks.dialogs, app_); }));
  ModalScript script;
  script.On<ExecuteDialog>([&](ExecuteDialog& d) {
    auto* line = Control<QWidget>(&d, Exec::kCommandLineId);
    // The name is relative, so the file turns up in the test's folder only if the program was
    // started in the objectbase's directory.
    TypeInto(line, "touch \"made here.txt\"");
    Click(Control<QPushButton>(&d, 1));
    TypeInto(line, "zuv-missing-program --now");
    Click(Control<QPushButton>(&d, 1));
    Click(Control<QPushButton>(&d, 2));
  });
  Drive(script, [&] { Execute(ob_, &window_); });
  EXPECT_TRUE(std::filesystem::exists(Path("made here.txt")));
  // Both lines report an output, the one that could not start as well. The count is asserted
  // because the entries are then read by index.
  ASSERT_EQ(services_.CommandOutputs().size(), 2u);
  const CommandOutput& made = services_.CommandOutputs()[0];
  // The output carries the line as it was typed, quotes included, and not the split arguments.
  EXPECT_EQ(made.command, "touch \"made here.txt\"");
  EXPECT_EQ(made.directory, ob_.Document().EnterDirectory());
  EXPECT_TRUE(made.started);
  EXPECT_EQ(made.exitStatus, 0);
  const CommandOutput& missing = services_.CommandOutputs()[1];
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.error.empty()) << "a failure to start is reported";
}

// ------------------------------------------------------------------ code generator

TEST_F(ProjectOptionDialogsTest, CodeGeneratorOptionsShowAndStoreLevelAndFlags) {
  // The state before, the controls clicked in order, and the state wanted after OK. The levels are
  // 0 for the full button, 1 for the short one and 2 for none.
  struct Case {
    int32_t level;
    uint8_t references, guards, oem;
    std::vector<int32_t> clicks;
    int32_t wantLevel;
    uint8_t wantReferences, wantGuards, wantOem;
  };
  // A click turns a check box over, while a level button replaces the level. In the second row
  // level 0 becomes 2, references go from 1 to 0, guards stay 0 and the OEM font goes from 1 to 0.
  const Case cases[] = {
      {1, 0, 1, 0, {Gen::kFullId}, 0, 0, 1, 0},
      {0, 1, 0, 1, {Gen::kNoneId, Gen::kIncludeReferencedId, Gen::kOemFontId}, 2, 0, 0, 0},
      {2, 0, 0, 0, {Gen::kShortId, Gen::kGuardIncludesId, Gen::kIncludeReferencedId}, 1, 1, 1, 0},
      // A level no button stands for stays unless a button is clicked.
      {7, 0, 1, 0, {Gen::kOemFontId}, 7, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The cast lets the last row store 7, for which the dialog has no button. None of the three
    // level buttons may then be checked, and OK must not replace the 7 with one of theirs.
    ob_.Modes().SetCommentMode(static_cast<CommentGenerationMode>(c.level));
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.generateIncludeForReferences = c.references != 0;
      s.generateIfdefBeforeInclude = c.guards != 0;
    });
    ob_.Settings().generateOemFont = c.oem != 0;
    ob_.ClearModified();
    std::vector<bool> shown;
    bool okAtStart = true;
    ModalScript script;
    script.On<CodeGeneratorOptionsDialog>([&](CodeGeneratorOptionsDialog& d) {
      // Collected in the order of the expected list below, the three levels first and then the
      // three boxes.
      for (int32_t id : {Gen::kFullId, Gen::kShortId, Gen::kNoneId, Gen::kIncludeReferencedId,
                         Gen::kGuardIncludesId, Gen::kOemFontId}) {
        shown.push_back(Control<QAbstractButton>(&d, id)->isChecked());
      }
      okAtStart = OkEnabled(&d);
      for (int32_t id : c.clicks) Click(Control<QAbstractButton>(&d, id));
      Click(Control<QPushButton>(&d, 1));
    });
    Drive(script, [&] { EditCodeGeneratorOptions(ob_, &window_); });
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(shown, (std::vector<bool>{c.level == 0, c.level == 1, c.level == 2, c.references != 0,
                                        c.guards != 0, c.oem != 0}));
    EXPECT_EQ(CommentModeCode(ob_.Modes().GetCommentMode()), c.wantLevel);
    // The level exists twice, in the objectbase and in the program, and OK has to set both. This
    // is why the fixture saves and restores the program's level.
    EXPECT_EQ(CommentModeCode(GetCommentGenerationMode()), c.wantLevel)
        << "the program's level follows";
    EXPECT_EQ(ob_.Settings().generateIncludeForReferences.Byte(), c.wantReferences);
    EXPECT_EQ(ob_.Settings().generateIfdefBeforeInclude.Byte(), c.wantGuards);
    EXPECT_EQ(ob_.Settings().generateOemFont.IsSet(), c.wantOem);
    EXPECT_EQ(ob_.Document().IsModified(), 1);
  }
}

// ------------------------------------------------------------------ default comments

TEST_F(ProjectOptionDialogsTest, DefaultCommentsSwitchKindsKeepingEachText) {
  // Six different texts, so that a kind showing the comment of another one is noticed.
  const std::vector<std::string> start = {"mod", "cls", "clsImpl", "slot", "slotImpl", "type"};
  struct Case {
    bool ok;
    std::vector<std::string> want;
    uint8_t modified;
  };
  const Case cases[] = {
      {true, {"mod+", "cls", "clsImpl", "slot", "slotImpl", "typed"}, 1},
      {false, start, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ok);
    // Set anew for each row, as the row that ends with OK has changed the program's defaults.
    SetDefaultComments(start);
    ob_.ClearModified();
    const Snapshot before = Take();
    std::vector<std::string> shownPerKind;
    ModalScript script;
    script.On<EditDefaultCommentsDialog>([&](EditDefaultCommentsDialog& d) {
      auto* text = Control<SourceEditControl>(&d, Comments::kTextId);
      EXPECT_TRUE(Control<QRadioButton>(&d, 396)->isChecked());
      EXPECT_FALSE(OkEnabled(&d));
      // Each kind shows its own comment; switching alone enables nothing.
      for (int32_t id : Comments::kKindIds) {
        Click(Control<QRadioButton>(&d, id));
        shownPerKind.push_back(text->GetText());
      }
      EXPECT_FALSE(OkEnabled(&d));
      // Two kinds are edited in turn, the first by button 396 and the last by button 391. The
      // dialog has to keep the text of a kind while another one is shown, or OK would store only
      // the text on screen.
      Click(Control<QRadioButton>(&d, 396));
      TypeInto(text, "mod+");
      Click(Control<QRadioButton>(&d, 391));
      TypeInto(text, "typed");
      Click(Control<QRadioButton>(&d, 396));
      EXPECT_EQ(text->GetText(), "mod+") << "the working copy is shown again";
      EXPECT_EQ(d.CurrentKind(), 0);
      // The checked button clicked again keeps the text.
      Click(Control<QRadioButton>(&d, 396));
      EXPECT_EQ(text->GetText(), "mod+");
      EXPECT_TRUE(OkEnabled(&d));
      // OK stores the text shown as well.
      Click(Control<QRadioButton>(&d, 391));
      if (c.ok) {
        Click(Control<QPushButton>(&d, 1));
      } else {
        PressKey(&d, Qt::Key_Escape);
      }
    });
    Drive(script, [&] { EditDefaultComments(ob_, &window_); });
    EXPECT_EQ(shownPerKind, start);
    // After OK the first and the last text are the typed ones and the four between are unchanged.
    // After Escape all six are as at the start, so the edits lived in the dialog alone.
    EXPECT_EQ(DefaultComments(), c.want);
    EXPECT_EQ(ob_.Document().IsModified(), c.modified)
        << "the next Save writes the layout with the defaults";
    if (!c.ok) {
      EXPECT_EQ(Take(), before);
    }
  }
}

// ------------------------------------------------------------------ ObjectStore options

TEST_F(ProjectOptionDialogsTest, ObjectStoreOptionsDefaultFillsTheNewNamesStoredOnlyByOk) {
  // Extensions that are easy to recognize, because the default names are built from them: the
  // header output must become "ostypes.hxx" and the schema output "scheme.cxx".
  ob_.Document().SetDefaultHeaderExtension("hxx");
  ob_.Document().SetDefaultSourceExtension("cxx");
  // The order is schema, header and initialization, each as output and then template. The helpers
  // below and the dialog's field table follow it, so the lists can be compared as they are.
  const std::vector<std::string> own = {"s.out", "s.tpl", "h.out", "h.tpl", "i.out", "i.tpl"};
  const std::vector<std::string> fresh = {"scheme.cxx",  "scheme.ctp",  "ostypes.hxx",
                                          "ostypes.htp", "ostypes.cxx", "ostypes.ctp"};
  auto set = [&](const std::vector<std::string>& names) {
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.objectStoreSchemaOutput = names[0];
      s.objectStoreSchemaTemplate = names[1];
      s.objectStoreHeaderOutput = names[2];
      s.objectStoreHeaderTemplate = names[3];
      s.objectStoreInitOutput = names[4];
      s.objectStoreInitTemplate = names[5];
    });
  };
  auto stored = [&] {
    const StoredSettings& s = ob_.Settings();
    return std::vector<std::string>{
        s.objectStoreSchemaOutput.Str(), s.objectStoreSchemaTemplate.Str(),
        s.objectStoreHeaderOutput.Str(), s.objectStoreHeaderTemplate.Str(),
        s.objectStoreInitOutput.Str(),   s.objectStoreInitTemplate.Str()};
  };
  struct Case {
    bool defaults;
    int32_t typedInto;  // 0: nothing typed
    bool ok;
    std::vector<std::string> want;
  };
  std::vector<std::string> typed = own;
  // Entry 3 is the header template, the field behind control 388. Typing "2" there turns "h.tpl"
  // into "h.tpl2" and must leave the other five names alone.
  typed[3] += "2";
  // The same default names are thrown away by Cancel in the first row and stored by OK in the
  // second. The third row shows that a typed name is stored without the button.
  const Case cases[] = {
      {true, 0, false, own},
      {true, 0, true, fresh},
      {false, 388, true, typed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.defaults) + std::to_string(c.ok));
    set(own);
    ob_.ClearModified();
    const Snapshot before = Take();
    std::vector<std::string> shown, afterDefault;
    bool okAtStart = true, okAfterDefault = false;
    ModalScript script;
    script.On<ObjectStoreOptionsDialog>([&](ObjectStoreOptionsDialog& d) {
      for (const LabelledField& f : Store::kFields) shown.push_back(Text(&d, f.editId));
      okAtStart = OkEnabled(&d);
      if (c.defaults) {
        Click(Control<QPushButton>(&d, Store::kDefaultId));
        // Read while the dialog is open, to tell filling the fields from storing them. The default
        // button also has to enable OK, as typing would.
        for (const LabelledField& f : Store::kFields) afterDefault.push_back(Text(&d, f.editId));
        okAfterDefault = OkEnabled(&d);
      }
      if (c.typedInto) Append(Control<QWidget>(&d, c.typedInto), "2");
      Click(Control<QPushButton>(&d, c.ok ? 1 : 2));
    });
    Drive(script, [&] { EditObjectStoreOptions(ob_, &window_); });
    EXPECT_EQ(shown, own);
    EXPECT_FALSE(okAtStart);
    if (c.defaults) {
      EXPECT_EQ(afterDefault, fresh);
      EXPECT_TRUE(okAfterDefault);
    }
    EXPECT_EQ(stored(), c.want);
    if (c.ok) {
      EXPECT_EQ(ob_.Document().IsModified(), 1);
    } else {
      // Covers more than the six names: the default button followed by Cancel must leave the whole
      // snapshot unchanged.
      EXPECT_EQ(Take(), before);
    }
  }
}

// ------------------------------------------------------------------ editor options

TEST_F(ProjectOptionDialogsTest, EditorOptionsShowTheBuiltInEditorAndChangeNothing) {
  // Ends the dialog once with each button, since neither may change anything.
  for (int32_t button : {1, 2}) {
    SCOPED_TRACE(button);
    const Snapshot before = Take();
    ModalScript script;
    script.On<EditorOptionsDialog>([&](EditorOptionsDialog& d) {
      EXPECT_TRUE(Control<QRadioButton>(&d, EditorOpts::kBuiltInId)->isChecked());
      EXPECT_FALSE(Control<QRadioButton>(&d, EditorOpts::kExternalId)->isEnabled());
      EXPECT_FALSE(Control<QLineEdit>(&d, EditorOpts::kCommandId)->isEnabled());
      EXPECT_FALSE(Control<QLabel>(&d, EditorOpts::kCommandLabelId)->isEnabled());
      // OK can be pressed at once here, while the other option dialogs keep it disabled until
      // something has changed.
      EXPECT_TRUE(OkEnabled(&d));
      Click(Control<QPushButton>(&d, button));
    });
    bool ended = true;
    Drive(script, [&] {
      // Calls the installed dialog directly because its result is wanted here. False is expected
      // for OK as well, so a caller cannot tell from it which button was pressed.
      ended =
          ob_.Hooks().dialogs.Find(ObjectbaseDialogKind::kEditorOptions)->operator()(ob_, &window_);
    });
    EXPECT_FALSE(ended) << "both buttons end with 0";
    EXPECT_EQ(Take(), before);
  }
}

// ------------------------------------------------------------------ titles and help ids

TEST_F(ProjectOptionDialogsTest, EachDialogCarriesItsTitleAndHelpId) {
  struct Case {
    // A function and not a finished dialog, so that each one is made in its own turn of the loop
    // and destroyed at the end of it.
    std::function<std::unique_ptr<ModalDialogBase>()> make;
    int32_t helpId;
    const char* title;
  };
  const Case cases[] = {
      {[&] { return std::make_unique<ObjectbaseInformationDialog>(&mainWindow_, ob_); }, 290,
       "Objectbase information..."},
      {[&] { return std::make_unique<MakefileOptionsDialog>(&mainWindow_, ob_); }, 292,
       "Edit makefile options"},
      {[&] { return std::make_unique<ExecuteDialog>(&mainWindow_, dir_, nullptr); }, 289,
       "Execute..."},
      {[&] { return std::make_unique<CodeGeneratorOptionsDialog>(&mainWindow_, ob_); }, 304,
       "Code generator options"},
      {[&] { return std::make_unique<EditDefaultCommentsDialog>(&mainWindow_, ob_); }, 305,
       "Edit default comments"},
      {[&] { return std::make_unique<ObjectStoreOptionsDialog>(&mainWindow_, ob_); }, 306,
       "ObjectStore options"},
      {[&] { return std::make_unique<EditorOptionsDialog>(&mainWindow_, ob_); }, 264,
       "Editor options"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::unique_ptr<ModalDialogBase> dialog = c.make();
    EXPECT_EQ(dialog->HelpId(), c.helpId);
    EXPECT_EQ(FromQString(dialog->windowTitle()), c.title);
    EXPECT_NE(Control<QPushButton>(dialog.get(), 1), nullptr);
    EXPECT_NE(Control<QPushButton>(dialog.get(), 2), nullptr);
  }
}

// ------------------------------------------------------------------ Cancel everywhere

TEST_F(ProjectOptionDialogsTest, CancelAndEscapeAfterChangesLeaveTheObjectbaseAsItWas) {
  // The script makes changes in the dialog that the command opens and then leaves by Cancel or
  // Escape. Both ways run through the same changes, so they are held to the same result.
  struct Case {
    const char* name;
    std::function<void(ModalScript&, bool escape)> script;
    void (*command)(Objectbase&, PlatformWindow*);
  };
  // Shared by the scripts so that they differ only in what they change. Button 2 is Cancel.
  auto end = [](QWidget& d, bool escape) {
    if (escape) {
      PressKey(&d, Qt::Key_Escape);
    } else {
      Click(Control<QPushButton>(&d, 2));
    }
  };
  const Case cases[] = {
      {"information",
       [&](ModalScript& s, bool escape) {
         // "escape" is copied because the handler runs later, when Drive opens the dialog and the
         // function that registered it has returned. A reference to its parameter would no longer
         // be valid by then.
         s.On<ObjectbaseInformationDialog>([&, escape](ObjectbaseInformationDialog& d) {
           TypeInto(Control<QWidget>(&d, Info::kNameId), "Other");
           TypeInto(Control<QWidget>(&d, Info::kCommentId), "gone");
           end(d, escape);
         });
       },
       ShowInformation},
      {"makefile options",
       [&](ModalScript& s, bool escape) {
         s.On<MakefileOptionsDialog>([&, escape](MakefileOptionsDialog& d) {
           for (const LabelledField& f : Make::kFields) {
             TypeInto(Control<QWidget>(&d, f.editId), "z");
           }
           end(d, escape);
         });
       },
       EditMakefileOptions},
      {"code generator",
       [&](ModalScript& s, bool escape) {
         s.On<CodeGeneratorOptionsDialog>([&, escape](CodeGeneratorOptionsDialog& d) {
           // Touches the level as well as the two boxes. The level is the change that could reach
           // the program's own setting and not just the objectbase.
           Click(Control<QAbstractButton>(&d, Gen::kNoneId));
           Click(Control<QAbstractButton>(&d, Gen::kGuardIncludesId));
           Click(Control<QAbstractButton>(&d, Gen::kOemFontId));
           end(d, escape);
         });
       },
       EditCodeGeneratorOptions},
      {"ObjectStore",
       [&](ModalScript& s, bool escape) {
         s.On<ObjectStoreOptionsDialog>([&, escape](ObjectStoreOptionsDialog& d) {
           TypeInto(Control<QWidget>(&d, 385), "other");
           end(d, escape);
         });
       },
       EditObjectStoreOptions},
  };
  // Four dialogs with two ways out give eight runs on one objectbase. Nothing is reset in between,
  // as no run may leave a trace.
  for (const Case& c : cases) {
    for (bool escape : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (escape ? " Escape" : " Cancel"));
      const Snapshot before = Take();
      // Compared on its own because this level belongs to the program, while the snapshot is there
      // for the objectbase.
      const CommentGenerationMode mode = GetCommentGenerationMode();
      ModalScript script;
      c.script(script, escape);
      Drive(script, [&] { c.command(ob_, &window_); });
      EXPECT_EQ(Take(), before);
      EXPECT_EQ(GetCommentGenerationMode(), mode);
    }
  }
}

}  // namespace
}  // namespace zuv
