/*
 * Keeps each user's window positions, fonts and display options, and the default comments, in an
 * ini file named after the objectbase, and brings them back. SaveLayout loads the present file,
 * gathers the state into a WindowLayout and has WriteWindowLayout put it into the groups before
 * saving; LoadLayout goes the other way and ends with the frame restoring the windows. Writers and
 * readers must agree on key names, group names, escaping and number ranges, so a change to one
 * needs the same change to the other. Keys go to the ini file's current group, so the SetGroup
 * calls must stay ahead of the keys they belong to.
 */
#include "objectbase/window_layout_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_open_save.h"
#include "platform/file_handle.h"
#include "platform/file_lock.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

// These parts follow the escaped user name, and numbered windows add their index: the first
// diagram window of user ann is in group "ann.Windows.0".
constexpr const char* kWindowsPart = ".Windows";
constexpr const char* kClassWindowPart = ".ClassWindow";
constexpr const char* kDisplayPart = ".Display";
// These two groups carry no user name, so there is one of each in the file for all its users.
constexpr const char* kOptionsGroup = "Options";
constexpr const char* kGenerateGroup = "Generate";

// The order must match the cases of CommentField: both the writer and the reader go through the
// two by the same index, 0 to 5.
constexpr const char* kCommentKeys[6] = {"DefModuleComment",    "DefClassComment",
                                         "DefClassImplComment", "DefSlotComment",
                                         "DefSlotImplComment",  "DefDataTypeComment"};

// The pointer leads into c and is good only as long as c is. Every index outside 0 to 4 gives the
// datatype comment.
std::string* CommentField(LayoutDefaultComments& c, int i) {
  switch (i) {
    case 0:
      return &c.module;
    case 1:
      return &c.classDeclaration;
    case 2:
      return &c.classImplementation;
    case 3:
      return &c.slot;
    case 4:
      return &c.slotImplementation;
    default:
      return &c.datatype;
  }
}

// The decimal value of a text as a 32-bit number: leading blanks and a sign, then the
// digits; anything else (and the empty text) is 0.
int32_t ToNumber(const std::string& text) {
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would pass
  // for an overflow of this number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // No digits were found. Text after the digits does not matter: "12abc" gives 12.
  if (end == text.c_str()) return 0;
  // Values out of range stop at the nearest limit instead of wrapping: "3000000000" gives
  // 2147483647. On ERANGE strtoll returns its own largest or smallest value, whose sign picks the
  // limit.
  if (errno == ERANGE || v > INT32_MAX || v < INT32_MIN) {
    v = v < 0 ? INT32_MIN : INT32_MAX;
  }
  return static_cast<int32_t>(v);
}

// Keeps the low 16 bits and reads them as a signed number: 40000 becomes -25536, while -1 stays
// -1.
int32_t To16(int32_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF));
}

void WriteNumber(IniFile& ini, const std::string& key, int64_t value) {
  ini.WriteKey(key, std::to_string(value));
}

// The default is only for an absent key. A key that is there but holds no number gives 0.
int32_t ReadNumber(IniFile& ini, const std::string& key, int32_t missing = 0) {
  if (!ini.HasKey(key)) return missing;
  return ToNumber(ini.ReadKey(key));
}

// The top is stored without the status bar's height, so a layout fits a frame whose bar has
// another height. A top of 100 with a bar of 20 is stored as 80, and reading it with a bar of 24
// gives 104.
void WriteGeometry(IniFile& ini, const std::string& prefix, const LayoutGeometry& g,
                   int32_t statusBarHeight) {
  WriteNumber(ini, prefix + "Left", To16(g.left));
  WriteNumber(ini, prefix + "Top", To16(g.top - statusBarHeight));
  WriteNumber(ini, prefix + "Width", To16(g.width));
  WriteNumber(ini, prefix + "Height", To16(g.height));
  WriteNumber(ini, prefix + "Maximized", g.maximized ? 1 : 0);
  WriteNumber(ini, prefix + "Minimized", g.minimized ? 1 : 0);
  WriteNumber(ini, prefix + "HasFocus", g.hasFocus ? 1 : 0);
}

