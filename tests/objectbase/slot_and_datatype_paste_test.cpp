// Pasting blocks of slot records into a class and blocks of datatype records into an
// objectbase: what a sound block makes, and that a damaged one changes nothing and says
// so once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "foundation/transfer_buffer.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "platform/testing/settable_clock.h"
#include "platform/testing/test_services.h"

namespace zuv {
namespace {

// Copies slot and datatype records out of one objectbase into a transfer buffer and pastes them
// into another. Each test first pastes the sound block and checks order, names and links, then
// feeds the forms built by DamagedForms to a fresh objectbase, which must come out without new
// objects, unmodified and with one error. The fixture installs the services, clock and application
// that this code reaches globally, and its resource text is what makes that error equal to this
// constant.
constexpr const char* kDamaged = "The clipboard data is damaged; nothing was pasted.";

class RecordPaste : public ::testing::Test {
 protected:
  // The members are built in the order of their declaration, so services_ exists before the scope
  // and the application that refer to it.
  RecordPaste() : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
    SetApplication(&app_);
    app_.MainResources().LoadFromText("1132\tUntitled\n1027\tClass tree: \n");
    app_.SecondResources().LoadFromText(std::string("1902\t") + kDamaged + "\n");
  }
  // Takes the global pointer back before app_ is destroyed, as members go only after this body.
  ~RecordPaste() override { SetApplication(nullptr); }

  static ModelClass* MakeClass(Objectbase& ob, const std::string& name) {
    auto* cls = new ModelClass(&ob);
    cls->SetName(name);
    ob.AddClass(cls);
    return cls;
  }
  // No append follows: the tests find the slot in the class's Slots(), so the constructor given
  // the class puts it there.
  static Slot* MakeSlot(ModelClass* cls, const std::string& name, SlotKind kind) {
    auto* slot = new Slot(cls);
    slot->SetKind(kind);
    slot->SetName(name);
    return slot;
  }
  // The block with its length word set to what it holds.
  static std::vector<uint8_t> WithLength(std::vector<uint8_t> bytes) {
    const auto length = static_cast<uint32_t>(bytes.size() - 4);
    for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(length >> (8 * i));
    return bytes;
  }
  // The sound block and the damaged forms of it that every paste refuses.
  struct Damage {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Every form gets a corrected length word, so the length check alone cannot catch it; the fault
  // shows only when the records themselves are read.
  static std::vector<Damage> DamagedForms(const std::vector<uint8_t>& whole,
                                          const std::vector<uint8_t>& foreignRecord) {
    std::vector<uint8_t> cut = whole;
    // Takes the end off the last record while the ones before it stay whole, so a paste that
    // created objects as it read would leave some behind.
    cut.resize(cut.size() - 5);
    std::vector<uint8_t> trailing = whole;
    trailing.insert(trailing.end(), {9, 9, 9});
    std::vector<uint8_t> foreign = whole;
    // Skips the 4-byte length word of the other block, so that only its record is appended.
    foreign.insert(foreign.end(), foreignRecord.begin() + 4, foreignRecord.end());
    return {{"cut inside the last record", WithLength(cut)},
            {"bytes after the last record", WithLength(trailing)},
            {"another kind of record at the end", WithLength(foreign)}};
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) texts.push_back(m.text);
    return texts;
  }

