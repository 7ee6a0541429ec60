#pragma once
// The foundation tests' application: the resource texts of the model-object stamps, the
// busy message, the file helpers' messages and the clipboard's.
#include "support/app_fixture.h"

namespace zuv {

class FoundationFixture : public AppFixture {
 protected:
  FoundationFixture() {
    LoadMainTexts(
        "938\tCreated by %s (group %s) on %s\n"
        "939\tChanged by %s on %s\n"
        "940\tCreated by %s (group %s) on %s\\n\n"
        "941\tChanged by %s on %s\n"
        "1048\tCreated: \n"
        "1049\tChanged: \n"
        "1294\tGroup: \n"
        "1107\tmain 1107\n1422\tThe backup copy could not be made.\n1433\tmain 1433\n"
        "900\tFound %d of %s\n901\t100%% done\n");
    LoadSecondTexts(
        "1990\tBusy.\n"
        "1434\tsecond 1434\n1901\tToo large for the clipboard.\n"
        "1902\tThe clipboard data is damaged.\n");
  }
};

}  // namespace zuv
