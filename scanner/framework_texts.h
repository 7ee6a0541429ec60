#pragma once
// The framework names of MFC and OWL classes: the pseudo-method and data-member names a
// class body declares, and the implementation macros the generator writes for them. One
// table, read by the generator, the macro list, the class model and the importer, so
// that what is written reads back. The importer compares some macros on a prefix (the
// count of base classes follows the name), noted beside them.
#include <cstdint>
#include <string_view>

namespace zuv {

struct FrameworkTextEntry {
  int32_t id;
  std::string_view text;
};

inline constexpr FrameworkTextEntry kFrameworkTexts[] = {
    {1547, "DEFINE_RESPONSE_TABLE"},           // OWL table head; prefix of 21, the count follows
    {1548, "DECLARE_RESPONSE_TABLE"},          // OWL, in the class body: (class)
    {1549, "END_RESPONSE_TABLE"},              // end of an OWL table
    {1550, "DECLARE_MESSAGE_MAP"},             // MFC, in the class body: ()
    {1551, "BEGIN_MESSAGE_MAP"},               // MFC map head
    {1552, "END_MESSAGE_MAP"},                 // end of an MFC map
    {1553, "DECLARE_DYNAMIC"},                 // MFC, in the class body: (class)
    {1554, "IMPLEMENT_DYNAMIC"},               // (class, base)
    {1555, "DECLARE_DYNCREATE"},               // MFC, in the class body: (class)
    {1556, "IMPLEMENT_DYNCREATE"},             // (class, base)
    {1557, "DECLARE_SERIAL"},                  // MFC, in the class body: (class)
    {1558, "IMPLEMENT_SERIAL"},                // (class, base, schema)
    {1559, "DECLARE_STREAMER"},                // OWL, in the class body: (parameters)
    {1560, "DECLARE_ABSTRACT_STREAMER"},       // OWL: (parameters)
    {1561, "DECLARE_STREAMER_FROM_BASE"},      // OWL: (parameters)
    {1562, "IMPLEMENT_STREAMER"},              // (class)
    {1563, "DECLARE_STREAMABLE_OPS"},          // OWL: (class); no implementation macro
    {1564, "DECLARE_STREAMABLE_CTOR"},         // OWL: (class)
    {1565, "IMPLEMENT_STREAMABLE_CTOR"},       // prefix of 25, the count follows
    {1566, "DECLARE_STREAMABLE"},              // OWL: (parameters)
    {1567, "DECLARE_STREAMABLE_FROM_BASE"},    // OWL: (parameters)
    {1568, "DECLARE_ABSTRACT_STREAMABLE"},     // OWL: (parameters)
    {1569, "IMPLEMENT_STREAMABLE"},            // prefix of 20, the count follows
    {1570, "IMPLEMENT_STREAMABLE_FROM_BASE"},  // (class, base)
    {1571, "IMPLEMENT_ABSTRACT_STREAMABLE"},   // prefix of 29, the count follows
    {1572, "DECLARE_CASTABLE"},                // OWL framework data member
    {1573, "IMPLEMENT_CASTABLE"},              // prefix of 18, the count follows
};

inline constexpr int32_t kFirstFrameworkText = 1547;
inline constexpr int32_t kLastFrameworkText = 1573;

// The framework text of an id 1547-1573, or the empty text.
constexpr std::string_view FrameworkText(int32_t id) {
  for (const FrameworkTextEntry& entry : kFrameworkTexts) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

}  // namespace zuv
