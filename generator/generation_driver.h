#pragma once
// "Generate all" and "Update source": the modules with nothing to generate are removed,
// then every module is written in module-list order under a progress window with Cancel,
// then the ObjectStore support files and the project file's update when asked for.
#include <cstdint>

#include "objectbase/objectbase_questions.h"

namespace zuv {

class Objectbase;
class PlatformWindow;

// The progress window's title.
inline constexpr int32_t kTextGeneratingTitle = 1109;

enum class GenerationMode : uint8_t { kGenerateAll = 0, kUpdateSource = 1 };

enum class GenerationResult {
  kCompleted,
  kCancelled,  // by the user, a file question or a failed write
};

// The empty modules go first (the question, with the Warnings option on, goes to the
// answers; Cancel stops the generation).
GenerationResult GenerateSources(Objectbase& objectbase, PlatformWindow* parent,
                                 GenerationMode mode,
                                 ObjectbaseQuestions& questions = NoUserAnswers());

}  // namespace zuv
