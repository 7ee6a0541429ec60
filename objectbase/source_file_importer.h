#pragma once
// The C++ source importer as the objectbase's import commands reach it (the
// sourceFileImporter hook).
#include <cstdint>
#include <string>

namespace zuv {

class Objectbase;

class SourceFileImporter {
 public:
  virtual ~SourceFileImporter() = default;
  // Imports one file, a name or a path (a relative one is taken from the core's current
  // directory); a Turbo C project file imports each file it lists. It may put further
  // names at the front of the objectbase's queued files and records what it imported in
  // its imported files. The import commands pass isExplicit, the included files not.
  virtual void ImportPath(Objectbase& objectbase, const std::string& path, bool isExplicit) = 0;
  // An import command begins: what the parsers kept from an earlier run goes.
  virtual void BeginImportRun(Objectbase& objectbase) { (void)objectbase; }
};

}  // namespace zuv
