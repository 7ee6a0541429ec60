#pragma once
// The controls of the modal dialogs over the project's settings, in template order:
// "Objectbase information..." (290), "Edit makefile options" (292), "Execute..." (289),
// "Code generator options" (304), "Edit default comments" (305), "ObjectStore options"
// (306) and "Editor options" (264).
#include <cstdint>

#include "frame/modal_dialog_base.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zuv {

class EditorButton;
class SourceEditControl;
class TextField;

inline constexpr int32_t kObjectbaseInformationDialogId = 290;
inline constexpr int32_t kMakefileOptionsDialogId = 292;
inline constexpr int32_t kExecuteDialogId = 289;
inline constexpr int32_t kCodeGeneratorOptionsDialogId = 304;
inline constexpr int32_t kEditDefaultCommentsDialogId = 305;
inline constexpr int32_t kObjectStoreOptionsDialogId = 306;
inline constexpr int32_t kEditorOptionsDialogId = 264;

// A label with its edit: ids, texts and the edit's help text.
struct LabelledField {
  int32_t labelId;
  const char* label;
  int32_t editId;
  const char* helpText;
};

class ObjectbaseInformationDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kNameId = 508;
  static constexpr int32_t kDescriptionId = 579;
  static constexpr int32_t kCommentId = 580;
  static constexpr int32_t kDescriptionEditorId = 581;
  static constexpr int32_t kCommentEditorId = 582;

  explicit ObjectbaseInformationDialogLayout(QWidget* parent);
  ~ObjectbaseInformationDialogLayout() override;

 protected:
  TextField* name_;
  SourceEditControl* description_;
  EditorButton* descriptionEditor_;
  SourceEditControl* comment_;
  EditorButton* commentEditor_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

class MakefileOptionsDialogLayout : public ModalDialogBase {
 public:
  // Compiler name and options, linker name and options, .EXE, .MAP, libraries, .DEF.
  static const LabelledField kFields[8];

  explicit MakefileOptionsDialogLayout(QWidget* parent);

 protected:
  TextField* fields_[8];
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
};

class ExecuteDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kCommandLineId = 534;

  explicit ExecuteDialogLayout(QWidget* parent);

 protected:
  TextField* commandLine_;
  QPushButton* execute_;  // the OK button, id 1
  QPushButton* cancel_;
};

class CodeGeneratorOptionsDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kFullId = 648;
  static constexpr int32_t kShortId = 649;
  static constexpr int32_t kNoneId = 650;
  static constexpr int32_t kIncludeReferencedId = 409;
  static constexpr int32_t kGuardIncludesId = 403;
  static constexpr int32_t kOemFontId = 404;

  explicit CodeGeneratorOptionsDialogLayout(QWidget* parent);

 protected:
  QRadioButton* level_[3];  // full, short, none: the levels 0, 1, 2
  QCheckBox* includeReferenced_;
  QCheckBox* guardIncludes_;
  QCheckBox* oemFont_;
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
};

class EditDefaultCommentsDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kTextId = 481;
  // The kinds in the order of their working copies: module, class, class
  // implementation, slot, slot implementation, datatype.
  static const int32_t kKindIds[6];

  explicit EditDefaultCommentsDialogLayout(QWidget* parent);
  ~EditDefaultCommentsDialogLayout() override;

 protected:
  QRadioButton* kinds_[6];
  SourceEditControl* text_;
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
};

class ObjectStoreOptionsDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kDefaultId = 507;
  // Schema output and template, type-table header output and template, type-table
  // source output and template.
  static const LabelledField kFields[6];

  explicit ObjectStoreOptionsDialogLayout(QWidget* parent);

 protected:
  TextField* fields_[6];
  QPushButton* ok_;
  QPushButton* default_;
  QPushButton* cancel_;
};

class EditorOptionsDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kBuiltInId = 642;
  static constexpr int32_t kExternalId = 643;
  static constexpr int32_t kCommandLabelId = 103;
  static constexpr int32_t kCommandId = 600;

  explicit EditorOptionsDialogLayout(QWidget* parent);

 protected:
  QRadioButton* builtIn_;
  QRadioButton* external_;
  QLabel* commandLabel_;
  TextField* command_;
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
};

}  // namespace zuv
