#pragma once
// A resource library: the texts of the program by numeric id, read from a text file
// of "ID<TAB>text" lines ("#" starts a comment line; escapes \t, \n, \\).
#include <cstdint>
#include <string>
#include <unordered_map>

namespace zuv {

class ResourceLibrary {
 public:
  ResourceLibrary() = default;
  explicit ResourceLibrary(std::string name) : name_(std::move(name)) {}

  // Loads the file; false (and the reason in ErrorText) when it is missing or damaged.
  bool Load(const std::string& path);
  // Loads from text (tests).
  bool LoadFromText(const std::string& text);

  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  bool HasString(int32_t id) const { return texts_.count(id) != 0; }
  // The text of an id, or the empty text.
  std::string GetString(int32_t id) const;
  const std::string& ErrorText() const { return error_; }
  size_t Count() const { return texts_.size(); }

 private:
  std::string name_;
  std::unordered_map<int32_t, std::string> texts_;
  std::string error_;
  bool loaded_ = false;
};

// The current resource library of the window system (null when none).
ResourceLibrary* GetCurrentResourceLibrary();
// Makes a library current and answers the one it replaces.
ResourceLibrary* SetCurrentResourceLibrary(ResourceLibrary* library);

}  // namespace zuv
