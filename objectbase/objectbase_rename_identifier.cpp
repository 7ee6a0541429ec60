// Renaming an identifier over the whole objectbase.
#include "foundation/word_text.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/modules/module.h"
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
  for (ModelClass* cls : GetClassList()) cls->ReplaceIdentifier(oldText, newText, flagA, flagB);
  for (Datatype* datatype : GetDatatypeList()) datatype->RenameIdentifier(oldText, newText, flagA);
  for (Module* module : GetModuleLists()->Modules()) {
    if (module->RenameIfNamed(oldText, newText.c_str())) SetModified();
  }
}

}  // namespace zuv
