/*
 * Finds module elements by name and kind and lists them beside a pane with the chosen element's
 * text. The Search button and Return go through OnSearch, which updates the history and fills the
 * rows, while Search hands its caller result objects and leaves the rows alone. Both depend on
 * RunSearch, which lets application events run in mid-search, so the window may be destroyed, lose
 * its objectbase or see the model change meanwhile; alive_, objectbase_ and modelChanged_ tell it
 * so. Rows hold plain element pointers, which are checked against the living elements before use.
 */
#include "windows/ui/query_window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>

#include <algorithm>

#include "editor/ui/source_edit_control.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_key_handler.h"
#include "frame/objectbase_query_link.h"
#include "model/modules/module_element.h"
#include "objectbase/document_state.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/window_registry.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

// The window's size when it opens without a layout entry.
constexpr int kInitialWidth = 600;
constexpr int kInitialHeight = 420;

// The text as shown, without its mnemonic mark.
QString PlainText(const std::string& text) {
  std::string plain;
  for (char c : text) {
    // "~Search" becomes "Search", so the width measured for the button does not count a mark that
    // is not drawn.
    if (c != '~') plain += c;
  }
  return ToQString(plain);
}

// Offsets follow the controls: 0 kind list, 1 name field, 2 button, 3 results, 4 splitter, 5 text
// pane. The pane's help is thus resource 1644 + 5 = 1649.
std::string Help(int32_t offset) {
  return LoadResourceString(kTextQueryFirstHelp + offset);
}

// One value shared by all query windows. RunSearch reads it when it starts, so a change takes
// effect with the next search.
int64_t& YieldInterval() {
  static int64_t interval = YieldPacer::kDefaultIntervalMicros;
  return interval;
}

}  // namespace

void QueryWindow::SetYieldInterval(int64_t micros) {
  YieldInterval() = micros;
}

// Text and icon are copied here, so GetText and GetIconId still answer after the element has been
// deleted; element_ itself must pass the check in Edit before it is used.
QueryElementResult::QueryElementResult(Objectbase& objectbase, ModuleElement& element)
    : objectbase_(&objectbase),
      element_(&element),
      text_(element.Describe().Str()),
      iconId_(element.GetIconId()) {}

void QueryElementResult::Edit(PlatformWindow* parent) {
  // The editor of an element deleted meanwhile is not opened.
  if (objectbase_ && IsLiveElement(ContextOf(*objectbase_), element_)) element_->OpenEditor(parent);
}

QueryWindow* QueryWindow::Create(Objectbase& objectbase, QMdiArea& area,
                                 const CommandImages* images, bool show) {
  auto* window = new QueryWindow(objectbase, images);
  QMdiSubWindow* sub = window->AddToMdiArea(area, false);
  // The destructor takes this entry out again, as long as the window still has its objectbase.
  WindowRegistryOf(objectbase).Add(window);
  if (show) {
    window->ShowWindow();
  } else {
    sub->showMinimized();
  }
  window->queryField_->setFocus();
  return window;
}

