/*
 * Builds a small in-memory objectbase for parser tests and feeds it C++ text without going through
 * the import commands. The constructor puts the application, resource texts, macros, target module
 * and import session in place, and the helpers then add to that one objectbase. Each reading
 * helper wraps its text in a local stream, lends it to the session, runs the parsers, and detaches
 * it before returning. The destructor undoes the process-wide settings, so one test's setup does
 * not reach the next.
 */
#include "import_fixture.h"

#include "foundation/resource_text.h"
#include "foundation/user_record.h"
#include "generator/module_file_writer.h"
#include "importer/class_parser.h"
#include "importer/member_declaration_parser.h"
#include "importer/member_updates.h"
#include "importer/typedef_parser.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/module_lists.h"
#include "model/modules/pre_processor_definitions.h"
#include "platform/ini_file.h"
#include "scanner/balanced_reader.h"
#include "scanner/cpp_macro_list.h"
#include "scanner/keyword_matcher.h"
#include "support/stored_settings_setup.h"

namespace zuv::import_test {

namespace {

std::string ResourceFile(const char* name) {
  return std::string(ZUV_SOURCE_DIR) + "/resources/" + name;
}

}  // namespace

ImportFixture::ImportFixture() : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
  SetApplication(&app_);
  // Loaded before the macro list below, whose callback fetches its texts through
  // LoadResourceString.
  EXPECT_TRUE(app_.MainResources().Load(ResourceFile("zuvres.txt")));
  EXPECT_TRUE(app_.SecondResources().Load(ResourceFile("dezuze1.txt")));
  IniFile noMacros;
  ob_.CppMacros().Load(noMacros, [](int32_t id) { return LoadResourceString(id); });
  SetCommentGenerationMode(CommentGenerationMode::kNone);
  GetPreProcessorDefinitions().Clear();
  SetUpSettings(ob_, [&](StoredSettings& s) {
    s.headerPath = "";
    s.generateIfdefBeforeInclude = false;
  });
  module_ = AddModule("shapes.h", true);
  session_.emplace(ob_);
  session_->SetModule(module_);
  // These two clears come last so that a test starts with an unmodified objectbase and
  // ErrorCount() at 0, whatever the setup did.
  ob_.ClearModified();
  services_.ClearMessages();
}

ImportFixture::~ImportFixture() {
  ob_.GetModuleLists()->DeleteAllModules();
  SetCommentGenerationMode(CommentGenerationMode::kFull);
  if (locked_) app_.ResetToDefaultUser();
  // Comes last in the body because app_ is a member, destroyed once the body ends; the global
  // pointer must not outlive it.
  SetApplication(nullptr);
}

Module* ImportFixture::AddModule(const std::string& fileName, bool header) {
  Module* module =
      Module::ConstructFromTemplate(*ob_.GetModelStore().Modules().GetDefaultModule(), fileName);
  module->SetHeader(header);
  module->SetFileName(fileName);
  return module;
}

ModelClass* ImportFixture::AddClass(const std::string& name, const char* type) {
  auto* cls = new ModelClass(&ob_);
  cls->SetClassType(ob_.FindClassType(type));
  cls->AssignOwnName(name);
  ob_.GetClassList().Append(cls);
  // Relies on module_, so classes land in "shapes.h" even after a test has added other modules.
  cls->MoveToModule(module_);
  return cls;
}

Slot* ImportFixture::AddSlot(ModelClass* cls, const std::string& name, SlotKind kind,
                             int32_t access) {
  auto* slot = new Slot(cls);
  slot->SetKind(kind);
  slot->SetName(name);
  slot->SetAccess(access);
  return slot;
}

Slot* ImportFixture::AddMethod(ModelClass* cls, const std::string& name,
                               const std::string& returnType, const std::string& parameters,
                               bool isConst) {
  Slot* slot = AddSlot(cls, name, SlotKind::kMethod);
  slot->SetReturnType(returnType);
  slot->SetParameterList(parameters);
  slot->SetConst(isConst);
  return slot;
}