// The vertical position comes back as it was before the write took the status bar off.
LayoutGeometry ReadGeometry(IniFile& ini, const std::string& prefix, int32_t statusBarHeight) {
  LayoutGeometry g;
  g.left = To16(ReadNumber(ini, prefix + "Left"));
  // The inner cut brings the stored value into 16 bits, the outer one does so again after the
  // addition: 32760 plus 20 comes out as -32756.
  g.top = To16(To16(ReadNumber(ini, prefix + "Top")) + statusBarHeight);
  g.width = To16(ReadNumber(ini, prefix + "Width"));
  g.height = To16(ReadNumber(ini, prefix + "Height"));
  g.maximized = ReadNumber(ini, prefix + "Maximized") != 0;
  g.minimized = ReadNumber(ini, prefix + "Minimized") != 0;
  g.hasFocus = ReadNumber(ini, prefix + "HasFocus") != 0;
  return g;
}

// Family, weight and italic are cut to their low byte and the sizes to signed 16 bits. ReadFont
// makes the same cuts, so values edited in the file end up in the same ranges.
void WriteFont(IniFile& ini, const std::string& prefix, const LayoutFont& f) {
  ini.WriteKey(prefix + "Name", EscapeLayoutText(f.name));
  WriteNumber(ini, prefix + "Family", f.family & 0xFF);
  WriteNumber(ini, prefix + "SizeWidth", To16(f.sizeWidth));
  WriteNumber(ini, prefix + "SizeHeight", To16(f.sizeHeight));
  WriteNumber(ini, prefix + "Weight", f.weight & 0xFF);
  WriteNumber(ini, prefix + "Underline", f.underline ? 1 : 0);
  WriteNumber(ini, prefix + "Italic", f.italic & 0xFF);
}

// A font starts as the default font; keys the file lacks give empty and zero values.
LayoutFont ReadFont(IniFile& ini, const std::string& prefix) {
  LayoutFont f;
  f.name = UnescapeLayoutText(ini.ReadKey(prefix + "Name"));
  f.family = ReadNumber(ini, prefix + "Family") & 0xFF;
  f.sizeWidth = To16(ReadNumber(ini, prefix + "SizeWidth"));
  f.sizeHeight = To16(ReadNumber(ini, prefix + "SizeHeight"));
  f.weight = ReadNumber(ini, prefix + "Weight") & 0xFF;
  f.underline = ReadNumber(ini, prefix + "Underline") != 0;
  f.italic = ReadNumber(ini, prefix + "Italic") & 0xFF;
  return f;
}

std::string Indexed(std::string_view user, const char* part, int32_t i) {
  return LayoutGroupName(user, part) + "." + std::to_string(i);
}

}  // namespace

std::string LayoutFilePathFor(std::string_view objectbasePath) {
  return ReplaceExtension(objectbasePath, "odt");
}

// Writer and reader both build their group names here, and the reader looks them up among the
// file's groups as they stand. Group names are not unescaped, so UnescapeLayoutText needs no case
// for "\s".
std::string LayoutGroupName(std::string_view user, std::string_view part) {
  std::string name = EscapeLayoutText(user);
  // A blank at either end would be trimmed off the group line.
  if (!name.empty() && name.front() == ' ') name.replace(0, 1, "\\s");
  // With the step above, " ann " becomes "\sann\s"; blanks inside the name stay. A name of one
  // blank is already "\s" by now and is not changed twice.
  if (name.size() > 1 && name.back() == ' ') name.replace(name.size() - 1, 1, "\\s");
  name += part;
  return name;
}

