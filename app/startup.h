#pragma once
// The program's start-up: the Qt application, the application object, the resource
// libraries and the main window.
#include <string>

namespace zuv {

class MainApplication;

inline constexpr char kResourceNotLoadedText[] =
    "Resource not loaded. Check if ZUV is installed properly.";
inline constexpr char kOutOfMemoryText[] =
    "System object not created. Check your system resources.";
inline constexpr char kSystemErrorText[] = "System error. Unexpected error condition.";

// The folder of the running program.
std::string FindProgramDirectory();
// Where the resource libraries and the help are read from: beside the program, else in
// the installed data folder ../share/zuv beside it.
std::string FindResourceDirectory(const std::string& programDirectory);
// Loads both resource libraries from the application's resource directory; when either
// is missing or damaged the program ends through the services' Fatal.
void LoadResourcesOrEnd(MainApplication& app);
// Runs the program; answers its exit code.
int RunZuv(int argc, char** argv);

}  // namespace zuv
