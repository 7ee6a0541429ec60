/*
 * Fills the document with two tables, first groups and then users, read from the application when
 * the content is built. Each table becomes a block only after its loop ends, so a cancel among the
 * users leaves the group table in place and adds no partial user table.
 */
#include "print/user_list_document.h"

#include <string>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "foundation/user_record.h"
#include "print/documentation_table.h"

namespace zuv {

using namespace user_list_text;

UserListDocument::UserListDocument(PlatformWindow* window, Printer& printer, Services& services,
                                   MainApplication& app)
    : TextDocument(window, printer, services), app_(app) {}

std::string UserListDocument::GetDocumentName() const {
  return LoadResourceString(user_list_text::kDocumentName);
}

void UserListDocument::BuildContent() {
  // Yielding comes first so that a pending cancel can set the flag before it is read; with a null
  // CancelFlag nothing cancels.
  const auto cancelled = [this] {
    YieldToApplication();
    return CancelFlag && *CancelFlag;
  };
  if (cancelled()) return;
  // Edges are inclusive: 0 to 999 gives 999, and group columns of 399 and 199. An empty area gives
  // -1, which integer division turns into widths of 0.
  const int32_t w = (printable_.IsEmpty() ? 0 : printable_.right - printable_.left + 1) - 1;

  DocumentationTable groups({w * 4 / 10, w * 2 / 10}, {kGroupName, kLevel});
  for (const GroupRecord* group : app_.Groups()) {
    if (cancelled()) return;
    DocumentationTable::Row& row = groups.AddRow();
    row[0] = group->Name.Str();
    row[1] = std::to_string(group->Level);
  }
  groups.SortRows();
  AddBlock(groups.MakeBlock(LoadResourceString(kGroupHeading), true, true), 2);

  DocumentationTable users({w * 2 / 10, w / 10, w * 2 / 10, w / 10, w / 10, w / 10, w / 10},
                           {kUserName, kUserName + 1, kUserName + 2, kUserName + 3, kUserName + 4,
                            kUserName + 5, kUserName + 6});
  for (const UserRecord* user : app_.Users()) {
    if (cancelled()) return;
    DocumentationTable::Row& row = users.AddRow();
    row[0] = user->Username.Str();
    row[1] = user->Initials.Str();
    row[2] = user->Group.Str();
    row[3] = user->CanChangePassword ? "x" : "";
    row[4] = user->CanAddUsers ? "x" : "";
    row[5] = user->Supervisor ? "x" : "";
    row[6] = user->Locked ? "x" : "";
  }
  // Ordered by initials, not by name.
  users.SortRows(1);
  AddBlock(users.MakeBlock(LoadResourceString(kUserHeading), true, true), 2);
}

}  // namespace zuv
