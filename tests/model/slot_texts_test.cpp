// The texts of a slot that most slots leave empty: each is set, read, changed, emptied
// and set again on its own, beside the others; none of them leaks into another, and the
// importer's comment buffer writes to the same text the reader sees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model_fixture.h"

namespace zuv::model_test {
namespace {

struct RareText {
  const char* what;
  std::function<void(Slot&, const char*)> set;
  std::function<std::string(const Slot&)> get;
};

const std::vector<RareText>& RareTexts() {
  static const std::vector<RareText> texts = {
      {"enum value", [](Slot& s, const char* t) { s.SetEnumValue(t); },
       [](const Slot& s) { return s.GetEnumValue().Str(); }},
      {"preprocessor definition", [](Slot& s, const char* t) { s.SetPreProcDefinition(t); },
       [](const Slot& s) { return s.GetPreProcDefinition().Str(); }},
      {"user entry", [](Slot& s, const char* t) { s.SetUserEntry(t); },
       [](const Slot& s) { return s.GetUserEntry().Str(); }},
      {"index", [](Slot& s, const char* t) { s.SetDdvtIndex(t); },
       [](const Slot& s) { return s.GetDdvtIndex().Str(); }},
      {"implementation comment", [](Slot& s, const char* t) { s.SetImplementationComment(t); },
       [](const Slot& s) { return s.GetImplementationComment().Str(); }},
      {"template parameters", [](Slot& s, const char* t) { s.SetTemplateParametersText(t); },
       [](const Slot& s) { return s.GetTemplateParameters().Str(); }},
      {"throw list", [](Slot& s, const char* t) { s.SetThrowList(t); },
       [](const Slot& s) { return s.GetThrowList().Str(); }},
  };
  return texts;
}

using SlotTexts = ModelFixture;

TEST_F(SlotTexts, EachRarelyUsedTextKeepsItsOwnValue) {
  FakeObjectbase ob;
  ModelClass* cls = ob.AddClass("Holder");
  const std::vector<RareText>& texts = RareTexts();
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i].what);
    Slot* slot = AddSlot(cls, "m_value", SlotKind::kInteger);
    for (const RareText& other : texts) EXPECT_EQ(other.get(*slot), "") << other.what;
    // Emptying a text that was never set leaves every text empty.
    texts[i].set(*slot, "");
    EXPECT_EQ(texts[i].get(*slot), "");
    const std::string longer(40, 'x');  // past the bytes a text holds inline
    for (const char* value : {"first", longer.c_str(), "", "again"}) {
      texts[i].set(*slot, value);
      EXPECT_EQ(texts[i].get(*slot), value);
      for (size_t j = 0; j < texts.size(); ++j) {
        if (j != i) {
          EXPECT_EQ(texts[j].get(*slot), "") << texts[j].what;
        }
      }
    }
    // A second text beside the first: both keep their values.
    const RareText& next = texts[(i + 1) % texts.size()];
    next.set(*slot, "beside");
    EXPECT_EQ(texts[i].get(*slot), "again");
    EXPECT_EQ(next.get(*slot), "beside");
  }
}

TEST_F(SlotTexts, TheImplementationCommentBufferIsTheTextItself) {
  FakeObjectbase ob;
  ModelClass* cls = ob.AddClass("Holder");
  Slot* slot = AddSlot(cls, "Run", SlotKind::kMethod);
  slot->SetImplementationComment("");
  slot->ImplementationCommentBuffer().Append("collected");
  EXPECT_EQ(slot->GetImplementationComment(), "collected");
  EXPECT_EQ(slot->GetImplementationCommentLength(), 9);
  slot->SetImplementationComment("");
  EXPECT_EQ(slot->GetImplementationComment(), "");
  EXPECT_TRUE(slot->ImplementationCommentBuffer().IsEmpty());
}

}  // namespace
}  // namespace zuv::model_test
