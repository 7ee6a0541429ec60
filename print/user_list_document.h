#pragma once
// The printed list of the application's groups and users: two tables, the groups by
// name and the users by initials. No password (nor its hash) is ever part of it.
#include <string>

#include "print/text_document.h"

namespace zuv {

class MainApplication;

namespace user_list_text {
inline constexpr int32_t kDocumentName = 1528;
inline constexpr int32_t kGroupHeading = 1069;
inline constexpr int32_t kGroupName = 1067;
inline constexpr int32_t kLevel = 1068;
inline constexpr int32_t kUserHeading = 1077;
inline constexpr int32_t kUserName = 1070;  // to 1076: initials, group and the four flags
}  // namespace user_list_text

class UserListDocument : public TextDocument {
 public:
  // app: whose groups and users are listed.
  UserListDocument(PlatformWindow* window, Printer& printer, Services& services,
                   MainApplication& app);

  bool HasOptions() const override { return false; }
  std::string GetDocumentName() const override;

 protected:
  void BuildContent() override;

 private:
  MainApplication& app_;
};

}  // namespace zuv
