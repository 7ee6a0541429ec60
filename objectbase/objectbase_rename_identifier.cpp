// Renaming an identifier over the whole objectbase.
#include "model/modules/module.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "foundation/word_text.h"
#include "objectbase/objectbase.h"

namespace zuv {

void Objectbase::RenameIdentifier(std::string_view oldName, std::string_view newName,
                                  bool wholeWord, bool option) {
  if (oldName.empty()) return;
  // The names may point into a text that changes below.
  std::string oldText(oldName);
  std::string newText(newName);
  for (CharString* text : {&name, &description, &comment}) {
    if (ReplaceWholeWordInString(*text, oldText, newText, wholeWord)) SetModified();
  }
  for (ModelClass* cls : classes) cls->ReplaceIdentifier(oldText, newText, wholeWord, option);
  for (Datatype* datatype : datatypes) datatype->RenameIdentifier(oldText, newText, wholeWord);
  for (Module* module : moduleLists.Modules()) {
    if (module->RenameIfNamed(oldText, newText.c_str())) SetModified();
  }
}

}  // namespace zuv
