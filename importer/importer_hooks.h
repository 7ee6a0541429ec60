#pragma once
// The importer's part of the objectbase hooks.
namespace zuv {

struct ObjectbaseHooks;

// The import driver as the source importer, its file import and the method update.
void AddImporterHooks(ObjectbaseHooks& hooks);

}  // namespace zuv
