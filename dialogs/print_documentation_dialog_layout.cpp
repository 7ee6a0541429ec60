/*
 * Builds the controls of the dialog, gives each its numeric id and, where there is one, its help
 * text, sorts the radio buttons into two groups and arranges everything in nested layouts. The
 * controls come first, because the groups and layouts further down take the finished pointers. The
 * constructor checks no button and connects no signal itself; the public members let the deriving
 * dialog load the options and read them back.
 */
#include "dialogs/print_documentation_dialog_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "objectbase/documentation_options.h"

namespace zuv {

namespace {

// helpText may be null: the boxes 392 to 395 have no help text and pass nullptr on to
// MakeCheckBox.
QCheckBox* Box(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  QCheckBox* box = MakeCheckBox(parent, text, helpText);
  SetControlId(*box, id);
  return box;
}

// The text is used as it stands, without the MnemonicText step that MakeRadio in
// project_option_dialog_layouts.cpp applies.
QRadioButton* Radio(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  auto* button = new QRadioButton(QString::fromUtf8(text), parent);
  SetControlId(*button, id);
  SetHelpText(*button, helpText);
  return button;
}

}  // namespace

PrintDocumentationDialogLayout::PrintDocumentationDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kPrintDocumentationDialogId) {
  setWindowTitle(QStringLiteral("Print documentation"));
  // No tab chain is set in this constructor, so by Qt's default the Tab key follows the order of
  // creation. Moving one of these statements also moves its control in that order.
  objectbaseInformation =
      Box(this, 567, "Objectbase information", "Prints the objectbase information");
  datatypes = Box(this, 573, "Datatypes", "Prints a list of global datatypes");
  listOfClasses = Box(this, 569, "List of classes", "Prints a list of classes and their slots");
  modules = Box(this, 392, "Modules", nullptr);
  containerClasses = Box(this, 393, "Container classes", nullptr);
  views = Box(this, 394, "Views", nullptr);
  relationships = Box(this, 395, "Relationships", nullptr);
  dataSlots = Box(this, 570, "dataslots", "Prints all non-method slots for all classes");
  methods = Box(this, 571, "methods", "Prints all method slots for all classes");
  instances = Box(this, 572, "instances", "Prints all instances for all classes");
  sourceCodes = Box(this, 576, "source codes", "Prints the source-codes for the modules");
  analysisStyle = Radio(this, 636, "Analysis style", "Prints analysis information only");
  designStyle = Radio(this, 637, "Design style", "Prints design information only");
  implementationStyle = Radio(this, 639, "Implementation style", "Prints all information");
  allClasses = Radio(this, 627, "All classes", "Prints information for all classes");
  classesInView = Radio(this, 628, "classes in View only",
                        "Prints information for all classes in the selected view");
  selectedClasses =
      Radio(this, 629, "Selected classes", "Prints information for all selected classes");
  framesAroundTables = Box(this, 585, "Frames around tables", "Prints all tables with frames");
  firstPageNumber = new QLineEdit(this);
  SetControlId(*firstPageNumber, 584);
  SetHelpText(*firstPageNumber, "Page number the printout starts with");
  // The label takes the edit as its third argument, so the edit has to be created before it.
  firstPageLabel = MakeLabel(this, "Start at page number", firstPageNumber);
  SetControlId(*firstPageLabel, 332);
  sectionsLabel = MakeLabel(this, "List of...");
  SetControlId(*sectionsLabel, 333);
  // The box gets no title; sectionsLabel in the first row of its grid serves as the heading.
  frame = new QGroupBox(this);
  SetControlId(*frame, 461);
  ok = MakeOkButton(this);
  SetControlId(*ok, 1);
  help = MakeHelpButton(this, HelpId());
  SetControlId(*help, kHelpButtonId);
  cancel = MakeCancelButton(this);
  SetControlId(*cancel, 2);

  // The buttons' ids are the option values they stand for.
  styleGroup = new QButtonGroup(this);
  // With the enum value as id, checkedId() casts straight back to the style. It gives -1 while no
  // button of the group is checked.
  styleGroup->addButton(analysisStyle, static_cast<int>(DocumentationStyle::kAnalysis));
  styleGroup->addButton(designStyle, static_cast<int>(DocumentationStyle::kDesign));
  styleGroup->addButton(implementationStyle, static_cast<int>(DocumentationStyle::kImplementation));
  // All six radio buttons are created with the dialog as parent, and Qt makes ungrouped radio
  // buttons of one parent exclusive. The second group is what lets a style and a scope be checked
  // at the same time.
  scopeGroup = new QButtonGroup(this);
  scopeGroup->addButton(allClasses, static_cast<int>(DocumentationScope::kAllClasses));
  scopeGroup->addButton(classesInView, static_cast<int>(DocumentationScope::kClassesInView));
  scopeGroup->addButton(selectedClasses, static_cast<int>(DocumentationScope::kSelectedClasses));

  // Sections on the left, style and scope on the right, the page settings below.
  auto* sections = new QGridLayout(frame);
  // The grid is installed on frame, so each widget added to it changes its parent from the dialog
  // to the frame.
  sections->addWidget(sectionsLabel, 0, 0, 1, 2);
  QCheckBox* left[] = {objectbaseInformation, listOfClasses, dataSlots, methods, instances,
                       relationships};
  QCheckBox* right[] = {datatypes, views, containerClasses, modules, sourceCodes};
  // Row 0 holds the label, so entry i goes to row i + 1: left[5], relationships, lands in row 6
  // and right[4], sourceCodes, in row 5. The bounds 6 and 5 are the array lengths written out and
  // must change with the lists.
  for (int i = 0; i < 6; ++i) sections->addWidget(left[i], i + 1, 0);
  for (int i = 0; i < 5; ++i) sections->addWidget(right[i], i + 1, 1);

  auto* choices = new QVBoxLayout;
  for (QRadioButton* button : {analysisStyle, designStyle, implementationStyle}) {
    choices->addWidget(button);
  }
  choices->addSpacing(8);
  for (QRadioButton* button : {allClasses, classesInView, selectedClasses}) {
    choices->addWidget(button);
  }
  // Takes up spare height, so the radio buttons stay together at the top beside a taller sections
  // box.
  choices->addStretch();

  auto* top = new QHBoxLayout;
  // The stretch factor of 1 gives extra width to the sections, while the radio column keeps the
  // width it needs.
  top->addWidget(frame, 1);
  top->addLayout(choices);

  auto* page = new QHBoxLayout;
  page->addWidget(framesAroundTables);
  page->addStretch();
  page->addWidget(firstPageLabel);
  page->addWidget(firstPageNumber);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(help);
  buttons->addWidget(cancel);

  // This is the layout installed on the dialog itself. The rows above were made without a parent
  // and pass into its ownership here.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(page);
  layout->addLayout(buttons);
}

}  // namespace zuv
