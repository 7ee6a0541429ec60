// Renaming an identifier over the whole objectbase.
#include "model/modules/module.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "foundation/word_text.h"
#include "objectbase/objectbase.h"

namespace zuv {

void Objectbase::RenameIdentifier(std::string_view oldName, std::string_view newName, uint8_t flagA,
                                  uint8_t flagB) {
  if (oldName.empty()) return;
  // The names may point into a text that changes below.
  std::string oldText(oldName);
  std::string newText(newName);
  for (CharString* text : {&name, &description, &comment}) {
    if (ReplaceWholeWordInString(*text, oldText, newText, flagA)) SetModified();
  }
  for (ModelClass* cls : classes) cls->ReplaceIdentifier(oldText, newText, flagA, flagB);
  for (Datatype* datatype : datatypes) datatype->RenameIdentifier(oldText, newText, flagA);
  for (Module* module : moduleLists.Modules()) {
    if (module->RenameIfNamed(oldText, newText.c_str())) SetModified();
  }
}

}  // namespace zuv
