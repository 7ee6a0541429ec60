// Renaming an identifier over the whole objectbase, and what a class's new name changes.
#include "foundation/word_text.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"

namespace zuv {

void Objectbase::RenameIdentifier(std::string_view oldName, std::string_view newName,
                                  bool wholeWord, bool option) {
  if (oldName.empty()) return;
  // The names may point into a text that changes below.
  std::string oldText(oldName);
  std::string newText(newName);
  for (CharString* text : {&settings_.name, &settings_.description, &settings_.comment}) {
    if (ReplaceWholeWordInString(*text, oldText, newText, wholeWord)) SetModified();
  }
  for (ModelClass* cls : GetClassList())
    cls->ReplaceIdentifier(oldText, newText, wholeWord, option);
  for (Datatype* datatype : GetDatatypeList())
    datatype->RenameIdentifier(oldText, newText, wholeWord);
  for (Module* module : GetModuleLists()->Modules()) {
    if (module->RenameIfNamed(oldText, newText.c_str())) SetModified();
  }
}

void Objectbase::ClassRenamed(ModelClass& cls) {
  cls.MarkModulesNamingClass();
  // The forward declarations.
  if (Module* types = GetGlobalTypesModule()) MarkModelObjectChanged(types, false);
}

}  // namespace zuv
