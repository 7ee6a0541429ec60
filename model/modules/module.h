#pragma once
// One generated file of an objectbase, a header or a source: a named, ordered list of
// module elements with the file's name, its include-guard symbol and the modification
// time the file had when it was last generated.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/list_membership.h"
#include "foundation/model_object.h"
#include "foundation/object_list.h"
#include "foundation/prefetching_walk.h"
#include "foundation/small_object_storage.h"
#include "model/modules/module_editor.h"
#include "model/modules/module_element.h"
#include "model/modules/module_reference.h"

namespace zuv {

class ControlHolder;
class FileHandle;
class FindReplaceContext;
class ModuleLists;
class PlatformWindow;
class RowPicture;
class SelectionList;

// The picture of an element's icon id (ModuleElement::GetIconId) in a row, or null.
using ElementPictures = std::function<const RowPicture*(int32_t iconId)>;

// Format versions of the objectbase file that the module records depend on.
constexpr int32_t kModuleRecordVersion = 36;  // one record per module, element lists
constexpr int32_t kClassListVersion = 27;     // element lists of class names only

// The largest count a 16-bit field of the objectbase file holds.
constexpr int32_t kMaxStoredCount = 32767;

// The program-wide comment of every default module.
const CharString& GetDefaultModuleComment();
void SetDefaultModuleComment(std::string_view comment);

class Module final : public ModelObject, public InSmallObjectStorageLane<StorageLane::kModules> {
 public:
  // A module of the given module lists (which own it and hold it at the end of their
  // module list), or a free module owned by the caller when lists is null. Comment is
  // the default module comment.
  Module(ModuleLists* lists, std::string_view name);
  // Closes its dialogs, deletes the include elements that name it, leaves the module
  // list and destroys every element: module-owned elements are deleted, the model
  // objects of model-linked elements are deleted with them.
  ~Module() override;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // new Module(lists, name).
  static Module* ConstructNamed(ModuleLists* lists, std::string_view name);
  // "Default Module" (made unique among the modules of the lists), with the default
  // flag; no elements (ModuleLists::GetDefaultModule adds the three meta commands).
  static Module* ConstructDefault(ModuleLists* lists);
  // A module named as given whose elements are clones of the template's.
  static Module* ConstructFromTemplate(Module& templ, std::string_view name);

  ModuleLists* GetLists() const { return lists_; }
  ObjectListOf<ModuleElement>& Elements() { return elements_; }
  const ObjectListOf<ModuleElement>& Elements() const { return elements_; }
  int32_t GetElementCount() const { return elements_.Count(); }
  // For walks ahead of a pass over every module that looks at its elements' count and
  // its kind, not at its texts.
  void FetchChecksAhead() const {
    FetchListCount(elements_);
    FetchSpan(&library_, static_cast<size_t>(&isDefault_ + 1 - &library_));
  }
  // Include elements anywhere whose target is this module.
  const ObjectListOf<IncludeModuleElement>& IncludingElements() const { return including_; }
  // The classes and slots that name it (their ModuleReference): cleared here, visiting
  // only them; the module's deletion clears them too.
  void ClearReferences();
  bool IsReferenced() const { return references_ != nullptr; }
  int32_t CountReferences() const;

  const CharString& GetName() const { return name_; }
  void SetName(std::string_view name) { AssignName(name); }
  // The own comment, or the program-wide one for the default module.
  const CharString& GetComment() const;
  void SetComment(std::string_view comment);
  // The own comment, for the importer's comment collector.
  CharString& CommentBuffer() { return comment_; }
  const CharString& GetFileName() const { return fileName_; }
  // Also sets the file time to that of the file at the new path.
  void SetFileName(std::string_view fileName);
  CharString GetIncludeBlocker() const { return includeBlocker_; }
  void SetIncludeBlocker(std::string_view symbol) { includeBlocker_ = symbol; }
  // True for the default module, else the library flag.
  bool IsLibrary() const { return isDefault_ || library_; }
  void SetLibrary(bool library) { library_ = library; }
  bool IsHeader() const { return header_; }
  void SetHeader(bool header) { header_ = header; }
  bool IsDefault() const { return isDefault_; }

  int32_t GetFileTime() const { return fileTime_; }
  // A time set from outside says nothing about the bytes: the digest is forgotten.
  void SetFileTime(int32_t time) {
    fileTime_ = time;
    writtenDigest_ = 0;
  }
  // A digest of the bytes the generator last wrote to the file or found there, never 0;
  // 0 when not known (not kept in the objectbase file). File times count whole seconds:
  // a hand edit within the second of the generation shows only in the bytes.
  uint64_t GetWrittenDigest() const { return writtenDigest_; }
  void SetWrittenDigest(uint64_t digest) { writtenDigest_ = digest; }
  // Modification time of the file at GetFullPath, 0 when there is none.
  int32_t ReadFileTime() const;
  void UpdateFileTime() { fileTime_ = ReadFileTime(); }

