#pragma once
// Text ini files: [Group] lines and Key=Value lines, kept in their order. Reading
// accepts "\r\n", "\n" and a lone "\r" as line ends; writing ends lines with "\n", writes
// a line break inside a text as a blank and goes through a temporary file and a rename.
// Keys before the first group belong to the group with the empty name. Group and key
// names compare exactly; of duplicate keys the first counts, later ones are dropped, and
// a group that appears twice is merged into its first appearance. Comment lines (";" or
// "#") and lines that are not keys are kept in place and written back.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zuv {

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string path);

  // Reads the file; a missing file is an empty ini file (true). False and the reason in
  // ErrorText when it exists but cannot be read.
  bool Load();
  // Writes the file through a temporary file; false and the reason on failure.
  bool Save();
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  const std::string& ErrorText() const { return error_; }
  bool IsModified() const { return modified_; }

  // Selects the group that the key operations work on.
  void SetGroup(const std::string& group) { group_ = group; }
  const std::string& GetGroup() const { return group_; }

  // The value of a key of the selected group, or the empty text.
  std::string ReadKey(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  // Sets a key of the selected group (the group is created at the end when new).
  void WriteKey(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteGroup(const std::string& group);

  std::vector<std::string> GetGroups() const;
  // Keys of the selected group in file order.
  std::vector<std::string> GetKeys() const;
  // Number of keys of the selected group and the key at an index.
  size_t GetKeyCount() const;
  std::string GetKeyName(size_t index) const;

 private:
  // A key line, or a line kept as it stood (comments and lines that are not keys).
  struct Entry {
    std::string key;
    std::string value;
    bool raw = false;
  };
  // The entries in file order, with an index of the keys: a group of many keys loads and
  // is read without a walk of it for each key.
  struct Group {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> index;  // key -> its entry
    std::vector<size_t> keys;                       // the key entries, in order
    Entry* Find(const std::string& key);
    const Entry* Find(const std::string& key) const;
    void Add(Entry entry);
    void Reindex();
  };
  Group* FindGroup(const std::string& name);
  Group& AddGroup(std::string name);
  void ReindexGroups();
  // The group of the keys before the first group line, made first in the list when new.
  Group& UnnamedGroup();
  const Group* FindGroup(const std::string& name) const;

  std::string path_;
  std::string group_;
  std::string error_;
  std::vector<Group> groups_;
  std::unordered_map<std::string, size_t> groupIndex_;  // name -> its group
  bool modified_ = false;
};

}  // namespace zuv
