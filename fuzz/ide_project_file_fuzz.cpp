// libFuzzer target for the IDE project file: the input bytes are written to a file and
// read as a project. A file that is taken must come back byte for byte, and the entry
// operations of the update must keep it readable.
//
// With ZUV_FUZZ_WRITE_SEEDS=<directory> set, the program instead writes a few project
// files into that directory (the seed corpus) and exits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "generator/ide_project_file.h"
#include "platform/paths.h"

namespace {

std::string inputPath;
std::string outputPath;

std::string U32(uint32_t value) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xff);
  return out;
}

std::string Chunk(int32_t type, const std::string& data) {
  return U32(static_cast<uint32_t>(type)) + U32(static_cast<uint32_t>(data.size())) + data;
}

std::string Entry(const std::string& name, bool own, bool closing) {
  std::string entry(124, '\0');
  if (closing) entry[1] = '\x80';
  entry.replace(28, name.size(), name);
  if (own) entry.replace(104, 4, "ZUVC");
  return entry;
}

void WriteSeeds(const std::string& directory) {
  const std::string header("Turbo C Project File \x1a\0\x01\x0d\x12\x17\x01\x1a\0\x01\x07", 32);
  const std::string list =
      Entry("A.CPP", true, false) + Entry("USER.CPP", false, false) + Entry("", false, true);
  const std::string seeds[] = {
      header + Chunk(53, list) + Chunk(10, "ten bytes!") + Chunk(-1, ""),
      header + Chunk(51, "x") + Chunk(-1, "end"),
      header,
  };
  int n = 0;
  for (const std::string& seed : seeds) {
    zuv::WriteWholeFile(directory + "/seed" + std::to_string(n++) + ".prj", seed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zuv_fuzz::StartApplication();
  zuv_fuzz::WriteSeedsWhenAsked(WriteSeeds);
  const std::filesystem::path dir = zuv_fuzz::MakeWorkDirectory("zuv-fuzz-prj");
  inputPath = (dir / "input.prj").string();
  outputPath = (dir / "output.prj").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!zuv::WriteWholeFile(inputPath, bytes)) return 0;
  zuv::IdeProjectFile project(inputPath, "");
  if (!project.Open()) return 0;
  if (project.Image() != bytes) std::abort();
  for (size_t i = project.EntryCount(); i-- > 0;) {
    (void)project.GetEntryName(i);
    if (project.IsOwnEntry(i)) project.RemoveEntryAt(i);
  }
  project.AddEntry("GENERATED.CPP");
  project.TrimFileList();
  const std::string image = project.Image();
  if (!zuv::WriteWholeFile(outputPath, image)) return 0;
  zuv::IdeProjectFile again(outputPath, "");
  if (!again.Open() || again.Image() != image) std::abort();
  return 0;
}
