#pragma once
// The caption of a diagram window: its kind, the objectbase's title and the view shown.
#include <string>
#include <string_view>

namespace zuv {

class View;

// "KIND - title -", followed by " ( view ) " when a view is shown.
std::string DiagramWindowTitle(std::string_view kind, std::string_view objectbaseTitle,
                               const View* view);

}  // namespace zuv
