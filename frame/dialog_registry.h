#pragma once
// The registry of the program's dialogs: a row per dialog, and per variant of a layout
// that several dialogs share. Each GUI library lists the rows of the dialogs it holds; the
// application gathers them (app/all_dialogs.h). The rules every dialog keeps (its keys,
// its size, its help topic) are checked over the rows, so a new dialog needs a row in its
// library's list and nothing else outside its own files.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace zuv {

struct DialogRow {
  // The dialog as the checks name it.
  std::string name;
  // Its help topic; 0 for a dialog without one.
  int32_t helpId = 0;
  // Builds the dialog over the parent with no object behind it, as the checks open it (an
  // object editor's layout unbound, taking no parent).
  std::function<std::unique_ptr<QWidget>(QWidget* parent)> make;
};

using DialogRows = std::vector<DialogRow>;

// An object editor's layout with no object behind it, as its row builds it.
template <class Layout>
class UnboundEditor : public Layout {
 public:
  using Layout::Layout;
  uint64_t GetObjectChangeTime() const override { return 0; }
};

// The dialogs of the frame's own layers (the progress window).
DialogRows FrameDialogRows();

// Appends the rows of more to rows.
void AppendDialogRows(DialogRows& rows, DialogRows more);

}  // namespace zuv