QueryWindow::QueryWindow(Objectbase& objectbase, const CommandImages* images)
    : objectbase_(&objectbase), pictures_(images) {
  // The frame first, so that the controls lie above it.
  frame_ = new QGroupBox(ToQString(LoadResourceString(kTextQueryFrame)), this);
  kindLabel_ = new QLabel(MnemonicText(LoadResourceString(kTextQueryKindLabel)), this);
  kindBox_ = new ComboBoxWidget(kindHolder_.CreateListBox(), this);
  kindBox_->setEditable(false);
  SetHelpText(*kindBox_, Help(0).c_str());
  kindLabel_->setBuddy(kindBox_);
  queryLabel_ = new QLabel(MnemonicText(LoadResourceString(kTextQueryNameLabel)), this);
  // The field works directly on history_, so the entries OnSearch inserts there are the ones its
  // list offers.
  queryField_ = new ComboBoxWidget(history_, this);
  // What is typed is searched as typed, never completed from the history.
  queryField_->setCompleter(nullptr);
  SetHelpText(*queryField_, Help(1).c_str());
  queryLabel_->setBuddy(queryField_);
  searchButton_ =
      MakePushButton(this, LoadResourceString(kTextQuerySearch).c_str(), Help(2).c_str());
  QObject::connect(searchButton_, &QPushButton::clicked, this, [this] { OnSearch(); });
  // Return in the name field searches, as the button does.
  QObject::connect(queryField_->lineEdit(), &QLineEdit::returnPressed, this,
                   [this] { OnSearch(); });

  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setHandleWidth(2);
  splitter_->setChildrenCollapsible(false);
  SetHelpText(*splitter_, Help(4).c_str());
  results_ = new SelectionListWidget(splitter_);
  SetHelpText(*results_, Help(3).c_str());
  textPane_ = new SourceEditControl(splitter_);
  SetHelpText(*textPane_, Help(5).c_str());
  textPane_->SetReadOnly(true);
  textPane_->SetQueryLink(ObjectbaseQueryLink(objectbase));
  splitter_->addWidget(results_);
  splitter_->addWidget(textPane_);
  QObject::connect(splitter_, &QSplitter::splitterMoved, this, [this](int pos, int) {
    // pos is the handle's left edge inside the splitter, which starts at x = C; the handle is 2
    // wide, so its middle lies at C + pos + 1. With C = 16 and pos = 283 that is 300. Layout
    // undoes this sum when it sets the pane sizes, so the two must change together.
    const int32_t c = QFontMetrics(font()).height();
    splitterPosition_ = c + pos + 1;
    Layout();
  });

  SelectionList& list = results_->List();
  list.SetLink7(Link([this](void*) -> long {
    OnResultSelected();
    return 1;
  }));
  list.SetDoubleClickHandler(Link([this](void*) -> long {
    OnResultOpen();
    return 1;
  }));

  // A label's text is set just before the item it belongs to; keep these pairs together when
  // adding controls.
  keys_ = std::make_unique<DialogKeyHandler>(this);
  keys_->SetLabelText(LoadResourceString(kTextQueryKindLabel));
  keys_->AddItem(DialogItemKind::kListBox, kindBox_);
  keys_->SetLabelText(LoadResourceString(kTextQueryNameLabel));
  keys_->AddItem(DialogItemKind::kComboBox, queryField_);
  keys_->AddItem(DialogItemKind::kButton, searchButton_);
  keys_->AddItem(DialogItemKind::kSelectionList, results_);
  keys_->AddItem(DialogItemKind::kSourceEdit, textPane_);

  // Entry i must stand for the QueryKind of value i, since OnSearch casts the selected position
  // straight to the kind.
  for (int i = 0; i < kQueryKindCount; ++i) {
    kindHolder_.InsertEntry(LoadResourceString(kTextQueryFirstKind + i));
  }
  kindHolder_.SelectEntryPos(0);
  SetTitle(DocumentOf(objectbase).GetFileName().Str());
  resize(kInitialWidth, kInitialHeight);
}

QueryWindow::~QueryWindow() {
  *alive_ = false;
  // The key handler and the list handlers below work on this window, so they are detached while it
  // is still whole.
  keys_->Deactivate();
  // No move of the splitter reaches the window while its parts go.
  QObject::disconnect(splitter_, nullptr, this, nullptr);
  results_->List().SetLink7({});
  results_->List().SetDoubleClickHandler({});
  if (objectbase_) WindowRegistryOf(*objectbase_).RemoveWindow(this);
}

// ------------------------------------------------------------------ search

