#pragma once
// The objectbase file: an int16 kind word, the body (format version, modules, classes,
// inheritance links, slots, instances, datatypes, the settings section) and, for the
// kinds that announce it, the relations block.
//
// A read goes into the objectbase as it comes, but the objectbase takes the file over
// only when all of it was read: a damaged or cut file is reported and the objectbase is
// left as it was before the read (what the read had made is deleted again).
#include <cstdint>
#include <string>
#include <unordered_set>

#include "foundation/char_string.h"
#include "foundation/object_list.h"
#include "foundation/stored_count.h"
#include "model/modules/writability_check.h"
#include "objectbase/settings_section.h"

namespace zuv {

class FileHandle;
class ModelClass;
class Objectbase;
class PlatformWindow;
class RecordContext;

// Resource texts of the file code.
inline constexpr int32_t kTextNotObjectbaseFile = 964;
inline constexpr int32_t kTextClassesSection = 1003;
inline constexpr int32_t kTextInstancesSection = 1004;
inline constexpr int32_t kTextDatatypesSection = 1005;
inline constexpr int32_t kTextLoadingTitle = 1111;
inline constexpr int32_t kTextSettingsSection = 1112;
inline constexpr int32_t kTextLinksSection = 1113;
inline constexpr int32_t kTextSlotsOfClass = 1114;
inline constexpr int32_t kTextImportingTitle = 1116;
inline constexpr int32_t kTextFileDamaged = 1117;
inline constexpr int32_t kTextCannotStore = 1118;

// The kind word a save writes for the objectbase's mode.
int32_t KindWordFor(const Objectbase& objectbase);

// False with a message when the objectbase holds more than the file's 16-bit counts
// can store; nothing should then be written.
bool CheckObjectbaseWritable(Objectbase& objectbase, std::string& message);

// Writes the whole file. False with the message when a count or record does not fit
// the format; write failures are left in the handle (HasWriteError, ErrorText). A caller
// that has just run CheckObjectbaseWritable on the unchanged model says so, and the
// model is not walked for it again.
bool WriteObjectbaseFile(Objectbase& objectbase, FileHandle& file, std::string& message,
                         WritabilityCheck check = WritabilityCheck::kRun);

enum class ReadOutcome {
  Loaded,
  NotObjectbaseFile,  // the kind word is none of 4711 to 4716
  Damaged,            // cut or damaged; nothing was loaded
};

// Reads a whole file into the objectbase: the kind word (which switches the database
// mode), the body and the relations block. On anything but Loaded the objectbase is as
// it was and reason says why. The progress window is opened over parent and closed.
ReadOutcome ReadObjectbaseFile(Objectbase& objectbase, FileHandle& file, PlatformWindow* parent,
                               std::string& reason);

// The relations block, written after and read after the body. Call points of the
// relation lists' own writer and reader.
// Its counts take the width of the file's form.
bool WriteRelationsBlock(Objectbase& objectbase, FileHandle& file, std::string& message,
                         CountWidth width = CountWidth::kNarrow);
void ReadRelationsBlock(Objectbase& objectbase, FileHandle& file, bool merge,
                        CountWidth width = CountWidth::kNarrow);

// The form a save writes the model in: narrow while every count fits 16 bits (the file
// is then byte for byte what it always was), wide past that.
CountWidth CountWidthFor(Objectbase& objectbase);

// A clashing name gets the next numbered suffix: the text after the last "_" is read
// as a number n (0 when none) and the name becomes the part before it, cut so that the
// whole stays within 63 characters, followed by "_" and n + 1. Point gives Point_1,
// Point_1 gives Point_2.
CharString MakeUniqueName(const CharString& name);

// Reads a slot record whose class position names no class into a scratch class, so that
// the file stays in step; the slot is dropped. False when the file is damaged.
bool ReadScratchSlot(Objectbase& objectbase, FileHandle& file, RecordContext& context);

// Before classes that a failed read made are deleted: every inheritance link of them, and
// every link to them, is taken apart from both sides (a cut file may hold one side only).
void DropLinksOfGoingClasses(ObjectListOf<ModelClass>& classes,
                             const std::unordered_set<const ModelClass*>& going);

}  // namespace zuv
