#pragma once
// Writes one module's file: the file-time question and update mode, the include guard,
// the text of every element in list order and the generated sections that meta commands
// stand for. The whole file is built in memory; it goes to disk through a temporary file
// beside it, and only when it differs from the file's bytes.
#include <string>
#include <vector>

#include "foundation/char_string.h"
#include "model/modules/include_blocker_symbol.h"
#include "model/modules/module_writer.h"

namespace zuv {

class MetaCommand;
class Module;
class Services;
class ModuleElement;
class Slot;
class UserEntry;

class ModuleFileWriter : public ModuleWriter {
 public:
  bool WriteElement(ModuleElement& element, CharString& out) override;
  bool GenerateModule(Module& module, bool updateMode) override;

  // The files changed outside that were kept because the current user may not change
  // their modules (a file changed by hand belongs to the module's group), since the last
  // report; the report is one message of services naming them, none when there are none.
  void ReportKeptFiles(Services& services);

 private:
  std::vector<std::string> keptFiles_;
};

// The generator's writer: the model's moduleWriter hook.
ModuleFileWriter& GetModuleFileWriter();

// The whole text of a module's file as it would be written; false (and the element
// that could not be written in failed, when given) when an element cannot be written.
bool BuildModuleText(Module& module, std::string& text, ModuleElement** failed = nullptr);

// The generated sections; false for a type without a section (or a forwards section
// without an objectbase).
bool WriteMetaCommand(const MetaCommand& command, CharString& out);
void WriteUserEntry(const UserEntry& entry, CharString& out);

// One generated member initializer of a constructor (see the constructor writer).
void WriteGeneratedInitializer(CharString& initializers, Slot& slot, CharString& separator,
                               bool first);

}  // namespace zuv
