#pragma once
// "Edit global filenames" (288): the makefile and its scheme (or, with the Borland
// project option, the project file and its default project), the header and source
// directories and extensions, and the module that takes the global datatypes.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <string>

#include "dialogs/text_field.h"
#include "frame/modal_dialog_base.h"

namespace zuv {

class MainApplication;
class Objectbase;
struct ObjectbaseDialogs;

inline constexpr int32_t kGlobalFilenamesDialogId = 288;
// Labels of the first two fields: with the Borland option, then without.
inline constexpr int32_t kTextDefaultProjectLabel = 1195;
inline constexpr int32_t kTextMakefileSchemeLabel = 1196;
inline constexpr int32_t kTextProjectFileLabel = 1197;
inline constexpr int32_t kTextMakefileLabel = 1198;
inline constexpr int32_t kTextBadExtension = 2046;

class GlobalFilenamesDialogLayout : public ModalDialogBase {
 public:
  explicit GlobalFilenamesDialogLayout(QWidget* parent);

  QLabel* schemeLabel;           // 422
  TextField* scheme;             // 599
  QLabel* makefileLabel;         // 423
  TextField* makefile;           // 533
  QLabel* datatypeModuleLabel;   // 340
  TextField* datatypeModule;     // 512
  QLabel* headerPathLabel;       // 341
  TextField* headerPath;         // 471
  QLabel* sourcePathLabel;       // 342
  TextField* sourcePath;         // 472
  QLabel* headerExtensionLabel;  // 337
  TextField* headerExtension;    // 473
  QLabel* sourceExtensionLabel;  // 338
  TextField* sourceExtension;    // 474
  QPushButton* ok;               // 1
  QPushButton* defaults;         // 507
  QPushButton* help;             // 324
  QPushButton* cancel;           // 2
  QGroupBox* makeGroup;          // 355
  QGroupBox* moduleGroup;        // 1
  QGroupBox* pathGroup;          // 2
};

class GlobalFilenamesDialog : public GlobalFilenamesDialogLayout {
 public:
  // programDirectory: where "Default" puts the default project file.
  GlobalFilenamesDialog(QWidget* parent, Objectbase& objectbase, std::string programDirectory);

 private:
  bool Borland() const;
  void Fill();
  void OnDefault();
  void OnOk();
  // Every field within its width, the extensions plain and the module named.
  bool Check();
  void Apply();

  Objectbase* objectbase_;
  std::string programDirectory_;
};

// The dialog as the objectbase commands' "Edit global filenames", with the application's
// program directory.
void AddGlobalFilenamesDialog(ObjectbaseDialogs& dialogs, const MainApplication& app);

}  // namespace zuv