bool QueryWindow::RunSearch(const QueryPattern& pattern, QueryKind kind,
                            std::vector<ModuleElement*>& found) {
  found.clear();
  // A second search while one lets events run waits for nothing: it is refused.
  if (searching_ || !objectbase_) return false;
  searching_ = true;
  modelChanged_ = false;
  pattern_ = pattern;
  kind_ = kind;
  // A copy of the shared flag outlives the window; reading alive_ itself after the window's
  // destruction would touch freed memory.
  std::shared_ptr<bool> alive = alive_;
  bool done = false;
  {
    // Busy: commands that would change or close the objectbase are refused while the
    // search lets events run.
    BusyScope busy;
    ShowWaitPointer();
    YieldPacer pacer(YieldInterval());
    // The callback's tests must keep their order: *alive comes first because objectbase_ and
    // modelChanged_ may be read only while the window exists. A false answer tells the search to
    // stop.
    done = RunQuerySearch(ContextOf(*objectbase_), pattern, kind, found, pacer, [this, alive] {
      YieldToApplication();
      return *alive && objectbase_ && !modelChanged_;
    });
    ShowNormalPointer();
  }
  // Nothing of the window may be touched before this test, not even to reset searching_. When
  // false is returned, found may hold stale pointers, and the callers leave it unused.
  if (!*alive) return false;
  searching_ = false;
  return done && objectbase_;
}

void QueryWindow::OnSearch() {
  if (searching_) return;
  SelectionList& list = results_->List();
  // The old rows go before the text is looked at, so an empty field, an unusable pattern or a
  // stopped search leaves an empty list.
  list.Clear();
  const std::string text = history_.GetEditText();
  if (text.empty()) return;
  // The history: newest first, no repeat, at most kMaxHistory texts.
  const uint16_t same = history_.GetEntryPos(text);
  // Removing the repeat first spares the oldest text: with 20 entries and a text already among
  // them, 19 remain and the loop below drops nothing. A new text makes the loop remove entry 19
  // before it goes in at 0.
  if (same != kListEnd) history_.RemoveEntryAt(same);
  while (history_.GetEntryCount() >= kMaxHistory) history_.RemoveEntryAt(kMaxHistory - 1);
  history_.InsertEntry(text, 0);
  const std::optional<QueryPattern> pattern = ParseQueryField(text);
  if (!pattern) return;
  uint16_t kind = KindList().GetSelectEntryPos();
  // With no kind selected, the first one is used and also selected, so the box shows what is
  // searched.
  if (kind == kListEnd || kind >= kQueryKindCount) {
    kind = 0;
    kindHolder_.SelectEntryPos(0);
  }
  std::vector<ModuleElement*> found;
  std::shared_ptr<bool> alive = alive_;
  const bool done = RunSearch(*pattern, static_cast<QueryKind>(kind), found);
  if (!*alive || !done) return;
  AddResultRows(found);
}

// Answers false both when nothing was found and when the search was refused or stopped; results is
// empty in each case. The pattern and kind used here replace what LastPattern and LastKind report.
bool QueryWindow::Search(const std::string& name, bool exact, QueryResults& results) {
  results.clear();
  if (name.empty() || !objectbase_) return false;
  Objectbase* ob = objectbase_;
  std::vector<ModuleElement*> found;
  if (!RunSearch(QueryPattern{name, exact}, QueryKind::kAll, found)) return false;
  for (ModuleElement* element : found) {
    results.push_back(std::make_unique<QueryElementResult>(*ob, *element));
  }
  return !results.empty();
}

void QueryWindow::AddResultRows(const std::vector<ModuleElement*>& found) {
  SelectionList& list = results_->List();
  list.Clear();
  if (found.empty()) {
    // This row has no object, which is how SelectedElement and DropDeadRows tell it from an
    // element's row.
    list.InsertTextRow(nullptr, LoadResourceString(kTextQueryNothingFound));
    return;
  }
  for (ModuleElement* element : found) {
    // The list counts its rows in 16 bits; what does not fit is not shown.
    if (list.GetRowCount() >= kNoRow - 1) break;
    list.InsertRow(element, element->Describe().View(), pictures_.Get(element->GetIconId()));
  }
}

