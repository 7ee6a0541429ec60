// "Edit inheritance", opened by a double click on a tree edge.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/class_creation_dialog_layouts.h"
#include "dialogs/class_dialog_fixture.h"
#include "dialogs/edit_inheritance_dialog.h"
#include "model/inheritance_link.h"
#include "model/modules/module.h"
#include "objectbase/objectbase_commands.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

using L = EditInheritanceDialogLayout;

class EditInheritanceDialogTest : public ClassDialogFixture {
 protected:
  // Makes Point a subclass of Shape with the template text "int" and access 0, which the dialog
  // shows as private. Point moves into a header owned by Staff, whose change counter the first
  // test watches.
  EditInheritanceDialogTest() {
    Inherit(point_, shape_);
    link_ = point_->SuperclassLinks().GoFirst();
    link_->SetTemplateParametersText("int");
    link_->SetAccess(0);
    header_ = new Module(ob_.GetModuleLists(), "point.h");
    header_->SetOwnerGroup(*staff_);
    point_->MoveToModule(header_);
    // The edge runs from superclass to subclass. Open needs it because EditLink is handed an edge,
    // not a link.
    GraphNode* from = window_.layout->FindNodeOfObject(shape_);
    GraphNode* to = window_.layout->FindNodeOfObject(point_);
    window_.layout->Connect(from, to);
    edge_ = window_.layout->FindEdge(from, to);
    ob_.ClearModified();
  }
  // Goes the way of a double click and then asks the link for its dialog. The result is null when
  // the link has no dialog of this type, so callers assert on it.
  EditInheritanceDialog* Open() {
    EditLink(ob_, window_, *edge_);
    return dynamic_cast<EditInheritanceDialog*>(link_->GetEditDialog());
  }

  InheritanceLink* link_;
  Module* header_;
  GraphEdge* edge_;
};

TEST_F(EditInheritanceDialogTest, ShowsTheLinkAndWritesWhatWasEdited) {
  EditInheritanceDialog* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Control<QLabel>(d, L::kSuperclassId)->text(), "Shape");
  EXPECT_EQ(Control<QLabel>(d, L::kSubclassId)->text(), "Point");
  auto* templ = Control<QLineEdit>(d, L::kTemplateId);
  EXPECT_EQ(templ->text(), "") << "Shape is no template: the field starts empty";
  EXPECT_TRUE(templ->isEnabled());
  EXPECT_TRUE(Control<QRadioButton>(d, kPrivateButtonId)->isChecked());
  // Control 1 is OK; it is off until something has been edited.
  EXPECT_FALSE(Control<QPushButton>(d, 1)->isEnabled());

  // Only the access is edited: the template text the field did not show stays.
  const uint64_t stamp = header_->ChangeCount();
  Click(Control<QRadioButton>(d, kPublicButtonId));
  Click(Control<QPushButton>(d, 1));
  EXPECT_TRUE(d->isHidden());
  EXPECT_EQ(link_->GetAccess(), 1);
  EXPECT_EQ(link_->GetTemplateParameters().Str(), "int");
  EXPECT_FALSE(link_->IsVirtual());
  // Editing the link must also stamp the module that holds Point.
  EXPECT_NE(header_->ChangeCount(), stamp);
  EXPECT_TRUE(ob_.Document().IsModified());
  // The closed dialog is deleted here, before d is set to a new one.
  services_.RunPostedDeletions();

  // Typed into, the field is stored.
  d = Open();
  ASSERT_NE(d, nullptr);
  TypeInto(Control<QLineEdit>(d, L::kTemplateId), "T, 3");
  Click(Control<QCheckBox>(d, kVirtualBoxId));
  Click(Control<QPushButton>(d, 1));
  EXPECT_EQ(link_->GetTemplateParameters().Str(), "T, 3");
  EXPECT_TRUE(link_->IsVirtual());
  EXPECT_EQ(link_->GetAccess(), 1);
  services_.RunPostedDeletions();
}

TEST_F(EditInheritanceDialogTest, TemplateSuperclassShowsItsArguments) {
  // Being a template is what makes the field show the stored "int"; in the test above the same
  // link leaves it empty.
  shape_->SetTemplate(true);
  EditInheritanceDialog* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Control<QLineEdit>(d, L::kTemplateId)->text(), "int");
  Click(Control<QPushButton>(d, 2));
  services_.RunPostedDeletions();
}

TEST_F(EditInheritanceDialogTest, WithoutRightsOrLinkNothingIsWritten) {
  LogInAsStaff();
  // Point itself still belongs to Staff; moving it into the lead module is what takes the rights
  // away. The snapshot has to follow this move.
  point_->MoveToModule(leadModule_);
  const Snapshot before = Take();
  EditInheritanceDialog* d = Open();
  ASSERT_NE(d, nullptr);
  for (int32_t id :
       {kVirtualBoxId, kPublicButtonId, kProtectedButtonId, kPrivateButtonId, L::kTemplateId}) {
    EXPECT_FALSE(Control<QWidget>(d, id)->isEnabled()) << id;
  }
  // The apply checks the rights itself, whatever the controls allow.
  Control<QRadioButton>(d, kPublicButtonId)->setEnabled(true);
  Click(Control<QRadioButton>(d, kPublicButtonId));
  Click(Control<QPushButton>(d, 1));
  EXPECT_TRUE(d->isHidden());
  EXPECT_EQ(link_->GetAccess(), 0);
  services_.RunPostedDeletions();
  EXPECT_EQ(Take(), before);

  // A link no longer among the subclass's: inputs off, OK only closes.
  app_.ResetToDefaultUser();
  // This link names Shape as superclass but was not added to Point's links, so the dialog must
  // find it dead. It is declared before the dialog and thus outlives it.
  InheritanceLink stale(shape_, 0, 0, "x");
  EditInheritanceDialog dialog(stale, point_);
  EXPECT_FALSE(dialog.IsLinkAlive());
  EXPECT_FALSE(Control<QWidget>(&dialog, kVirtualBoxId)->isEnabled());
  // OK is switched on by force to show that even a click that gets through writes nothing.
  Control<QPushButton>(&dialog, 1)->setEnabled(true);
  Click(Control<QPushButton>(&dialog, 1));
  EXPECT_EQ(stale.GetTemplateParameters().Str(), "x");
  EXPECT_EQ(Take(), before);
}

}  // namespace
}  // namespace zuv
