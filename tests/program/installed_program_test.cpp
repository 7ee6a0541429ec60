// The program as a packager and a user meet it: "cmake --install" puts it, its resources
// and its desktop files under a prefix, the installed program starts from there, and its
// command line answers without a display.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/command_line.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

namespace fs = std::filesystem;

struct Finished {
  // Stays -1 when the program does not start, does not finish in time or crashes, so a check for a
  // real exit code fails.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a program to its end, with the display variables removed from its environment.
Finished RunWithoutDisplay(const std::string& program, const QStringList& arguments) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes too: a test run that is itself offscreen would otherwise pass its
  // platform on and hide a need for a display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    env.remove(QString::fromLatin1(name));
  }
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QString::fromStdString(program), arguments);
  Finished run;
  // On a timeout the result keeps its defaults with both texts empty, and the QProcess destructor
  // kills a program still running.
  if (!process.waitForFinished(60000)) return run;
  // After a crash exitCode() has no meaning, so the exit status is asked first.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

TEST(ProgramCommandLine, AnswersWithoutADisplay) {
  const std::string zuv = std::string(ZUV_BIN_DIR) + "/zuv";
  Finished help = RunWithoutDisplay(zuv, {QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0) << help.err;
  EXPECT_NE(help.out.find("Usage: zuv"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
  // Qt's own options are accepted, not offered.
  EXPECT_EQ(help.out.find("platform"), std::string::npos) << help.out;

  for (const char* option : {"--version", "-v"}) {
    Finished version = RunWithoutDisplay(zuv, {QString::fromLatin1(option)});
    EXPECT_EQ(version.exitCode, 0) << option << version.err;
    // Compared whole, line end included, so no other output may appear beside the version.
    EXPECT_EQ(version.out, "ZUV/C++ v1.3\n") << option;
  }

  Finished unknown =
      RunWithoutDisplay(zuv, {QStringLiteral("--no-such-option"), QStringLiteral("a.zuv")});
  EXPECT_EQ(unknown.exitCode, kCommandLineUsageError);
  // The complaint belongs on the error stream alone; standard output stays empty for a caller that
  // reads it.
  EXPECT_EQ(unknown.out, "");
  EXPECT_NE(unknown.err.find("Unknown option 'no-such-option'"), std::string::npos) << unknown.err;
}

TEST(ProgramCommandLine, ObjectbasesAndQtOptions) {
  struct Case {
    std::vector<const char*> argv;
    CommandLineAction action;
    int exitCode;
    std::vector<std::string> arguments;
  };
  // The program name stays first in the arguments of a run, while the cases that exit leave the
  // arguments empty. An option that lacks its value, like the final "-platform", is a usage error
  // just as an unknown one is.
  const Case cases[] = {
      {{"zuv"}, CommandLineAction::kRun, 0, {"zuv"}},
      {{"/usr/bin/zuv", "a.zuv", "dir/b c.zuv"},
       CommandLineAction::kRun,
       0,
       {"/usr/bin/zuv", "a.zuv", "dir/b c.zuv"}},
      // The values of Qt's options are no objectbases.
      {{"zuv", "-platform", "offscreen", "a.zuv", "-style=Fusion", "-reverse"},
       CommandLineAction::kRun,
       0,
       {"zuv", "a.zuv"}},
      // After "--" a name may start with a dash.
      {{"zuv", "--", "-x.zuv"}, CommandLineAction::kRun, 0, {"zuv", "-x.zuv"}},
      {{"zuv", "-x"}, CommandLineAction::kExit, kCommandLineUsageError, {}},
      {{"zuv", "a.zuv", "-platform"}, CommandLineAction::kExit, kCommandLineUsageError, {}},
      {{"zuv", "a.zuv", "-h"}, CommandLineAction::kExit, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv.back());
    // The vector has no null entry after the last argument, so the count alone marks the end of
    // the list.
    const CommandLine line = ReadCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.exitCode, c.exitCode);
    EXPECT_EQ(line.arguments, c.arguments);
    // An error text goes with a failing exit code and with no other: "-h" also exits, but with
    // code 0 and no text.
    EXPECT_EQ(line.error.empty(), c.exitCode == 0) << line.error;
  }
}

// Waits until the test holds or the time is up.
template <class Test>
bool WaitFor(Test test, int milliseconds) {
  // The steady clock does not jump when the system time is changed, so the limit stays true.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // The test comes before the look at the clock: it is tried at least once, and a result that
  // arrives during the last sleep still counts. The total may therefore exceed the limit by one
  // sleep of 50 ms plus the time the test takes.
  while (!test()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

TEST(InstalledProgram, InstallsIntoAPrefixAndStartsFromThere) {
  TempDir temp;
  const std::string prefix = temp.File("prefix");
  QProcess install;
  // Merged so that the message of a failed install below shows the error output together with the
  // normal one.
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(QStringLiteral(ZUV_CMAKE_COMMAND),
                {QStringLiteral("--install"), QStringLiteral(ZUV_BINARY_DIR),
                 QStringLiteral("--prefix"), QString::fromStdString(prefix)});
  ASSERT_TRUE(install.waitForFinished(120000));
  // Everything after this works on the installed files, so a failed install ends the test here.
  ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

  const std::string share = prefix + "/share";
  for (const char* file :
       {"bin/zuv", "share/zuv/zuvres.txt", "share/zuv/dezuze1.txt", "share/zuv/help/topics.txt",
        "share/applications/zuv.desktop", "share/mime/packages/zuv.xml"}) {
    // EXPECT rather than ASSERT, so one run names all the files that are absent.
    EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
  }
  for (int size : {16, 32, 48}) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    // A file that is missing or cannot be decoded gives a null image of size 0 x 0, which fails
    // the comparison.
    QImage icon(QString::fromStdString(share + "/icons/hicolor/" + dir + "/apps/zuv.png"));
    EXPECT_EQ(icon.size(), QSize(size, size)) << dir;
  }
  const std::string desktop = ReadText(share + "/applications/zuv.desktop");
  // The line end is part of each text, so a value with something appended does not match.
  for (const char* line :
       {"Exec=zuv %F\n", "Icon=zuv\n", "MimeType=application/x-zuv-objectbase;\n"}) {
    EXPECT_NE(desktop.find(line), std::string::npos) << line;
  }
  // The MIME database's own tool reads the entry and maps *.zuv to the type.
  QProcess mime;
  mime.start(QStringLiteral("update-mime-database"), {QString::fromStdString(share + "/mime")});
  // Also fails when the tool is not installed, since a process that did not start cannot finish.
  ASSERT_TRUE(mime.waitForFinished(60000));
  EXPECT_EQ(mime.exitCode(), 0) << mime.readAllStandardError().toStdString();
  // The tool writes this globs file from the installed package description, so it exists only
  // after the run above.
  EXPECT_NE(ReadText(share + "/mime/globs").find("application/x-zuv-objectbase:*.zuv"),
            std::string::npos);

  // Started offscreen on an objectbase, the installed program has loaded its resources,
  // shown its window and opened the file once the file is in its recent-files list.
  const std::string home = temp.File("home");
  fs::create_directories(home);
  const std::string objectbase = temp.File("project.zuv");
  // The program gets a copy to open, so nothing it does to the file can reach the fixture in the
  // source tree.
  fs::copy_file(std::string(ZUV_SOURCE_DIR) + "/tests/fixtures/objectbase/rich_0.zuv", objectbase);
  // Starts a program on the objectbase with the offscreen platform and ZUV_HOME set to the
  // temporary folder, where the test then looks for zuv.ini. The environment has to be set before
  // start(). The process is passed by reference because a QProcess cannot be copied and the caller
  // goes on to watch and end it.
  auto start = [&](const std::string& program, QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZUV_HOME"), QString::fromStdString(home));
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString(program), {QString::fromStdString(objectbase)});
    return process.waitForStarted(10000);
  };
  QProcess installed;
  ASSERT_TRUE(start(prefix + "/bin/zuv", installed));
  const std::string ini = home + "/zuv.ini";
  const bool opened = WaitFor(
      [&] {
        return installed.state() != QProcess::Running ||
               (fs::exists(ini) && ReadText(ini).find(objectbase) != std::string::npos);
      },
      60000);
  // Taken before the kill, which would change the very state it records.
  const bool running = installed.state() == QProcess::Running;
  installed.kill();
  installed.waitForFinished(10000);
  EXPECT_TRUE(opened && running) << installed.readAllStandardError().toStdString();

  // The program alone, without the data folder, still ends for want of its resources.
  const std::string alone = temp.File("alone");
  fs::create_directories(alone);
  std::error_code linkError;
  fs::create_hard_link(prefix + "/bin/zuv", alone + "/zuv", linkError);
  // Hard links are not possible everywhere, so a plain copy takes over when linking fails. Either
  // way the program lies in a folder with nothing beside it.
  if (linkError) fs::copy_file(prefix + "/bin/zuv", alone + "/zuv");
  QProcess single;
  ASSERT_TRUE(start(alone + "/zuv", single));
  std::string err;
  WaitFor(
      [&] {
        // No event loop runs here, so this call is what lets QProcess take in output and notice
        // the end of the program.
        single.waitForReadyRead(50);
        // Reading empties the buffer, so the pieces are collected across the rounds.
        err += single.readAllStandardError().toStdString();
        return err.find("zuv: ") != std::string::npos || single.state() != QProcess::Running;
      },
      60000);
  // Does nothing if the program has already ended by itself.
  single.kill();
  single.waitForFinished(10000);
  EXPECT_NE(err.find("zuvres.txt"), std::string::npos) << err;
}

}  // namespace
}  // namespace zuv
