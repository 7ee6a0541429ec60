#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <new>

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

void LoadResourcesOrEnd(MainApplication& app) {
  if (app.LoadResourceLibraries(app.ProgramDirectory())) return;
  for (ResourceLibrary* lib : {&app.MainResources(), &app.SecondResources()}) {
    if (!lib->IsLoaded()) std::fprintf(stderr, "zuv: %s\n", lib->ErrorText().c_str());
  }
  app.GetServices().Fatal(kResourceNotLoadedText);
}

int RunZuv(int argc, char** argv) {
  ZuvQtApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZUV/C++"));
  QtServices services;
  const std::string programDirectory = FindProgramDirectory();
  ApplicationHelp help(JoinPath(programDirectory, kHelpFolderName));
  services.SetHelpViewer(&help);
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments()) {
    arguments.push_back(argument.toLocal8Bit().toStdString());
  }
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
