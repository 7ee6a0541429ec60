/*
 * Shows the documentation options and takes them back on OK. The constructor connects the buttons
 * and calls Fill, which presets the controls from options_ and from what the document window
 * offers. OnOk checks the page number before it writes anything, then copies the controls into
 * options_ and ends with 1. Other code reaches the dialog through the print hook installed at the
 * end.
 */
#include "dialogs/print_documentation_dialog.h"

#include <string>

#include "dialogs/dialog_rules.h"
#include "frame/dialog_help.h"
#include "objectbase/document_window.h"
#include "objectbase/documentation_options.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"
#include "print/documentation_options_dialog.h"

namespace zuv {

namespace {

// The first page number the dialog takes.
constexpr int32_t kHighestFirstPage = 999999;

// For " 12 " first is 1 and last is 2, so two characters are kept. Text of blanks and tabs alone
// has to return early, because substr() throws when it is given npos as its start.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

PrintDocumentationDialog::PrintDocumentationDialog(QWidget* parent, DocumentWindow* window,
                                                   Objectbase& objectbase,
                                                   DocumentationOptions& options)
    : PrintDocumentationDialogLayout(parent),
      window_(window),
      objectbase_(objectbase),
      options_(options) {
  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  ConnectHelpButton(*help, HelpId());
  Fill();
}

int PrintDocumentationDialog::Execute() {
  // The focus starts on OK instead of on one of the inputs.
  ok->setFocus();
  return ModalDialogBase::Execute();
}

void PrintDocumentationDialog::Fill() {
  // The button ids are the values of DocumentationStyle. A stored style without a button yields
  // null here, and the analysis style is checked instead.
  QAbstractButton* style = styleGroup->button(static_cast<int>(options_.style));
  (style ? style : analysisStyle)->setChecked(true);

  // The scope follows the window, not the stored value; it is stored on OK only.
  const bool hasView = window_ && window_->GetView();
  // A selection takes precedence over the view. Choices the window cannot supply are disabled,
  // down to all classes alone when there is neither a selection nor a view.
  const bool hasSelection = window_ && !window_->GetSelectedClasses().empty();
  if (hasSelection) {
    selectedClasses->setChecked(true);
    classesInView->setEnabled(hasView);
  } else if (hasView) {
    classesInView->setChecked(true);
    selectedClasses->setEnabled(false);
  } else {
    allClasses->setChecked(true);
    classesInView->setEnabled(false);
    selectedClasses->setEnabled(false);
  }

  firstPageNumber->setText(QString::number(options_.firstPageNumber));
  // The source code box is missing from this list because it is set from the style below, not from
  // its stored flag.
  const std::pair<QCheckBox*, bool> boxes[] = {
      {framesAroundTables, options_.framesAroundTables},
      {objectbaseInformation, options_.objectbaseInformation},
      {listOfClasses, options_.listOfClasses},
      {dataSlots, options_.dataSlots},
      {methods, options_.methods},
      {instances, options_.instances},
      {datatypes, options_.datatypes},
      {views, options_.views},
      {modules, options_.modules},
      {containerClasses, options_.containerClasses},
      {relationships, options_.relationships},
  };
  for (const auto& [box, flag] : boxes) box->setChecked(flag);
  // The source texts belong to the implementation style.
  sourceCodes->setChecked(options_.style == DocumentationStyle::kImplementation);
}

void PrintDocumentationDialog::OnOk() {
  const std::optional<int32_t> page =
      CheckWholeNumber(firstPageNumber, "Start at page number",
                       Trimmed(FromQString(firstPageNumber->text())), 0, kHighestFirstPage);
  // Leaving before the first assignment keeps options_ unchanged when the page number is not
  // accepted.
  if (!page) return;
  options_.firstPageNumber = *page;
  // The pairs hold pointers into options_, so the loop below writes the flags directly. The source
  // code box is included here, unlike in Fill.
  const std::pair<QCheckBox*, bool*> boxes[] = {
      {framesAroundTables, &options_.framesAroundTables},
      {objectbaseInformation, &options_.objectbaseInformation},
      {listOfClasses, &options_.listOfClasses},
      {dataSlots, &options_.dataSlots},
      {methods, &options_.methods},
      {instances, &options_.instances},
      {datatypes, &options_.datatypes},
      {sourceCodes, &options_.sourceCodes},
      {views, &options_.views},
      {modules, &options_.modules},
      {containerClasses, &options_.containerClasses},
      {relationships, &options_.relationships},
  };
  for (const auto& [box, flag] : boxes) *flag = box->isChecked();
  // Each group has one checked button from the fill on.
  if (styleGroup->checkedId() >= 0) {
    options_.style = static_cast<DocumentationStyle>(styleGroup->checkedId());
  }
  if (scopeGroup->checkedId() >= 0) {
    options_.classScope = static_cast<DocumentationScope>(scopeGroup->checkedId());
  }
  EndDialog(1);
}

void AddPrintDocumentationDialog(PrintHooks& print) {
  print.documentationOptions = [](DocumentWindow* window, Objectbase& objectbase,
                                  DocumentationOptions& options) {
    // Without a document window, or when its platform window is not a QWidget, the dialog runs
    // without a parent.
    QWidget* parent = window ? dynamic_cast<QWidget*>(window->GetPlatformWindow()) : nullptr;
    PrintDocumentationDialog dialog(parent, window, objectbase, options);
    // True is returned for OK alone, so the caller can tell an accepted dialog from a cancelled
    // one.
    return dialog.Execute() == 1;
  };
}

}  // namespace zuv
