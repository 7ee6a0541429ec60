#pragma once
// The controls of "Print documentation" (309), built in template order: the section
// check boxes, the style and scope radio groups, the frames box and the first page
// number.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

#include "frame/modal_dialog_base.h"

namespace zuv {

inline constexpr int32_t kPrintDocumentationDialogId = 309;

class PrintDocumentationDialogLayout : public ModalDialogBase {
 public:
  explicit PrintDocumentationDialogLayout(QWidget* parent);

  QCheckBox* objectbaseInformation;   // 567
  QCheckBox* datatypes;               // 573
  QCheckBox* listOfClasses;           // 569
  QCheckBox* modules;                 // 392
  QCheckBox* containerClasses;        // 393
  QCheckBox* views;                   // 394
  QCheckBox* relationships;           // 395
  QCheckBox* dataSlots;               // 570
  QCheckBox* methods;                 // 571
  QCheckBox* instances;               // 572
  QCheckBox* sourceCodes;             // 576
  QRadioButton* analysisStyle;        // 636
  QRadioButton* designStyle;          // 637
  QRadioButton* implementationStyle;  // 639
  QRadioButton* allClasses;           // 627
  QRadioButton* classesInView;        // 628
  QRadioButton* selectedClasses;      // 629
  QCheckBox* framesAroundTables;      // 585
  QLineEdit* firstPageNumber;         // 584
  QLabel* firstPageLabel;             // 332
  QLabel* sectionsLabel;              // 333
  QGroupBox* frame;                   // 461
  QPushButton* ok;                    // 1
  QPushButton* help;                  // 324
  QPushButton* cancel;                // 2
  // The two radio groups, each exclusive on its own.
  QButtonGroup* styleGroup;
  QButtonGroup* scopeGroup;
};

}  // namespace zuv
