#pragma once
// The services a window carries for the widgets that lie in it: the application puts its
// own on the main window, and the dialogs and controls below it find them through their
// parents instead of a process-wide getter.
class QWidget;

namespace zuv {

class Services;

// Null takes the services off the widget.
void SetCarriedServices(QWidget& owner, Services* services);
// The services the widget or its nearest parent carries; the services hook in use for a
// widget that lies in no window carrying any (a test's dialog made alone).
Services& ServicesOfWidget(const QWidget* widget);

}  // namespace zuv
