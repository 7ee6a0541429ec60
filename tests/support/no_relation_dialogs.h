#pragma once
// A stand-in for the relationship dialogs that opens none, in use while it lives: for
// tests that draw and edit relations without the GUI.
#include <memory>

#include "model/model_hooks.h"
#include "model/relation.h"

namespace zuv {

class NoRelationDialogs : public RelationDialogFactory {
 public:
  std::unique_ptr<ModelEditor> CreateRelationEditor(Relation&, PlatformWindow*, bool) override {
    return nullptr;
  }
  ModelClass* RunCreateRelationshipDialog(PlatformWindow*, ModelClass&) override { return nullptr; }

  HooksInUse<ModelHooks> inUse{WithHook(&ModelHooks::relationDialogs, this)};
};

}  // namespace zuv
