/*
 * Shows date and time in two permanent panes. The constructor sizes them, starts the timer and
 * fills them once; from then on each timeout calls UpdateClock, which reads the system clock
 * afresh, so a late tick causes no lasting error.
 */
#include "frame/status_bar_clock.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

namespace zuv {
namespace {

QString TimeFormat(bool seconds) {
  QString format = QLocale().timeFormat(QLocale::ShortFormat);
  // The locale's short form, with the seconds added or taken out.
  format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
  // A form such as h:mm:ss AP has become h:mm AP by now and gets its seconds back here, so they
  // cannot appear twice.
  if (seconds) format.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
  return format;
}

}  // namespace

StatusBarClock::StatusBarClock(QWidget* parent, bool showSeconds)
    : QStatusBar(parent), showSeconds_(showSeconds) {
  setObjectName(QStringLiteral("statusBar"));
  date_ = new QLabel(this);
  time_ = new QLabel(this);
  date_->setObjectName(QStringLiteral("datePane"));
  time_->setObjectName(QStringLiteral("timePane"));
  const QLocale locale;
  const QFontMetrics metrics(font());
  const QDateTime sample(QDate(1111, 11, 11), QTime(11, 11, 11));
  date_->setMinimumWidth(
      metrics.horizontalAdvance(locale.toString(sample.date(), QLocale::ShortFormat)) + 12);
  time_->setMinimumWidth(
      metrics.horizontalAdvance(locale.toString(sample.time(), TimeFormat(showSeconds_))) + 12);
  date_->setAlignment(Qt::AlignCenter);
  time_->setAlignment(Qt::AlignCenter);
  addPermanentWidget(date_);
  addPermanentWidget(time_);
  // An interval below half a second keeps the shown second from being skipped while events are
  // handled promptly.
  clockTimer_.setInterval(showSeconds_ ? 450 : 29000);
  QObject::connect(&clockTimer_, &QTimer::timeout, this, [this] { UpdateClock(); });
  clockTimer_.start();
  // Without this call the panes would stay empty until the first timeout, up to 29 seconds.
  UpdateClock();
}

QString StatusBarClock::DateText() const {
  return date_->text();
}

QString StatusBarClock::TimeText() const {
  return time_->text();
}

void StatusBarClock::UpdateClock() {
  const QLocale locale;
  const QDateTime now = QDateTime::currentDateTime();
  date_->setText(locale.toString(now.date(), QLocale::ShortFormat));
  time_->setText(locale.toString(now.time(), TimeFormat(showSeconds_)));
}

}  // namespace zuv