  // The order matters: members are destroyed from last to first, so the application and the scopes
  // go before the services and clock they use.
  TestServices services_;
  ScopedServices scopedServices_;
  SettableClock clock_;
  ScopedClock scopedClock_;
  MainApplication app_;
};

TEST_F(RecordPaste, SlotsComeInOrderAndADamagedBlockMakesNone) {
  Objectbase source;
  ModelClass* from = MakeClass(source, "From");
  ModelClass* other = MakeClass(source, "Other");
  MakeSlot(from, "count", SlotKind::kInteger)->SetInitialValue("3");
  MakeSlot(from, "partner", SlotKind::kReference)->SetValueClass(other);
  TransferBuffer copy(services_);
  copy.Reset();
  // All slots go into one buffer after a single Reset, which gives one block with the records in
  // the order of the class.
  for (Slot* slot : from->Slots()) slot->WriteTransfer(copy);
  const std::vector<uint8_t> whole = copy.Bytes();
  TransferBuffer classCopy(services_);
  classCopy.Reset();
  // A class record, sound in itself, serves as the foreign record at the end of a slot block.
  other->WriteTransfer(classCopy);

  Objectbase target;
  ModelClass* into = MakeClass(target, "Into");
  // Adding the class may mark the document, so the flag is cleared to let the later check speak
  // for the paste alone.
  target.ClearModified();
  TransferBuffer buffer(services_);
  ASSERT_TRUE(buffer.LoadFromBytes(whole));
  std::vector<Slot*> pasted = target.PasteSlotList(buffer, *into);
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(into->Slots().Count(), 2);
  EXPECT_EQ(std::string(pasted[0]->GetName().View()), "count");
  EXPECT_EQ(std::string(pasted[0]->GetInitialValue().View()), "3");
  // The value class that the target lacked comes as a library class.
  ASSERT_NE(target.FindClassByQualifiedName("Other"), nullptr);
  // The pasted slot must point to the class in the target; a pointer to the source's class would
  // dangle once that objectbase is gone.
  EXPECT_EQ(pasted[1]->GetValueClass(), target.FindClassByQualifiedName("Other"));
  EXPECT_EQ(target.Document().IsModified(), 1);
  EXPECT_TRUE(Errors().empty());

  for (const Damage& test : DamagedForms(whole, classCopy.Bytes())) {
    SCOPED_TRACE(test.what);
    services_.ClearMessages();
    Objectbase ob;
    ModelClass* cls = MakeClass(ob, "Into");
    ob.ClearModified();
    ASSERT_TRUE(buffer.LoadFromBytes(test.bytes));
    EXPECT_TRUE(ob.PasteSlotList(buffer, *cls).empty());
    EXPECT_EQ(cls->Slots().Count(), 0);
    // Only "Into" itself: the value class "Other", which a sound paste brings along, must not stay
    // behind after a refused one.
    EXPECT_EQ(ob.GetClassList().Count(), 1);
    EXPECT_EQ(ob.Document().IsModified(), 0);
    // Comparing the whole list also proves that the message came once and not once per record.
    EXPECT_EQ(Errors(), std::vector<std::string>{kDamaged});
  }
}

TEST_F(RecordPaste, DatatypesComeInOrderAndADamagedBlockMakesNone) {
  Objectbase source;
  auto* size = new Datatype(&source, nullptr);
  size->SetName("Size");
  size->SetDeclaration("unsigned long");
  source.GetDatatypeList().Append(size);
  auto* colour = new Datatype(&source, nullptr);
  colour->SetName("Colour");
  colour->SetTypedef(0);
  colour->AddElement("red");
  colour->AddElement("green");
  source.GetDatatypeList().Append(colour);
  TransferBuffer copy(services_);
  copy.Reset();
  // Copied before "AClass" is added to the source, so the block holds the two datatypes and
  // nothing else.
  for (Datatype* datatype : source.GetDatatypeList()) datatype->WriteTransfer(copy);
  const std::vector<uint8_t> whole = copy.Bytes();
  ModelClass* cls = MakeClass(source, "AClass");
  TransferBuffer classCopy(services_);
  classCopy.Reset();
  cls->WriteTransfer(classCopy);

  Objectbase target;
  auto* taken = new Datatype(&target, nullptr);
  // Takes the name "Size" in the target beforehand, so the first pasted datatype has to give way.
  taken->SetName("Size");
  target.GetDatatypeList().Append(taken);
  target.ClearModified();
  TransferBuffer buffer(services_);
  ASSERT_TRUE(buffer.LoadFromBytes(whole));
  std::vector<Datatype*> pasted = target.PasteDatatypeList(buffer);
  ASSERT_EQ(pasted.size(), 2u);
  // The one that was there plus two pasted: the clash renames the newcomer and replaces nothing.
  EXPECT_EQ(target.GetDatatypeList().Count(), 3);
  // A name the target has gets a counter.
  EXPECT_EQ(std::string(pasted[0]->GetName().View()), "Size1");
  EXPECT_EQ(std::string(pasted[1]->GetName().View()), "Colour");
  // Both elements, "red" and "green", must travel inside the datatype's record.
  EXPECT_EQ(pasted[1]->Elements().Count(), 2);
  EXPECT_EQ(target.Document().IsModified(), 1);

  for (const Damage& test : DamagedForms(whole, classCopy.Bytes())) {
    SCOPED_TRACE(test.what);
    services_.ClearMessages();
    Objectbase ob;
    // Counted before the paste, so the check below does not depend on how many modules a new
    // objectbase starts with.
    const int32_t modules = ob.GetModelStore().Modules().Modules().Count();
    ASSERT_TRUE(buffer.LoadFromBytes(test.bytes));
    EXPECT_TRUE(ob.PasteDatatypeList(buffer).empty());
    EXPECT_EQ(ob.GetDatatypeList().Count(), 0);
    // A refused paste must not leave a module behind either, even though the datatype list is
    // already known to be empty.
    EXPECT_EQ(ob.GetModelStore().Modules().Modules().Count(), modules);
    EXPECT_EQ(ob.Document().IsModified(), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{kDamaged});
  }
}

}  // namespace
}  // namespace zuv
