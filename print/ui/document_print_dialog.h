#pragma once
// The behaviour of "Print...": the target with the output file name kept to its
// extension, the printer and font of the application's printer, the document's options,
// and the printing itself once the dialog has ended.
#include <cstdint>
#include <string>

#include "model/document_printing.h"
#include "print/ui/document_print_dialog_layout.h"

namespace zuv {

class PrintHandler;

class DocumentPrintDialog : public DocumentPrintDialogLayout, public PrintCommandDialog {
 public:
  enum Target : uint8_t { kPrinter = 0, kRtfFile = 1, kTextFile = 2, kNoTarget = 3 };

  DocumentPrintDialog(QWidget* parent, PrintHandler& document);

  // PrintCommandDialog
  void InstallFontChangeLink(PrintableDocument& document) override;
  int Run() override { return Execute(); }
  // Formats (text) or prepares (graphic) the document, previews it when asked and sends
  // it to the checked target; a graphic document is given back to its window on every
  // path.
  void PrintDocument() override;

  const std::string& GetOutputFileName() const { return outputFileName_; }
  bool IsPreviewRequested() const { return preview_; }

  // The output name completed for the target (the rule of the radio buttons), or "" when
  // the name is refused. previous: the target checked before.
  static std::string CompleteForTarget(const std::string& name, Target target, Target previous,
                                       const std::string& baseDirectory);
  // The output name as a field left with it: its extension added when it has none.
  static std::string CompleteTypedName(const std::string& name, Target target,
                                       const std::string& baseDirectory);

 private:
  Target CheckedTarget() const;
  void TargetChanged();
  void OutputNameEdited();
  void Browse();
  void SelectPrinter();
  void SelectFontClicked();
  void OptionsClicked();
  bool CheckOutputName();
  void PrintClicked();
  void PreviewClicked();
  void ShowFont();
  void ShowPrinterName();
  void ShowDocumentName();
  void ShowOutputName();

  PrintHandler& document_;
  std::string outputFileName_;
  bool preview_ = false;
  Target previousTarget_ = kNoTarget;
};

}  // namespace zuv
