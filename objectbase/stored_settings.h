#pragma once
// The objectbase's settings that its file stores, as one value: the objectbase holds
// one and hands it out whole for reading, the settings section reads and writes it whole.
#include <cstdint>

#include "foundation/char_string.h"
#include "foundation/stored_flag.h"

namespace zuv {

// The ObjectStore option block of the settings section. The yes/no options keep the byte
// the file held.
struct ObjectStoreOptions {
  StoredFlag generateObjectStoreFiles;
  CharString objectStoreSchemaOutput;
  CharString objectStoreSchemaTemplate;
  CharString objectStoreHeaderOutput;
  CharString objectStoreHeaderTemplate;
  CharString objectStoreInitOutput;
  CharString objectStoreInitTemplate;
  CharString objectStoreBackPointerName;

  bool operator==(const ObjectStoreOptions&) const = default;
};

struct StoredSettings : ObjectStoreOptions {
  CharString makefile;
  CharString reservedText1;  // stored and read back; no other use
  StoredFlag linkExtraObject;
  CharString extraLinkObject;
  CharString makefileScheme;
  CharString projectFile;
  CharString defaultProjectFile;
  CharString reservedText2;  // stored and read back; no other use
  CharString compilerName;
  CharString compilerOptions;
  CharString linkerName;
  CharString linkerOptions;
  CharString executableFileName;
  CharString mapFileName;
  CharString libraries;
  CharString definitionFileName;
  CharString name;  // shown in window titles and as header of the printout
  CharString description;
  CharString comment;
  CharString headerPath;
  CharString sourcePath;       // where sources are generated
  CharString headerExtension;  // without the dot
  CharString sourceExtension;  // without the dot
  StoredFlag turboCProjectFile;
  StoredFlag owlSupport;
  StoredFlag mfcSupport;
  StoredFlag generateIncludeForReferences;
  StoredFlag generateIfdefBeforeInclude = true;
  StoredFlag generateOemFont;
  int32_t renameTime = 0;  // seconds since 1970
  // Display options of the slot lists.
  int32_t displayFilter = 31;  // slot kinds and access levels shown
  uint8_t slotDisplayMode = 1;
  int32_t slotSortMode = 2;

  bool operator==(const StoredSettings&) const = default;
};

}  // namespace zuv
