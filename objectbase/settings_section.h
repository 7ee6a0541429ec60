#pragma once
// The last section of the objectbase file's body: file names, make options, the
// objectbase's name, description and comment, the views, the container classes, the
// modules' element lists, generator and database options and the display options.
//
// The section is read into a SettingsSection first and applied to the objectbase only
// when the whole file has been read, so a damaged file changes nothing. The parts that
// other objects own (views, container classes, element lists) go through
// SettingsSectionParts.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/char_string.h"
#include "model/modules/comment_generation_mode.h"
#include "model/record_context.h"
#include "objectbase/stored_settings.h"

namespace zuv {

class FileHandle;

// The settings the section stores, by value: the objectbase's stored settings, the name
// of its global types module and the program-wide comment generation mode.
struct SettingsSection : StoredSettings {
  CharString globalTypesModuleName;  // "" when there is none
  CommentGenerationMode commentGenerationMode = CommentGenerationMode::kShort;

  bool operator==(const SettingsSection&) const = default;
};

// The section's parts that live in other objects. Writers answer false with a message
// when what they hold cannot be stored (a count above the 16-bit limit) and then write
// nothing; readers stop at the first damage, which the handle then reports.
struct SettingsSectionParts {
  // Views: the int16 count and the records.
  std::function<bool(FileHandle&, std::string&)> writeViews;
  std::function<void(FileHandle&, int32_t version)> readViews;
  // Container classes: the int16 count and the records. The reader collects them, the
  // objectbase takes them over when the load succeeds.
  std::function<bool(FileHandle&, std::string&)> writeContainerClasses;
  std::function<void(FileHandle&)> readContainerClasses;
  // The modules' element lists: int16 count, then per module its name and its list.
  std::function<bool(FileHandle&, std::string&)> writeElementLists;
  std::function<void(FileHandle&, int32_t version)> readElementLists;
};

// What the writer needs to know besides the values.
struct SettingsWriteOptions {
  // The kind word written before the body: the ObjectStore option block follows it.
  int32_t kindWord = kKindWordPlainRelations;
};

// Writes the section (format version 39, every item). False and the message when a
// part refused; the handle's write error is left to the caller.
bool WriteSettingsSection(FileHandle& file, const SettingsSection& section,
                          const SettingsSectionParts& parts, const SettingsWriteOptions& options,
                          std::string& message);

// Reads the section of a file of the given version and kind word into section, which
// holds the objectbase's current values (items the file lacks keep them). now is the
// rename time of a file older than version 30.
void ReadSettingsSection(FileHandle& file, int32_t version, int32_t kindWord,
                         SettingsSection& section, const SettingsSectionParts& parts, int32_t now);

// The default back-pointer name of files before version 34.
inline constexpr const char* kDefaultBackPointerName = "os_bptr";
// Reserved text 2 of files before version 31.
inline constexpr const char* kUnknownReservedText2 = "unknown.cod";

}  // namespace zuv
