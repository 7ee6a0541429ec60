/*
 * Joins a window's kind, the objectbase's title and, when given, the view's name into one caption,
 * such as "QRV - Shop - ( Main ) ".
 */
#include "windows/diagram_window_title.h"

#include "model/view.h"

namespace zuv {

std::string DiagramWindowTitle(std::string_view kind, std::string_view objectbaseTitle,
                               const View* view) {
  std::string title(kind);
  title += " - ";
  title += objectbaseTitle;
  title += " -";
  if (view) {
    title += " ( ";
    title += view->GetName().View();
    title += " ) ";
  }
  return title;
}

}  // namespace zuv
