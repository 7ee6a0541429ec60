#include "frame/menu_tables.h"

#include <map>

namespace zuv {
namespace {

struct ItemText {
  const char* text;
  const char* key;
  const char* help;
};

// Every item and popup by id: text, key, help text.
const std::map<uint16_t, ItemText>& Items() {
  static const std::map<uint16_t, ItemText> items = {
      {356, {"~File", "", ""}},
      {357, {"~Edit", "", ""}},
      {358, {"~Print", "", ""}},
      {359, {"P~rinter selection", "", "Choose the printer"}},
      {360, {"C~lasses & slots", "", ""}},
      {361, {"S~hutdown", "Alt+F4", "Close ZUV"}},
      {362, {"~Source", "", ""}},
      {364, {"~Datatypes", "", ""}},
      {365, {"~Make", "", ""}},
      {366, {"~View", "", ""}},
      {367, {"~User", "", ""}},
      {368, {"~Options", "", ""}},
      {369, {"~Help", "", ""}},
      {371, {"~Window", "", ""}},
      {372, {"~Cascade", "", "Arrange the windows cascaded"}},
      {373, {"~Tiled", "Shift+F4", "Arrange the windows tiled"}},
      {374, {"Arrange ~horizontal", "", "Arrange the windows one above the other"}},
      {375, {"Arrange ~vertical", "", "Arrange the windows side by side"}},
      {376, {"Arrange ~icons", "", "Arrange the minimized windows"}},
      {377, {"~Close all", "", "Close all objectbases"}},
      {652, {"~Delete", "Del", "Delete the selected classes"}},
      {654, {"~About...", "", "Show the program's version"}},
      {655, {"~Logout", "Ctrl+X", "Open the login dialog"}},
      {656, {"~New class", "Ctrl+N", "Create a new class"}},
      {657, {"~Cut", "Ctrl+Del", "Cut the selection to the clipboard"}},
      {658, {"C~opy", "Ctrl+Ins", "Copy the selection to the clipboard"}},
      {659, {"~Paste", "Shift+Ins", "Paste from the clipboard"}},
      {660, {"~Delete", "Del", "Delete the selected classes"}},
      {668, {"~Generate all", "Ctrl+Shift+G", "Generate all source files"}},
      {669, {"~Save", "Ctrl+S", "Save the objectbase"}},
      {671, {"Save ~as", "Ctrl+Shift+S", "Save the objectbase under a new name"}},
      {672, {"~Class hierarchy", "", "Print the class hierarchy"}},
      {673, {"Printer ~configuration", "", "Configure the printer"}},
      {674, {"~Overview", "", "Show the overview window"}},
      {675, {"~Multiple inheritance tree display", "Ctrl+R", "Show multiple inheritance in the tree"}},
      {679, {"~Class list", "", "Show the list of all classes"}},
      {680, {"~Show instances", "", "Show the instances in the tree"}},
      {682, {"~Editor", "Ctrl+E", "Open a new editor window"}},
      {683, {"~Import from objectbase", "", "Import classes from another objectbase"}},
      {686, {"~Edit datatypes...", "", "Edit the datatypes"}},
      {690, {"Global ~filenames...", "", "Edit the global file names"}},
      {691, {"Edit ~users", "", "Edit the users"}},
      {692, {"Edit ~groups", "", "Edit the groups"}},
      {693, {"~Open", "Ctrl+O", "Open an objectbase"}},
      {695, {"~Make program", "Ctrl+M", "Run make"}},
      {696, {"~Edit makefile...", "", "Edit the makefile"}},
      {697, {"~Execute...", "Ctrl+T", "Run the program"}},
      {699, {"~Import source code...", "", "Import C++ source files"}},
      {705, {"Make ~options...", "", "Edit the make options"}},
      {706, {"~Generate makefile", "Ctrl+Shift+M", "Generate the makefile"}},
      {707, {"~Update source", "Ctrl+G", "Update source code (only necessary files are generated)"}},
      {708, {"~Select all", "", "Select all classes"}},
      {709, {"Copy ~diagram", "", "Copy the diagram to the clipboard"}},
      {710, {"~Fonts...", "", "Choose the window's fonts"}},
      {711, {"~Index", "Ctrl+Alt+F1", "Show the help index"}},
      {712, {"~Help on help...", "", "Show how to use the help"}},
      {713, {"~Documentation ...", "", "Print the documentation"}},
      {714, {"Edit ~information", "Ctrl+I", "Edit the objectbase's information"}},
      {715, {"~User list", "", "Print the user list"}},
      {717, {"Actual ~topic", "F1", "Show the help on the current window"}},
      {726, {"~File", "", "Help on the File menu"}},
      {727, {"~Edit", "", "Help on the Edit menu"}},
      {728, {"~Source", "", "Help on the Source menu"}},
      {729, {"~Datatypes", "", "Help on the Datatypes menu"}},
      {730, {"~Make", "", "Help on the Make menu"}},
      {731, {"~View", "", "Help on the View menu"}},
      {732, {"~User", "", "Help on the User menu"}},
      {733, {"~Options", "", "Help on the Options menu"}},
      {740, {"~Inheritance...", "", "Edit the inheritance options"}},
      {741, {"Show inheritance ~handles", "", "Show the handles of inheritance links"}},
      {742, {"Edit makefile ~scheme...", "", "Edit the makefile scheme"}},
      {744, {"Select ~view...", "Ctrl+V", "Select a view"}},
      {745, {"Vie~w off", "", "Switch the view off"}},
      {746, {"~Define view...", "Ctrl+Shift+V", "Define views"}},
      {747, {"~Horizontal", "", "Print classes and slots horizontally"}},
      {748, {"~Vertical", "", "Print classes and slots vertically"}},
      {749, {"Edit ~multiple classes", "", "Edit several classes at once"}},
      {750, {"Q~uick reference...", "Shift+F5", "Show the quick reference"}},
      {751, {"~Build program", "Ctrl+B", "Generate the makefile and run make"}},
      {752, {"~Backup files", "", "Keep backup copies of saved files"}},
      {753, {"~Warnings", "", "Show warnings"}},
      {758, {"Show slots", "", "Show the slots of the selected classes"}},
      {759, {"Hide slots", "", "Hide the slots of the selected classes"}},
      {760, {"Show subclasses", "", "Show the subclasses of the selected classes"}},
      {761, {"Hide subclasses", "", "Hide the subclasses of the selected classes"}},
      {762, {"Show all subclasses", "", "Show every subclass"}},
      {763, {"~Create Borland projectfile", "", "Write a Borland project file"}},
      {764, {"~Container classes...", "", "Edit the container classes"}},
      {765, {"Slo~t filter...", "", "Choose the slots shown"}},
      {766, {"~Edit access", "", "Edit the access rights"}},
      {767, {"~Modules", "", "Show the modules"}},
      {769, {"~Code generator...", "", "Edit the code generator options"}},
      {774, {"Sort ~alphabetically", "", "Sort the classes alphabetically"}},
      {775, {"Edit ~default comments...", "", "Edit the default comments"}},
      {776, {"~Keyboard", "", "Help on the keyboard"}},
      {777, {"~Mouse", "", "Help on the mouse"}},
      {778, {"T~oolbar", "", "Help on the tool bar"}},
      {784, {"Borland ~OWL-support", "", "Generate code for OWL"}},
      {796, {"paste connected classes into view", "", ""}},
      {797, {"delete selected classes from view", "", ""}},
      {798, {"Show relationship labels", "", ""}},
      {802, {"~Edit", "", ""}},
      {804, {"~Filter", "", ""}},
      {805, {"~Display", "", ""}},
      {806, {"Help on Help", "", ""}},
      {828, {"Show derivation relationships", "", ""}},
      {829, {"Show containment relationship", "", ""}},
      {830, {"Show reference relationships", "", ""}},
      {842, {"font for relations", "", ""}},
      {846, {"~Select all classes", "", "Select all classes"}},
      {857, {"like class ~hierarchy", "", ""}},
      {863, {"font for classes", "", ""}},
      {866, {"~QRV diagram", "", "Print the QRV diagram"}},
      {869, {"~Remove selection", "", "Remove the selection"}},
      {892, {"~Help", "", ""}},
      {893, {"~View", "", ""}},
      {894, {"~Edit", "", ""}},
      {895, {"~Filter", "", ""}},
      {896, {"~Reformat", "", ""}},
      {902, {"New ~QRV window", "", "Open a new QRV window"}},
      {922, {"New ~ZUV window", "", "Open a new class-tree window"}},
      {7896, {"~Source", "", ""}},
      {7897, {"~Datatypes", "", ""}},
      {7898, {"~Make", "", ""}},
      {7900, {"~Close", "Ctrl+C", "Close the objectbase"}},
      {8609, {"~New", "", "Create a new ZUV project"}},
      {8610, {"POET database support", "", "Generate code for POET"}},
      {8611, {"ObjectStore database support", "", "Generate code for ObjectStore"}},
      {8612, {"Microsoft Foundation Class support", "", "Generate code for MFC"}},
      {8721, {"~Find/Replace...", "", "Find and replace text in the objectbase"}},
      {8814, {"~Edit linkfile...", "", "Edit the link file"}},
      {8816, {"Show ~all classes", "", "Show all classes"}},
      {8843, {"~Query...", "F5", "Open the query window"}},
      {8852, {"~Window", "", "Help on the windows"}},
      {8866, {"~QuickInfo", "Alt+F1", "Switch QuickInfo on and off. Shows a help text for every element."}},
  };
  return items;
}

constexpr uint16_t kSep = 0;

MenuEntry Item(uint16_t id) {
  MenuEntry entry;
  entry.id = id;
  auto found = Items().find(id);
  if (found != Items().end()) {
    entry.text = found->second.text;
    entry.key = found->second.key;
    entry.help = found->second.help;
  }
  return entry;
}

MenuEntry Popup(uint16_t id, std::initializer_list<MenuEntry> children) {
  MenuEntry entry = Item(id);
  entry.children = children;
  return entry;
}

std::vector<MenuEntry> Items(std::initializer_list<uint16_t> ids) {
  std::vector<MenuEntry> entries;
  for (uint16_t id : ids) entries.push_back(id == kSep ? MenuEntry{} : Item(id));
  return entries;
}

MenuEntry PopupOf(uint16_t id, std::initializer_list<uint16_t> ids) {
  MenuEntry entry = Item(id);
  entry.children = Items(ids);
  return entry;
}

MenuEntry* Find(std::vector<MenuEntry>& entries, uint16_t id) {
  for (MenuEntry& e : entries) {
    if (e.id == id) return &e;
    if (MenuEntry* inner = Find(e.children, id)) return inner;
  }
  return nullptr;
}

void SetDisabled(std::vector<MenuEntry>& entries, std::initializer_list<uint16_t> ids, bool disabled) {
  for (uint16_t id : ids) {
    if (MenuEntry* e = Find(entries, id)) e->disabled = disabled;
  }
}

void ClearKeys(std::vector<MenuEntry>& entries, std::initializer_list<uint16_t> ids) {
  for (uint16_t id : ids) {
    if (MenuEntry* e = Find(entries, id)) e->key.clear();
  }
}

void ClearHelp(MenuEntry& entry) {
  entry.help.clear();
  for (MenuEntry& child : entry.children) ClearHelp(child);
}

// The File popup of the diagram bars (378), with its Print popup.
MenuEntry FilePopup(bool withPrint) {
  MenuEntry file = Item(356);
  file.children = Items({8609, 693, 7900, 669, 671, kSep, 714, kSep});
  if (withPrint) {
    MenuEntry print = Popup(358, {Item(713), Item(672), PopupOf(360, {747, 748}), Item(715),
                                  MenuEntry{}, Item(866)});
    print.children.back().disabled = true;
    file.children.push_back(print);
  }
  for (MenuEntry& e : Items({673, 359, kSep, 655, 361, kSep})) file.children.push_back(e);
  return file;
}

MenuEntry SourcePopup(uint16_t id) {
  return PopupOf(id, {668, 707, kSep, 699, kSep, 682, kSep, 690, kSep, 767});
}
MenuEntry DatatypesPopup(uint16_t id) {
  return PopupOf(id, {686, kSep, 764});
}
MenuEntry MakePopup(uint16_t id) {
  return PopupOf(id, {695, 751, kSep, 706, 742, 696, 8814, kSep, 697, kSep, 705});
}
MenuEntry UserPopup() {
  return PopupOf(367, {692, 691});
}
MenuEntry OptionsPopup() {
  return PopupOf(368, {740, 769, 775, kSep, 752, 753, kSep, 763, 784, 8612, kSep, 8610, 8611});
}
MenuEntry WindowPopup() {
  return PopupOf(371, {372, 373, 374, 375, 376, 377, kSep, 922, 902});
}
MenuEntry HelpPopup(bool withView) {
  MenuEntry help = PopupOf(369, {711, 8866, 717, kSep, 726, 727, 728, 729, 730, 731, 732, 733,
                                 8852, kSep, 776, 777, 778, kSep, 712, kSep, 654});
  if (!withView) std::erase_if(help.children, [](const MenuEntry& e) { return e.id == 731; });
  return help;
}

// File of the list, overview, quick-reference and query bars: no Print popup.
MenuEntry ShortFilePopup() {
  return PopupOf(356, {8609, 693, 7900, 669, 671, kSep, 714, kSep, 673, 359, kSep, 655, 361, kSep});
}
MenuEntry ShortEditPopup() {
  return PopupOf(357, {656, 749, kSep, 683, kSep, 766, kSep, 8843, 750, kSep, 8721});
}

std::vector<MenuEntry> NoProjectBar() {
  return {PopupOf(356, {8609, 693, kSep, 673, 359, kSep, 682, kSep, 655, 361, kSep}),
          UserPopup(),
          PopupOf(369, {711, 8866, 717, kSep, 726, 732, kSep, 776, 777, 778, kSep, 712, kSep, 654})};
}

std::vector<MenuEntry> ClassTreeBar() {
  return {FilePopup(true),
          PopupOf(357, {657, 658, 659, 652, kSep, 708, kSep, 709, kSep, 656, 749, kSep, 683, kSep,
                        766, kSep, 8843, 750, kSep, 8721}),
          SourcePopup(362),
          DatatypesPopup(364),
          MakePopup(365),
          PopupOf(366, {744, 745, 746, kSep, 674, 679, kSep, 675, 680, 741, 774, 765, kSep, 710,
                        kSep, 758, 759, 760, 761, 762}),
          UserPopup(),
          OptionsPopup(),
          WindowPopup(),
          HelpPopup(true)};
}

std::vector<MenuEntry> QrvBar() {
  std::vector<MenuEntry> bar = {
      FilePopup(true),
      PopupOf(894, {657, 658, 659, 846, 869, kSep, 709, kSep, 656, kSep, 660, 749, kSep, 683,
                    kSep, 766, kSep, 8843, 750, kSep, 8721}),
      SourcePopup(7896),
      DatatypesPopup(7897),
      MakePopup(7898),
      PopupOf(895, {828, 829, 830, kSep, 798}),
      Popup(893, {Item(744), Item(745), Item(746), Item(796), Item(797), MenuEntry{},
                  PopupOf(896, {857}), MenuEntry{}, Item(674), Item(679), MenuEntry{}, Item(863),
                  Item(842)}),
      UserPopup(),
      OptionsPopup(),
      WindowPopup(),
      PopupOf(892, {711, 717, kSep, 802, 804, 805, kSep, 806, kSep, 654})};
  SetDisabled(bar, {672, 360}, true);
  SetDisabled(bar, {866}, false);
  // The bar's own wording.
  Find(bar, 679)->text = "~list of all classes";
  Find(bar, 709)->text = "~Copy graph";
  Find(bar, 717)->text = "~Help on the current window";
  Find(bar, 744)->text = "~Select a view...";
  Find(bar, 745)->text = "~disable view";
  Find(bar, 746)->text = "de~fine views...";
  ClearKeys(bar, {711});
  for (MenuEntry& popup : bar) {
    if (popup.id == 895 || popup.id == 893 || popup.id == 892) ClearHelp(popup);
  }
  return bar;
}

std::vector<MenuEntry> ClassWindowBar() {
  std::vector<MenuEntry> bar = {
      FilePopup(true),
      PopupOf(357, {657, 658, 659, 652, kSep, 656, 749, kSep, 683, kSep, 766, kSep, 8843, 750,
                    kSep, 8721}),
      SourcePopup(362),
      DatatypesPopup(364),
      MakePopup(365),
      PopupOf(366, {765}),
      UserPopup(),
      OptionsPopup(),
      WindowPopup(),
      HelpPopup(true)};
  SetDisabled(bar, {672, 360, 747, 748, 866}, true);
  ClearKeys(bar, {652, 657, 658, 659});
  return bar;
}

std::vector<MenuEntry> ListBar(bool zoom) {
  MenuEntry view = zoom ? PopupOf(366, {744, 745, 746, kSep, 765})
                        : PopupOf(366, {8816, kSep, 744, 745, 746});
  return {ShortFilePopup(), ShortEditPopup(), SourcePopup(362), DatatypesPopup(364),
          MakePopup(365),   view,             UserPopup(),      OptionsPopup(),
          WindowPopup(),    HelpPopup(true)};
}

std::vector<MenuEntry> QuickRefBar() {
  return {ShortFilePopup(), ShortEditPopup(), SourcePopup(362), DatatypesPopup(364),
          MakePopup(365),   UserPopup(),      OptionsPopup(),   WindowPopup(),
          HelpPopup(false)};
}

}  // namespace

uint16_t MenuBarResourceId(MenuBarKind kind) {
  switch (kind) {
    case MenuBarKind::NoProject:
      return 379;
    case MenuBarKind::ClassTree:
      return 378;
    case MenuBarKind::Qrv:
      return 891;
    case MenuBarKind::ClassWindow:
      return 7893;
    case MenuBarKind::ListWindow:
      return 7894;
    case MenuBarKind::ZoomWindow:
      return 7895;
    case MenuBarKind::QuickRef:
    case MenuBarKind::Query:
      return 8865;
    case MenuBarKind::Editor:
      return 3901;
  }
  return 379;
}

std::vector<MenuEntry> MenuBarTable(MenuBarKind kind) {
  switch (kind) {
    case MenuBarKind::NoProject:
      return NoProjectBar();
    case MenuBarKind::ClassTree:
      return ClassTreeBar();
    case MenuBarKind::Qrv:
      return QrvBar();
    case MenuBarKind::ClassWindow:
      return ClassWindowBar();
    case MenuBarKind::ListWindow:
      return ListBar(false);
    case MenuBarKind::ZoomWindow:
      return ListBar(true);
    case MenuBarKind::QuickRef:
    case MenuBarKind::Query:
      return QuickRefBar();
    case MenuBarKind::Editor:
      return {};  // each editor window builds its own (editor/ui)
  }
  return NoProjectBar();
}

}  // namespace zuv
