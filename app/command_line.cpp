/*
 * Turns argv into a CommandLine with Qt's parser but without an application object. Outcomes are
 * tested in a fixed order: a parse error, then help, then version, and only then the objectbase
 * names. Nothing is printed and the process is not ended here; the caller gets the texts, the exit
 * code and the action.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "frame/main_window.h"
#include "platform/paths.h"

namespace zuv {
namespace {

// The options of QGuiApplication, QApplication and the X11 platform, which the Qt
// application removes from the arguments it is given.
constexpr const char* kQtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "name",          "title",
    "style",           "stylesheet",         "qmljsdebugger"};
// These take no value, so the word after one of them still counts as an objectbase.
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The bare file name is for messages only; the argument list gets argv[0] unshortened.
  const std::string program = argc > 0 ? GetFileName(argv[0]) : std::string("zuv");

  QCommandLineParser parser;
  // Qt's own options start with one dash ("-platform offscreen").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("Designs C++ classes, generates and imports C++."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows these options and ends."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Shows the program's version and ends."));
  parser.addOption(help);
  parser.addOption(version);
  for (const char* name : kQtValueOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    // The value name makes the parser expect a value. In "-platform offscreen" it therefore takes
    // "offscreen" with the option, and the word does not turn up among the positional arguments.
    option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  parser.addPositionalArgument(QStringLiteral("objectbase"),
                               QStringLiteral("Objectbase files to open (after \"--\" a name "
                                              "may start with \"-\")."),
                               QStringLiteral("[objectbase...]"));

  // parse() reports failure to the caller, whereas process() would print the message and end the
  // program itself.
  if (!parser.parse(arguments)) {
    result.action = CommandLineAction::kExit;
    result.exitCode = kCommandLineUsageError;
    result.error = program + ": " + parser.errorText().toStdString() + "\nTry '" + program +
                   " --help' for the options.\n";
    return result;
  }
  // Tested before the version, so "-h -v" gives the help text. The exit code stays 0 for both.
  if (parser.isSet(help)) {
    result.action = CommandLineAction::kExit;
    QString text = parser.helpText();
    // Without an application object the parser cannot name the program.
    text.replace(QStringLiteral("<executable_name>"), QString::fromLocal8Bit(program));
    result.output = text.toLocal8Bit().toStdString();
    return result;
  }
  if (parser.isSet(version)) {
    result.action = CommandLineAction::kExit;
    result.output = std::string(kMainWindowTitle) + "\n";
    return result;
  }
  result.arguments.push_back(argc > 0 ? std::string(argv[0]) : program);
  // Options, their values and "--" are gone by now: "zuv -style fusion a -- -b" yields "zuv", "a"
  // and "-b".
  for (const QString& name : parser.positionalArguments()) {
    result.arguments.push_back(name.toLocal8Bit().toStdString());
  }
  return result;
}

}  // namespace zuv
