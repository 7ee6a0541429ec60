// ObjectStore relationship macros in both forms and the three support files.
#include <string>
#include <vector>

#include "generator/member_declaration_writer.h"
#include "generator/object_store_writer.h"
#include "generator_fixture.h"
#include "platform/paths.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {
namespace {

// Checks the text written for ObjectStore: the relationship macros of linked slots, and the
// schema, header and init files made from templates or built-in texts. The first fixture joins
// Item::owner and Box::items as partners, many items to one box, and the tests then change one
// property at a time to see the macro change or give way to a plain member. The second fixture
// builds a small model with persistent and other classes and compares whole output files. In both,
// the ObjectStore mode has to be switched on in the model first.
class GeneratorObjectStore : public GeneratorFixture {
 protected:
  GeneratorObjectStore() {
    ob_.Modes().SetObjectStoreMode(1);
    // Registers the word that the slots use as their maximum below. A maximum naming a container
    // makes that end a "many" end.
    ob_.GetModelStore().ContainerClasses().Append(new ContainerClass("many", "os_Set", 1, 0, ""));
    module_ = AddModule("m", "m.h", true);
    item_ = AddClass("Item", module_);
    box_ = AddClass("Box", module_);
    owner_ = AddSlot(item_, "owner", SlotKind::kMemberClass);
    owner_->SetValueClass(box_);
    items_ = AddSlot(box_, "items", SlotKind::kReference);
    items_->SetValueClass(item_);
    items_->SetCardMaxText("many");
    // The link is set from both sides, because each end is written separately and its macro names
    // the slot at the other end.
    owner_->SetPartnerSlot(items_);
    items_->SetPartnerSlot(owner_);
  }
  // Expects the writer to report success and returns the text, so the tests can compare whole
  // lines.
  std::string Relationship(Slot* slot, RelationshipForm form, int tabs) {
    CharString out;
    EXPECT_TRUE(WriteRelationshipMembers(out, *slot, form, tabs));
    return out.Str();
  }
  Module* module_;
  ModelClass* item_;
  ModelClass* box_;
  Slot* owner_;
  Slot* items_;
};

TEST_F(GeneratorObjectStore, RelationshipMacrosInBothForms) {
  // The first letter comes from the partner's maximum and the second from the slot's own: items is
  // "many" and owner is single, hence m_1. The type is a pointer to the partner's class although
  // owner is a member class slot.
  EXPECT_EQ(Relationship(owner_, RelationshipForm::kDeclaration, 1),
            "\tos_relationship_m_1(Item,owner,Box,items,Box*) owner;\n");
  // The definition passes on deletion for the member class end, while the reference end below does
  // not. Both index arguments stay os_no_index as long as no body is asked for.
  EXPECT_EQ(Relationship(owner_, RelationshipForm::kDefinition, 0),
            "os_rel_m_1_body_options(Item,owner,Box,items,os_rel_propagate_delete,os_no_index,"
            "os_no_index);\n");
  // Seen from Box the same link is turned round: classes, slots and letters change places.
  EXPECT_EQ(Relationship(items_, RelationshipForm::kDeclaration, 0),
            "os_relationship_1_m(Box,items,Item,owner,Item*) items;\n");
  EXPECT_EQ(Relationship(items_, RelationshipForm::kDefinition, 0),
            "os_rel_1_m_body_options(Box,items,Item,owner,os_rel_dont_propagate_delete,os_no_index,"
            "os_no_index);\n");
  // Indexed ends name the back-pointer holder.
  SetUpSettings(ob_, [&](StoredSettings& s) { s.objectStoreBackPointerName = "os_bptr"; });
  // Only the owner end asks for the index, so only the first of the two index arguments changes.
  // It names the slot's own class and the back pointer from the settings.
  owner_->SetNeedsObjectStoreBody(true);
  EXPECT_EQ(Relationship(owner_, RelationshipForm::kDefinition, 0),
            "os_rel_m_1_body_options(Item,owner,Box,items,os_rel_propagate_delete,"
            "os_index(Item,os_bptr),os_no_index);\n");
  // With the partner's maximum at 1 the first letter changes, and m_1 becomes 1_1.
  items_->SetCardMaxText("1");
  EXPECT_EQ(Relationship(owner_, RelationshipForm::kDeclaration, 0),
            "os_relationship_1_1(Item,owner,Box,items,Box*) owner;\n");
  items_->SetCardMaxText("many");
  // Now the slot's own maximum changes the second letter. The last argument remains Box*, not a
  // container type.
  owner_->SetCardMaxText("many");
  EXPECT_EQ(Relationship(owner_, RelationshipForm::kDeclaration, 0),
            "os_relationship_m_m(Item,owner,Box,items,Box*) owner;\n");
}

TEST_F(GeneratorObjectStore, OneConditionForTheRelationshipForm) {
  // The generation option does not matter; the mode, the partner and the ends do.
  SetUpSettings(ob_, [&](StoredSettings& s) { s.generateObjectStoreFiles = false; });
  // The option governs the support files only. A member still takes the relationship form while it
  // is off.
  EXPECT_TRUE(IsObjectStoreRelationship(*owner_));
  CharString out;
  // The ordinary member writer uses the same condition, so the macro turns up in a class body
  // without a separate call.
  WriteMemberDeclaration(out, *owner_, 2, module_);
  EXPECT_EQ(out.Str(), "\t\tos_relationship_m_1(Item,owner,Box,items,Box*) owner;\n");
  // A fixed bound is neither 1 nor the name of a container. It rules out the macro for both ends,
  // not just for the slot that carries it.
  items_->SetCardMaxText("5");
  EXPECT_FALSE(IsObjectStoreRelationship(*owner_));
  EXPECT_FALSE(IsObjectStoreRelationship(*items_));
  items_->SetCardMaxText("many");
  // Only one side of the link is cut, and that is enough for this slot. The link is restored
  // before the next check, so that the mode is the only difference there.
  owner_->SetPartnerSlot(nullptr);
  EXPECT_FALSE(IsObjectStoreRelationship(*owner_));
  owner_->SetPartnerSlot(items_);
  ob_.Modes().SetObjectStoreMode(0);
  EXPECT_FALSE(IsObjectStoreRelationship(*owner_));
  // The writers append to the string they are given, so it has to be emptied between two calls.
  out = "";
  WriteMemberDeclaration(out, *owner_, 2, module_);
  // Without the macro, owner is declared by value as its slot kind says, not as the pointer used
  // in the relationship.
  EXPECT_EQ(out.Str(), "\t\tBox owner;\n");
}

// The model holds one case for each rule of selection: a class marked persistent, one derived from
// it, one that is neither, a nested one, a typedef and a library typedef. The files list only
// Money, Stored and Derived.
class GeneratorSupportFiles : public GeneratorFixture {
 protected:
  GeneratorSupportFiles() {
    ob_.Modes().SetObjectStoreMode(1);
    SetUpSettings(ob_, [&](StoredSettings& s) { s.generateObjectStoreFiles = true; });
    Module* m = AddModule("m", "m.h", true);
    ModelClass* persistent = AddClass("Stored", m);
    persistent->SetPersistent(true);
    ModelClass* derived = AddClass("Derived", m);
    // Derived carries no mark of its own. It is listed because its base is persistent.
    ob_.AddInheritance(persistent, derived, 0, 1, "");
    AddClass("Plain", m);
    // Inner is marked persistent and yet missing from all the expected texts, as it is nested in
    // another class.
    ModelClass* nested = AddNestedClass(persistent, "Inner", 1);
    nested->SetPersistent(true);
    AddTypedef("long Money", "Money", m);
    // A library type gets no type specification, unlike Money.
    AddTypedef("int LibType", "LibType", m)->SetLibraryType(1);
    // Only names are set here. Each test decides which template files exist, and a missing one
    // leads to the built-in text.
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.objectStoreSchemaTemplate = "scheme.ctp";
      s.objectStoreSchemaOutput = "schema.cpp";
      s.objectStoreHeaderTemplate = "ostypes.htp";
      s.objectStoreHeaderOutput = "ostypes.h";
      s.objectStoreInitTemplate = "ostypes.ctp";
      s.objectStoreInitOutput = "ostypes.cpp";
    });
  }
};

