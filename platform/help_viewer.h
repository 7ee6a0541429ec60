#pragma once
// What shows the help topics: the services hand their help to it. The GUI's help window
// implements it.
#include <cstdint>

namespace zuv {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // True when the help id has a topic (-1, the index, when any help is there).
  virtual bool HasTopic(int32_t helpId) const = 0;
  // Shows the topic of the help id; the index, saying so, for an id without a topic.
  virtual void ShowTopic(int32_t helpId) = 0;
};

}  // namespace zuv
