#pragma once
// The application's help: the topics of the help folder beside the program and the one
// help window that shows them, made on first use and raised for each topic after.
#include <QPointer>

#include <cstdint>
#include <string>

#include "foundation/help_topics.h"
#include "platform/help_viewer.h"

namespace zuv {

class HelpWindow;

class ApplicationHelp : public HelpViewer {
 public:
  // Reads the topics of the folder; without any, there is no help.
  explicit ApplicationHelp(const std::string& directory);
  ~ApplicationHelp() override;
  ApplicationHelp(const ApplicationHelp&) = delete;
  ApplicationHelp& operator=(const ApplicationHelp&) = delete;

  const HelpTopics& Topics() const { return topics_; }
  // The help window (null before the first topic was shown).
  HelpWindow* Window() const;

  bool HasTopic(int32_t helpId) const override;
  void ShowTopic(int32_t helpId) override;

 private:
  HelpTopics topics_;
  QPointer<HelpWindow> window_;
};

}  // namespace zuv