TEST_F(GeneratorSupportFiles, TemplatesAndBuiltInTexts) {
  // Long enough to show that a template line is copied whole, neither cut nor wrapped.
  const std::string longLine(400, 'x');
  // Each line tests one rule of copying. CR LF comes out as a plain line end, @@Mark alone is
  // ordinary text, the full keyword gives way to the list together with the rest of its line, and
  // a last line without an end receives one.
  WriteFile(dir_.File("scheme.ctp"),
            "// schema\r\n@@Mark\n@@MarkSchemaTypes and a comment that goes\n" + longLine +
                "\nlast line without end");
  // The built-in init template is stored as a file here, so this run reads it like any template of
  // a user.
  WriteFile(dir_.File("ostypes.ctp"), std::string(kTypeSpecInitTemplateText));
  ASSERT_TRUE(WriteObjectStoreSupportFiles(GeneratorContextOf(ob_)));
  EXPECT_TRUE(services_.Messages().empty());
  EXPECT_EQ(ReadFile(dir_.File("schema.cpp")),
            "// schema\n@@Mark\n\tOS_MARK_SCHEMA_TYPE( Stored );\n"
            "\tOS_MARK_SCHEMA_TYPE( Derived );\n" +
                longLine + "\nlast line without end\n");
  // Missing header template: the built-in text.
  EXPECT_EQ(ReadFile(dir_.File("ostypes.h")),
            "#include <ostore/ostore.hh>\nextern os_typespec* Money_type;\n"
            "extern os_typespec* Stored_type;\nextern os_typespec* Derived_type;\n");
  // Typedefs come before the classes, as in the header.
  EXPECT_EQ(ReadFile(dir_.File("ostypes.cpp")),
            "void InitTypeSpecs()\n{\n\tMoney_type = new os_typespec( \"Money\" );\n"
            "\tStored_type = new os_typespec( \"Stored\" );\n"
            "\tDerived_type = new os_typespec( \"Derived\" );\n}\n\n");
  // Without templates the fixed texts; the init text includes no header.
  RemoveFile(dir_.File("scheme.ctp"));
  // With both templates gone, the second run has to replace the files of the first with the fixed
  // texts.
  RemoveFile(dir_.File("ostypes.ctp"));
  ASSERT_TRUE(WriteObjectStoreSupportFiles(GeneratorContextOf(ob_)));
  EXPECT_EQ(ReadFile(dir_.File("schema.cpp")),
            "#include <ostore/ostore.hh>\n#include <ostore/manschem.hh>\n\nstatic void dummy()\n{\n"
            "\tOS_MARK_SCHEMA_TYPE( Stored );\n\tOS_MARK_SCHEMA_TYPE( Derived );\n\n}\n");
  EXPECT_EQ(ReadFile(dir_.File("ostypes.cpp")),
            "\nstatic void dummy()\n{\n\tMoney_type = new os_typespec( \"Money\" );\n"
            "\tStored_type = new os_typespec( \"Stored\" );\n"
            "\tDerived_type = new os_typespec( \"Derived\" );\n\n}\n");
  // Nothing when the option is off.
  RemoveFile(dir_.File("schema.cpp"));
  SetUpSettings(ob_, [&](StoredSettings& s) { s.generateObjectStoreFiles = false; });
  // Switched off, the call still succeeds. The schema file was removed beforehand, so that its
  // absence proves nothing was written.
  ASSERT_TRUE(WriteObjectStoreSupportFiles(GeneratorContextOf(ob_)));
  EXPECT_FALSE(PathExists(dir_.File("schema.cpp")));
}

