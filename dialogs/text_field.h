#pragma once
// The one-line edit of the dialogs that keeps a model text byte for byte: what it was
// given comes back unchanged while the user leaves it alone (also bytes that are no
// UTF-8), and what the user typed comes back as UTF-8.
#include <QLineEdit>

#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

class TextField : public QLineEdit {
 public:
  explicit TextField(QWidget* parent = nullptr) : QLineEdit(parent) {}

  // Shows the text; textEdited is not emitted.
  void SetBytes(std::string_view text);
  std::string Bytes() const;

 private:
  std::string setBytes_;
  QString setShown_;
};

// A field of the dialog with its control id and help text.
TextField* MakeTextField(QWidget* parent, int32_t id, const char* helpText);

}  // namespace zuv
