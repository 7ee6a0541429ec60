#pragma once
// The C++-like text the editor benchmarks open: ten line shapes repeated, numbered.
#include <cstdio>
#include <string>

namespace zuv {

// lines lines; the last ends with a line end only when endLastLine is set.
inline std::string MakeSampleSource(int lines, bool endLastLine) {
  const char* templates[] = {
      "#include \"module%d.h\"",
      "// Computes the value of item %d from its neighbours.",
      "static int compute_%d(const Widget& w, int count) {",
      "\tfor (int i = 0; i < count; ++i) total += w.Weight(i) * 0x%X;",
      "\tif (value_%d > 3.25 && !Check(\"name\", 'x')) return -1;",
      "\t/* a comment that runs on",
      "\t   over a second line %d */",
      "\treturn Helper%d::Instance().Run(total, mask);",
      "}",
      "",
  };
  const int count = static_cast<int>(sizeof templates / sizeof templates[0]);
  std::string text;
  char line[256];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, templates[i % count], i);
    if (i) text += '\n';
    text += line;
  }
  if (endLastLine && lines > 0) text += '\n';
  return text;
}

}  // namespace zuv
