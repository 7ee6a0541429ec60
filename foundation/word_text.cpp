#include "foundation/word_text.h"

namespace zuv {

namespace {

// Whether text[pos, pos + length) has no word character on either side.
bool IsWholeWordAt(std::string_view text, size_t pos, size_t length) {
  if (pos > 0 && IsWordChar(text[pos - 1])) return false;
  size_t end = pos + length;
  if (end < text.size() && IsWordChar(text[end])) return false;
  return true;
}

// The text with every accepted occurrence replaced, in one pass; the search goes on
// behind each inserted or rejected occurrence. False when nothing was replaced.
bool ReplaceInto(std::string_view text, std::string_view oldWord, std::string_view newWord,
                 bool wholeWord, std::string& out) {
  bool replaced = false;
  size_t from = 0;
  size_t copied = 0;
  for (;;) {
    size_t pos = text.find(oldWord, from);
    if (pos == std::string_view::npos) break;
    from = pos + oldWord.size();
    if (wholeWord && !IsWholeWordAt(text, pos, oldWord.size())) continue;
    if (!replaced) out.reserve(text.size() + newWord.size());
    out.append(text.substr(copied, pos - copied));
    out.append(newWord);
    copied = from;
    replaced = true;
  }
  if (replaced) out.append(text.substr(copied));
  return replaced;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  size_t b = 0;
  size_t e = text.size();
  while (b < e && IsBlankChar(text[b])) ++b;
  while (e > b && IsBlankChar(text[e - 1])) --e;
  return text.substr(b, e - b);
}

void Trim(std::string& text) {
  std::string_view kept = Trim(std::string_view(text));
  size_t begin = static_cast<size_t>(kept.data() - text.data());
  text.erase(begin + kept.size());
  text.erase(0, begin);
}

size_t FindWholeWord(std::string_view text, std::string_view word, bool whole) {
  if (word.empty()) return std::string_view::npos;
  size_t pos = text.find(word);
  while (pos != std::string_view::npos) {
    if (!whole || IsWholeWordAt(text, pos, word.size())) return pos;
    pos = text.find(word, pos + 1);
  }
  return std::string_view::npos;
}

bool ReplaceWholeWordInString(CharString& text, std::string_view oldWord, std::string_view newWord,
                              bool wholeWord) {
  if (oldWord.empty() || text.IsEmpty()) return false;
  std::string out;
  if (!ReplaceInto(text.View(), oldWord, newWord, wholeWord, out)) return false;
  // A longer text gets a block of exactly its length and the NUL.
  text.Assign(std::string_view(out));
  return true;
}

}  // namespace zuv
