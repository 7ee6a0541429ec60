#pragma once
// A model object's link to a module (a class's implementation module, an include slot's
// module). The module keeps the links that name it in a chain of its own, so that the
// module's deletion clears each of them without a walk of the model, and no link is ever
// left naming a module that is gone.
namespace zuv {

class Module;

class ModuleReference {
 public:
  ModuleReference() = default;
  ~ModuleReference() { Set(nullptr); }
  ModuleReference(const ModuleReference&) = delete;
  ModuleReference& operator=(const ModuleReference&) = delete;

  Module* Get() const { return module_; }
  // Leaves the chain of the module named before and joins that of the new one.
  void Set(Module* module);

 private:
  friend class Module;

  Module* module_ = nullptr;
  ModuleReference* next_ = nullptr;
  // The place that points at this link: the previous link's next_ or the module's head.
  ModuleReference** from_ = nullptr;
};

}  // namespace zuv