// Keeps a text with line breaks on the one line a key has. The backslash itself must be doubled:
// without that, the typed characters "\n" in "C:\new" would read back as a line break.
std::string EscapeLayoutText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string UnescapeLayoutText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash at the very end, or before a character that is no known escape, is kept as it
    // is: "\q" stays two characters.
    if (c == '\\' && i + 1 < text.size()) {
      char n = text[i + 1];
      if (n == 'n' || n == 't' || n == 'r' || n == '\\') {
        out += n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : '\\';
        // Steps over the second character of the pair, so that it cannot begin another escape: a
        // stored "\\n" gives a backslash and the letter n, not a line break.
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

void WriteWindowLayout(IniFile& ini, std::string_view user, const WindowLayout& layout,
                       int32_t statusBarHeight) {
  const std::string windows = LayoutGroupName(user, kWindowsPart);
  ini.SetGroup(windows);
  // 0 would read back as "make the default class tree".
  const int64_t count = layout.diagrams.empty() ? -1 : static_cast<int64_t>(layout.diagrams.size());
  // Groups left by a longer earlier list are not deleted; the count keeps the reader off them.
  // After saving three windows and then two, group 2 is still in the file but is not read.
  WriteNumber(ini, "Count", count);

  for (size_t i = 0; i < layout.diagrams.size(); ++i) {
    const DiagramWindowLayout& d = layout.diagrams[i];
    const std::string group = Indexed(user, kWindowsPart, static_cast<int32_t>(i));
    // Clears keys that an earlier window of this index wrote and this one does not, such as
    // DisplayMode when a class tree was followed by another type.
    ini.DeleteGroup(group);
    ini.SetGroup(group);
    WriteNumber(ini, "Type", d.type);
    WriteGeometry(ini, "", d.geometry, statusBarHeight);
    if (d.IsClassTree()) {
      WriteNumber(ini, "DisplayMode", d.displayMode);
      WriteNumber(ini, "DisplaySortGraph", d.displaySortGraph);
      WriteNumber(ini, "ShowInstances", d.showInstances);
    }
    WriteNumber(ini, "ListWindow", d.listWindow ? 1 : 0);
    // A closed list window is written as zeros. The height is passed as 0 as well, or the stored
    // top would be minus the status bar's height; the zoom window and the quick reference window
    // below are treated alike.
    WriteGeometry(ini, "LW", d.listWindow ? d.listGeometry : LayoutGeometry{},
                  d.listWindow ? statusBarHeight : 0);
    WriteNumber(ini, "ZoomWindow", d.zoomWindow ? 1 : 0);
    WriteGeometry(ini, "ZW", d.zoomWindow ? d.zoomGeometry : LayoutGeometry{},
                  d.zoomWindow ? statusBarHeight : 0);
    WriteNumber(ini, "ViewOn", d.viewOn ? 1 : 0);
    ini.WriteKey("View", d.viewOn ? EscapeLayoutText(d.view) : std::string());
    WriteNumber(ini, "ViewExclusive", d.viewOn ? d.viewExclusive : 0);
    // The key prefix depends on the window type, and only the other types have a relation font.
    // ReadWindowLayout makes the same choice from the type it has read.
    if (d.IsClassTree()) {
      WriteFont(ini, "ZUVClassFont", d.classFont);
    } else {
      WriteFont(ini, "QRVClassFont", d.classFont);
      WriteFont(ini, "QRVRelationFont", d.relationFont);
    }
  }

  // The loop left the last window's group current, so the user's main group has to be chosen again
  // before the next count is written. The same holds after the class windows.
  ini.SetGroup(windows);
  WriteNumber(ini, "ClassWindowCount", static_cast<int64_t>(layout.classWindows.size()));
  for (size_t i = 0; i < layout.classWindows.size(); ++i) {
    const ClassWindowLayout& c = layout.classWindows[i];
    const std::string group = Indexed(user, kClassWindowPart, static_cast<int32_t>(i));
    ini.DeleteGroup(group);
    ini.SetGroup(group);
    ini.WriteKey("Name", EscapeLayoutText(c.qualifiedName));
    WriteGeometry(ini, "CW", c.geometry, statusBarHeight);
  }

  ini.SetGroup(windows);
  WriteNumber(ini, "QuickRefWindow", layout.quickRefWindow ? 1 : 0);
  WriteGeometry(ini, "QRW", layout.quickRefWindow ? layout.quickRefGeometry : LayoutGeometry{},
                layout.quickRefWindow ? statusBarHeight : 0);

  // This group is removed and not written again. The Options group below is rebuilt from the
  // default comments alone, for all users of the file.
  ini.DeleteGroup(kGenerateGroup);
  ini.DeleteGroup(kOptionsGroup);
  ini.SetGroup(kOptionsGroup);
  // CommentField needs an object it may change, and the layout is const here, hence the copy.
  LayoutDefaultComments comments = layout.comments;
  for (int i = 0; i < 6; ++i)
    ini.WriteKey(kCommentKeys[i], EscapeLayoutText(*CommentField(comments, i)));

  const std::string display = LayoutGroupName(user, kDisplayPart);
  ini.DeleteGroup(display);
  ini.SetGroup(display);
  const LayoutDisplayOptions& o = layout.display;
  WriteNumber(ini, "SlotDisplayMode", o.slotDisplayMode);
  // Written as a signed 32-bit number, since the reader stops at the signed limits. With all bits
  // set this writes -1, which reads back whole; 4294967295 would read back as 2147483647.
  WriteNumber(ini, "DisplayFilter", static_cast<int64_t>(static_cast<int32_t>(o.displayFilter)));
  WriteNumber(ini, "SortMode", o.sortMode);
  WriteNumber(ini, "ShowHandles", o.showHandles.Byte());
  WriteNumber(ini, "SmartIncludes", o.smartIncludes.Byte());
  WriteNumber(ini, "Copy", o.backupFiles.Byte());
  WriteNumber(ini, "Warnings", o.warnings.Byte());
}

// The window lists are emptied and filled from the file, but the comments and display options
// change only where their keys exist. The caller must therefore put the current values into the
// layout first, as LoadLayout does.
void ReadWindowLayout(IniFile& ini, std::string_view user, WindowLayout& layout,
                      int32_t statusBarHeight) {
  const std::vector<std::string> groupList = ini.GetGroups();
  const std::set<std::string> groups(groupList.begin(), groupList.end());
  const std::string windows = LayoutGroupName(user, kWindowsPart);

  layout.diagrams.clear();
  layout.classWindows.clear();
  layout.noDiagramWindows = false;
  ini.SetGroup(windows);
  const int32_t count = ReadNumber(ini, "Count");
  // A negative count means that the user had no diagram windows open. A missing or zero count
  // leaves the flag false, which asks for the default class tree.
  if (count < 0) layout.noDiagramWindows = true;
  // Only windows whose groups are there: a damaged count makes no windows of its own.
  for (int32_t i = 0; i < std::min(count, kMaxLayoutWindows); ++i) {
    const std::string group = Indexed(user, kWindowsPart, i);
    // Stops at the first gap: a count of 5 with groups 0, 1 and 3 gives two windows.
    if (!groups.count(group)) break;
    ini.SetGroup(group);
    DiagramWindowLayout d;
    d.type = ReadNumber(ini, "Type");
    d.geometry = ReadGeometry(ini, "", statusBarHeight);
    if (d.IsClassTree()) {
      // DisplayMode and ShowInstances are 1 when the file lacks them, unlike most numbers here,
      // which are then 0.
      d.displayMode = ReadNumber(ini, "DisplayMode", 1);
      d.displaySortGraph = ReadNumber(ini, "DisplaySortGraph", 0);
      d.showInstances = ReadNumber(ini, "ShowInstances", 1);
    }
    d.listWindow = ReadNumber(ini, "ListWindow") != 0;
    if (d.listWindow) d.listGeometry = ReadGeometry(ini, "LW", statusBarHeight);
    d.zoomWindow = ReadNumber(ini, "ZoomWindow") != 0;
    if (d.zoomWindow) d.zoomGeometry = ReadGeometry(ini, "ZW", statusBarHeight);
    d.viewOn = ReadNumber(ini, "ViewOn") != 0;
    if (d.viewOn) {
      d.view = UnescapeLayoutText(ini.ReadKey("View"));
      d.viewExclusive = ReadNumber(ini, "ViewExclusive");
    }
    if (d.IsClassTree()) {
      d.classFont = ReadFont(ini, "ZUVClassFont");
    } else {
      d.classFont = ReadFont(ini, "QRVClassFont");
      d.relationFont = ReadFont(ini, "QRVRelationFont");
    }
    layout.diagrams.push_back(std::move(d));
  }
  // A file that names windows but holds none of their groups still gets a class tree.
  if (count > 0 && layout.diagrams.empty()) layout.noDiagramWindows = false;

  ini.SetGroup(windows);
  // A missing or negative count makes no class windows, as the loop does not start.
  const int32_t classCount = ReadNumber(ini, "ClassWindowCount");
  for (int32_t i = 0; i < std::min(classCount, kMaxLayoutWindows); ++i) {
    const std::string group = Indexed(user, kClassWindowPart, i);
    if (!groups.count(group)) break;
    ini.SetGroup(group);
    ClassWindowLayout c;
    c.qualifiedName = UnescapeLayoutText(ini.ReadKey("Name"));
    c.geometry = ReadGeometry(ini, "CW", statusBarHeight);
    layout.classWindows.push_back(std::move(c));
  }

  ini.SetGroup(windows);
  layout.quickRefWindow = ReadNumber(ini, "QuickRefWindow") != 0;
  layout.quickRefGeometry =
      layout.quickRefWindow ? ReadGeometry(ini, "QRW", statusBarHeight) : LayoutGeometry{};

  ini.SetGroup(kOptionsGroup);
  for (int i = 0; i < 6; ++i) {
    // An absent key keeps the comment the layout came with; a key with an empty text clears it.
    if (ini.HasKey(kCommentKeys[i])) {
      *CommentField(layout.comments, i) = UnescapeLayoutText(ini.ReadKey(kCommentKeys[i]));
    }
  }

  ini.SetGroup(LayoutGroupName(user, kDisplayPart));
  LayoutDisplayOptions& o = layout.display;
  if (ini.HasKey("SlotDisplayMode")) {
    o.slotDisplayMode = static_cast<uint8_t>(ReadNumber(ini, "SlotDisplayMode") & 0xFF);
  }
  if (ini.HasKey("DisplayFilter")) {
    const int32_t filter = ReadNumber(ini, "DisplayFilter");
    // A stored 0 is replaced by 63, which sets the six lowest bits. Other values get their bits
    // back through the cast, so -1 becomes 0xFFFFFFFF again.
    o.displayFilter = filter == 0 ? 63u : static_cast<uint32_t>(filter);
  }
  if (ini.HasKey("SortMode")) o.sortMode = ReadNumber(ini, "SortMode");
  // An absent key leaves the field alone, and only the low byte of the number counts: 256 gives
  // the byte 0.
  auto readByte = [&ini](const char* key, StoredFlag& field) {
    if (ini.HasKey(key))
      field = StoredFlag::FromByte(static_cast<uint8_t>(ReadNumber(ini, key) & 0xFF));
  };
  readByte("ShowHandles", o.showHandles);
  readByte("SmartIncludes", o.smartIncludes);
  readByte("Copy", o.backupFiles);
  readByte("Warnings", o.warnings);
}

}  // namespace zuv

namespace zuv {

// --- the objectbase's layout file

namespace {

LayoutDefaultComments CurrentDefaultComments() {
  LayoutDefaultComments c;
  c.module = GetDefaultModuleComment().Str();
  c.classDeclaration = ModelClass::GetDefaultComment().Str();
  c.classImplementation = ModelClass::GetDefaultImplementationComment().Str();
  c.slot = Slot::GetDefaultComment().Str();
  c.slotImplementation = Slot::GetDefaultImplementationComment().Str();
  c.datatype = GetDefaultDatatypeComment().Str();
  return c;
}

// The counterpart of CurrentDefaultComments. Another comment needs a line in both, a case in
// CommentField, a key in kCommentKeys and a higher limit in the two loops over them.
void SetDefaultComments(const LayoutDefaultComments& c) {
  SetDefaultModuleComment(c.module);
  ModelClass::SetDefaultComment(c.classDeclaration);
  ModelClass::SetDefaultImplementationComment(c.classImplementation);
  Slot::SetDefaultComment(c.slot);
  Slot::SetDefaultImplementationComment(c.slotImplementation);
  Datatype::SetDefaultComment(c.datatype);
}

// The values come from two places, the stored settings and the layout options, and some go by
// other names there: smartIncludes is generateIfdefBeforeInclude. SetDisplayOptions must put each
// back where it was taken from.
LayoutDisplayOptions CurrentDisplayOptions(const Objectbase& ob) {
  LayoutDisplayOptions o;
  o.slotDisplayMode = ob.Settings().slotDisplayMode;
  o.displayFilter = static_cast<uint32_t>(ob.Settings().displayFilter);
  o.sortMode = ob.Settings().slotSortMode;
  o.showHandles = ob.GetLayoutOptions().showInheritanceHandles;
  o.smartIncludes = ob.Settings().generateIfdefBeforeInclude;
  o.backupFiles = ob.GetLayoutOptions().backupFiles;
  o.warnings = ob.GetLayoutOptions().warnings;
  return o;
}

void SetDisplayOptions(const LayoutDisplayOptions& o, Objectbase& ob) {
  ob.Settings().slotDisplayMode = o.slotDisplayMode;
  ob.Settings().displayFilter = static_cast<int32_t>(o.displayFilter);
  ob.Settings().slotSortMode = o.sortMode;
  ob.GetLayoutOptions().showInheritanceHandles = o.showHandles;
  ob.Settings().generateIfdefBeforeInclude = o.smartIncludes;
  ob.GetLayoutOptions().backupFiles = o.backupFiles;
  ob.GetLayoutOptions().warnings = o.warnings;
}

constexpr const char* kLayoutUnreadableText =
    "The window-layout file cannot be read; it is kept as it is and the window positions "
    "are not saved.";

}  // namespace

// Gives the bare user name; LayoutGroupName does the escaping. Saving and loading both ask here,
// so a user finds his own groups again.
CharString Objectbase::GetLayoutGroupPrefix() const {
  const MainApplication* app = wiring_.application;
  if (!app) return CharString("ZUV");
  return app->CurrentUser().Username;
}

void Objectbase::SaveLayout(const std::string& path) {
  // An objectbase without a file of its own has no layout file either.
  if (document_.IsUnsaved() || path.empty()) return;
  ObjectbaseFrame& frame = GetObjectbaseFrame(this);
  ProgressWindow::Open(frame.GetApplicationWindow(), LoadResourceString(kTextLayoutSavingTitle),
                       false, nullptr);
  IniFile ini(LayoutFilePathFor(ResolveFileName(path)));
  // Other users' groups stay as they are: no other instance writes between the read and
  // the rename, so none of their windows is lost. A file that cannot be read may hold them
  // all: it is left alone, and only this user's windows go unsaved.
  const FileLock lock = FileLock::Acquire(ini.Path());
  if (!ini.Load()) {
    // The progress window is closed before the message on this path and on the write error below,
    // so the two are not shown together.
    ProgressWindow::Close();
    std::string message = ini.Path() + ": " + kLayoutUnreadableText;
    if (!ini.ErrorText().empty()) message += " (" + ini.ErrorText() + ")";
    WindowServices().ShowError(message, 0, frame.GetActiveWindow());
    return;
  }
  WindowLayout layout;
  frame.DescribeWindows(*this, layout);
  layout.comments = CurrentDefaultComments();
  layout.display = CurrentDisplayOptions(*this);
  // Changes only the ini file in memory, on top of the groups just loaded; Save then writes them
  // all.
  WriteWindowLayout(ini, GetLayoutGroupPrefix().View(), layout, frame.GetStatusBarHeight());
  const bool saved = ini.Save();
  ProgressWindow::Close();
  if (!saved) {
    std::string message = ini.Path() + ": " + LoadResourceString(kTextCannotWrite);
    if (!ini.ErrorText().empty()) message += " (" + ini.ErrorText() + ")";
    WindowServices().ShowError(message, 0, frame.GetActiveWindow());
  }
}

void Objectbase::LoadLayout(const std::string& path) {
  ObjectbaseFrame& frame = GetObjectbaseFrame(this);
  ProgressWindow::Open(frame.GetApplicationWindow(), LoadResourceString(kTextLayoutLoadingTitle),
                       false, nullptr);
  IniFile ini(LayoutFilePathFor(ResolveFileName(path)));
  // A missing or unreadable file reads as one without keys.
  if (!ini.Load()) ini = IniFile(ini.Path());
  WindowLayout layout;
  // Current values first, because the reader touches only the options whose keys exist. With no
  // layout file, the comments and options are set back below just as they were.
  layout.comments = CurrentDefaultComments();
  layout.display = CurrentDisplayOptions(*this);
  ReadWindowLayout(ini, GetLayoutGroupPrefix().View(), layout, frame.GetStatusBarHeight());
  // Comments and options are in force before RestoreWindows runs, so the windows are restored
  // under the loaded settings.
  SetDefaultComments(layout.comments);
  SetDisplayOptions(layout.display, *this);
  ProgressWindow::Close();
  frame.RestoreWindows(*this, layout);
}

}  // namespace zuv
