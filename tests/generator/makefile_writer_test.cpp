// The makefile and the link file: scheme markers, the default makefile without a scheme,
// the rules of source modules only, the link file's continuations and libraries, names
// that make would expand, the include scan (chains, case, self-includes, files that
// cannot or must not be read, NUL bytes and lines without an end), and messages for
// what cannot be written.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "generator/include_dependency_scanner.h"
#include "generator/makefile_writer.h"
#include "generator_fixture.h"
#include "platform/paths.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {
namespace {

using namespace std::string_literals;

class MakefileWriter : public GeneratorFixture {
 protected:
  MakefileWriter() {
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.makefile = "makefile";
      s.makefileScheme = "default.mtp";
      s.compilerName = "cc";
      s.compilerOptions = "-c -O";
      s.linkerName = "tlink";
      s.linkerOptions = "/v";
      s.executableFileName = "main.exe";
      s.mapFileName = "main.map";
      s.definitionFileName = "main.def";
      s.libraries = "";
      s.extraLinkObject = "classes.";
      s.linkExtraObject = false;
    });
    // The rules alone, after the variables.
    WriteFile(dir_.File("default.mtp"), kRulesScheme);
  }
  static constexpr const char* kRulesScheme = "@@CompileRules\n@@LinkRules\n";
  std::string Makefile() const { return ReadFile(dir_.File("makefile")); }
  std::string LinkFile() const { return ReadFile(dir_.File("makefile.lnk")); }
  static std::string Rule(const std::string& base) {
    return base + ".obj : " + base + ".cpp\n\t$(CC) $(CFLAGS) -o" + base + ".obj " + base +
           ".cpp\n\n";
  }
};

TEST_F(MakefileWriter, ASchemeOfTheMarkersAloneGivesTheRulesAfterTheVariables) {
  AddModule("a", "a.cpp", false);
  ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
  EXPECT_EQ(Makefile(),
            "CC=cc\nCFLAGS=-c -O\n\n" + Rule("a") + "main.exe: a.obj\n\ttlink @makefile.lnk\n");
  EXPECT_TRUE(services_.Texts().empty());
  ASSERT_EQ(services_.ProgressDialogs().size(), 1u);
  const ProgressRecord& progress = *services_.ProgressDialogs()[0];
  EXPECT_EQ(progress.firstLines.front(), "Writing the makefile");
  EXPECT_TRUE(progress.destroyed);
}

// Lines that start with a marker are replaced (the rest of the line is dropped), any
// number of times; an indented marker is copied. NUL bytes split lines, Ctrl-Z is
// dropped, "\r\n" is read as "\n", the last line may have no line end.
TEST_F(MakefileWriter, SchemeMarkers) {
  AddModule("a", "a.cpp", false);
  const std::string head = "CC=cc\nCFLAGS=-c -O\n\n";
  const std::string compile = Rule("a");
  const std::string link = "main.exe: a.obj\n\ttlink @makefile.lnk\n";
  struct Case {
    std::string scheme;
    std::string body;
  };
  const Case cases[] = {
      {"all: main.exe\n@@CompileRules and more\n@@LinkRules\n", "all: main.exe\n" + compile + link},
      {"  @@CompileRules\n@@LinkRules", "  @@CompileRules\n" + link},
      {"@@LinkRules\r\nx\r\n@@LinkRules\n", link + "x\n" + link},
      {"a\0@@LinkRules\nb\x1a\n"s, "a" + link + "b\n"},
      {"last line", "last line"},
      {std::string(5000, 'x') + "\n@@CompileRules\n", std::string(5000, 'x') + "\n" + compile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme.substr(0, 40));
    WriteFile(dir_.File("default.mtp"), c.scheme);
    ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
    EXPECT_EQ(Makefile(), head + c.body);
  }
}

