#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <new>

#include "app/command_line.h"
#include "app/gui_application.h"
#include "foundation/help_topics.h"
#include "foundation/main_application.h"
#include "frame/application_help.h"
#include "frame/main_window.h"
#include "platform/paths.h"
#include "platform/qt/qt_services.h"

namespace zuv {
namespace {

// Turns what would end the program inside the event loop into its final message.
class ZuvQtApplication : public QApplication {
 public:
  ZuvQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      GetServices().Fatal(kOutOfMemoryText);
    } catch (...) {
      GetServices().Fatal(kSystemErrorText);
    }
    return false;
  }
};

}  // namespace

std::string FindProgramDirectory() {
  std::string dir = GetExecutableDirectory();
  if (dir.empty() && QCoreApplication::instance()) {
    dir = QCoreApplication::applicationDirPath().toStdString();
  }
  return dir;
}

std::string FindResourceDirectory(const std::string& programDirectory) {
  return FindResourceDirectory(programDirectory, kMainResourceFileName);
}

void LoadResourcesOrEnd(MainApplication& app) {
  if (app.LoadResourceLibraries(FindResourceDirectory(app.ProgramDirectory()))) return;
  for (ResourceLibrary* lib : {&app.MainResources(), &app.SecondResources()}) {
    if (!lib->IsLoaded()) std::fprintf(stderr, "zuv: %s\n", lib->ErrorText().c_str());
  }
  app.GetServices().Fatal(kResourceNotLoadedText);
}

int RunZuv(int argc, char** argv) {
  // Read before the Qt application is made: that needs a display.
  const CommandLine commandLine = ReadCommandLine(argc, argv);
  std::fputs(commandLine.output.c_str(), stdout);
  std::fputs(commandLine.error.c_str(), stderr);
  if (commandLine.action == CommandLineAction::kExit) return commandLine.exitCode;
  ZuvQtApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZUV/C++"));
  // The installed desktop entry, zuv.desktop, by which the desktop finds the program's icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("zuv"));
  QtServices services;
  const std::string programDirectory = FindProgramDirectory();
  ApplicationHelp help(JoinPath(FindResourceDirectory(programDirectory), kHelpFolderName));
  services.SetHelpViewer(&help);
  const std::vector<std::string>& arguments = commandLine.arguments;
  int result = 0;
  {
    // The application puts the program's hooks (program_wiring.h) in use while it lives.
    GuiApplication app(services, programDirectory);
    app.Start(arguments);
    services.SetMainWindow(app.GetMainWindow());
    result = app.Run();
    services.SetMainWindow(nullptr);
  }
  services.SetHelpViewer(nullptr);
  return result;
}

}  // namespace zuv
