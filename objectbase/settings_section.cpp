/*
 * Stores and restores the settings as a plain sequence of values without tags, so the reader must
 * take the items in exactly the order the writer put them. The writer knows one current layout,
 * while the reader picks the items by the file's version and drops, defaults or keeps the rest.
 * Views, container classes and element lists pass through callbacks at fixed places in the
 * sequence. The reader reports trouble only through the file handle and stops at several points
 * once that is damaged, because one misread count would shift everything behind it.
 */
#include "objectbase/settings_section.h"

#include "foundation/records.h"
#include "objectbase/body_format.h"
#include "platform/file_handle.h"

namespace zuv {
namespace {

namespace sv = body_format::settings_version;

// A flag takes up an int16 of which only the low byte counts: 256 reads as 0 and 257 as 1.
uint8_t ReadFlagByte(FileHandle& file) {
  return static_cast<uint8_t>(ReadInt16(file) & 0xFF);
}

// The order must match ReadObjectStoreOptions, with the back-pointer name last, because older
// blocks end before it. The caller checks the kind word.
void WriteObjectStoreOptions(FileHandle& file, const SettingsSection& s) {
  StreamWriteFlag(file, s.generateObjectStoreFiles.Byte());
  StreamWriteCharString(file, s.objectStoreSchemaOutput);
  StreamWriteCharString(file, s.objectStoreSchemaTemplate);
  StreamWriteCharString(file, s.objectStoreHeaderOutput);
  StreamWriteCharString(file, s.objectStoreHeaderTemplate);
  StreamWriteCharString(file, s.objectStoreInitOutput);
  StreamWriteCharString(file, s.objectStoreInitTemplate);
  StreamWriteCharString(file, s.objectStoreBackPointerName);
}

// When the version or the kind word rules the block out, nothing is read: the file position and
// the texts stay as they are and only the flag is cleared.
void ReadObjectStoreOptions(FileHandle& file, int32_t version, int32_t kindWord,
                            SettingsSection& s) {
  if (version < sv::kObjectStoreBlock || !IsObjectStoreKindWord(kindWord)) {
    s.generateObjectStoreFiles = false;
    return;
  }
  s.generateObjectStoreFiles = StoredFlag::FromByte(ReadFlagByte(file));
  s.objectStoreSchemaOutput = ReadCharString(file);
  s.objectStoreSchemaTemplate = ReadCharString(file);
  s.objectStoreHeaderOutput = ReadCharString(file);
  s.objectStoreHeaderTemplate = ReadCharString(file);
  s.objectStoreInitOutput = ReadCharString(file);
  s.objectStoreInitTemplate = ReadCharString(file);
  if (version >= sv::kBackPointerName) {
    s.objectStoreBackPointerName = ReadCharString(file);
  } else {
    s.objectStoreBackPointerName = kDefaultBackPointerName;
  }
}

// A missing writer leaves a count of 0, the one value ReadEmptyPart accepts, so the part keeps its
// place in the sequence.
bool WritePart(const std::function<bool(FileHandle&, std::string&)>& writer, FileHandle& file,
               std::string& message) {
  if (!writer) {
    StreamWriteInt16(file, 0);
    return true;
  }
  return writer(file, message);
}

// A part without a reader still has to be passed over: only an empty one can be.
void ReadEmptyPart(FileHandle& file) {
  // The length of the records behind a nonzero count is not known here, so reading on would take
  // their bytes for later settings.
  if (ReadInt16(file) != 0) file.MarkDamaged("A section of the file cannot be read.");
}

}  // namespace

// On false the items ahead of the refused part have already been written, so the section in the
// file is incomplete.
bool WriteSettingsSection(FileHandle& file, const SettingsSection& s,
                          const SettingsSectionParts& parts, const SettingsWriteOptions& options,
                          std::string& message) {
  StreamWriteCharString(file, s.globalTypesModuleName);
  StreamWriteCharString(file, s.makefile);
  StreamWriteCharString(file, s.reservedText1);
  // Nothing sets the link-extra-object flag; it is stored as 0.
  StreamWriteFlag(file, 0);
  StreamWriteCharString(file, s.extraLinkObject);
  StreamWriteCharString(file, s.makefileScheme);
  StreamWriteCharString(file, s.projectFile);
  StreamWriteCharString(file, s.defaultProjectFile);
  StreamWriteCharString(file, s.reservedText2);
  StreamWriteCharString(file, s.compilerName);
  StreamWriteCharString(file, s.compilerOptions);
  StreamWriteCharString(file, s.linkerName);
  StreamWriteCharString(file, s.linkerOptions);
  StreamWriteCharString(file, s.executableFileName);
  StreamWriteCharString(file, s.mapFileName);
  StreamWriteCharString(file, s.libraries);
  StreamWriteCharString(file, s.definitionFileName);
  StreamWriteCharString(file, s.name);
  StreamWriteCharString(file, s.description);
  StreamWriteCharString(file, s.comment);
  if (!WritePart(parts.writeViews, file, message)) return false;
  StreamWriteCharString(file, s.headerPath);
  StreamWriteCharString(file, s.sourcePath);
  StreamWriteCharString(file, s.headerExtension);
  StreamWriteCharString(file, s.sourceExtension);
  if (!WritePart(parts.writeContainerClasses, file, message)) return false;
  StreamWriteFlag(file, s.turboCProjectFile.Byte());
  StreamWriteFlag(file, s.owlSupport.Byte());
  StreamWriteFlag(file, s.mfcSupport.Byte());
  StreamWriteInt16(file, static_cast<int16_t>(CommentModeCode(s.commentGenerationMode)));
  StreamWriteFlag(file, s.generateIncludeForReferences.Byte());
  StreamWriteFlag(file, 0);   // no text follows
  StreamWriteInt16(file, 1);  // reserved number
  if (!WritePart(parts.writeElementLists, file, message)) return false;
  StreamWriteFlag(file, s.generateIfdefBeforeInclude.Byte());
  StreamWriteFlag(file, s.generateOemFont.Byte());
  StreamWriteInt32(file, s.renameTime);
  // The kind word must equal the one stored in the file, because the reader decides by that: a
  // mismatch would shift everything after this point by the block's eight items.
  if (IsObjectStoreKindWord(options.kindWord)) WriteObjectStoreOptions(file, s);
  // Only the low 16 bits are stored: 0x12345 goes out as 0x2345.
  StreamWriteInt16(file, static_cast<int32_t>(s.displayFilter & 0xFFFF));
  StreamWriteInt16(file, s.slotDisplayMode);
  StreamWriteInt16(file, static_cast<int32_t>(s.slotSortMode & 0xFFFF));
  return true;
}

// Damage can end the read early with s partly filled, and the items after the last test are not
// checked here, so the caller has to ask the handle before using s.
void ReadSettingsSection(FileHandle& file, int32_t v, int32_t kindWord, SettingsSection& s,
                         const SettingsSectionParts& parts, int32_t now) {
  // Older files hold six or four other texts in this place; they are read and dropped only to
  // reach the next item.
  if (v < sv::kGlobalTypesModule) {
    const int legacy = v >= sv::kLegacyTextsSix ? 6 : 4;
    for (int i = 0; i < legacy; ++i) (void)ReadCharString(file);
  } else {
    s.globalTypesModuleName = ReadCharString(file);
  }
  if (v >= sv::kMakefile) {
    s.makefile = ReadCharString(file);
    s.reservedText1 = ReadCharString(file);
  }
  // The stored number is passed over and the flag becomes false whatever the file says, in line
  // with the 0 the writer stores.
  if (v >= sv::kExtraLinkObject) {
    (void)ReadInt16(file);
    s.linkExtraObject = false;
    s.extraLinkObject = ReadCharString(file);
  }
  // This text exists only between the two versions, both included, and has to be consumed there
  // although it is not kept.
  if (v >= sv::kLegacyTextFrom && v <= sv::kLegacyTextUntil) (void)ReadCharString(file);
  if (v >= sv::kMakefileScheme) s.makefileScheme = ReadCharString(file);
  if (v >= sv::kProjectFiles) {
    s.projectFile = ReadCharString(file);
    s.defaultProjectFile = ReadCharString(file);
    s.reservedText2 = ReadCharString(file);
  } else {
    // These fallbacks copy values settled above, so they must come after makefile and
    // makefileScheme have been read.
    s.projectFile = s.makefile;
    s.defaultProjectFile = s.makefileScheme;
    s.reservedText2 = kUnknownReservedText2;
  }
  if (v >= sv::kMakeOptions) {
    s.compilerName = ReadCharString(file);
    s.compilerOptions = ReadCharString(file);
    s.linkerName = ReadCharString(file);
    s.linkerOptions = ReadCharString(file);
    s.executableFileName = ReadCharString(file);
    s.mapFileName = ReadCharString(file);
    s.libraries = ReadCharString(file);
    s.definitionFileName = ReadCharString(file);
  }
  if (v >= sv::kNames) {
    s.name = ReadCharString(file);
    s.description = ReadCharString(file);
    s.comment = ReadCharString(file);
  }
  if (file.IsDamaged()) return;
  if (v >= sv::kViews) {
    if (parts.readViews) {
      parts.readViews(file, v);
    } else {
      ReadEmptyPart(file);
    }
  }
  if (file.IsDamaged()) return;
  if (v >= sv::kPaths) {
    s.headerPath = ReadCharString(file);
    s.sourcePath = ReadCharString(file);
    s.headerExtension = ReadCharString(file);
    s.sourceExtension = ReadCharString(file);
  }
  if (v >= sv::kContainerClasses) {
    if (parts.readContainerClasses) {
      parts.readContainerClasses(file);
    } else {
      ReadEmptyPart(file);
    }
  }
  if (file.IsDamaged()) return;
  // Unlike the texts above, a flag missing from an older file does not keep its current value but
  // becomes a default StoredFlag.
  s.turboCProjectFile = v >= sv::kTurboC ? StoredFlag::FromByte(ReadFlagByte(file)) : StoredFlag();
  s.owlSupport = v >= sv::kOwl ? StoredFlag::FromByte(ReadFlagByte(file)) : StoredFlag();
  s.mfcSupport = v >= sv::kMfc ? StoredFlag::FromByte(ReadFlagByte(file)) : StoredFlag();
  // The text and the number at the end are dropped; the writer stores a 0 flag and a 1 there, so
  // its own files have no text to skip.
  if (v >= sv::kGeneratorOptions) {
    s.commentGenerationMode = static_cast<CommentGenerationMode>(ReadInt16(file));
    s.generateIncludeForReferences = StoredFlag::FromByte(ReadFlagByte(file));
    // A flag: only its low byte says whether a text follows.
    if (ReadFlagByte(file) != 0) (void)ReadCharString(file);
    (void)ReadInt16(file);
  }
  if (file.IsDamaged()) return;
  if (v >= sv::kElementLists) {
    if (parts.readElementLists) {
      parts.readElementLists(file, v);
    } else {
      ReadEmptyPart(file);
    }
  }
  if (file.IsDamaged()) return;
  if (v >= sv::kIfdefAndOemFont) {
    s.generateIfdefBeforeInclude = StoredFlag::FromByte(ReadFlagByte(file));
    s.generateOemFont = StoredFlag::FromByte(ReadFlagByte(file));
  } else {
    s.generateIfdefBeforeInclude = false;
    s.generateOemFont = false;
  }
  s.renameTime = v >= sv::kRenameTime ? ReadInt32(file) : now;
  // The block is there when the file was written in ObjectStore mode, which its kind
  // word says, whatever the mode of the objectbase that reads it.
  if (IsObjectStoreKindWord(kindWord) && v >= sv::kObjectStoreBlockRead) {
    // The version is tested again inside: a file below kObjectStoreBlock has nothing read here and
    // only gets its flag cleared.
    ReadObjectStoreOptions(file, v, kindWord, s);
  }
  // A filter with its top bit set comes back from ReadInt16 as a negative number; the mask turns
  // -32767 into 0x8001 again.
  if (v >= sv::kDisplayOptions) {
    // The filter is a bit mask stored in 16 bits.
    s.displayFilter = ReadInt16(file) & 0xFFFF;
    s.slotDisplayMode = static_cast<uint8_t>(ReadInt16(file) & 0xFF);
    s.slotSortMode = ReadInt16(file);
  }
}

}  // namespace zuv
