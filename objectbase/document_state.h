#pragma once
// An objectbase as a document, beside the settings its file stores: where its file is,
// whether it changed since it was last read or written, and the defaults the paths and
// the inheritance of what is made in it start from.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/char_string.h"
#include "model/slot_kind.h"
#include "objectbase/stored_settings.h"

namespace zuv {

// Resource text of the default objectbase name; a file name equal to it marks an
// objectbase that was never saved.
inline constexpr int32_t kDefaultObjectbaseNameText = 1132;

// One entry of the objectbase's scratch text list.
struct ObjectbaseTextEntry {
  std::string text;
  std::unique_ptr<ObjectbaseTextEntry> next;
};

class DocumentState {
 public:
  // Of the objectbase file; the working directory at first.
  CharString GetDirectory() const { return directory_; }
  void SetDirectory(std::string_view directory) { directory_ = directory; }
  // With extension, without directory.
  const CharString& GetFileName() const { return fileName_; }
  void SetFileName(std::string_view fileName) { fileName_ = fileName; }
  // The directory's full path; relative names are resolved against it (the process's
  // working directory is not changed).
  std::string EnterDirectory() const;
  // The objectbase file's full path (directory and file name).
  std::string GetFilePath() const;
  // True while the File name is the default name: the objectbase was never saved.
  bool IsUnsaved() const;

  bool IsModified() const { return modified_; }
  void SetModified(bool on) { modified_ = on; }

  // The new-objectbase path defaults ("Path Options").
  const CharString& GetDefaultHeaderPath() const { return defaultHeaderPath_; }
  const CharString& GetDefaultHeaderExtension() const { return defaultHeaderExtension_; }
  const CharString& GetDefaultSourcePath() const { return defaultSourcePath_; }
  const CharString& GetDefaultSourceExtension() const { return defaultSourceExtension_; }
  void SetDefaultHeaderPath(CharString path) { defaultHeaderPath_ = std::move(path); }
  void SetDefaultSourcePath(CharString path) { defaultSourcePath_ = std::move(path); }
  void SetDefaultHeaderExtension(CharString extension) {
    defaultHeaderExtension_ = std::move(extension);
  }
  void SetDefaultSourceExtension(CharString extension) {
    defaultSourceExtension_ = std::move(extension);
  }
  // The six ObjectStore file names a new objectbase starts with (the outputs take the
  // default extensions); the other options keep their defaults.
  ObjectStoreOptions NewObjectStoreFileNames() const;

  // The "Default inheritance mode" setting.
  bool GetDefaultInheritanceVirtual() const { return defaultInheritanceVirtual_; }
  AccessKind GetDefaultInheritanceAccess() const { return defaultInheritanceAccess_; }
  void SetDefaultInheritance(bool isVirtual, AccessKind access) {
    defaultInheritanceVirtual_ = isVirtual;
    defaultInheritanceAccess_ = access;
  }

  // The scratch text list of the add-subclass commands.
  void FreeTextList() { textList_.reset(); }
  const ObjectbaseTextEntry* GetTextList() const { return textList_.get(); }
  // Appends a text to the end of the list.
  void AppendToTextList(std::string_view text);

 private:
  CharString directory_;
  CharString fileName_;
  bool modified_ = false;
  CharString defaultHeaderPath_;
  CharString defaultHeaderExtension_;
  CharString defaultSourcePath_;
  CharString defaultSourceExtension_;
  bool defaultInheritanceVirtual_ = false;
  AccessKind defaultInheritanceAccess_ = AccessKind::kPrivate;
  std::unique_ptr<ObjectbaseTextEntry> textList_;
};

}  // namespace zuv
