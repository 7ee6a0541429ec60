#pragma once
// Rules the dialogs share: the checks of what a user typed (each shows a message naming
// the field and puts the focus there) and the rights and busy checks of every apply.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QWidget;

namespace zuv {

class Module;
class ModelObject;

// Resource texts of the checks.
inline constexpr int32_t kTextModuleNotChangeable = 1576;
inline constexpr int32_t kTextEnterName = 1960;
inline constexpr int32_t kTextNoIdentifier = 1961;
inline constexpr int32_t kTextDuplicateMemberName = 1962;
inline constexpr int32_t kTextWholeNumberRange = 1963;
inline constexpr int32_t kTextNoListEntry = 1964;
inline constexpr int32_t kTextLongerThanField = 2043;

// Letters, digits and "_", no digit first, and no C++ keyword.
bool IsCppIdentifier(std::string_view text);
// A keyword of C++ (the words a name may not be).
bool IsCppKeyword(std::string_view text);
// A method may also be named "~" and its class's name, "operator..." or one of the
// names the dialog offers.
bool IsValidMethodName(std::string_view text, std::string_view className,
                       const std::vector<std::string_view>& offered);

// The error box (the dialog as parent), then the focus on the field; the box goes through
// the services the field's window carries.
void ShowFieldError(QWidget* field, const std::string& text);
// Each check answers true when the value passes; otherwise it has shown its message.
bool CheckNameGiven(QWidget* field, std::string_view fieldName, std::string_view text);
bool CheckIdentifier(QWidget* field, std::string_view fieldName, std::string_view text);
// A whole number within [low, high]; nullopt (message shown) otherwise.
std::optional<int32_t> CheckWholeNumber(QWidget* field, std::string_view fieldName,
                                        std::string_view text, int32_t low, int32_t high);
// A text for a setting of a fixed width (counting the terminating NUL): at most
// width - 1 bytes; a longer one is refused, never cut.
bool CheckTextFits(QWidget* field, std::string_view fieldName, std::string_view text, size_t width);
// The module (when there is one) may be changed by the current user; else text 1576
// and the focus on the module list.
bool CheckModuleChangeable(const Module* module, QWidget* moduleList);
// The current user may change the object; an apply that gets false writes nothing.
bool MayApply(const ModelObject& object);
// An apply while a long operation yields is refused (true: refused, status text shown).
bool RefuseApplyIfBusy();

}  // namespace zuv
