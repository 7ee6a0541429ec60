/*
 * Gives each test a registered application whose two resource libraries hold different numbers,
 * such as 1107 in the main one and 1434 in the second.
 */
#pragma once
// A core application with headless services and small resource libraries.
#include <gtest/gtest.h>

#include <string>

#include "foundation/main_application.h"
#include "platform/testing/test_services.h"

namespace zuv::found_test {

class AppTest : public ::testing::Test {
 protected:
  AppTest() : scoped_(services_), app_(services_) {
    SetApplication(&app_);
    app_.MainResources().LoadFromText(
        "1107\tmain 1107\n1422\tThe backup copy could not be made.\n1433\tmain 1433\n"
        "900\tFound %d of %s\n901\t100%% done\n");
    app_.SecondResources().LoadFromText(
        "1434\tsecond 1434\n1901\tToo large for the clipboard.\n"
        "1902\tThe clipboard data is damaged.\n");
  }
  ~AppTest() override { SetApplication(nullptr); }

  // The order matters: app_ is built from services_, so it must be declared after it and is
  // destroyed before it.
  TestServices services_;
  ScopedServices scoped_;
  MainApplication app_;
};

}  // namespace zuv::found_test
