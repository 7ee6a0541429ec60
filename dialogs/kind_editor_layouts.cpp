/*
 * Builds the controls of the kind editors from two choices, family and edition. The family decides
 * whether there is a value class list, an enumeration list or just an initial value, and the
 * edition adds the POET or ObjectStore flags and changes some texts. Controls that a combination
 * lacks stay null, and the layout code and the deriving dialog use that to tell the editors apart.
 * The constructor creates the controls in template order, then lays them out, and finally sets the
 * Tab chain.
 */
#include "dialogs/kind_editor_layouts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/text_field.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "frame/tab_chain.h"

namespace zuv {

namespace {

constexpr const char* kInitialValueHelp =
    "Initial value of the slot. Is generated into the constructor or the definition of the slot";

}  // namespace

// Rows are families and columns are editions, so the enumerators of both types must count from 0
// in the order used here. A POET reference editor, for instance, is row 1, column 1. A new family
// or edition needs a larger table, as the index is not checked.
int32_t KindEditorId(KindEditorFamily family, KindEditorEdition edition) {
  constexpr int32_t kIds[3][3] = {
      {kEditDataSlotDialogId, kEditPoetDataSlotDialogId, kEditObjectStoreDataSlotDialogId},
      {kEditReferenceSlotDialogId, kEditPoetReferenceSlotDialogId,
       kEditObjectStoreReferenceSlotDialogId},
      {kEditEnumerationSlotDialogId, kEditPoetEnumerationSlotDialogId,
       kEditObjectStoreEnumerationSlotDialogId},
  };
  return kIds[static_cast<int>(family)][static_cast<int>(edition)];
}

// Only the reference title depends on the edition. The enumeration case leaves the switch for the
// return at the end, which also gives the function a result for any other value.
const char* KindEditorTitle(KindEditorFamily family, KindEditorEdition edition) {
  switch (family) {
    case KindEditorFamily::kData:
      return "Edit data slot";
    case KindEditorFamily::kReference:
      return edition == KindEditorEdition::kPlain ? "Edit reference" : "Edit reference slot";
    case KindEditorFamily::kEnumeration:
      break;
  }
  return "Edit enumeration slot";
}

// Relies on the pointers to optional controls being null until they are assigned, since the tests
// below and in the deriving dialog read them without knowing the family.
KindEditorLayout::KindEditorLayout(KindEditorFamily family, KindEditorEdition edition)
    : ObjectEditDialog(KindEditorId(family, edition)), family_(family), edition_(edition) {
  setWindowTitle(QString::fromUtf8(KindEditorTitle(family, edition)));
  const bool plain = edition == KindEditorEdition::kPlain;
  const bool poet = edition == KindEditorEdition::kPoet;
  const bool dataFamily = family == KindEditorFamily::kData;
  const bool reference = family == KindEditorFamily::kReference;
  // The reference and enumeration editions give const and reference mnemonics instead of
  // help texts.
  const bool mnemonics = !plain && !dataFamily;

  // Makes transient and ondemand for POET, with depend for references only, and os_indexable for
  // ObjectStore. For a plain edition it makes nothing.
  auto makeEditionFlags = [&] {
    if (poet) {
      transient_ = MakeCheckBox(this, kTransientId, reference ? "tra~nsient" : "transient",
                                reference ? "" : "Defines the slot as transient (POET only)");
      ondemand_ = MakeCheckBox(this, kOndemandId, reference ? "ond~emand" : "ondemand",
                               reference ? "Defines the slot as ondemand (POET only)" : "");
      if (reference) {
        depend_ =
            MakeCheckBox(this, kDependId, "~depend", "Defines the slot as depend (POET only)");
      }
    } else if (!plain) {
      osIndexable_ =
          MakeCheckBox(this, kOsIndexableId, reference ? "os_in~dexable" : "os_indexable",
                       reference ? "Defines the slot as os_indexable" : "");
    }
  };
  // A lambda because the field is made at two different points: before the flags in a reference
  // editor, after Cancel in a data editor.
  auto makeInitialField = [&] {
    initialField_ = new TextField(this);
    SetHelpText(*initialField_, kInitialValueHelp);
    SetControlId(*initialField_, kInitialValueId);
  };

  // Template order.
  if (reference) {
    // The list box has to exist before the widget that shows it takes its control.
    valueClassList_.CreateListBox();
    valueClass_ = new ListBoxWidget(*valueClassList_.GetControl(), this);
    SetHelpText(*valueClass_, "Value class of the slot");
    SetControlId(*valueClass_, kValueClassId);
    templateParameters_ = new TextField(this);
    SetHelpText(*templateParameters_, "Template parameters for the value class");
    SetControlId(*templateParameters_, kTemplateParametersId);
  }
  if (family == KindEditorFamily::kEnumeration) {
    valueList_.CreateListBox();
    value_ = new ListBoxWidget(*valueList_.GetControl(), this);
    SetHelpText(*value_, kInitialValueHelp);
    SetControlId(*value_, kValueId);
  }
  cardMin_ = new ComboBoxWidget(cardMinList_, this);
  SetHelpText(*cardMin_, "Minimum cardinality of the slot. For documentaition only.");
  SetControlId(*cardMin_, kCardMinId);
  cardMax_ = new ComboBoxWidget(cardMaxList_, this);
  SetHelpText(*cardMax_, "Maximum cardinality of the slot.");
  SetControlId(*cardMax_, kCardMaxId);
  const_ = MakeCheckBox(this, kConstId, mnemonics ? "con~st" : "const",
                        mnemonics ? "" : "Defines the slot as constant");
  reference_ =
      MakeCheckBox(this, kReferenceId, mnemonics ? "C++ ~reference (&)" : "C++ reference (&)",
                   mnemonics ? "" : "Defines the slot as C++ reference to the type of the slot");
  // Only the plain data editor gets the source editor. It shares its id with the text field, which
  // works because no combination creates both.
  if (dataFamily && plain) {
    initialCode_ = new SourceEditControl(this);
    SetHelpText(*initialCode_,
                "Initial value of the slot. Is generated into the constructor or the definition "
                "of the slot. Right mouse button for popup menu. F11 for query in the "
                "objectbase.");
    SetControlId(*initialCode_, kInitialValueId);
  }
  if (reference) makeInitialField();
  if (!dataFamily || !plain) makeEditionFlags();
  ok_ = MakeOkButton(this);
  help_ = MakeHelpButton(this, KindEditorId(family, edition));
  cancel_ = MakeCancelButton(this);
  SetControlId(*ok_, 1);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*cancel_, 2);
  // Created after Cancel on purpose: the template of these editions puts the initial value last.
  if (dataFamily && !plain) makeInitialField();