  // File name with the header path (header modules) or source path in front; a module
  // holding a persistent class in POET mode gets the extension "hcd".
  CharString GetFullPath() const;
  // The same into the caller's buffer, which it replaces (a pass over many modules).
  void GetFullPath(std::string& out) const;
  // The part of the full path in front of a file name that holds no separator: the header
  // or source path with a separator after it, or nothing; into out, which it replaces.
  // It hangs on the lists' host and the header flag alone.
  void GetPathFolder(std::string& out) const;
  // An 8.3 name that no other module of the lists uses.
  CharString MakeDefaultFileName() const;
  // The same for a name and header flag typed for this module but not stored yet.
  CharString MakeDefaultFileName(std::string_view name, bool header) const;
  // Name with " (default module)", or " (header)", " (lib)", " (empty)".
  CharString GetDisplayName() const;
  bool HasNothingToGenerate() const;
  bool HasSameElementsAs(const Module& other) const;
  bool HoldsPersistentClass() const;
  // Writes the module's file through the installed module writer; false stops the
  // whole command (also when no writer is installed, after a message).
  bool Generate(bool updateMode);
  // Renames on an exact match of the whole name; true when renamed.
  bool RenameIfNamed(std::string_view oldName, const char* newName);
  // Before a file is read again: model-linked elements leave the module, every other
  // element is destroyed.
  void RemoveAllElements();
  // An imported header module: the include guard around its content (an "ifndef" first,
  // the "define" of its symbol next, the matching "endif" last; comments around them do
  // not count) is taken out and its symbol becomes the IncludeBlocker. Nothing changes
  // for any other module or shape (include_guard.cpp).
  void StripIncludeGuard();

  // Element rows of the open edit dialog; see MarkModelObjectChanged.
  void RefreshElementRow(ModuleElement& element, bool remove) {
    // A module whose list is being read has nothing to stamp and, mostly, no dialog.
    if (!readingElements_ || editDialog_) StampAndRefreshRow(element, remove);
  }
  void OpenEditDialog(PlatformWindow* parent);
  void OpenCommentDialog(PlatformWindow* parent);
  void ForgetEditDialog() { (void)editDialog_.release(); }
  void ForgetCommentDialog() { (void)commentDialog_.release(); }
  ModuleEditor* GetEditDialog() const { return editDialog_.get(); }
  ModuleEditor* GetCommentDialog() const { return commentDialog_.get(); }

  // One row per element in list order: the element, its Describe text and the picture
  // of its icon. The list is emptied first.
  void FillElementList(SelectionList& list, const ElementPictures& pictures) const;
  // The same into a list box, without pictures.
  void FillElementListBox(ControlHolder& holder) const;
  // Runs "Change order of items" over the element list (its Sort keeps the order, every
  // pair compares equal); answers the dialog's end code.
  int ChangeElementOrder();
  // The element list takes the given order: the given elements that belong to this
  // module first (each once), then the module's others in their order, so that no
  // element is lost whatever the order names.
  void ReorderElements(const std::vector<ModuleElement*>& order);
  // Moves an element of this module before another one of it, or to the end when
  // before is null or not in the module.
  void PlaceElementBefore(ModuleElement& element, const ModuleElement* before);

  // Find and replace over the module's fields and its elements; false stops.
  bool FindReplace(FindReplaceContext& context);

  // Objectbase-file records. The writers refuse (false, message set, nothing written)
  // what a 16-bit field cannot hold.
  void WriteRecord(FileHandle& file) const;
  // Reads into a module that was just built empty in the lists; before version 36 this
  // module becomes the header module and a source module is made beside it.
  void ReadRecord(FileHandle& file, int32_t version);
  bool CheckElementsWritable(std::string& message) const;
  bool WriteElements(FileHandle& file, std::string& message) const;
  // An unknown element kind marks the file damaged and stops reading.
  void ReadElements(FileHandle& file, int32_t version);

 private:
  friend class ModuleElement;
  friend class IncludeModuleElement;
  friend class ModuleLists;
  friend class ModuleReference;

  // A nameless module of the lists for a record that is read next: the stamps are those
  // given (one stamping for a whole block of records), with a change count of its own;
  // the comment is left to the record.
  Module(ModuleLists* lists, const ModelObject& stamps);
  void StampAndRefreshRow(ModuleElement& element, bool remove);
  // The touch an element's arrival or departure gives, put off while the module waits for
  // the stamps of its element list (see ModuleLists::StampsFromElementLists).
  void TouchForElements();
  bool AwaitsListStamps() const;

  // Every change of the name or the file name goes through these, so that the lists'
  // lookups stay in step.
  void AssignName(std::string_view name);
  void AssignFileName(std::string_view fileName);
  // The same with a text of its own, which the module keeps instead of a copy.
  void TakeName(CharString&& name);
  void TakeFileName(CharString&& fileName);

  // The fields that the passes over every module read lie together: the element count
  // and the flags in one cache line; the lists, the references, the listing mark and the
  // includes' count in the next, so that a pass over thousands of modules fetches a line
  // or two of each.
  ObjectListOf<ModuleElement> elements_{Ownership::Shares};
  bool library_ = false;
  bool header_ = false;
  bool isDefault_ = false;
  // While its element list is read: the stamps that follow the list are the module's,
  // so the elements entering it do not stamp it.
  bool readingElements_ = false;
  bool touchAwaited_ = false;
  ModuleLists* lists_ = nullptr;
  // The first of the links that name it (ModuleReference).
  ModuleReference* references_ = nullptr;
  // In its lists' list of modules (ModuleLists::IsListed).
  bool listed_ = false;
  ObjectListOf<IncludeModuleElement> including_{Ownership::Shares};
  // Elements enter and leave through it, so that moving one out of a long module does not
  // walk the module.
  ListMembership elementPlaces_{elements_};
  CharString name_;
  CharString comment_;
  CharString fileName_;
  CharString includeBlocker_;
  int32_t fileTime_ = 0;
  // The StampsFromElementLists under which it was read, 0 for none; the time of the last
  // touch put off, which it takes when it is touched at the end.
  uint32_t stampsAwaited_ = 0;
  int32_t awaitedTouchTime_ = 0;
  uint64_t writtenDigest_ = 0;
  std::unique_ptr<ModuleEditor> editDialog_;
  std::unique_ptr<ModuleEditor> commentDialog_;
};

// Stamps the module (current user, now); with notify, the open "Edit modules" window
// of its objectbase is refilled.
void MarkModelObjectChanged(Module* module, bool notify);

}  // namespace zuv