void ImportFixture::LockForCurrentUser(ModelObject& object) {
  // Groups and user are created on the first call only; later calls just change the owner of
  // another object.
  if (!locked_) {
    auto* mine = new GroupRecord;
    mine->Name = "Mine";
    mine->Level = 5;
    auto* theirs = new GroupRecord;
    theirs->Name = "Theirs";
    theirs->Level = 9;
    app_.Groups().Append(mine);
    app_.Groups().Append(theirs);
    auto* plain = new UserRecord;
    plain->Supervisor = 0;
    plain->Initials = "PL";
    plain->Group = "Mine";
    app_.Users().Append(plain);
    app_.SetCurrentUser(plain, mine);
    locked_ = true;
  }
  object.SetOwnerGroupName("Theirs");
}

std::string ImportFixture::Generated(Module* module) {
  std::string text;
  // A failed expectation does not stop the test, so the caller still gets whatever text was
  // written.
  EXPECT_TRUE(BuildModuleText(*module, text));
  return text;
}

std::vector<ModelClass*> ImportFixture::ImportText(const std::string& text) {
  std::vector<ModelClass*> classes;
  SourceStream stream(text);
  session_->SetStream(&stream);
  std::string token;
  for (TokenKind kind = NextSignificantToken(ob_, token, stream); kind != TokenKind::End;
       kind = NextSignificantToken(ob_, token, stream)) {
    if (TokenStandsFor(ob_, token, "typedef")) {
      ParseTypedef(cx_, nullptr, 3, token, stream, nullptr);
      continue;
    }
    if (TokenStandsFor(ob_, token, "template")) {
      // Skips just the parameter list: in "template <class T> class A {", the loop goes on at the
      // second "class" and reads A as an ordinary class.
      NextSignificantToken(ob_, token, stream);
      if (token == "<") ReadBalancedArguments(ob_, stream, token, "<");
      continue;
    }
    if (TokenStandsFor(ob_, token, "enum")) {
      ParseEnum(cx_, nullptr, 3, token, stream, nullptr);
      continue;
    }
    ClassType* type = ob_.FindClassType(token);
    // An unrecognised token is dropped singly, so the scan picks up again at the next keyword.
    if (!type) continue;
    std::string name;
    NextSignificantToken(ob_, name, stream);
    NextSignificantToken(ob_, token, stream);
    // A forward declaration such as "class A;" ends here, before any class is looked up or
    // created.
    if (token == ";") continue;
    ModelClass* cls = ob_.FindOrCreateClassFromDeclaration(name, type, 0, "", 1, 0, 0, "");
    if (token == ":") ParseCommaList(cx_, token, stream, cls);
    // With "class A* p;" the token is "*": A has been found or created by now, but is not among
    // the classes returned.
    if (!TokenStandsFor(ob_, token, "{")) continue;
    ParseClassBody(cx_, token, stream, cls, type);
    classes.push_back(cls);
  }
  // The stream is a local, so the session must let go of it before the return.
  session_->SetStream(nullptr);
  return classes;
}

void ImportFixture::ReadBody(ModelClass* cls, const std::string& text) {
  SourceStream stream(text);
  session_->SetStream(&stream);
  std::string token;
  ParseClassBody(cx_, token, stream, cls, cls->GetClassType());
  session_->SetStream(nullptr);
}

TokenKind ImportFixture::ReadMember(ModelClass* cls, const std::string& text, int32_t access,
                                    std::string* rest) {
  SourceStream stream(text);
  session_->SetStream(&stream);
  std::string token;
  // ParseMemberDeclaration expects the first token already read, unlike ParseClassBody in
  // ReadBody, which starts from an empty one.
  NextSignificantToken(ob_, token, stream);
  const TokenKind kind = ParseMemberDeclaration(cx_, token, stream, cls, access, nullptr);
  if (rest) {
    // Collects what the parser left unread, tokens joined with nothing added between them; the
    // token it stopped on is not included.
    rest->clear();
    std::string t;
    while (NextTokenWithProgress(ob_, t, stream) != TokenKind::End) *rest += t;
  }
  session_->SetStream(nullptr);
  return kind;
}

int ImportFixture::ErrorCount() const {
  return static_cast<int>(services_.MessagesOf(MessageKind::Error).size());
}

}  // namespace zuv::import_test