// Link file and link rule for one and two sources, with and without the extra object;
// header and library modules take no part.
TEST_F(MakefileWriter, ObjectsOfSourceModulesOnly) {
  Module* header = AddModule("h", "h.h", true);
  Module* library = AddModule("lib", "lib.cpp", false);
  library->SetLibrary(true);
  (void)header;
  struct Case {
    std::vector<std::string> sources;
    bool extra;
    std::string objects;
    std::string ruleObjects;
  };
  const Case cases[] = {
      {{"a"}, false, "a.obj\n", " a.obj"},
      {{"a"}, true, "a.obj+\nclasses.obj\n", " a.obj classes.obj"},
      {{"a", "b"}, false, "a.obj+\nb.obj\n", " a.obj b.obj"},
      {{"a", "b"}, true, "a.obj+\nb.obj+\nclasses.obj\n", " a.obj b.obj classes.obj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sources.size()) + (c.extra ? " with extra" : ""));
    std::vector<Module*> made;
    for (const std::string& name : c.sources) made.push_back(AddModule(name, name + ".cpp", false));
    SetUpSettings(ob_, [&](StoredSettings& s) { s.linkExtraObject = c.extra; });
    ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
    const std::string libraries = c.extra ? "quorix.lib" : "";
    EXPECT_EQ(LinkFile(), c.objects + "main.exe\nmain.map /v\n" + libraries + "\nmain.def\n");
    const std::string makefile = Makefile();
    EXPECT_NE(makefile.find("main.exe:" + c.ruleObjects + "\n\ttlink @makefile.lnk\n"),
              std::string::npos)
        << makefile;
    EXPECT_EQ(makefile.find("h.obj"), std::string::npos);
    EXPECT_EQ(makefile.find("lib.obj"), std::string::npos);
    for (Module* module : made) delete module;
  }
}

TEST_F(MakefileWriter, Libraries) {
  Module* a = AddModule("a", "a.cpp", false);
  Slot* many = AddSlot(AddClass("A", a), "items", SlotKind::kReference);
  struct Case {
    bool symbolic;
    bool extra;
    const char* user;
    const char* line;
  };
  const Case cases[] = {
      {false, false, "", ""},
      {false, false, "user.lib", "user.lib"},
      {true, false, "", "vekta.lib"},
      {true, false, "user.lib", "vekta.lib+user.lib"},
      {true, true, "", "vekta.lib+quorix.lib"},
      {false, true, "user.lib", "quorix.lib+user.lib"},
      {true, true, "user.lib", "vekta.lib+quorix.lib+user.lib"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    many->SetCardMaxText(c.symbolic ? "m" : "4");
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.linkExtraObject = c.extra;
      s.libraries = c.user;
    });
    ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
    const std::string link = LinkFile();
    EXPECT_NE(link.find("\nmain.map /v\n" + std::string(c.line) + "\nmain.def\n"),
              std::string::npos)
        << link;
  }
}

TEST_F(MakefileWriter, NoMakefileNameWritesNothing) {
  AddModule("a", "a.cpp", false);
  SetUpSettings(ob_, [&](StoredSettings& s) { s.makefile = ""; });
  EXPECT_FALSE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
  ASSERT_EQ(services_.Messages().size(), 1u);
  EXPECT_EQ(services_.Messages()[0].kind, MessageKind::Info);
  EXPECT_EQ(services_.Messages()[0].text, "No makefile name is set (Make options).");
  EXPECT_TRUE(services_.ProgressDialogs().empty());
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"default.mtp"});
  const ProgramResult made = MakeProgram(GeneratorContextOf(ob_), app_);
  EXPECT_FALSE(made.started);
  EXPECT_TRUE(services_.CommandOutputs().empty());
}

TEST_F(MakefileWriter, FilesThatCannotBeWrittenAreReported) {
  AddModule("a", "a.cpp", false);
  ASSERT_TRUE(MakeDirectories(dir_.File("makefile")));
  EXPECT_FALSE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
  ASSERT_EQ(services_.Texts().size(), 1u);
  EXPECT_NE(services_.Texts()[0].find("The makefile could not be written."), std::string::npos);
  EXPECT_FALSE(PathExists(dir_.File("makefile.lnk")));
  EXPECT_TRUE(services_.ProgressDialogs().back()->destroyed);

  services_.ClearMessages();
  SetUpSettings(ob_, [&](StoredSettings& s) { s.makefile = "build.mak"; });
  ASSERT_TRUE(MakeDirectories(dir_.File("build.lnk")));
  EXPECT_FALSE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
  ASSERT_EQ(services_.Texts().size(), 1u);
  EXPECT_NE(services_.Texts()[0].find("The link file could not be written."), std::string::npos);
  EXPECT_TRUE(IsRegularFile(dir_.File("build.mak")));
}

