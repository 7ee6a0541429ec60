#pragma once
// Base of every model object a user can create and change: who created it and when,
// who changed it last and when, and which group owns it.
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/char_string.h"
#include "foundation/object_list.h"
#include "foundation/prefetching_walk.h"

namespace zuv {

class FileHandle;
class TransferBuffer;
class GroupRecord;

// Tag of the constructors that make an object whose file record is read straight after:
// they leave out the defaults and stamps that the record replaces.
struct ForReading {};
inline constexpr ForReading kForReading{};

class ModelObject : public ListObject {
 public:
  ModelObject();  // stamped with the current user, group and time
  // Not stamped until its record gives the stamps, or StampNow.
  explicit ModelObject(ForReading) {}
  ~ModelObject() override;
  ModelObject(const ModelObject&) = default;
  ModelObject& operator=(const ModelObject&) = default;

  // True when the current user may change the object: a supervisor always; otherwise
  // objects of the user's own group and of groups with a lower level. An object whose
  // group is missing, or a user whose group is missing, gets "may not change". Without
  // an application object nobody may change anything.
  virtual bool MayCurrentUserChange() const;
  // For a pass over many objects that asks that of each: the table pointer and the owner
  // group, asked for ahead.
  void FetchRightsAhead() const { FetchSpan(this, sizeof(void*) + sizeof(ownerGroup_)); }
  // Stamps a change by the current user now; answers the new time.
  virtual int64_t Touch();

  void SetOwnerGroup(const GroupRecord& group);
  bool HasOwnerGroup(const GroupRecord& group) const;

  const CharString& Creator() const { return creator_; }
  int32_t Created() const { return created_; }
  const CharString& LastChanger() const { return lastChanger_; }
  int32_t Changed() const { return changed_; }
  const CharString& OwnerGroup() const { return ownerGroup_; }
  void SetCreator(std::string_view v) { creator_ = v; }
  void SetCreated(int32_t t) { created_ = t; }
  void SetLastChanger(std::string_view v) { lastChanger_ = v; }
  void SetChanged(int32_t t) { changed_ = t; }
  void SetOwnerGroupName(std::string_view v) { ownerGroup_ = v; }
  // The same for texts a reader made, taken over without a copy.
  void TakeStampTexts(CharString&& creator, CharString&& ownerGroup, CharString&& lastChanger) {
    creator_ = std::move(creator);
    ownerGroup_ = std::move(ownerGroup);
    lastChanger_ = std::move(lastChanger);
  }

  // In-memory change counter: moves on every Touch (and load), so an editor sees a
  // change made within the same second.
  uint64_t ChangeCount() const { return changeCount_; }
  void BumpChangeCount() { changeCount_ = NextChangeCount(); }
  // Made for reading and not stamped yet.
  bool IsUnstamped() const { return changeCount_ == 0; }
  // The stamps of a new object: the current user, group and time.
  void StampNow();

  // Objectbase-file record: creator, created, owner group, last changer, changed.
  void WriteRecord(FileHandle& file) const;
  // The same fields into a record sink (see record_writer.h), inside a larger record.
  template <typename Sink>
  void PutRecordFields(Sink& out) const {
    out.Text(creator_);
    out.Int32(created_);
    out.Text(ownerGroup_);
    out.Text(lastChanger_);
    out.Int32(changed_);
  }
  void ReadRecord(FileHandle& file);
  // The file layout of the stamps, for every reader of them: creator, created, owner
  // group, last changer, changed.
  static void ReadStampFields(FileHandle& file, CharString& creator, int32_t& created,
                              CharString& ownerGroup, CharString& lastChanger, int32_t& changed);
  // The stamps of a record read straight into the object's own fields, so that an object
  // made for reading takes them without a copy. They count as given only once
  // BumpChangeCount is called; until then the object stays unstamped, and ForgetReadStamps
  // empties them again when the rest of the record turns out damaged.
  void ReadOwnStamps(FileHandle& file) {
    ReadStampFields(file, creator_, created_, ownerGroup_, lastChanger_, changed_);
  }
  void ForgetReadStamps();
  // Clipboard record: marker 4, creator, created, last changer, changed, owner group.
  void WriteClipboardRecord(TransferBuffer& buffer) const;
  void ReadClipboardRecord(TransferBuffer& buffer);

  // The created and changed lines (resource texts 938 and 939), at most 99 characters each.
  void FormatCreationInfo(std::string& createdLine, std::string& changedLine) const;
  // Two blank lines, the created and changed lines (resource texts 940 and 941), a line end.
  void WriteCreationInfo(FileHandle& file) const;
  // The documentation's stamp paragraph.
  CharString BuildStampText() const;

 private:
  static uint64_t NextChangeCount();

  // First, beside the table pointer: a pass over many objects that asks whether the user
  // may change each reads the owner group alone.
  CharString ownerGroup_;
  CharString creator_;
  CharString lastChanger_;
  // The two times side by side, so that they share a word.
  int32_t created_ = 0;
  int32_t changed_ = 0;
  uint64_t changeCount_ = 0;
};

std::string FormatFileDate(int64_t time);

}  // namespace zuv
