// "Edit global filenames" driven through its controls: the two sets of make fields, the
// defaults, the datatype module found, made or refused, and the fields' widths.
#include "dialogs/global_filenames_dialog.h"
#include "objectbase/objectbase_hooks.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

#include "dialogs/dialog_fixture.h"
#include "model/modules/module.h"
#include "objectbase/objectbase_commands.h"
#include "support/stored_settings_setup.h"

namespace zuv {
namespace {

// Each line holds a text's number, a tab and the text. The fixture loads the same set as main and
// as second texts, so the strings expected below hold whichever of the two a text is taken from.
// The messages get the field's name for %s, as in "Datatype module: enter a name."
constexpr char kTexts[] =
    "1195\tDefault project:\n"
    "1196\tMakefile scheme:\n"
    "1197\tProject file:\n"
    "1198\tMakefile:\n"
    "1960\t%s: enter a name.\n"
    "2043\t%s: at most %d characters fit in this field (the text has %d); shorten it.\n"
    "2046\t%s: enter an extension without \".\" or a path separator.\n";

// Gives the file name settings values that differ from each other, so a field filled from the
// wrong setting shows up as a wrong string. The base fixture supplies the objectbase, the
// application, the main window and the message services.
class GlobalFilenamesDialogTest : public DialogFixture {
 protected:
  GlobalFilenamesDialogTest() {
    LoadMainTexts(kTexts);
    LoadSecondTexts(kTexts);
    app_.SetProgramDirectory("/opt/zuv");
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.makefileScheme = "scheme.mtp";
      s.makefile = "build.mak";
      s.defaultProjectFile = "base.prj";
      s.projectFile = "tool.prj";
      s.headerPath = "inc";
      s.sourcePath = "src";
      s.headerExtension = "hpp";
      s.sourceExtension = "cpp";
    });
    ob_.Document().SetFileName("tool.zuv");
    // Filling the settings and naming the document may count as changes. The flag is cleared so
    // that a later IsModified() of 1 comes from the dialog.
    ob_.ClearModified();
  }

  static std::string Text(QLineEdit* field) { return field->text().toStdString(); }
  // Types into the field and presses OK; answers Execute's result (0 when the dialog
  // stayed open and the test closed it).
  int TypeAndOk(GlobalFilenamesDialog& dialog, QLineEdit* field, const QString& text) {
    // A refused OK leaves the dialog visible, and the modal run would not end by itself. The
    // reject() then ends it with 0, whereas an accepted OK has already closed the dialog and its
    // result 1 is passed on.
    return RunModal(dialog, [&] {
      TypeInto(field, text);
      Click(dialog.ok);
      if (dialog.isVisible()) dialog.reject();
    });
  }
};

TEST_F(GlobalFilenamesDialogTest, TheBorlandOptionChoosesLabelsAndFields) {
  struct Case {
    uint8_t borland;
    const char* schemeLabel;
    const char* makefileLabel;
    const char* scheme;
    const char* makefile;
  };
  const Case cases[] = {
      {0, "Makefile scheme:", "Makefile:", "scheme.mtp", "build.mak"},
      {1, "Default project:", "Project file:", "base.prj", "tool.prj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.borland));
    ob_.Settings().turboCProjectFile = c.borland != 0;
    // The first round stores "new.x" as the makefile scheme, which the second round expects to
    // find as "scheme.mtp" again. Both schemes are therefore set anew before each dialog.
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.makefileScheme = "scheme.mtp";
      s.defaultProjectFile = "base.prj";
    });
    GlobalFilenamesDialog dialog(&mainWindow_, ob_, app_.ProgramDirectory());
    EXPECT_EQ(dialog.schemeLabel->text().toStdString(), c.schemeLabel);
    EXPECT_EQ(dialog.makefileLabel->text().toStdString(), c.makefileLabel);
    EXPECT_EQ(Text(dialog.scheme), c.scheme);
    EXPECT_EQ(Text(dialog.makefile), c.makefile);
    EXPECT_EQ(Text(dialog.headerPath), "inc");
    EXPECT_EQ(Text(dialog.sourceExtension), "cpp");
    EXPECT_FALSE(dialog.ok->isEnabled());
    // What OK stores goes to the fields shown, the other two stay.
    EXPECT_EQ(TypeAndOk(dialog, dialog.scheme, "new.x"), 1);
    EXPECT_EQ(ob_.Document().IsModified(), 1);
    EXPECT_EQ(
        c.borland ? ob_.Settings().defaultProjectFile.Str() : ob_.Settings().makefileScheme.Str(),
        "new.x");
    EXPECT_EQ(
        c.borland ? ob_.Settings().makefileScheme.Str() : ob_.Settings().defaultProjectFile.Str(),
        c.borland ? "scheme.mtp" : "base.prj");
  }
}

