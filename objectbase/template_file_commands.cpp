/*
 * Opens the makefile scheme or an ObjectStore template in the built-in editor. Each public command
 * picks a file name from the stored settings and pairs it with its title, its message for an empty
 * name and its default text. EditTemplateFile then does the common work in order: check the name,
 * back up the file, open the editor.
 */
#include "objectbase/template_file_commands.h"

#include <string>

#include "foundation/char_string.h"
#include "foundation/file_helpers.h"
#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "model/model_context.h"
#include "objectbase/document_state.h"
#include "objectbase/layout_options.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/stored_settings.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

bool EditTemplateFile(Objectbase& ob, const CharString& fileName, int32_t titleText,
                      int32_t emptyText, std::string_view defaultText, PlatformWindow* parent) {
  if (fileName.IsEmpty()) {
    ContextOf(ob).WindowServices().ShowError(LoadResourceString(emptyText), 0, parent);
    return false;
  }
  // The backup is of the file the editor opens, not of the name resolved elsewhere.
  if (LayoutOptionsOf(ob).warnings.IsSet()) {
    // The stored name is joined to the objectbase's directory first, so the program's current
    // directory does not decide which file is copied.
    const std::string path =
        ResolveFileName(JoinPath(DocumentOf(ob).GetDirectory().View(), fileName.View()));
    // A file that does not exist yet has nothing to copy. The editor opens whatever comes of the
    // backup.
    if (IsRegularFile(path)) MakeBackupFile(path, ContextOf(ob).WindowServices());
  }
  return OpenObjectbaseFileEditor(ob, fileName.View(), LoadResourceString(titleText),
                                  std::string(defaultText), parent);
}

}  // namespace

bool EditMakefileScheme(Objectbase& ob, PlatformWindow* parent) {
  return EditTemplateFile(ob, SettingsOf(ob).makefileScheme, kTextMakefileSchemeTitle,
                          kTextNoMakefileScheme, kDefaultMakefileScheme, parent);
}

// The three ObjectStore commands share one message for an empty name; their titles and default
// texts differ.
bool EditSchemaTemplate(Objectbase& ob, PlatformWindow* parent) {
  return EditTemplateFile(ob, SettingsOf(ob).objectStoreSchemaTemplate, kTextSchemaTemplateTitle,
                          kTextNoTemplateName, kDefaultSchemaTemplate, parent);
}

bool EditTypeSpecHeaderTemplate(Objectbase& ob, PlatformWindow* parent) {
  return EditTemplateFile(ob, SettingsOf(ob).objectStoreHeaderTemplate, kTextTypeSpecHeaderTitle,
                          kTextNoTemplateName, kDefaultTypeSpecHeaderTemplate, parent);
}

bool EditTypeSpecInitTemplate(Objectbase& ob, PlatformWindow* parent) {
  return EditTemplateFile(ob, SettingsOf(ob).objectStoreInitTemplate, kTextTypeSpecInitTitle,
                          kTextNoTemplateName, kDefaultTypeSpecInitTemplate, parent);
}

}  // namespace zuv
