/*
 * Gives objectbase tests their texts, ini entries and files, and the window and frame that record
 * what the objectbase asks of them. A window enters the objectbase's registry when constructed and
 * leaves it on Close or destruction, while the frame passes questions on to the services in use.
 */
#include "support/objectbase_fixture.h"

#include "foundation/main_application.h"
#include "platform/paths.h"

namespace zuv {

namespace {

// One entry per line: number, tab, text. The literals join into a single string, so each entry
// needs its own line end or it would run into the next.
const char* const kFileTexts =
    "964\tNot an objectbase file.\n"
    "1003\tClasses\n1004\tInstances\n1005\tDatatypes\n"
    "1006\tSave the changes?\n"
    "1107\tThe file %s cannot be opened.\n"
    "1111\tLoading\n1112\tSettings\n1113\tInheritance\n1114\tSlots of %s\n"
    "1115\tSaving\n1116\tImporting\n"
    "1117\tThe file is damaged; nothing was loaded.\n"
    "1118\tCannot be stored:\n"
    "1132\tUntitled\n1027\tClass tree: \n"
    "1173\tObjectbases (*.zuv)|*.zuv|\n"
    "1211\tRelations\n1212\tNames\n1213\tDone\n"
    "1307\trelates to\n1308\tcontains\n1309\tinherits\n1310\tis related to\n1311\tis part of\n"
    "1409\tThe file cannot be written.\n"
    "1421\tModules changed. Import?\n"
    "1422\tNo backup.\n";

}  // namespace

void ObjectbaseFixture::WriteIni(IniFile& ini, const std::string& group, const std::string& key,
                                 const std::string& value) {
  // The group is chosen first because WriteKey names none; the ini file stays on this group
  // afterwards.
  ini.SetGroup(group);
  ini.WriteKey(key, value);
}

RecordingWindow::RecordingWindow(Objectbase* objectbase, std::vector<std::string>* log,
                                 std::string name)
    : objectbase_(objectbase), log_(log), name_(std::move(name)) {
  if (objectbase_) objectbase_->GetWindowRegistry().Add(this);
}

RecordingWindow::~RecordingWindow() {
  // Runs after Close as well, so the registry may be asked twice to remove the same window. The
  // objectbase must outlive the window unless SetObjectbase has cleared the pointer.
  if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
}

void RecordingWindow::Close() {
  ++closed;
  if (log_) log_->push_back(name_ + " closed");
  if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
}

Answer ScriptedFrame::Decide(const Question& question) {
  return CurrentServices().Ask(question);
}

std::optional<std::string> ScriptedFrame::ChooseSavePath(const FileDialogRequest& request) {
  ++dialogs;
  lastFilters = request.filters;
  lastExtension = request.defaultExtension;
  return savePath;
}

FileFixture::FileFixture() {
  // The base constructor has already loaded 1132 and 1027; the list holds both again, so it is
  // complete by itself.
  LoadMainTexts(kFileTexts);
  LoadSecondTexts("1533\tSaving layout\n1534\tLoading layout\n");
}

FileFixture::~FileFixture() = default;

std::string FileFixture::ReadBytes(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

void FileFixture::WriteBytes(const std::string& path, const std::string& bytes) {
  // ASSERT_TRUE needs a function returning void and leaves only this one: a failed write marks the
  // test as failed, but its caller runs on.
  ASSERT_TRUE(WriteWholeFile(path, bytes));
}

std::vector<std::string> FileFixture::Errors() const {
  std::vector<std::string> texts;
  for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) texts.push_back(m.text);
  return texts;
}

}  // namespace zuv
