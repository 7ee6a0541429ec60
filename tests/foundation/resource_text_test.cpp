/*
 * Checks how a resource id becomes a text and how arguments are put into it. An id first selects
 * one of two libraries, and an id that is not found gives an empty text and a message. Formatting
 * compares the placeholders with the kinds and number of the arguments before it inserts them; on
 * a mismatch the format is kept as it stands and the arguments follow, separated by spaces.
 */
#include <gtest/gtest.h>

#include "foundation/checked_format.h"
#include "foundation/foundation_fixture.h"
#include "foundation/resource_text.h"

namespace zuv {
namespace {

using FoundResourceTextTest = FoundationFixture;

TEST_F(FoundResourceTextTest, IdsBelow1434ComeFromTheMainLibraryTheOthersFromTheSecond) {
  // Put the same ids in the wrong library too, to see which one is asked.
  app_.MainResources().LoadFromText("1433\tmain 1433\n1434\tmain 1434\n");
  // Both libraries know both ids with different texts, so a lookup in the wrong one gives a
  // visible answer and not just a missing one.
  app_.SecondResources().LoadFromText("1433\tsecond 1433\n1434\tsecond 1434\n");
  EXPECT_EQ(LoadResourceText(1433), "main 1433");
  EXPECT_EQ(LoadResourceText(1434), "second 1434");
  EXPECT_TRUE(services_.Messages().empty());
}

TEST_F(FoundResourceTextTest, MissingIdShowsTheMessageAndRestoresTheCurrentLibrary) {
  ResourceLibrary sentinel("sentinel");
  // The current library is global state that a lookup may switch. A library of the test's own
  // shows that it is put back even when the lookup fails.
  SetCurrentResourceLibrary(&sentinel);
  app_.MainResources().LoadFromText("1\tone\n");
  CharString text = LoadResourceText(1107);
  EXPECT_EQ(text, "");
  ASSERT_EQ(services_.Messages().size(), 1u);
  EXPECT_EQ(services_.Messages()[0].kind, MessageKind::Info);
  EXPECT_EQ(services_.Messages()[0].text, "DEZUZE1.DLL: String not found, ID=1107");
  EXPECT_EQ(GetCurrentResourceLibrary(), &sentinel);
  // The same text for the second library.
  EXPECT_EQ(LoadResourceString(1500), "");
  EXPECT_EQ(services_.Messages().back().text, "DEZUZE1.DLL: String not found, ID=1500");
  EXPECT_EQ(GetCurrentResourceLibrary(), &sentinel);
  // The sentinel is a local object, so the global pointer has to let go of it before the test
  // ends.
  SetCurrentResourceLibrary(nullptr);
}

TEST_F(FoundResourceTextTest, FormatsAreCheckedAgainstTheirArguments) {
  EXPECT_EQ(FormatResourceText(900, 3, "classes"), "Found 3 of classes");
  EXPECT_EQ(FormatResourceText(901), "100% done");
  // A user text is data: its "%" never acts as a placeholder.
  EXPECT_EQ(FormatResourceText(900, 1, "%s%n%d"), "Found 1 of %s%n%d");
  // Wrong kinds or counts: the format as it stands and the arguments after it.
  EXPECT_EQ(FormatResourceText(900, "x", 2), "Found %d of %s x 2");
  // One argument too few also counts as a mismatch, so the 5 is appended although it would fit %d.
  EXPECT_EQ(FormatResourceText(900, 5), "Found %d of %s 5");
  EXPECT_EQ(FormatResourceText(900, 5, "a", "extra"), "Found %d of %s 5 a extra");
}

TEST(FoundCheckedFormat, PlaceholderTable) {
  const std::string longText(5000, 'z');
  // Returns the text together with the flag that says whether the arguments matched the
  // placeholders.
  auto run = [](std::string_view f, auto... a) {
    const FormatArg list[] = {FormatArg(a)...};
    bool fits = false;
    std::string out = FormatArgs(f, list, sizeof...(a), &fits);
    return std::make_pair(out, fits);
  };
  EXPECT_EQ(run("%5d|%-4s|%x|%c", 42, "ab", 255, 'Q'),
            std::make_pair(std::string("   42|ab  |ff|Q"), true));
  EXPECT_EQ(run("%ld %lu %hd", 7, 8u, 9), std::make_pair(std::string("7 8 9"), true));
  EXPECT_EQ(run("%x", -1), std::make_pair(std::string("ffffffff"), true));
  EXPECT_EQ(run("%.2f", 1.5), std::make_pair(std::string("1.50"), true));
  // The star takes its width from the arguments: 4 pads the 1 with three spaces.
  EXPECT_EQ(run("%*d", 4, 1), std::make_pair(std::string("   1"), true));
  EXPECT_EQ(run("%.3s", "abcdef"), std::make_pair(std::string("abc"), true));
  EXPECT_EQ(run("[%s]", longText), std::make_pair("[" + longText + "]", true));  // no fixed buffer
  EXPECT_EQ(run("%n", 1), std::make_pair(std::string("%n 1"), false));
  EXPECT_EQ(run("%1$s", "a"), std::make_pair(std::string("%1$s a"), false));
  EXPECT_EQ(run("%d", 1.5), std::make_pair(std::string("%d 1.5"), false));
  EXPECT_EQ(run("%f", 2), std::make_pair(std::string("%f 2"), false));
  // An unfinished placeholder at the end makes the format unfit even without arguments.
  EXPECT_EQ(run("50%"), std::make_pair(std::string("50%"), false));
  EXPECT_EQ(FormatChecked("plain"), "plain");
}

}  // namespace
}  // namespace zuv
