#pragma once
// The window-layout file beside an objectbase file (extension "odt"): per user, which
// document windows were open, where they stood and how they showed the model, the
// user's display options, and the default comments shared by every user ("Options").
//
// The file is read into and written from a WindowLayout; the objectbase fills one from
// its windows before a write and re-creates its windows from one after a read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/stored_flag.h"

namespace zuv {

class IniFile;

// A window's normal geometry (16-bit values) and its states.
struct LayoutGeometry {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool maximized = false;
  bool minimized = false;
  bool hasFocus = false;
  friend bool operator==(const LayoutGeometry&, const LayoutGeometry&) = default;
};

// The seven values of a font. Family, weight and italic are the window library's codes.
struct LayoutFont {
  std::string name;
  int32_t family = 0;
  int32_t sizeWidth = 0;
  int32_t sizeHeight = 0;
  int32_t weight = 0;
  bool underline = false;
  int32_t italic = 0;
  friend bool operator==(const LayoutFont&, const LayoutFont&) = default;
};

// One diagram window: type 0 the class tree, anything else the QRV diagram.
struct DiagramWindowLayout {
  int32_t type = 0;
  LayoutGeometry geometry;
  // Class-tree windows only.
  int32_t displayMode = 1;
  int32_t displaySortGraph = 0;
  int32_t showInstances = 1;
  bool listWindow = false;
  LayoutGeometry listGeometry;
  bool zoomWindow = false;
  LayoutGeometry zoomGeometry;
  bool viewOn = false;
  std::string view;
  int32_t viewExclusive = 0;
  // The class tree's text font, or the QRV diagram's class font.
  LayoutFont classFont;
  // QRV diagrams only.
  LayoutFont relationFont;
  bool IsClassTree() const { return type == 0; }
  friend bool operator==(const DiagramWindowLayout&, const DiagramWindowLayout&) = default;
};

struct ClassWindowLayout {
  std::string qualifiedName;
  LayoutGeometry geometry;
  friend bool operator==(const ClassWindowLayout&, const ClassWindowLayout&) = default;
};

// The six program-wide default comments.
struct LayoutDefaultComments {
  std::string module;
  std::string classDeclaration;
  std::string classImplementation;
  std::string slot;
  std::string slotImplementation;
  std::string datatype;
  friend bool operator==(const LayoutDefaultComments&, const LayoutDefaultComments&) = default;
};

// The objectbase's display options and the two options stored with them.
struct LayoutDisplayOptions {
  uint8_t slotDisplayMode = 1;
  uint32_t displayFilter = 31;
  int32_t sortMode = 2;
  StoredFlag showHandles = true;
  StoredFlag smartIncludes;
  StoredFlag backupFiles;
  StoredFlag warnings = true;
  friend bool operator==(const LayoutDisplayOptions&, const LayoutDisplayOptions&) = default;
};

struct WindowLayout {
  // An empty list is written as a negative count: the objectbase had no diagram
  // window. Read back, a negative count gives an empty list with noDiagramWindows set
  // (no window is made); a count of 0 or a file without the key gives an empty list
  // without it (one class-tree window is made).
  std::vector<DiagramWindowLayout> diagrams;
  bool noDiagramWindows = false;
  std::vector<ClassWindowLayout> classWindows;
  bool quickRefWindow = false;
  LayoutGeometry quickRefGeometry;
  LayoutDefaultComments comments;
  LayoutDisplayOptions display;
};

// At most this many windows of each kind are read, whatever count the file states.
constexpr int32_t kMaxLayoutWindows = 1024;

// The layout file's path: the objectbase file's path with the extension "odt".
std::string LayoutFilePathFor(std::string_view objectbasePath);

// Group names: the user part is the user's name, escaped so that it cannot break the
// group line.
std::string LayoutGroupName(std::string_view user, std::string_view part);

// One-line form of multi-line texts and names: "\\" "\n" "\t" "\r" become two
// characters; reading turns them back and keeps every other backslash.
std::string EscapeLayoutText(std::string_view text);
std::string UnescapeLayoutText(std::string_view text);

// Writes the user's groups, "Options" and removes "Generate". statusBarHeight is taken
// off every vertical position written (and added back by the reader).
void WriteWindowLayout(IniFile& ini, std::string_view user, const WindowLayout& layout,
                       int32_t statusBarHeight);
// Reads the user's groups and "Options". layout comes in with the current comments and
// display options: a key the file lacks keeps its value.
void ReadWindowLayout(IniFile& ini, std::string_view user, WindowLayout& layout,
                      int32_t statusBarHeight);

}  // namespace zuv
