/*
 * Builds the widgets of four import dialogs and arranges them, but connects none of them to an
 * action; the classes deriving from these layouts do that. Each constructor works in two passes:
 * it creates the controls with their text, help and numeric id, then nests them in Qt layouts. A
 * group box has to be created before the controls that take it as parent. The helpers at the top
 * combine creation with setting the id, and lists are bound to a ControlHolder member through
 * which the dialogs later fill and query them.
 */
#include "dialogs/import_dialog_layouts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"

namespace zuv {

namespace {

QCheckBox* Box(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  QCheckBox* box = MakeCheckBox(parent, text, helpText);
  SetControlId(*box, id);
  return box;
}

// For buttons with a wording of their own; OK, Cancel and Help come from separate makers, and the
// constructors set their ids by hand.
QPushButton* Button(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  QPushButton* button = MakePushButton(parent, text, helpText);
  SetControlId(*button, id);
  return button;
}

// The text goes to Qt unchanged, so a "~" as in the push button labels would show up literally
// here; Qt itself marks a mnemonic with "&".
QRadioButton* Radio(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  auto* button = new QRadioButton(QString::fromUtf8(text), parent);
  SetControlId(*button, id);
  SetHelpText(*button, helpText);
  return button;
}

// Binds the new widget to holder and returns the widget as well: the holder serves for entries and
// selection, the pointer for the Qt layout. With multiple set, several entries can be selected at
// once.
ListBoxWidget* List(ControlHolder& holder, QWidget* parent, int32_t id, const char* helpText,
                    bool multiple) {
  ListBoxWidget* list =
      multiple ? CreateMultiListBox(holder, parent) : CreateListBox(holder, parent);
  SetControlId(*list, id);
  SetHelpText(*list, helpText);
  return list;
}

// The stretch comes first and takes all spare width, so the buttons sit at the right edge in the
// order given. The row has no parent yet; the caller must add it to a layout, which then owns it.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

}  // namespace

ImportFromObjectbaseDialogLayout::ImportFromObjectbaseDialogLayout(QWidget* parent)
    : UserDialogWindow(parent, kImportFromObjectbaseDialogId) {
  setWindowTitle(QStringLiteral("Import from Objectbase..."));
  // The "%s" stays in the label here. ImportFromObjectbaseChoiceDialog reads the text back and
  // puts the objectbase path in its place, so a changed wording has to keep the mark.
  title = MakeLabel(this, "Import from Objectbase %s");
  SetControlId(*title, 547);
  frame = MakeGroupBox(this, 426, "");
  objectsGroup = MakeGroupBox(this, 345, "Objects");
  objects = List(objects_, objectsGroup, 556, "List of all objects in the objectbase", true);
  asLibrary = Box(this, 466, "Import as library", "Mark all imported objects as library objects");
  all = Button(this, 557, "~all", "Marks all Objects from the object to import");
  none = Button(this, 558, "~none", "Unselects all marked objects");
  ok = MakeOkButton(this, "~Import", "Activate changes and close dialog");
  SetControlId(*ok, 1);
  cancel = MakeCancelButton(this, "~Cancel", "Close dialog without changes");
  SetControlId(*cancel, 2);
  help = MakeHelpButton(this, HelpId());
  SetControlId(*help, kHelpButtonId);

  // Passing the group box to the layout's constructor installs the layout on it. The stretch
  // factor 1 gives the list all extra width, while the button column keeps its own.
  auto* list = new QHBoxLayout(objectsGroup);
  list->addWidget(objects, 1);
  list->addLayout(MakeButtonColumn({all, none}));
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(title);
  inner->addWidget(objectsGroup, 1);
  inner->addWidget(asLibrary);
  // Only the frame has a stretch factor, so a taller window enlarges the list inside it and the
  // button row keeps its height.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame, 1);
  layout->addLayout(ButtonRow({ok, cancel, help}));
  resize(420, 360);
}

SelectImportFilesDialogLayout::SelectImportFilesDialogLayout(QWidget* parent)
    : UserDialogWindow(parent, kSelectImportFilesDialogId) {
  setWindowTitle(QStringLiteral("Select files to import"));
  filesGroup = MakeGroupBox(this, 1, "files");
  // Multiple selection lets one press of "~Remove" take out several files.
  files = List(files_, filesGroup, 7892, "List of the files to import", true);
  ok = MakeOkButton(this, "~OK", "Close dialog and start import");
  SetControlId(*ok, 1);
  cancel = MakeCancelButton(this);
  SetControlId(*cancel, 2);
  help = MakeHelpButton(this, HelpId());
  SetControlId(*help, kHelpButtonId);
  // These four act on the list and leave the dialog open; SelectImportFilesDialog connects them
  // and switches remove on and off with the selection.
  add = Button(this, 513, "~Add", "Add another source file to the list");
  remove = Button(this, 7891, "~Remove", "Remove selected files from the list");
  modules = Button(this, 7902, "~Modules", "Add the files of all modules to the list");
  newModules = Button(this, 8813, "~New Mod.",
                      "Add the externally changed files of all modules to the list");

  auto* group = new QVBoxLayout(filesGroup);
  group->addWidget(files);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(filesGroup, 1);
  layout->addLayout(MakeButtonColumn({ok, cancel, help, add, remove, modules, newModules}));
  resize(560, 320);
}

ImportSourceDialogLayout::ImportSourceDialogLayout(QWidget* parent)
    : UserDialogWindow(parent, kImportSourceDialogId) {
  setWindowTitle(QStringLiteral("Import source..."));
  // Created before its label, because MakeLabel() is handed the field.
  includePath = new TextField(this);
  SetControlId(*includePath, 546);
  SetHelpText(*includePath,
              "Path where ZUV looks for files. The pathes of the selected files are added "
              "automatically");
  includePathLabel = MakeLabel(this, "Include  path", includePath);
  SetControlId(*includePathLabel, 332);
  // The group has an empty caption; it is there to frame the three radio buttons and to be their
  // parent.
  modeGroup = MakeGroupBox(this, 346, "");
  importAll = Radio(modeGroup, 624, "import all",
                    "Import all files. For header files, ZUV looks for the appropriate source "
                    "file in the path and imports it.");
  executeInclude = Radio(modeGroup, 625, "execute #include",
                         "Imports the selected files and files #included if they can be found "
                         "in the path.");
  selectedOnly = Radio(modeGroup, 626, "import selected file(s) only",
                       "Imports the selected files only. #include statements are not executed");
  asLibrary = Box(this, 466, "Import as Library", "Marks all imported objects as library objects.");
  oemFont = Box(this, 402, "source in OEM-font",
                "Converts the source codes from OEM font into ANSI font.");
  assignComments = Box(this, 1385, "Assign comments", "Assigns imported comments to their objects");
  ok = MakeOkButton(this, "~Start", "Starts the parser");
  SetControlId(*ok, 1);
  help = MakeHelpButton(this, HelpId());
  SetControlId(*help, kHelpButtonId);
  cancel = MakeCancelButton(this);
  SetControlId(*cancel, 2);

  // Unchecking is the dialog's own: a mode outside the three shows none checked.
  auto* modes = new QButtonGroup(this);
  auto* modeLayout = new QVBoxLayout(modeGroup);
  // The button group makes the choice exclusive: checking one button unchecks the other two. It is
  // no widget and places nothing, so each button also goes into modeLayout, from top to bottom in
  // the order of this list.
  for (QRadioButton* button : {importAll, executeInclude, selectedOnly}) {
    modes->addButton(button);
    modeLayout->addWidget(button);
  }
  auto* path = new QHBoxLayout;
  path->addWidget(includePathLabel);
  path->addWidget(includePath, 1);
  auto* boxes = new QVBoxLayout;
  boxes->addWidget(asLibrary);
  boxes->addWidget(oemFont);
  boxes->addWidget(assignComments);
  // Keeps the three check boxes together at the top when the mode group beside them is taller.
  boxes->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(modeGroup, 1);
  middle->addLayout(boxes);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(path);
  layout->addLayout(middle);
  layout->addLayout(ButtonRow({ok, help, cancel}));
  // Only the width has a lower limit; the height follows from the layouts.
  setMinimumWidth(460);
}

// The help key is tried first and goes no further once handled. Any other key gets QDialog's usual
// treatment.
void ImportFromSourceDialogLayout::keyPressEvent(QKeyEvent* event) {
  if (HandleHelpKey(this, *event, kImportFromSourceDialogId)) return;
  QDialog::keyPressEvent(event);
}

// Takes no parent, so the window starts as a top-level one; ImportFromSourceDialog gives it a
// parent afterwards. The dialog id serves as object name in decimal, "311".
ImportFromSourceDialogLayout::ImportFromSourceDialogLayout() {
  setWindowTitle(QStringLiteral("Import from source"));
  setObjectName(QString::number(kImportFromSourceDialogId));
  toParseGroup = MakeGroupBox(this, 345, "to parse");
  parsingGroup = MakeGroupBox(this, 346, "parsing");
  parsedGroup = MakeGroupBox(this, 347, "already parsed");
  currentGroup = MakeGroupBox(this, 348, "Current file");
  // The lists only show progress, so single selection is enough and no select handler is set on
  // them.
  toParse = List(toParse_, toParseGroup, 543, "List of files to import", false);
  parsing = List(parsing_, parsingGroup, 545, "List of files currently in progress", false);
  parsed = List(parsed_, parsedGroup, 544, "List of files already imported", false);
  currentFile = MakeLabel(currentGroup, "");
  SetControlId(*currentFile, 1386);
  count = MakeLabel(currentGroup, "");
  SetControlId(*count, 1387);
  cancel = MakeCancelButton(this, "~Cancel", "Stop the parser");
  SetControlId(*cancel, 2);

  // Each list fills its own group box; the pairs keep group and list together, so a further list
  // needs one more pair here and its group in the row below.
  for (auto [group, list] : {std::pair{toParseGroup, toParse}, std::pair{parsingGroup, parsing},
                             std::pair{parsedGroup, parsed}}) {
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(list);
  }
  auto* current = new QHBoxLayout(currentGroup);
  // The file name takes the spare width, which keeps the counter at the right edge.
  current->addWidget(currentFile, 1);
  current->addWidget(count);
  auto* lists = new QHBoxLayout;
  lists->addWidget(toParseGroup);
  lists->addWidget(parsingGroup);
  lists->addWidget(parsedGroup);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addWidget(currentGroup);
  layout->addLayout(ButtonRow({cancel}));
  resize(600, 320);
}

}  // namespace zuv
