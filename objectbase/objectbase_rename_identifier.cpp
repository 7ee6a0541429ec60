// Renaming an identifier over the whole objectbase, and what a class's new name changes.
#include "foundation/refused_list.h"
#include "foundation/word_text.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_open_save.h"
#include "platform/services.h"

namespace zuv {

// Works through the settings texts, the classes, the datatypes and the modules in turn, and
// returns what had to keep the old name. An empty old name changes nothing.
std::vector<std::string> Objectbase::RenameIdentifier(std::string_view oldName,
                                                      std::string_view newName, bool wholeWord,
                                                      bool option) {
  std::vector<std::string> left;
  if (oldName.empty()) return left;
  // The names may point into a text that changes below.
  std::string oldText(oldName);
  std::string newText(newName);
  for (CharString* text : {&settings_.name, &settings_.description, &settings_.comment}) {
    if (ReplaceWholeWordInString(*text, oldText, newText, wholeWord)) SetModified();
  }
  // Each class gets the list too, so that it can add its own refusals.
  for (ModelClass* cls : GetClassList())
    cls->ReplaceIdentifier(oldText, newText, wholeWord, option, &left);
  for (Datatype* datatype : GetDatatypeList()) {
    if (datatype->MayCurrentUserChange()) {
      // A datatype the user may not change is run with kProbe instead, and is listed only when
      // that returns true. Those without the old name thus stay out of the report.
      datatype->RenameIdentifier(oldText, newText, wholeWord);
    } else if (datatype->RenameIdentifier(oldText, newText, wholeWord, Replacement::kProbe)) {
      left.push_back("datatype " + datatype->GetName().Str());
    }
  }
  for (Module* module : GetModuleLists()->Modules()) {
    // Module names must match as a whole, whatever wholeWord says: renaming "Foo" leaves a module
    // "FooBar" alone.
    if (module->GetName().View() != oldText) continue;
    if (!module->MayCurrentUserChange()) {
      left.push_back("module " + module->GetName().Str());
    } else if (module->RenameIfNamed(oldText, newText.c_str())) {
      SetModified();
    }
  }
  // One message at the end covers all refusals, instead of one for each object.
  if (!left.empty()) ReportLeftByRename(left);
  return left;
}

void Objectbase::ReportLeftByRename(const std::vector<std::string>& left) {
  WindowServices().ShowInfo(
      RefusedListText("You may not change these; they keep the old name:", left), 0,
      GetObjectbaseFrame(this).GetApplicationWindow());
}

// Changes no text itself: it marks the modules concerned, and the global types module if there is
// one.
void Objectbase::ClassRenamed(ModelClass& cls) {
  cls.MarkModulesNamingClass();
  // The forward declarations.
  if (Module* types = GetModelStore().Modules().GetGlobalTypesModule())
    MarkModelObjectChanged(types, false);
}

}  // namespace zuv
