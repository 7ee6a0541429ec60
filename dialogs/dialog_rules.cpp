/*
 * Tests text typed into dialog fields and, on failure, reports the problem and returns the focus
 * to the field. The name tests work on text alone; the checks that take a field build on them and
 * send their failures through ShowFieldError. A check stops at its first failure, so a caller can
 * chain several and return on the first false with one message shown. The rights and busy tests
 * that an apply makes before it writes sit here too.
 */
#include "dialogs/dialog_rules.h"

#include <QWidget>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

#include "foundation/model_object.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/modules/module.h"
#include "platform/qt/widget_services.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Holds the alternative operator spellings too, so "and" or "xor" is refused as a name. The search
// is linear and compares whole words with case: "Class" is no keyword.
constexpr std::string_view kKeywords[] = {
    "alignas",       "alignof",     "and",
    "and_eq",        "asm",         "auto",
    "bitand",        "bitor",       "bool",
    "break",         "case",        "catch",
    "char",          "char8_t",     "char16_t",
    "char32_t",      "class",       "compl",
    "concept",       "const",       "consteval",
    "constexpr",     "constinit",   "const_cast",
    "continue",      "co_await",    "co_return",
    "co_yield",      "decltype",    "default",
    "delete",        "do",          "double",
    "dynamic_cast",  "else",        "enum",
    "explicit",      "export",      "extern",
    "false",         "float",       "for",
    "friend",        "goto",        "if",
    "inline",        "int",         "long",
    "mutable",       "namespace",   "new",
    "noexcept",      "not",         "not_eq",
    "nullptr",       "operator",    "or",
    "or_eq",         "private",     "protected",
    "public",        "register",    "reinterpret_cast",
    "requires",      "return",      "short",
    "signed",        "sizeof",      "static",
    "static_assert", "static_cast", "struct",
    "switch",        "template",    "this",
    "thread_local",  "throw",       "true",
    "try",           "typedef",     "typeid",
    "typename",      "union",       "unsigned",
    "using",         "virtual",     "void",
    "volatile",      "wchar_t",     "while",
    "xor",           "xor_eq",
};

// Plain ASCII ranges, independent of the locale: the bytes of an accented letter fail.
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

PlatformWindow* NoParent() {
  return nullptr;
}

}  // namespace

bool IsCppKeyword(std::string_view text) {
  return std::find(std::begin(kKeywords), std::end(kKeywords), text) != std::end(kKeywords);
}

// "2nd" fails at its first character, "a-b" in the loop, and "class" passes both but fails as a
// keyword.
bool IsCppIdentifier(std::string_view text) {
  if (text.empty() || !IsLetter(text.front())) return false;
  for (char c : text) {
    if (!IsLetter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return !IsCppKeyword(text);
}

bool IsValidMethodName(std::string_view text, std::string_view className,
                       const std::vector<std::string_view>& offered) {
  if (IsCppIdentifier(text)) return true;
  // The size tests demand something after the prefix: "~" alone has size 1 and "operator" size 8,
  // so both fail here, while "~List" passes for class "List" and "operator+" passes with its 9
  // characters.
  if (text.size() > 1 && text.front() == '~' && text.substr(1) == className) return true;
  if (text.size() > 8 && text.substr(0, 8) == "operator") return true;
  return std::find(offered.begin(), offered.end(), text) != offered.end();
}

void ShowFieldError(QWidget* field, const std::string& text) {
  ServicesOfWidget(field).ShowError(text, 0, NoParent());
  if (field) field->setFocus(Qt::OtherFocusReason);
}

bool CheckNameGiven(QWidget* field, std::string_view fieldName, std::string_view text) {
  if (!text.empty()) return true;
  // The copy gives the formatter a NUL-terminated string, which a string_view does not promise.
  ShowFieldError(field, FormatResourceText(kTextEnterName, std::string(fieldName).c_str()));
  return false;
}

bool CheckIdentifier(QWidget* field, std::string_view fieldName, std::string_view text) {
  if (!CheckNameGiven(field, fieldName, text)) return false;
  if (IsCppIdentifier(text)) return true;
  ShowFieldError(field, FormatResourceText(kTextNoIdentifier, std::string(fieldName).c_str(),
                                           std::string(text).c_str()));
  return false;
}

bool CheckTextFits(QWidget* field, std::string_view fieldName, std::string_view text,
                   size_t width) {
  // Width 0 is handled apart because 0 - 1 would wrap to the largest size_t and let every text
  // through. A width of 32 allows 31 bytes.
  const size_t limit = width > 0 ? width - 1 : 0;
  if (text.size() <= limit) return true;
  ShowFieldError(field, FormatResourceText(kTextLongerThanField, std::string(fieldName).c_str(),
                                           static_cast<int>(limit), static_cast<int>(text.size())));
  return false;
}

std::optional<int32_t> CheckWholeNumber(QWidget* field, std::string_view fieldName,
                                        std::string_view text, int32_t low, int32_t high) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Parsing into 64 bits lets 3000000000 reach the range test as a number, and that test makes the
  // narrowing cast lossless. ptr == end refuses "12a"; from_chars itself takes neither leading
  // blanks nor "+".
  if (!text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high) {
    return static_cast<int32_t>(value);
  }
  ShowFieldError(
      field, FormatResourceText(kTextWholeNumberRange, std::string(fieldName).c_str(), low, high));
  return std::nullopt;
}

bool CheckModuleChangeable(const Module* module, QWidget* moduleList) {
  if (!module || module->MayCurrentUserChange()) return true;
  ShowFieldError(moduleList, LoadResourceString(kTextModuleNotChangeable));
  return false;
}

bool MayApply(const ModelObject& object) {
  return object.MayCurrentUserChange();
}

bool RefuseApplyIfBusy() {
  return RefuseIfBusy();
}

}  // namespace zuv