// Cancel in the progress window stops the compile rules after the current module; the
// makefile is completed with the link rule and the link file is still written.
TEST_F(MakefileWriter, CancelStopsTheCompileRules) {
  AddModule("a", "a.cpp", false);
  AddModule("b", "b.cpp", false);
  services_.SetYieldHook([&] {
    ProgressRecord* progress = services_.OpenProgressDialog();
    if (progress && progress->secondLine == "Dependencies of a.cpp") progress->PressCancel();
  });
  ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
  services_.SetYieldHook({});
  EXPECT_EQ(Makefile(), "CC=cc\nCFLAGS=-c -O\n\n" + Rule("a") +
                            "main.exe: a.obj b.obj\n\ttlink @makefile.lnk\n");
  EXPECT_EQ(LinkFile(), "a.obj+\nb.obj\nmain.exe\nmain.map /v\n\nmain.def\n");
}

// Without a scheme file the makefile builds with GNU make and the C++ compiler: the
// program first, linked by the compiler from ".o" objects, the make options in the
// variables; the response file keeps its layout for schemes that hand it on.
TEST_F(MakefileWriter, WithoutSchemeTheDefaultMakefileBuildsAndLinksTheProgram) {
  RemoveFile(dir_.File("default.mtp"));
  AddModule("h", "h.h", true);
  AddModule("lib", "lib.cpp", false)->SetLibrary(true);
  AddModule("a", "a.cpp", false);
  WriteFile(dir_.File("a.cpp"), "#include \"h.h\"\n");
  struct Case {
    const char* compiler;
    const char* options;
    const char* linker;
    const char* linkOptions;
    const char* libraries;
    bool extra;
    const char* second;  // a second source module, or null
    std::string makefile;
    std::string linkFile;
  };
  const Case cases[] = {
      {"", "", "", "", "", false, nullptr,
       "CXX=g++\nCXXFLAGS=\nLINKER=$(CXX)\nLDFLAGS=\nLDLIBS=\n\n"
       "main.exe: a.o\n\t$(LINKER) $(LDFLAGS) -o main.exe a.o $(LDLIBS)\n\n"
       "a.o : h.h a.cpp\n\t$(CXX) $(CXXFLAGS) -c -o a.o a.cpp\n\n",
       "a.obj\nmain.exe\nmain.map \n\nmain.def\n"},
      {"clang++", "-O2 -Wall", "g++", "-static", "libx.a+-lm", true, "b$.cpp",
       "CXX=clang++\nCXXFLAGS=-O2 -Wall\nLINKER=g++\nLDFLAGS=-static\nLDLIBS=libx.a -lm\n\n"
       "main.exe: a.o b$$.o classes.o\n"
       "\t$(LINKER) $(LDFLAGS) -o main.exe a.o b$$.o classes.o $(LDLIBS)\n\n"
       "a.o : h.h a.cpp\n\t$(CXX) $(CXXFLAGS) -c -o a.o a.cpp\n\n"
       "b$$.o : b$$.cpp\n\t$(CXX) $(CXXFLAGS) -c -o b$$.o b$$.cpp\n\n",
       "a.obj+\nb$.obj+\nclasses.obj\nmain.exe\nmain.map -static\nquorix.lib+libx.a+-lm\n"
       "main.def\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.makefile.substr(0, 12));
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.compilerName = c.compiler;
      s.compilerOptions = c.options;
      s.linkerName = c.linker;
      s.linkerOptions = c.linkOptions;
      s.libraries = c.libraries;
      s.linkExtraObject = c.extra;
    });
    Module* second = c.second ? AddModule("b", c.second, false) : nullptr;
    ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
    EXPECT_EQ(Makefile(), c.makefile);
    EXPECT_EQ(LinkFile(), c.linkFile);
    delete second;
  }
  // No scheme named: the default makefile too.
  SetUpSettings(ob_, [&](StoredSettings& s) {
    s.makefileScheme = "";
    s.compilerName = "";
  });
  ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
  EXPECT_EQ(Makefile().substr(0, 8), "CXX=g++\n");
}

