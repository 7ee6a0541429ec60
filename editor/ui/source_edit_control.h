#pragma once
// The multi-line text control that dialogs and windows embed: the whole text in and out
// (lines joined by "\n", no length cap), a modify link, read-only, C++ colouring on or off,
// and F11 asking the query link about the word at the cursor. A plain stand-in until the
// embedded editor engine takes its place.
#include <QPlainTextEdit>

#include <string>
#include <string_view>

#include "platform/link.h"

namespace zuv {

class SourceEditControl : public QPlainTextEdit {
 public:
  explicit SourceEditControl(QWidget* parent = nullptr);

  // Replaces the whole text; the modify link is not called.
  void SetText(std::string_view text);
  // The whole text, byte for byte as set while the user did not change it.
  std::string GetText() const;
  // Replaces the text as the user would (the modify link is called).
  void ReplaceTextAsUser(std::string_view text);

  // Called (sender: this control) when the user changes the text; answers the old link.
  Link SetModifyLink(Link link) { return ChangeLink(modifyLink_, std::move(link)); }
  // F11: called with a std::string* holding the word at the cursor; a null link resets it.
  Link SetQueryLink(Link link) { return ChangeLink(queryLink_, std::move(link)); }
  bool HasQueryLink() const { return queryLink_.IsSet(); }

  // Every editing command does nothing; the text can still be read and selected.
  void SetReadOnly(bool on) { setReadOnly(on); }
  bool IsReadOnly() const { return isReadOnly(); }
  void SetSyntaxHighlighting(bool on) { highlighting_ = on; }
  bool HasSyntaxHighlighting() const { return highlighting_; }

  // The identifier under or just before the cursor, empty when none.
  std::string WordAtCursor() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string setBytes_;
  QString setShown_;
  bool filling_ = false;
  bool highlighting_ = false;
  Link modifyLink_;
  Link queryLink_;
};

}  // namespace zuv
