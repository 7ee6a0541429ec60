#include "objectbase/template_file_commands.h"

#include <string>

#include "foundation/char_string.h"
#include "foundation/file_helpers.h"
#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_commands.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

bool EditTemplateFile(Objectbase& ob, const CharString& fileName, int32_t titleText,
                      int32_t emptyText, std::string_view defaultText, PlatformWindow* parent) {
  if (fileName.IsEmpty()) {
    ob.WindowServices().ShowError(LoadResourceString(emptyText), 0, parent);
    return false;
  }
  // The backup is of the file the editor opens, not of the name resolved elsewhere.
  if (ob.GetLayoutOptions().warnings.IsSet()) {
    const std::string path =
        ResolveFileName(JoinPath(ob.Document().GetDirectory().View(), fileName.View()));
    if (IsRegularFile(path)) MakeBackupFile(path, ob.WindowServices());
  }
  return OpenObjectbaseFileEditor(ob, fileName.View(), LoadResourceString(titleText),
                                  std::string(defaultText), parent);
}

}  // namespace

bool EditMakefileScheme(Objectbase& ob, PlatformWindow* parent) {
  return EditTemplateFile(ob, ob.Settings().makefileScheme, kTextMakefileSchemeTitle,
                          kTextNoMakefileScheme, kDefaultMakefileScheme, parent);
}

bool EditSchemaTemplate(Objectbase& ob, PlatformWindow* parent) {
  return EditTemplateFile(ob, ob.Settings().objectStoreSchemaTemplate, kTextSchemaTemplateTitle,
                          kTextNoTemplateName, kDefaultSchemaTemplate, parent);
}

bool EditTypeSpecHeaderTemplate(Objectbase& ob, PlatformWindow* parent) {
  return EditTemplateFile(ob, ob.Settings().objectStoreHeaderTemplate, kTextTypeSpecHeaderTitle,
                          kTextNoTemplateName, kDefaultTypeSpecHeaderTemplate, parent);
}

bool EditTypeSpecInitTemplate(Objectbase& ob, PlatformWindow* parent) {
  return EditTemplateFile(ob, ob.Settings().objectStoreInitTemplate, kTextTypeSpecInitTitle,
                          kTextNoTemplateName, kDefaultTypeSpecInitTemplate, parent);
}

}  // namespace zuv
