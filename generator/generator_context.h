#pragma once
// What the generator's writers use of an objectbase: its model (the classes, datatypes,
// modules, modes and the services it shows its messages through), its stored settings,
// its document state (the directory) and its frame (the window a message goes over).
namespace zuv {

class DocumentState;
class ModelContext;
class Objectbase;
class ObjectbaseFrame;
struct StoredSettings;

struct GeneratorContext {
  ModelContext& model;
  const StoredSettings& settings;
  const DocumentState& document;
  ObjectbaseFrame& frame;
};

// The parts of the objectbase (generation_driver.cpp).
GeneratorContext GeneratorContextOf(Objectbase& objectbase);

}  // namespace zuv
