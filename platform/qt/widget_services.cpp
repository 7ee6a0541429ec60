/*
 * Stores a non-owning Services pointer as a dynamic property of a widget and finds it again by
 * walking up the parents.
 */
#include "platform/qt/widget_services.h"

#include <QVariant>
#include <QWidget>

#include "platform/services.h"

namespace zuv {

namespace {

constexpr char kCarriedServicesProperty[] = "zuvServices";

}  // namespace

void SetCarriedServices(QWidget& owner, Services* services) {
  // Setting an invalid QVariant removes a dynamic property, so the lookup then passes on to the
  // parent.
  owner.setProperty(kCarriedServicesProperty,
                    services ? QVariant::fromValue(static_cast<void*>(services)) : QVariant());
}

Services& ServicesOfWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QVariant carried = widget->property(kCarriedServicesProperty);
    if (carried.isValid()) return *static_cast<Services*>(carried.value<void*>());
  }
  return GetServices();
}

}  // namespace zuv
