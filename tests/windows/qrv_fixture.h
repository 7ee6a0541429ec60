#pragma once
// An objectbase with classes placed on the QRV grid, relations between them, a stand-in
// QRV window measuring on a settable device, and its diagram.
#include <string>
#include <vector>

#include "model/model_class.h"
#include "model/relation.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "support/model_builder.h"
#include "support/no_relation_dialogs.h"
#include "support/objectbase_fixture.h"
#include "support/qrv_stand_in_window.h"

namespace zuv::qrv_test {

class QrvFixture : public ObjectbaseFixture {
 protected:
  bool LoadTexts() {
    LoadMainTexts(
        "1205\tNo inheritance.\n1206\tHas a partner.\n1221\tNot opposite.\n1226\tArrange?\n"
        "1230\tNo right to join.\n1231\tNo right on the view.\n1233\tNot all moved.\n"
        "1307\treferences\n1308\tcontains\n1309\tinherits\n1310\tis referenced by\n"
        "1311\tis contained in\n1132\tUntitled\n1027\tClass tree: \n");
    return true;
  }

  ModelClass* MakeClass(const std::string& name, int32_t x, int32_t y) {
    auto* cls = new ModelClass(&ob);
    cls->SetName(name);
    cls->SetQrvPositionX(x);
    cls->SetQrvPositionY(y);
    ob.AddClass(cls);
    return cls;
  }
  // A relation in the objectbase's list; with a cardinality, implemented by a reference
  // slot of the from class with that maximum.
  Relation* Relate(ModelClass* from, ModelClass* to, RelationKind kind = RelationKind::kReference,
                   const char* cardMax = nullptr, const std::string& name = "") {
    Slot* slot = nullptr;
    if (cardMax && kind != RelationKind::kInheritance) {
      slot = AddSlot(from, "p" + std::string(to->GetOwnName().View()), SlotKind::kReference);
      slot->SetValueClass(to);
      slot->SetCardMaxText(cardMax);
    }
    auto* relation = new Relation(from, to, kind, slot);
    if (!name.empty()) relation->SetName(CharString(name));
    ob.GetRelationLists().AddRelation(relation);
    return relation;
  }
  View* MakeView(const std::string& name, std::vector<ModelClass*> classes) {
    auto* view = new View();
    view->SetName(CharString(name));
    for (ModelClass* cls : classes) view->AddClass(cls, true);
    ob.GetViewList().Append(view);
    return view;
  }
  // Grid position of a class's node.
  Point GridOf(const ModelClass* cls) const {
    QrvNode* node = diagram.FindNodeOfClass(cls);
    return node ? Point{node->Rect().left, node->Rect().top} : Point{-999, -999};
  }
  QrvLink* LinkOf(const Relation* relation) {
    for (QrvLink* link : diagram.Links()) {
      if (link->GetRelation() == relation) return link;
    }
    return nullptr;
  }
  // Names one character wide make cells of charWidth + 12 by at least lineHeight + 6.
  void SetCell(int32_t charWidth, int32_t lineHeight) {
    device.charWidth = charWidth;
    device.lineHeight = lineHeight;
  }

  // The texts are there before the objectbase names its relation catalogues.
  bool textsLoaded_ = LoadTexts();
  Objectbase ob;
  MetricDevice device;
  QrvStandInWindow window{&ob, &device};
  QrvDiagram diagram;
  NoRelationDialogs relationDialogs_;
};

}  // namespace zuv::qrv_test
