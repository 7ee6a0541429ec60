#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

#include "app/main_window.h"
#include "foundation/main_application.h"
#include "platform/paths.h"
#include "platform/qt/qt_services.h"

namespace zuv {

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
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZUV/C++"));
  QtServices services;
  InstallServices(&services);
  int result = 0;
  {
    MainApplication app(services);
    SetApplication(&app);
    app.SetProgramDirectory(FindProgramDirectory());
    LoadResourcesOrEnd(app);

    MainWindow window;
    services.SetMainWindow(&window);
    window.show();
    result = qtApp.exec();
    services.SetMainWindow(nullptr);
    SetApplication(nullptr);
  }
  InstallServices(nullptr);
  return result;
}

}  // namespace zuv
