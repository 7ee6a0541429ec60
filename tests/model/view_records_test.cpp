// A view's record read back: its classes come in the order the record names them, each
// once, through names that find no class, repeats and names out of the class list's order,
// over more names than are looked up before the first is appended and than are read
// between two yields; a record cut short is reported damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/records.h"
#include "model/view.h"
#include "records_support.h"

namespace zuv::records_test {
namespace {

std::vector<uint8_t> ViewRecord(const std::vector<std::string>& names, int32_t count) {
  return Written([&](FileHandle& out) {
    StreamWriteText(out, "Names");
    StreamWriteText(out, "");
    StreamWriteFlag(out, 1);
    StreamWriteInt16(out, count);
    for (const std::string& name : names) StreamWriteText(out, name);
    if (static_cast<int32_t>(names.size()) == count) ModelObject().WriteRecord(out);
  });
}

using ViewRecordsTest = model_test::ModelFixture;

TEST_F(ViewRecordsTest, ClassesComeInTheRecordsOrderEachOnce) {
  FakeObjectbase ob;
  std::vector<ModelClass*> classes;
  for (int i = 0; i < 300; ++i) classes.push_back(ob.AddClass("V" + std::to_string(i)));
  // Mostly in list order; now and then a name of no class, a repeat of a recent or an early
  // class, and a class from further on.
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) {
    names.push_back("V" + std::to_string(i));
    if (i % 7 == 3) names.push_back("Missing" + std::to_string(i));
    if (i % 11 == 5) names.push_back("V" + std::to_string(i - 2));
    if (i % 13 == 0) names.push_back("V" + std::to_string(i / 3));
    if (i % 17 == 8 && i + 40 < 300) names.push_back("V" + std::to_string(i + 40));
    if (i % 19 == 0) names.push_back(names.back());
  }
  std::vector<ModelClass*> expected;
  for (const std::string& name : names) {
    ModelClass* cls = ob.FindClassByQualifiedName(name);
    if (cls && std::find(expected.begin(), expected.end(), cls) == expected.end()) {
      expected.push_back(cls);
    }
  }
  ASSERT_GT(names.size(), 256u);

  BytesFile file(ViewRecord(names, static_cast<int32_t>(names.size())));
  std::vector<std::string> asked;
  View view;
  view.ReadRecord(*file, [&](std::string_view name) {
    asked.emplace_back(name);
    return ob.FindClassByQualifiedName(name);
  });
  EXPECT_FALSE(file->IsDamaged());
  EXPECT_EQ(asked, names);
  std::vector<ModelClass*> got;
  for (ModelClass* cls : view.GetClassList()) got.push_back(cls);
  EXPECT_EQ(got, expected);
  for (ModelClass* cls : classes) EXPECT_TRUE(view.ContainsClass(cls));
}

TEST_F(ViewRecordsTest, ARecordCutShortIsDamaged) {
  FakeObjectbase ob;
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i)
    names.push_back(ob.AddClass("W" + std::to_string(i))->GetOwnName().Str());
  // The count passes the check against the bytes left, so the names run out on the way.
  BytesFile file(ViewRecord(names, 30));
  View view;
  view.ReadRecord(*file, ob);
  EXPECT_TRUE(file->IsDamaged());
}

}  // namespace
}  // namespace zuv::records_test
