#pragma once
// The model tests' application: the second library's framework words the declarations
// use, and (ModelTextsFixture) main texts that read as their ids ("[1057]"). The model
// itself is built on a FakeObjectbase with the model builder.
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/main_application.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/model_editor.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "support/app_fixture.h"
#include "support/fake_objectbase.h"
#include "support/model_builder.h"

namespace zuv::model_test {

class ModelFixture : public AppFixture {
 protected:
  ModelFixture() {
    LoadSecondTexts(
        "1548\tDECLARE_RESPONSE_TABLE\n"
        "1550\tDECLARE_MESSAGE_MAP\n"
        "1572\tResponseTable\n");
  }
};

class ModelTextsFixture : public ModelFixture {
 protected:
  ModelTextsFixture() {
    std::string text;
    for (int id :
         {1039, 1041, 1044, 1045, 1057, 1058, 1078, 1079, 1080, 1081, 1083, 1088, 1089, 1132, 1147,
          1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155, 1156, 1157, 1180, 1181, 1182, 1300}) {
      text += std::to_string(id) + "\t[" + std::to_string(id) + "]\n";
    }
    LoadMainTexts(text);
  }
};

// A class window that records what it is told.
class RecordingClassWindow : public ClassWindowView {
 public:
  RecordingClassWindow(ModelClass& cls, std::vector<std::string>& log) : cls_(cls), log_(log) {
    cls_.SetClassWindow(this);
  }
  ~RecordingClassWindow() override {
    if (cls_.GetClassWindow() == this) cls_.SetClassWindow(nullptr);
  }
  void ShowAndRestore() override {}
  void RefreshSlotList(Slot* slot, int flag) override {
    log_.push_back("window " + cls_.GetName().Str() + " " +
                   (slot ? slot->GetName().Str() : std::string("-")) + " " + std::to_string(flag));
  }

 private:
  ModelClass& cls_;
  std::vector<std::string>& log_;
};

}  // namespace zuv::model_test
