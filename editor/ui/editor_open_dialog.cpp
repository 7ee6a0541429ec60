/*
 * Adds to Qt's file dialog a button that accepts the name of a new file. Run clears created_ and
 * shows the dialog; opening leaves the choice in selectedFiles, while CreateClicked puts its path
 * in created_ and ends the dialog. Run looks at created_ first, which is how it tells a new file
 * from a chosen one.
 */
#include "editor/ui/editor_open_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "editor/source_editor.h"
#include "foundation/resource_text.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

constexpr char kNoFileNameText[] = "Type the name of the new file first.";
constexpr char kFolderNameText[] = " is a folder. Type the name of the new file.";

}  // namespace

EditorOpenDialog::EditorOpenDialog(QWidget* parent, Services& services)
    : QFileDialog(parent), services_(services) {
  setObjectName(QStringLiteral("editorOpenDialog"));
  // The extra button needs Qt's own dialog.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
  create_ = new QPushButton(MnemonicText(LoadResourceString(kCreateButtonText)), this);
  create_->setObjectName(QStringLiteral("createButton"));
  create_->setAutoDefault(false);
  create_->setFont(font());
  const QSize text = QFontMetrics(font()).size(Qt::TextShowMnemonic, create_->text());
  // Twice the text's size each way: a text of 40 by 15 gives a button of at least 80 by 30.
  create_->setMinimumSize(text.width() * 2, text.height() * 2);
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    // rowCount is one past the last row, so the button gets a new row of its own, in the last
    // column.
    grid->addWidget(create_, grid->rowCount(), grid->columnCount() - 1);
  } else if (layout()) {
    layout()->addWidget(create_);
  }
  connect(create_, &QPushButton::clicked, this, [this] { CreateClicked(); });
}

QString EditorOpenDialog::TypedName() const {
  // This is the object name of the line edit inside Qt's own dialog. If it is not found, the name
  // counts as empty and CreateClicked reports that.
  if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) return edit->text();
  return {};
}

void EditorOpenDialog::CreateClicked() {
  const QString name = TypedName().trimmed();
  // No name, no new file: the dialog stays open and says why.
  if (name.isEmpty()) {
    services_.ShowError(kNoFileNameText, 0, this);
    return;
  }
  // A relative name belongs to the folder on show: a.cpp in /src becomes /src/a.cpp.
  const QString path = QDir::isAbsolutePath(name) ? name : QDir(directory()).filePath(name);
  const std::string bytes = FromQString(QDir::cleanPath(path));
  if (!SourceEditor::CheckCreatePath(bytes, services_, this)) return;
  if (QFileInfo(path).isDir()) {
    services_.ShowError(bytes + kFolderNameText, 0, this);
    return;
  }
  created_ = bytes;
  // Goes past QFileDialog's accept, which in ExistingFile mode refuses a name that does not exist
  // yet.
  QDialog::done(QDialog::Accepted);
}

std::optional<EditorOpenChoice> EditorOpenDialog::Run() {
  // Otherwise a cancelled second run would return the name created in the first.
  created_.reset();
  const int end = exec();
  if (created_) return EditorOpenChoice{*created_, true};
  if (end != QDialog::Accepted || selectedFiles().isEmpty()) return std::nullopt;
  return EditorOpenChoice{FromQString(selectedFiles().front()), false};
}

}  // namespace zuv