TEST_F(GlobalFilenamesDialogTest, DefaultFillsTheFieldsAndCancelKeepsTheObjectbase) {
  struct Case {
    uint8_t borland;
    const char* scheme;
    const char* makefile;
  };
  // Without the option the default scheme is a bare file name. With it the name is put behind the
  // program directory, so "/opt/zuv" from the fixture gives "/opt/zuv/def.prj".
  const Case cases[] = {{0, "makefile.mtp", "makefile."}, {1, "/opt/zuv/def.prj", "tool.prj"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.borland));
    ob_.Settings().turboCProjectFile = c.borland != 0;
    // Taken before the dialog exists, so the comparison after Cancel covers building and filling
    // the dialog as well as the Default button.
    const Snapshot before = Take();
    GlobalFilenamesDialog dialog(&mainWindow_, ob_, app_.ProgramDirectory());
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         Click(dialog.defaults);
                         EXPECT_TRUE(dialog.ok->isEnabled());
                         EXPECT_EQ(Text(dialog.scheme), c.scheme);
                         EXPECT_EQ(Text(dialog.makefile), c.makefile);
                         EXPECT_EQ(Text(dialog.datatypeModule), "Global types");
                         EXPECT_EQ(Text(dialog.headerPath), "");
                         EXPECT_EQ(Text(dialog.sourcePath), "");
                         EXPECT_EQ(Text(dialog.headerExtension), "hxx");
                         EXPECT_EQ(Text(dialog.sourceExtension), "cxx");
                         Click(dialog.cancel);
                       }),
              0);
    EXPECT_EQ(Take(), before);
    // Default only writes "Global types" into the field. The module itself must not be made before
    // OK, or Cancel would leave it behind in the objectbase.
    EXPECT_EQ(ob_.GetModuleLists()->FindGlobalTypesModule(), nullptr);
  }
}

// The three steps build on each other: the first makes staffModule_ the datatype module, the
// second replaces it with a new one, and the third must leave that new one in place.
TEST_F(GlobalFilenamesDialogTest, TheDatatypeModuleIsFoundMadeOrRefused) {
  // An existing module keeps its flags.
  staffModule_->SetHeader(false);
  {
    GlobalFilenamesDialog dialog(&mainWindow_, ob_, app_.ProgramDirectory());
    EXPECT_EQ(TypeAndOk(dialog, dialog.datatypeModule, "staff.cpp"), 1);
  }
  EXPECT_EQ(ob_.GetModelStore().Modules().GetGlobalTypesModule(), staffModule_);
  EXPECT_FALSE(staffModule_->IsHeader());

  // A new name makes a header module with a file name of its own.
  // The default module the new one is made from may come with it.
  const int32_t modules =
      ob_.GetModuleLists()->Modules().Count() + (ob_.GetModuleLists()->FindDefaultModule() ? 0 : 1);
  {
    GlobalFilenamesDialog dialog(&mainWindow_, ob_, app_.ProgramDirectory());
    EXPECT_EQ(Text(dialog.datatypeModule), "staff.cpp");
    EXPECT_EQ(TypeAndOk(dialog, dialog.datatypeModule, "types"), 1);
  }
  Module* made = ob_.GetModuleLists()->FindModule("types");
  ASSERT_NE(made, nullptr);
  // If no default module existed, one was already added to the expected number. With 3 modules and
  // no default one, modules is 4 and 5 are expected: the 3, the default module and "types".
  EXPECT_EQ(ob_.GetModuleLists()->Modules().Count(), modules + 1);
  EXPECT_EQ(ob_.GetModelStore().Modules().GetGlobalTypesModule(), made);
  EXPECT_TRUE(made->IsHeader());
  EXPECT_FALSE(made->IsLibrary());
  EXPECT_FALSE(made->GetFileName().View().empty());

  // An empty name is refused and nothing is stored.
  ob_.ClearModified();
  const Snapshot before = Take();
  services_.ClearMessages();
  {
    GlobalFilenamesDialog dialog(&mainWindow_, ob_, app_.ProgramDirectory());
    EXPECT_EQ(TypeAndOk(dialog, dialog.datatypeModule, ""), 0);
  }
  EXPECT_EQ(services_.Texts(), (std::vector<std::string>{"Datatype module: enter a name."}));
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(ob_.GetModelStore().Modules().GetGlobalTypesModule(), made);
}

