/*
 * Keeps the stamps of a model object and moves them between the current user, file records, the
 * clipboard and display texts. Construction and StampNow set all of them from the application and
 * the clock, while Touch renews only the last changer and the changed time. Both then draw a
 * number from one counter shared by all objects, as the two record readers do once their fields
 * are in. File reading tries a single look at the buffered bytes first and falls back to reading
 * field by field.
 */
#include "foundation/model_object.h"

#include <cstring>
#include <ctime>

#include "foundation/main_application.h"
#include "foundation/record_writer.h"
#include "foundation/records.h"
#include "foundation/resource_text.h"
#include "foundation/transfer_buffer.h"
#include "platform/clock.h"
#include "platform/file_handle.h"

namespace zuv {

namespace {

constexpr int32_t kClipboardStampMarker = 4;
// The created and changed lines are display texts of at most this many bytes.
constexpr size_t kCreationLineMax = 99;

void CutLine(std::string& line, size_t max) {
  if (line.size() <= max) return;
  // The loop looks at the first byte that would be dropped. With max 99 and a three-byte character
  // at bytes 98 to 100, line[99] is a continuation byte, so n steps back to 98 and the whole
  // character goes.
  size_t n = max;
  // Do not leave half a UTF-8 sequence at the end.
  while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
  line.resize(n);
}

// The name a new object's owner group gets: the current group, or, when the user's
// group is missing, the group the user names.
std::string_view CurrentGroupName(const MainApplication& app) {
  if (const GroupRecord* group = app.CurrentGroup()) return group->Name.View();
  return app.CurrentUser().Group.View();
}

}  // namespace

uint64_t ModelObject::NextChangeCount() {
  static uint64_t counter = 0;
  // Incremented before it is returned, so the first number is 1 and 0 stays reserved for unstamped
  // objects.
  return ++counter;
}

ModelObject::ModelObject() {
  StampNow();
}

void ModelObject::StampNow() {
  int32_t now = static_cast<int32_t>(CurrentTime());
  created_ = now;
  changed_ = now;
  // Without an application the times and the count are still set, and the three texts keep what
  // they held.
  if (const MainApplication* app = GetApplicationOrNull()) {
    creator_ = app->CurrentUser().Initials;
    lastChanger_ = app->CurrentUser().Initials;
    ownerGroup_ = CurrentGroupName(*app);
  }
  changeCount_ = NextChangeCount();
}

ModelObject::~ModelObject() = default;

bool ModelObject::MayCurrentUserChange() const {
  MainApplication* app = GetApplicationOrNull();
  if (!app) return false;
  // Asked before the group lookups, so that a missing group does not lock a supervisor out.
  if (app->CurrentUser().Supervisor) return true;
  const GroupRecord* owner = app->FindGroupByName(ownerGroup_.View());
  if (!owner) return false;
  // A user whose own group is missing has no level to compare with.
  const GroupRecord* current = app->CurrentGroup();
  if (!current) return false;
  // With the user's group at level 3, an owner group at level 2 passes here; another group at
  // level 3 fails both this test and the name test.
  if (owner->Level < current->Level) return true;
  return current->Name.View() == ownerGroup_.View();
}

int64_t ModelObject::Touch() {
  int64_t now = CurrentTime();
  if (const MainApplication* app = GetApplicationOrNull()) {
    lastChanger_ = app->CurrentUser().Initials;
  }
  changed_ = static_cast<int32_t>(now);
  BumpChangeCount();
  return now;
}

void ModelObject::SetOwnerGroup(const GroupRecord& group) {
  // Ownership is held by name and looked up again for each rights question, so an owner name that
  // FindGroupByName no longer finds leaves the object to supervisors.
  ownerGroup_ = group.Name;
}

bool ModelObject::HasOwnerGroup(const GroupRecord& group) const {
  return ownerGroup_.View() == group.Name.View();
}

void ModelObject::WriteRecord(FileHandle& file) const {
  // The field order in PutRecordFields must stay that of ReadStampFields, in both its quick and
  // its field-by-field form.
  WriteRecordFields(file, [this](auto& out) { PutRecordFields(out); });
}

namespace {

// Kept apart, so that the common way above saves no registers for it.
[[gnu::noinline]] void ReadStampFieldsOneByOne(FileHandle& file, CharString& creator,
                                               int32_t& created, CharString& ownerGroup,
                                               CharString& lastChanger, int32_t& changed) {
  StreamReadCharString(file, creator);
  StreamReadInt32(file, created);
  StreamReadCharString(file, ownerGroup);
  StreamReadCharString(file, lastChanger);
  StreamReadInt32(file, changed);
}

}  // namespace

// Flattened so that the text assignments take their fixed 16-byte copies inline: this
// runs for every stamped record of a file.
[[gnu::flatten]] void ModelObject::ReadStampFields(FileHandle& file, CharString& creator,
                                                   int32_t& created, CharString& ownerGroup,
                                                   CharString& lastChanger, int32_t& changed) {
  // Most stamps are short texts that lie whole in the read buffer: found with one look
  // and taken in one step, as the field-by-field reads below would take them.
  static_assert(CharBuffer::kReadableBytes == 16 && FileHandle::kReadSlack >= 16);
  if (const char* p = file.IsDamaged() ? nullptr : file.PeekBuffered(4)) {
    using records_detail::FirstNulOf16;
    using records_detail::GetLe32;
    const uint32_t creatorBytes = GetLe32(p);
    // Offsets count from p: length word, text, created time. Creator "ABC" has length 4 with its
    // NUL, so created lies at 8 and the group at 12; a group "DEV" puts the changer at 20, and a
    // changer "ABC" puts the changed time at 28, 32 bytes in all.
    const int64_t groupAt = 4 + static_cast<int64_t>(creatorBytes) + 4;
    // The subtraction is unsigned: a length of 0 wraps to a huge value and fails, so only 1 to 16
    // pass, a text of at most 15 bytes and its NUL. This also bounds the offset before it is
    // peeked at.
    if (creatorBytes - 1 < 16 && file.PeekBuffered(groupAt + 4)) {
      const uint32_t groupBytes = GetLe32(p + groupAt);
      const int64_t changerAt = groupAt + 4 + groupBytes;
      if (groupBytes - 1 < 16 && file.PeekBuffered(changerAt + 4)) {
        const uint32_t changerBytes = GetLe32(p + changerAt);
        const int64_t changedAt = changerAt + 4 + changerBytes;
        if (changerBytes - 1 < 16 && file.PeekBuffered(changedAt + 4) &&
            FirstNulOf16(p + 4) == creatorBytes - 1 &&
            FirstNulOf16(p + groupAt + 4) == groupBytes - 1 &&
            FirstNulOf16(p + changerAt + 4) == changerBytes - 1) {
          // Nothing is consumed before this point, so a failed check leaves the record whole for
          // the reads below. The assignments still read through p, so taking the bytes must not
          // refill the buffer.
          file.TakeBuffered(changedAt + 4);
          creator.AssignShortPadded(p + 4, creatorBytes - 1);
          created = static_cast<int32_t>(GetLe32(p + groupAt - 4));
          ownerGroup.AssignShortPadded(p + groupAt + 4, groupBytes - 1);
          lastChanger.AssignShortPadded(p + changerAt + 4, changerBytes - 1);
          changed = static_cast<int32_t>(GetLe32(p + changedAt));
          return;
        }
      }
    }
  }
  ReadStampFieldsOneByOne(file, creator, created, ownerGroup, lastChanger, changed);
}

void ModelObject::ReadRecord(FileHandle& file) {
  ReadOwnStamps(file);
  BumpChangeCount();
}

void ModelObject::ForgetReadStamps() {
  // The change count is left alone: an object still at 0 stays unstamped.
  creator_ = CharString();
  ownerGroup_ = CharString();
  lastChanger_ = CharString();
  created_ = 0;
  changed_ = 0;
}

void ModelObject::WriteClipboardRecord(TransferBuffer& buffer) const {
  buffer.AppendInt32(kClipboardStampMarker);
  // The owner group comes last here but third in the file record, so PutRecordFields cannot serve
  // for both.
  buffer.AppendText(creator_.View());
  buffer.AppendInt32(created_);
  buffer.AppendText(lastChanger_.View());
  buffer.AppendInt32(changed_);
  buffer.AppendText(ownerGroup_.View());
}

void ModelObject::ReadClipboardRecord(TransferBuffer& buffer) {
  // Without the marker nothing is consumed, and the object keeps its stamps.
  if (buffer.Unread() < 4 || buffer.PeekInt32() != kClipboardStampMarker) return;
  buffer.NextInt32();
  // Read into temporaries so a damaged block leaves the construction stamps.
  std::string creator, lastChanger, ownerGroup;
  int32_t created = 0, changed = 0;
  buffer.ReadString(creator);
  buffer.ReadInt32(created);
  buffer.ReadString(lastChanger);
  buffer.ReadInt32(changed);
  buffer.ReadString(ownerGroup);
  // One check covers all five reads, which relies on the buffer remembering an earlier failure.
  if (buffer.IsBad()) return;
  creator_ = creator;
  created_ = created;
  lastChanger_ = lastChanger;
  changed_ = changed;
  ownerGroup_ = ownerGroup;
  BumpChangeCount();
}

void ModelObject::FormatCreationInfo(std::string& createdLine, std::string& changedLine) const {
  createdLine = FormatResourceText(938, creator_, ownerGroup_, FormatFileDate(created_));
  changedLine = FormatResourceText(939, lastChanger_, FormatFileDate(changed_));
  CutLine(createdLine, kCreationLineMax);
  CutLine(changedLine, kCreationLineMax);
}

void ModelObject::WriteCreationInfo(FileHandle& file) const {
  std::string created = FormatResourceText(940, creator_, ownerGroup_, FormatFileDate(created_));
  std::string changed = FormatResourceText(941, lastChanger_, FormatFileDate(changed_));
  // Cut before joining, so that the added line ends survive; the text is at most 2 + 99 + 99 + 1 =
  // 201 bytes.
  CutLine(created, kCreationLineMax);
  CutLine(changed, kCreationLineMax);
  std::string text = "\n\n" + created + changed + "\n";
  file.Write(text.data(), static_cast<int64_t>(text.size()));
}

// Builds three labelled lines, uncut and without a line end after the last.
CharString ModelObject::BuildStampText() const {
  CharString text = LoadResourceText(1048);
  text.Append(creator_.View());
  text.Append(' ');
  text.Append(FormatFileDate(created_));
  text.Append("\n");
  text.Append(LoadResourceText(1049).View());
  text.Append(lastChanger_.View());
  text.Append(' ');
  text.Append(FormatFileDate(changed_));
  text.Append("\n");
  text.Append(LoadResourceText(1294).View());
  text.Append(ownerGroup_.View());
  return text;
}

std::string FormatFileDate(int64_t time) {
  std::time_t t = static_cast<std::time_t>(time);
  std::tm parts{};
  // Gives local time, so one stamp reads differently in another time zone; a time that cannot be
  // converted gives an empty text.
  if (!localtime_r(&t, &parts)) return std::string();
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d  %02d:%02d:%02d", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

}  // namespace zuv