// A "$" in a name would start a make variable ("$(shell ...)" would run a command).
TEST_F(MakefileWriter, DollarsInNamesAreDoubled) {
  AddModule("a", "a$(shell x).cpp", false);
  WriteFile(dir_.File("a$(shell x).cpp"), "#include \"$(HOME).h\"\n");
  SetUpSettings(ob_, [&](StoredSettings& s) { s.executableFileName = "$x.exe"; });
  ASSERT_TRUE(GenerateMakefile(GeneratorContextOf(ob_), nullptr));
  EXPECT_EQ(Makefile(),
            "CC=cc\nCFLAGS=-c -O\n\n"
            "a$$(shell x).obj : $$(HOME).h a$$(shell x).cpp\n"
            "\t$(CC) $(CFLAGS) -oa$$(shell x).obj a$$(shell x).cpp\n\n"
            "$$x.exe: a$$(shell x).obj\n\ttlink @makefile.lnk\n");
}

class IncludeScan : public GeneratorFixture {
 protected:
  std::string Scan(const std::string& source) {
    IncludeScanRequest request;
    request.sourcePath = source;
    request.baseDirectory = dir_.Path();
    return ScanIncludeDependencies(request);
  }
};

// A chain, a header named twice in other case, a system header (not followed), a
// missing file, a pipe (never opened: it would block), a self-include and an include
// without blank; each file is named once, depth first, the source last.
TEST_F(IncludeScan, EachFileOnceDepthFirst) {
  WriteFile(dir_.File("main.cpp"),
            "#include \"First.h\"\n  #include \"third.h\"\r\n#include \"first.h\"\n"
            "#include <system.h>\n#include \"missing.h\"\n#include \"pipe.h\"\n"
            "#include \"self.h\"\n// #include \"comment.h\"\n#define include \"no.h\"\n");
  WriteFile(dir_.File("First.h"), "# include \"second.h\"\n");
  WriteFile(dir_.File("second.h"), "#include\"third.h\"\n");
  WriteFile(dir_.File("third.h"), "int third;\n");
  WriteFile(dir_.File("self.h"), "#include \"self.h\"\n#include \"main.cpp\"\n");
  ASSERT_EQ(::mkfifo(dir_.File("pipe.h").c_str(), 0600), 0);
  EXPECT_EQ(Scan("main.cpp"),
            "main.obj : First.h second.h third.h missing.h pipe.h self.h main.cpp");
}

// A NUL byte ends a line as a line end would; Ctrl-Z ends the file; the last line needs
// no line end; lines of any length.
TEST_F(IncludeScan, LineEnds) {
  WriteFile(dir_.File("a.cpp"), "int x;\0#include \"n.h\"\n"s + std::string(10000, ' ') +
                                    "#include \"long.h\"\n" + "#include \"last.h\"");
  WriteFile(dir_.File("b.cpp"), "#include \"one.h\"\n\x1a#include \"two.h\"\n");
  EXPECT_EQ(Scan("a.cpp"), "a.obj : n.h long.h last.h a.cpp");
  EXPECT_EQ(Scan("b.cpp"), "b.obj : one.h b.cpp");
  EXPECT_EQ(Scan("none.cpp"), "none.obj : none.cpp");
}

// A long chain is emitted without recursion.
TEST_F(IncludeScan, DeepChains) {
  constexpr int kDepth = 5000;
  for (int i = 0; i < kDepth; ++i) {
    WriteFile(dir_.File("h" + std::to_string(i) + ".h"),
              "#include \"h" + std::to_string(i + 1) + ".h\"\n");
  }
  const std::string text = Scan("h0.h");
  EXPECT_EQ(text.substr(0, 14), "h0.obj : h1.h ");
  EXPECT_NE(text.find(" h" + std::to_string(kDepth) + ".h h0.h"), std::string::npos);
}

TEST(IncludeLine, WhatCountsAsAnInclude) {
  struct Case {
    const char* line;
    bool followSystem;
    const char* name;
  };
  const Case cases[] = {
      {"#include \"a.h\"", false, "a.h"},   {" \t#include\t\"a b.h\" // note", false, "a b.h"},
      {"#  include \"a.h\"", false, "a.h"}, {"#include\"a.h\"", false, "a.h"},
      {"#include \"open", false, "open"},   {"#include <a.h>", false, ""},
      {"#include <a.h>", true, "a.h"},      {"#includes \"a.h\"", false, ""},
      {"#include MACRO", false, ""},        {"#define A \"a.h\"", false, ""},
      {"x #include \"a.h\"", false, ""},    {"#include", false, ""},
  };
  for (const Case& c : cases) {
    bool system = false;
    EXPECT_EQ(ParseIncludeLine(c.line, c.followSystem, system), c.name) << c.line;
  }
}

}  // namespace
}  // namespace zuv::generator_test
