/*
 * Looks up a text in one of the application's two resource libraries, chosen by the id. Without an
 * application there is no library, and the id counts as not found.
 */
#include "foundation/resource_text.h"

#include "foundation/main_application.h"
#include "platform/resource_library.h"
#include "platform/services.h"

namespace zuv {

std::string LoadResourceString(int32_t id) {
  MainApplication* app = GetApplicationOrNull();
  ResourceLibrary* library = nullptr;
  if (app) library = id < kSecondLibraryFirstId ? &app->MainResources() : &app->SecondResources();
  ResourceLibrary* previous = SetCurrentResourceLibrary(library);
  std::string text;
  bool found = library && library->HasString(id);
  if (found) text = library->GetString(id);
  // Restored before the message box is shown, so the box runs with the caller's library current.
  SetCurrentResourceLibrary(previous);
  if (!found) {
    // The same message for both libraries.
    CurrentServices().ShowInfo("DEZUZE1.DLL: String not found, ID=" + std::to_string(id));
  }
  return text;
}

CharString LoadResourceText(int32_t id) {
  return CharString(LoadResourceString(id));
}

}  // namespace zuv