TEST_F(GeneratorSupportFiles, UnwritableOutputIsReportedAndTheOthersAreWritten) {
  // A regular file stands where the schema path needs a folder, so that output cannot be created.
  WriteFile(dir_.File("plain"), "x");
  SetUpSettings(ob_, [&](StoredSettings& s) { s.objectStoreSchemaOutput = "plain/schema.cpp"; });
  // One failure makes the whole call return false, but it does not stop the remaining files.
  EXPECT_FALSE(WriteObjectStoreSupportFiles(GeneratorContextOf(ob_)));
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error)[0].text.rfind(
                dir_.File("plain/schema.cpp") + ": The file could not be written. (", 0),
            0u);
  EXPECT_TRUE(IsRegularFile(dir_.File("ostypes.h")));
  EXPECT_TRUE(IsRegularFile(dir_.File("ostypes.cpp")));
  // An unchanged file is left as it is.
  const uint64_t inode = FileInode(dir_.File("ostypes.h"));
  // A time far in the past, so that rewriting the file would show. Together with the inode it
  // covers both replacing the file and writing into it.
  SetFileTime(dir_.File("ostypes.h"), 1000000);
  // With a usable name again, the schema is written and the call succeeds, while the header has
  // the same text as before.
  SetUpSettings(ob_, [&](StoredSettings& s) { s.objectStoreSchemaOutput = "schema.cpp"; });
  EXPECT_TRUE(WriteObjectStoreSupportFiles(GeneratorContextOf(ob_)));
  EXPECT_EQ(FileInode(dir_.File("ostypes.h")), inode);
  EXPECT_EQ(FileTime(dir_.File("ostypes.h")), 1000000);
}

}  // namespace
}  // namespace zuv::generator_test
