// The about box and the layout of "Result of the query".
#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "dialogs/about_dialog.h"
#include "dialogs/dialog_fixture.h"
#include "foundation/ui/selection_list_widget.h"
#include "windows/ui/query_result_dialog_layout.h"

namespace zuv {
namespace {

// The template ids of a dialog's controls in the order they were built (direct
// children), or of all its controls.
std::vector<std::string> ControlIds(QWidget& dialog, bool direct = true) {
  std::vector<std::string> ids;
  for (QWidget* w : dialog.findChildren<QWidget*>(direct ? Qt::FindDirectChildrenOnly
                                                         : Qt::FindChildrenRecursively)) {
    bool numeric = false;
    // The template ids are stored as object names. toInt() clears the flag for an empty name or
    // one with letters, which drops helper widgets that carry no id.
    w->objectName().toInt(&numeric);
    if (numeric) ids.push_back(w->objectName().toStdString());
  }
  return ids;
}

using AboutTest = DialogFixture;

TEST_F(AboutTest, ShowsTheTemplateAndEndsThroughOkOrEscape) {
  AboutDialog d(nullptr);
  EXPECT_EQ(d.windowTitle(), "About ZUV");
  EXPECT_EQ(d.HelpId(), kAboutDialogId);
  // Sorted because the recursive search follows the nesting of the controls. The sort compares
  // text, not numbers; "1" appears three times since ids need not be unique.
  std::vector<std::string> ids = ControlIds(d, false);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "1", "1", "102", "103", "104", "105", "106", "108",
                                           "109", "346", "872"}));
  auto* logo = Control<QLabel>(&d, AboutDialogLayout::kLogoId);
  ASSERT_NE(logo, nullptr);
  EXPECT_FALSE(logo->pixmap().isNull()) << "the logo is compiled in";
  EXPECT_EQ(Control<QLabel>(&d, AboutDialogLayout::kVersionId)->text(),
            "Version 1.3.2    March 1994");
  for (int32_t id : {103, 104, 105, 106, 108}) {
    EXPECT_FALSE(Control<QLabel>(&d, id)->text().isEmpty()) << id;
  }
  // Three controls share the id 1, so the button is picked out by its type as well. With several
  // matches the loop would keep the last, with none the pointer stays null.
  QPushButton* ok = nullptr;
  for (auto* b : d.findChildren<QPushButton*>("1")) ok = b;
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "&OK");
  EXPECT_EQ(ok->toolTip(), "Close dialog");

  // OK must end the dialog with 1 and Escape with 0. A second dialog is built for Escape, so no
  // state of the first run carries over.
  EXPECT_EQ(RunModal(d, [&] { Click(ok); }), 1);
  AboutDialog escaped(nullptr);
  EXPECT_EQ(RunModal(escaped, [&] { QTest::keyClick(&escaped, Qt::Key_Escape); }), 0);

  // Help is switched on in the services before the dialog is built. The comparison with a list of
  // one id also fails if F1 asks for help twice.
  services_.SetHasHelp(true);
  AboutDialog help(nullptr);
  RunModal(help, [&] { QTest::keyClick(&help, Qt::Key_F1); });
  EXPECT_EQ(services_.HelpShown(), (std::vector<int32_t>{kAboutDialogId}));
}

// Makes the inherited results_ member readable, so that the test can check that the list found
// under id 524 is the one the layout keeps for its own use.
class QueryResultLayoutProbe : public QueryResultDialogLayout {
 public:
  using QueryResultDialogLayout::QueryResultDialogLayout;
  SelectionListWidget* Results() const { return results_; }
};

TEST_F(AboutTest, QueryResultLayoutBuildsItsControlsInTemplateOrder) {
  QueryResultLayoutProbe d(nullptr);
  EXPECT_EQ(d.HelpId(), kQueryResultDialogId);
  // Read together with the texts below, the first 1 is the label and the second the OK button; 524
  // is the result list between them, 2 is Cancel and 324 Help.
  EXPECT_EQ(ControlIds(d), (std::vector<std::string>{"1", "524", "1", "2", "324"}));
  const auto children = d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::vector<QString> texts;
  for (QWidget* w : children) {
    // The children are visited in the order they were built. The result list is neither label nor
    // button and adds no text, which is why five ids give four texts.
    if (auto* label = qobject_cast<QLabel*>(w)) texts.push_back(label->text());
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      texts.push_back(button->text() + " / " + button->toolTip());
    }
  }
  EXPECT_EQ(texts,
            (std::vector<QString>{"Select unambiguous definition", "&OK / Edit selected Element",
                                  "&Cancel / Close dialog without changes",
                                  "&Help / Request help for this window"}));
  EXPECT_EQ(d.findChild<SelectionListWidget*>("524"), d.Results());
  EXPECT_EQ(d.Results()->toolTip(), "Result of the query");
}

}  // namespace
}  // namespace zuv
