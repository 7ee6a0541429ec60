#pragma once
// The services of the window system on Qt: message boxes, the progress dialog, mouse
// pointers, event processing, the clipboard under the program's three MIME types, the
// status bar and deferred deletion.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/help_viewer.h"
#include "platform/services.h"

namespace zuv {

// Deletes a widget or other Qt object from the event loop, after the handler that asked
// for it has returned; an object that is gone by then is left alone.
void PostQObjectDeletion(QObject* object);

// Qt's filter list of a "name|mask|name|mask|..." text.
QString QtFileFilters(const std::string& filters);

// The MIME type under which a clipboard format is kept.
const char* ClipboardMimeType(ClipboardFormat format);

class QtServices : public Services {
 public:
  explicit QtServices(QWidget* mainWindow = nullptr);
  ~QtServices() override;

  // The parent of boxes and dialogs that are given none; a QMainWindow also carries
  // the status text.
  void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
  QWidget* MainWindow() const { return mainWindow_.data(); }
  // The help window: HasHelp and ShowHelp go to it. Null: no help.
  void SetHelpViewer(HelpViewer* viewer) { helpViewer_ = viewer; }
  // The widget a core window stands for (the main window for null).
  QWidget* ParentWidget(PlatformWindow* parent) const;
  PointerShape CurrentCustomPointer() const { return customPointer_; }

  void ShowInfo(const std::string& text, int32_t helpId = 0,
                PlatformWindow* parent = nullptr) override;
  void ShowError(const std::string& text, int32_t helpId = 0,
                 PlatformWindow* parent = nullptr) override;
  void ShowWarning(const std::string& text, int32_t helpId = 0,
                   PlatformWindow* parent = nullptr) override;
  Answer AskYesNoCancel(const std::string& text, int32_t helpId = 0,
                        PlatformWindow* parent = nullptr) override;
  Answer AskYesNo(const std::string& text, int32_t helpId = 0,
                  PlatformWindow* parent = nullptr) override;
  [[noreturn]] void Fatal(const std::string& text) override;
  std::unique_ptr<ProgressDialog> CreateProgressDialog(PlatformWindow* parent) override;
  void SetPointerEverywhere(PointerShape shape) override;
  void SetCustomPointer(PointerShape shape) override;
  void Yield() override;
  // Each repaint of a progress line costs a flush to the display: five a second suffice.
  int32_t ProgressIntervalMs() const override { return 200; }
  bool PutClipboard(ClipboardFormat format, const std::vector<uint8_t>& bytes) override;
  int64_t ClipboardSize(ClipboardFormat format) override;
  std::optional<std::vector<uint8_t>> GetClipboard(ClipboardFormat format) override;
  bool PutClipboardText(const std::string& text) override;
  bool PutClipboardWithText(ClipboardFormat format, const std::vector<uint8_t>& bytes,
                            const std::string& text) override;
  bool HasClipboardText() override;
  std::optional<std::string> GetClipboardText() override;
  void ShowStatusText(const std::string& text) override;
  void PostDeletion(std::function<void()> deletion) override;
  std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override;
  std::optional<std::string> AskSavePath(const FileDialogRequest& request) override;
  void ShowCommandOutput(const CommandOutput& output) override;
  Answer Ask(const Question& question) override;
  std::optional<Font> AskFont(const Font& font, PlatformWindow* parent = nullptr) override;
  bool HasHelp() const override;
  void ShowHelp(int32_t helpId) override;

 protected:
  RunBoxChoice ShowRunBox(const std::string& text, bool error, bool canStop,
                          PlatformWindow* parent) override;
  void ShowMessageList(const std::string& title, const std::vector<std::string>& lines) override;

 private:
  std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save);
  enum class BoxKind { Info, Error, Warning, YesNoCancel, YesNo, OkCancel };
  Answer RunBox(BoxKind kind, const std::string& text, int32_t helpId, PlatformWindow* parent,
                const std::string& caption = {}, std::optional<Answer> defaultAnswer = {});

  QPointer<QWidget> mainWindow_;
  // The progress window made last, over which the boxes of a run stand.
  QPointer<QWidget> progress_;
  HelpViewer* helpViewer_ = nullptr;
  bool overrideActive_ = false;
  PointerShape overrideShape_ = PointerShape::Normal;
  PointerShape customPointer_ = PointerShape::Normal;
};

}  // namespace zuv
