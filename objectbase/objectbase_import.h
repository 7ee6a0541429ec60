#pragma once
// Import from another objectbase file, in two readings: the first lists the names of
// the classes, instances and datatypes the file offers in the objectbase's own import
// name list (and changes nothing else in it), the choice dialog keeps the names to
// import, the second reading merges the chosen items in.
//
// The file's kind word decides how its records are read; the objectbase keeps its own
// database mode, default module, names and settings. Values of the file's database
// that the objectbase's mode cannot hold are read and dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "objectbase/objectbase_questions.h"

namespace zuv {

class Objectbase;
class PlatformWindow;

// Kinds of the import name list used here.
inline constexpr int32_t kImportClassName = 0;
inline constexpr int32_t kImportInstanceName = 1;
inline constexpr int32_t kImportDatatypeName = 2;

// The import-as-library flag: while set, what an import creates is marked library.
bool GetImportAsLibrary();
void SetImportAsLibrary(bool on);
// The "source in OEM-font" choice of "Import source...", kept for the program run. The
// sources are read as they are: this system has no OEM code page to convert from.
bool GetImportSourceInOemFont();
void SetImportSourceInOemFont(bool on);

// The "Import from Objectbase..." dialog (280). Run shows the import name list; on OK
// it refills the list with the chosen entries (headings left out), sets the
// import-as-library flag from its check box and answers true.
class ImportFromObjectbaseDialog {
 public:
  virtual ~ImportFromObjectbaseDialog() = default;
  virtual bool Run(PlatformWindow* parent, Objectbase& objectbase) = 0;
};
using ImportFromObjectbaseDialogFactory =
    std::function<std::unique_ptr<ImportFromObjectbaseDialog>()>;
// True when the importFromObjectbaseDialog hook of the objectbase (those in use for none)
// is there (the command is offered).
bool HasImportFromObjectbaseDialog(const Objectbase* ob);

// First reading: fills the import name list. False after the error message when the
// file is not an objectbase file or is damaged (the list is then empty).
bool ReadOtherObjectbase(Objectbase& objectbase, const std::string& path);
// Second reading: merges the chosen items. False after an error message; then nothing
// of the file is kept. File name and Directory stay as they were in any case.
// The questions after the merge (empty modules, modules changed on disk) go to the answers.
bool LoadForImport(Objectbase& objectbase, const std::string& path, PlatformWindow* parent,
                   ObjectbaseQuestions& questions = NoUserAnswers());
// Runs the import dialog; true when it ended with OK.
bool ConfirmImportObjectbase(Objectbase& objectbase, PlatformWindow* parent);
// The command: both readings with the dialog between; the list is cleared afterwards.
// True when something was imported (the objectbase is then modified).
bool ImportObjectbase(Objectbase& objectbase, const std::string& path, PlatformWindow* parent,
                      ObjectbaseQuestions& questions = NoUserAnswers());

}  // namespace zuv
