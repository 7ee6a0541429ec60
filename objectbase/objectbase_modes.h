#pragma once
// The modes an objectbase is in: its database mode (plain, POET or ObjectStore), which
// brings its own container classes (and POET's class type) into the model store, the
// kind word of the objectbase file last read or written, and the comment-generation mode
// its file keeps.
#include <cstdint>

#include "model/modules/comment_generation_mode.h"

namespace zuv {

class ModelStore;

class ObjectbaseModes {
 public:
  explicit ObjectbaseModes(ModelStore& model) : model_(model) {}
  ObjectbaseModes(const ObjectbaseModes&) = delete;
  ObjectbaseModes& operator=(const ObjectbaseModes&) = delete;

  bool IsPoetMode() const { return poetMode_; }
  bool IsObjectStoreMode() const { return objectStoreMode_; }
  // The container classes of the mode left go, those of the mode entered come; entering
  // one database mode from the other converts the classes' cardinalities.
  void SetObjectStoreMode(bool on);
  void SetPoetMode(bool on);
  void ConvertCardinalitiesToObjectStore();
  void ConvertCardinalitiesToPoet();

  int32_t GetKindWord() const { return kindWord_; }
  void SetKindWord(int32_t kindWord) { kindWord_ = kindWord; }

  // The comment-generation mode of this objectbase's file; the program-wide mode follows
  // the current objectbase.
  CommentGenerationMode GetCommentMode() const { return commentGenerationMode_; }
  void SetCommentMode(CommentGenerationMode mode) { commentGenerationMode_ = mode; }

 private:
  ModelStore& model_;
  bool poetMode_ = false;
  bool objectStoreMode_ = false;
  int32_t kindWord_ = 0;
  // Set from the program-wide mode when the objectbase is made.
  CommentGenerationMode commentGenerationMode_ = CommentGenerationMode::kShort;
};

}  // namespace zuv
