#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("ZUV/C++ v1.3");
  w.show();
  return app.exec();
}