  // Labels and frame.
  QWidget* initial = initialCode_ ? static_cast<QWidget*>(initialCode_) : initialField_;
  const char* minText = "Card. min.";
  const char* maxText = "Card. max.";
  const char* initialText = "Initial Value";
  // A reference editor outside the plain edition has "Card. m~in", with a mnemonic; an enumeration
  // editor there has "Card. min" without the final dot. The data editors and the plain enumeration
  // editor keep the defaults above.
  if (reference) {
    minText = plain ? "Min. card." : "Card. m~in";
    maxText = plain ? "Max. card." : "Card. ma~x";
    initialText = plain ? "Initial Value" : "Initial ~value";
  } else if (!dataFamily && !plain) {
    minText = "Card. min";
    maxText = "Card. max";
  }
  QGroupBox* group = MakeGroupBox(this, "");
  auto* grid = new QGridLayout(group);
  // Counts the rows in use, so absent controls leave no gaps. In a reference editor the value
  // class takes row 0, the template parameters 1, the cardinalities 2 and 3, the flags 4 and the
  // initial value 5; in a data editor the minimum cardinality starts at row 0.
  int row = 0;
  if (valueClass_) {
    grid->addWidget(MakeLabel(this, plain ? "Value class" : "Value c~lass", valueClass_), row, 0,
                    Qt::AlignTop);
    grid->addWidget(valueClass_, row, 1);
    // The stretch gives spare height to the list. The row number is advanced here, after both
    // cells of the row are placed.
    grid->setRowStretch(row++, 1);
    grid->addWidget(
        MakeLabel(this, plain ? "template parameter" : "~template parameters", templateParameters_),
        row, 0);
    grid->addWidget(templateParameters_, row++, 1);
  }
  if (value_) {
    grid->addWidget(MakeLabel(this, "Value", value_), row, 0, Qt::AlignTop);
    grid->addWidget(value_, row, 1);
    grid->setRowStretch(row++, 1);
  }
  grid->addWidget(MakeLabel(this, minText, cardMin_), row, 0);
  grid->addWidget(cardMin_, row++, 1);
  grid->addWidget(MakeLabel(this, maxText, cardMax_), row, 0);
  grid->addWidget(cardMax_, row++, 1);
  auto* flags = new QHBoxLayout;
  // Boxes missing from this edition are null and skipped.
  for (QCheckBox* box : {const_, reference_, transient_, ondemand_, depend_, osIndexable_}) {
    if (box) flags->addWidget(box);
  }
  flags->addStretch();
  grid->addLayout(flags, row++, 1);
  if (initial) {
    grid->addWidget(MakeLabel(this, initialText, initial), row, 0, Qt::AlignTop);
    grid->addWidget(initial, row, 1);
    // Only the source editor grows with the window; a text field keeps its height.
    if (initialCode_) grid->setRowStretch(row, 1);
    ++row;
  } else if (family == KindEditorFamily::kEnumeration && plain) {
    // The plain enumeration template names the value list the initial value.
    grid->addWidget(MakeLabel(this, "Initial Value"), row++, 1);
  }
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, help_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(group, 0, 0);
  top->addLayout(buttons, 0, 1);
  // The template order: the data editions end with their initial value, after Cancel.
  QWidget* initialInside = dataFamily && !plain ? nullptr : initial;
  // At most one of the two pointers is set, so the initial value enters the chain once.
  QWidget* initialAtEnd = dataFamily && !plain ? initial : nullptr;
  // The chain lists the controls of all editions, so it contains null entries for those not
  // created. A new control has to be added here as well as to the grid.
  SetTabChain({valueClass_, templateParameters_, value_, cardMin_, cardMax_, const_, reference_,
               initialInside, transient_, ondemand_, depend_, osIndexable_, ok_, help_, cancel_,
               initialAtEnd});
  // The families with a list start taller than the data editors, 380 against 300.
  resize(480, dataFamily ? 300 : 380);
}

KindEditorLayout::~KindEditorLayout() = default;

}  // namespace zuv
