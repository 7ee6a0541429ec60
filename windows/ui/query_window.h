#pragma once
// The query window of an objectbase: a name (or its beginning with "*") and a kind,
// Search lists the module elements of the matching definitions, choosing one shows its
// generated text, a double click opens its editor. Closing it only hides it; it lives
// until its objectbase goes.
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/control_holder.h"
#include "frame/child_window.h"
#include "objectbase/objectbase_dialogs.h"
#include "windows/query_search.h"
#include "windows/ui/element_row_pictures.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;

namespace zuv {

class CommandImages;
class ComboBoxWidget;
class DialogKeyHandler;
class ModuleElement;
class SelectionListWidget;
class SourceEditControl;

// Resource texts of the window.
inline constexpr int32_t kTextQueryFrame = 1581;
inline constexpr int32_t kTextQueryKindLabel = 1582;
inline constexpr int32_t kTextQueryNameLabel = 1583;
inline constexpr int32_t kTextQuerySearch = 1584;
inline constexpr int32_t kTextQueryNothingFound = 1585;
inline constexpr int32_t kTextQueryFirstKind = 1586;  // 1586 + kind
inline constexpr int32_t kTextQueryFirstHelp = 1644;  // 1644 to 1649

// The query window's help id (its resource id).
inline constexpr int32_t kQueryWindowHelpId = 8849;

class QueryWindow : public ChildWindow, public QueryWindowView {
 public:
  // The history holds at most this many texts, newest first.
  static constexpr uint16_t kMaxHistory = 20;

  // Made in the area and entered into the objectbase's window list; shown, or
  // minimized when show is false. images null: rows without pictures.
  static QueryWindow* Create(Objectbase& objectbase, QMdiArea& area, const CommandImages* images,
                             bool show);
  ~QueryWindow() override;

  // The Search button: the field's text into the history, then the search of the kind
  // chosen; the rows of what was found, or the one row saying nothing was.
  void OnSearch();
  // The first selected row's element: its text in the pane, or its editor opened. An
  // element that is gone loses its row instead.
  void OnResultSelected();
  void OnResultOpen();

  // How often a search lets events run at most (tests make it 0: at every check).
  static void SetYieldInterval(int64_t micros);

  const QueryPattern& LastPattern() const { return pattern_; }
  QueryKind LastKind() const { return kind_; }
  bool IsSearching() const { return searching_; }

  // The controls, for tests.
  ListControl& KindList() const { return *kindHolder_.GetControl(); }
  ObjectListBox& History() { return history_; }
  ComboBoxWidget* KindBox() const { return kindBox_; }
  ComboBoxWidget* QueryField() const { return queryField_; }
  QPushButton* SearchButton() const { return searchButton_; }
  SelectionListWidget* Results() const { return results_; }
  SourceEditControl* TextPane() const { return textPane_; }
  QSplitter* Splitter() const { return splitter_; }
  QGroupBox* Frame() const { return frame_; }
  DialogKeyHandler& Keys() const { return *keys_; }
  // The splitter's position in the window (the middle of its handle); it stays at half the
  // width until the user moves it.
  int32_t SplitterPosition() const;
  // The least room the controls need: the three rows of the upper area, a few lines
  // below, and lists wide enough to show something.
  QSize minimumSizeHint() const override;

  // --- QueryWindowView
  bool Search(const std::string& name, bool exact, QueryResults& results) override;
  void SetQueryText(const std::string& name) override;
  void ShowRestoreRaise() override;

  // --- DocumentWindow
  void RequestRedraw(RedrawKind) override {}
  void Close() override;
  void SetObjectbase(Objectbase* objectbase) override;
  PlatformWindow* GetPlatformWindow() override { return this; }
  void SetCaption(const std::string& text) override { SetTitle(text); }
  void ForgetObject(const ListObject* object) override;

  // --- ChildWindow: every command goes to the application
  bool ExecuteCommand(uint16_t) override { return false; }
  MenuBarKind MenuKind() const override { return MenuBarKind::Query; }
  int32_t HelpId() const override { return kQueryWindowHelpId; }
  Objectbase* GetObjectbase() const override { return objectbase_; }
  void Activate() override;
  void Deactivate() override;
  // Hides the window; it stays with its objectbase.
  bool QueryClose() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QueryWindow(Objectbase& objectbase, const CommandImages* images);
  // Runs the search with the application busy; false when it stopped because the model
  // changed or the window went (then nothing of the window may be touched).
  bool RunSearch(const QueryPattern& pattern, QueryKind kind, std::vector<ModuleElement*>& found);
  void Layout();
  void AddResultRows(const std::vector<ModuleElement*>& found);
  // The first selected row's element when it still exists; a gone element's row is
  // removed. Null for none.
  ModuleElement* SelectedElement();
  void DropDeadRows();

  Objectbase* objectbase_;
  ElementRowPictures pictures_;
  // The window's traversal and mnemonics, as a dialog's.
  std::unique_ptr<DialogKeyHandler> keys_;
  QGroupBox* frame_;
  QLabel* kindLabel_;
  ControlHolder kindHolder_;
  ComboBoxWidget* kindBox_;
  QLabel* queryLabel_;
  ObjectListBox history_;
  ComboBoxWidget* queryField_;
  QPushButton* searchButton_;
  QSplitter* splitter_;
  SelectionListWidget* results_;
  SourceEditControl* textPane_;
  // -1 until the user moves the handle.
  int32_t splitterPosition_ = -1;
  bool laying_ = false;

  QueryPattern pattern_;
  QueryKind kind_ = QueryKind::kAll;
  bool searching_ = false;
  bool modelChanged_ = false;
  // Cleared by the destructor: a search that let events run learns the window went.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One definition found, as the objectbase's look-up sees it.
class QueryElementResult : public QueryResult {
 public:
  // Takes the element's description and picture now, while it surely exists.
  QueryElementResult(Objectbase& objectbase, ModuleElement& element);
  std::string GetText() const override { return text_; }
  int32_t GetIconId() const override { return iconId_; }
  // Opens the element's editor, when the element still exists.
  void Edit(PlatformWindow* parent) override;
  ModuleElement* Element() const { return element_; }

 private:
  Objectbase* objectbase_;
  ModuleElement* element_;
  std::string text_;
  int32_t iconId_;
};

}  // namespace zuv