// Tests both sides of each limit: a text of exactly that length is accepted and stored whole, one
// character more is refused. The limits belong to the single fields, so a header extension ends at
// 9 characters and a source extension at 11.
TEST_F(GlobalFilenamesDialogTest, LongTextsAreRefusedNamingFieldAndLimit) {
  struct Width {
    const char* name;
    int limit;
    std::function<QLineEdit*(GlobalFilenamesDialog&)> field;
    std::function<std::string()> stored;
  };
  const Width widths[] = {
      {"Makefile scheme", 127, [](auto& d) { return d.scheme; },
       [this] { return ob_.Settings().makefileScheme.Str(); }},
      {"Makefile", 127, [](auto& d) { return d.makefile; },
       [this] { return ob_.Settings().makefile.Str(); }},
      {"Header path", 99, [](auto& d) { return d.headerPath; },
       [this] { return ob_.Settings().headerPath.Str(); }},
      {"Source path", 355, [](auto& d) { return d.sourcePath; },
       [this] { return ob_.Settings().sourcePath.Str(); }},
      {"Header extension", 9, [](auto& d) { return d.headerExtension; },
       [this] { return ob_.Settings().headerExtension.Str(); }},
      {"Source extension", 11, [](auto& d) { return d.sourceExtension; },
       [this] { return ob_.Settings().sourceExtension.Str(); }},
  };
  for (const Width& w : widths) {
    SCOPED_TRACE(w.name);
    const std::string fits(static_cast<size_t>(w.limit), 'x');
    {
      GlobalFilenamesDialog dialog(&mainWindow_, ob_, app_.ProgramDirectory());
      // Earlier rounds leave their fields filled to the limit, and each new dialog opens with
      // them. OK must therefore also accept full fields that were not touched.
      EXPECT_EQ(TypeAndOk(dialog, w.field(dialog), QString::fromStdString(fits)), 1);
    }
    EXPECT_EQ(w.stored(), fits);

    ob_.ClearModified();
    const Snapshot before = Take();
    services_.ClearMessages();
    {
      GlobalFilenamesDialog dialog(&mainWindow_, ob_, app_.ProgramDirectory());
      QLineEdit* field = w.field(dialog);
      EXPECT_EQ(TypeAndOk(dialog, field, QString::fromStdString(fits + "y")), 0);
    }
    EXPECT_EQ(
        services_.Texts(),
        (std::vector<std::string>{std::string(w.name) + ": at most " + std::to_string(w.limit) +
                                  " characters fit in this field (the text has " +
                                  std::to_string(w.limit + 1) + "); shorten it."}));
    EXPECT_EQ(Take(), before);
  }
}

TEST_F(GlobalFilenamesDialogTest, ExtensionsMustBePlain) {
  // An empty text, a leading dot, an inner dot and either separator all lead to the same message,
  // for the header and for the source extension.
  const char* bad[] = {"", ".h", "a.b", "inc/h", "inc\\h"};
  for (const char* text : bad) {
    for (bool header : {true, false}) {
      SCOPED_TRACE(std::string(text) + (header ? " header" : " source"));
      ob_.ClearModified();
      const Snapshot before = Take();
      services_.ClearMessages();
      // Each round opens on the valid extensions of the fixture, because a refused text is not
      // stored. The one field typed into is thus the only reason for a refusal.
      GlobalFilenamesDialog dialog(&mainWindow_, ob_, app_.ProgramDirectory());
      QLineEdit* field = header ? dialog.headerExtension : dialog.sourceExtension;
      EXPECT_EQ(TypeAndOk(dialog, field, QString::fromUtf8(text)), 0);
      EXPECT_EQ(services_.Texts(),
                (std::vector<std::string>{
                    std::string(header ? "Header" : "Source") +
                    " extension: enter an extension without \".\" or a path separator."}));
      EXPECT_EQ(Take(), before);
    }
  }
}

TEST_F(GlobalFilenamesDialogTest, TheCommandRunsTheInstalledDialog) {
  HooksInUse<ObjectbaseHooks> globalFilenamesDialogHooks(ChangedHooks<ObjectbaseHooks>(
      [&](ObjectbaseHooks& hooks) { AddGlobalFilenamesDialog(hooks.dialogs, app_); }));
  GlobalFilenamesDialog* shown = nullptr;
  // The timer is queued before the command, because EditGlobalFileNames blocks while its modal
  // dialog is open. The lambda runs inside that dialog's event loop and finds it as the active
  // modal widget. With no such dialog it returns and shown stays null.
  QTimer::singleShot(0, [&] {
    shown = dynamic_cast<GlobalFilenamesDialog*>(QApplication::activeModalWidget());
    if (!shown) return;
    Click(shown->defaults);
    Click(shown->ok);
  });
  EditGlobalFileNames(ob_, nullptr);

  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(ob_.Settings().makefileScheme.Str(), "makefile.mtp");
  EXPECT_EQ(ob_.GetModelStore().Modules().GetGlobalTypesModule()->GetName().Str(), "Global types");
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

}  // namespace
}  // namespace zuv