void QueryWindow::ForgetObject(const ListObject*) {
  // A class or instance went while the search let events run: its lists may be gone.
  if (searching_) modelChanged_ = true;
}

// ------------------------------------------------------------------ results

ModuleElement* QueryWindow::SelectedElement() {
  SelectionList& list = results_->List();
  const uint16_t row = list.NextSelectedRow(0);
  if (row == kNoRow) return nullptr;
  ListObject* object = list.GetRowObject(row);
  if (!object) return nullptr;
  // The row may still point at a deleted element, so the pointer is looked up among the living
  // ones before it is cast and used.
  if (!objectbase_ || !IsLiveElement(ContextOf(*objectbase_), object)) {
    list.RemoveRow(row);
    return nullptr;
  }
  return static_cast<ModuleElement*>(object);
}

void QueryWindow::OnResultSelected() {
  ModuleElement* element = SelectedElement();
  // With no living element selected the pane is emptied, so it does not keep showing the text of a
  // row just removed.
  textPane_->SetText(element ? element->GetText().View() : std::string_view());
}

void QueryWindow::OnResultOpen() {
  if (ModuleElement* element = SelectedElement()) element->OpenEditor(this);
}

void QueryWindow::DropDeadRows() {
  SelectionList& list = results_->List();
  if (!objectbase_) {
    list.Clear();
    return;
  }
  // The living elements are collected once into a set, so each row costs one look-up instead of a
  // walk through the model.
  const std::unordered_set<const ListObject*> live = CollectLiveElements(ContextOf(*objectbase_));
  // Going from the last row to the first keeps the positions still to be visited valid after a
  // removal. Three rows are visited as 2, 1, 0; an empty list ends the loop at once, before the
  // unsigned counter is used.
  for (uint16_t row = list.GetRowCount(); row-- > 0;) {
    ListObject* object = list.GetRowObject(row);
    // The row saying nothing was found goes as well.
    if (!object || !live.count(object)) list.RemoveRow(row);
  }
}

// Only fills in the name and goes back to the first kind; the search itself waits for the button
// or Return.
void QueryWindow::SetQueryText(const std::string& name) {
  SetComboText(*queryField_, history_, name);
  kindHolder_.SelectEntryPos(0);
  queryField_->setFocus();
}

// ------------------------------------------------------------------ window

void QueryWindow::ShowRestoreRaise() {
  // Restoring is limited to a minimized sub-window, so a maximized one keeps its size.
  if (QMdiSubWindow* sub = SubWindow(); sub && sub->isMinimized()) sub->showNormal();
  ShowWindow();
  if (QMdiSubWindow* sub = SubWindow()) sub->raise();
}

void QueryWindow::Activate() {
  keys_->Activate();
  if (objectbase_) SetTitle(DocumentOf(*objectbase_).GetFileName().Str());
  // Elements deleted while the window was inactive lose their rows.
  if (!searching_) DropDeadRows();
}

void QueryWindow::Deactivate() {
  keys_->Deactivate();
}

// The false answer refuses the close. The window stays in the registry with its rows and history,
// and ShowRestoreRaise can bring it back; Close is the way that really ends it.
bool QueryWindow::QueryClose() {
  keys_->Deactivate();
  HideWindow();
  return false;
}

void QueryWindow::Close() {
  keys_->Deactivate();
  if (objectbase_) WindowRegistryOf(*objectbase_).RemoveWindow(this);
  DestroyLater();
}

void QueryWindow::SetObjectbase(Objectbase* objectbase) {
  // A null objectbase also ends a running search, whose callback tests this member, and keeps the
  // destructor from asking a registry that may be gone.
  objectbase_ = objectbase;
  if (!objectbase) {
    // Nothing of a model that goes may be shown or asked any more.
    textPane_->SetQueryLink({});
    results_->List().Clear();
  }
}

