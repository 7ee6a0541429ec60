// What the fuzz targets share at start: the application with its resource texts, the seed
// inputs written on request, and a scratch directory of the process's own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/main_application.h"
#include "platform/services.h"

namespace zuv_fuzz {

// When ZUV_FUZZ_WRITE_SEEDS names a folder, writes the target's seeds there and ends the
// process.
inline void WriteSeedsWhenAsked(void (*writeSeeds)(const std::string& directory)) {
  if (const char* seeds = std::getenv("ZUV_FUZZ_WRITE_SEEDS")) {
    std::filesystem::create_directories(seeds);
    writeSeeds(seeds);
    std::exit(0);
  }
}

// The application object the core asks for, with the program's own resource texts.
inline zuv::MainApplication* StartApplication() {
  auto* app = new zuv::MainApplication(zuv::GetServices());
  zuv::SetApplication(app);
  app->LoadResourceLibraries(ZUV_RESOURCE_DIR);
  return app;
}

// A fresh directory under the temporary folder, named for the target and the process.
inline std::filesystem::path MakeWorkDirectory(std::string_view name) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace zuv_fuzz