int32_t QueryWindow::SplitterPosition() const {
  return splitterPosition_ < 0 ? width() / 2 : splitterPosition_;
}

QSize QueryWindow::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  const int32_t c = metrics.height();
  const int32_t u = c / 3;
  const int32_t r = 7 * c / 4;
  const int32_t l =
      std::max(kindLabel_->sizeHint().width(), queryLabel_->sizeHint().width()) + c / 2;
  const int32_t ls = metrics.horizontalAdvance(PlainText(LoadResourceString(kTextQuerySearch)));
  // The kind list and both panes below at least eight "E" high or wide.
  const int32_t width = std::max(7 * c + l + ls + 8 * c, 16 * c);
  // With C = 16, u is 5 and r is 28: the upper area takes 48 + 56 + 15 = 119, the panes 128 and
  // the lower margin 32, together 279.
  const int32_t height = 3 * c + 2 * r + 3 * u + 8 * c + 2 * c;
  return QSize(width, height);
}

void QueryWindow::resizeEvent(QResizeEvent* event) {
  ChildWindow::resizeEvent(event);
  Layout();
}

void QueryWindow::Layout() {
  // Moving the splitter's handle calls Layout too; the flag stops a call that arrives while the
  // controls are being placed. The return for a minimized window stands before the flag is set, so
  // it cannot leave it set.
  if (laying_) return;
  if (QMdiSubWindow* sub = SubWindow(); sub && sub->isMinimized()) return;
  laying_ = true;
  const QFontMetrics metrics(font());
  const int32_t w = width();
  const int32_t h = height();
  const int32_t c = metrics.height();
  const int32_t u = c / 3;
  const int32_t r = 7 * c / 4;
  // The labels keep their whole text; half a "C" stands between them and their fields.
  const int32_t l =
      std::max(kindLabel_->sizeHint().width(), queryLabel_->sizeHint().width()) + c / 2;
  const int32_t ls = metrics.horizontalAdvance(PlainText(LoadResourceString(kTextQuerySearch)));
  const int32_t top = 3 * c + 2 * r + 3 * u;
  const int32_t bottom = h - 2 * c;
  // The limits apply to p alone and not to splitterPosition_, so a handle pushed aside by a narrow
  // window returns to its place when the window grows. If the window is too narrow for both
  // limits, 4C wins.
  const int32_t p = std::max(4 * c, std::min(SplitterPosition(), w - 4 * c));
  auto place = [](QWidget* widget, int32_t x, int32_t y, int32_t width, int32_t height) {
    widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
  };
  place(frame_, c, c, w - 2 * c, c + 2 * r + 3 * u);
  place(kindLabel_, 2 * c, 2 * c + u, l - c / 2, c);
  place(queryLabel_, 2 * c, 2 * c + r + 2 * u, l - c / 2, c);
  // The two drop-down lists open downward over what lies below them.
  place(kindBox_, 2 * c + l, 2 * c + u, w - 7 * c - l - ls, r);
  place(queryField_, 2 * c + l, 2 * c + r + 2 * u, w - 4 * c - l, r);
  // The button ends at w - 2C, level with the name field, and starts one C to the right of the
  // kind list.
  place(searchButton_, w - 4 * c - ls, 2 * c + u, 2 * c + ls, r);
  place(splitter_, c, top, w - 2 * c, bottom - top);
  // The handle may be dragged between 4C and W - 4C.
  results_->setMinimumWidth(std::max(0, 3 * c - 1));
  textPane_->setMinimumWidth(std::max(0, 3 * c - 1));
  // The two sizes and the 2 wide handle add up to the splitter's width w - 2C. With w = 600, C =
  // 16 and p = 300 each pane gets 283, and 283 + 2 + 283 = 568. At either limit of p the narrower
  // pane gets 3C - 1, the minimum set above.
  splitter_->setSizes({std::max(0, p - 1 - c), std::max(0, w - c - p - 1)});
  laying_ = false;
}

}  // namespace zuv
