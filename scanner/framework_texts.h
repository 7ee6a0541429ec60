#pragma once
// The framework names of MFC and OWL classes: the pseudo-method and data-member names a
// class body declares, and the implementation macros the generator writes for them. One
// table, read by the generator, the macro list, the class model and the importer, so
// that what is written reads back. The importer compares some macros on a prefix (the
// count of base classes follows the name), noted beside them.
#include <cstdint>
#include <string_view>

namespace zuv {

// The ids of the framework texts, named after their texts.
inline constexpr int32_t kDefineResponseTableId = 1547;
inline constexpr int32_t kDeclareResponseTableId = 1548;
inline constexpr int32_t kEndResponseTableId = 1549;
inline constexpr int32_t kDeclareMessageMapId = 1550;
inline constexpr int32_t kBeginMessageMapId = 1551;
inline constexpr int32_t kEndMessageMapId = 1552;
inline constexpr int32_t kDeclareDynamicId = 1553;
inline constexpr int32_t kImplementDynamicId = 1554;
inline constexpr int32_t kDeclareDyncreateId = 1555;
inline constexpr int32_t kImplementDyncreateId = 1556;
inline constexpr int32_t kDeclareSerialId = 1557;
inline constexpr int32_t kImplementSerialId = 1558;
inline constexpr int32_t kDeclareStreamerId = 1559;
inline constexpr int32_t kDeclareAbstractStreamerId = 1560;
inline constexpr int32_t kDeclareStreamerFromBaseId = 1561;
inline constexpr int32_t kImplementStreamerId = 1562;
inline constexpr int32_t kDeclareStreamableOpsId = 1563;
inline constexpr int32_t kDeclareStreamableCtorId = 1564;
inline constexpr int32_t kImplementStreamableCtorId = 1565;
inline constexpr int32_t kDeclareStreamableId = 1566;
inline constexpr int32_t kDeclareStreamableFromBaseId = 1567;
inline constexpr int32_t kDeclareAbstractStreamableId = 1568;
inline constexpr int32_t kImplementStreamableId = 1569;
inline constexpr int32_t kImplementStreamableFromBaseId = 1570;
inline constexpr int32_t kImplementAbstractStreamableId = 1571;
inline constexpr int32_t kDeclareCastableId = 1572;
inline constexpr int32_t kImplementCastableId = 1573;

struct FrameworkTextEntry {
  int32_t id;
  std::string_view text;
};

inline constexpr FrameworkTextEntry kFrameworkTexts[] = {
    {kDefineResponseTableId,
     "DEFINE_RESPONSE_TABLE"},  // OWL table head; prefix of 21, the count follows
    {kDeclareResponseTableId, "DECLARE_RESPONSE_TABLE"},  // OWL, in the class body: (class)
    {kEndResponseTableId, "END_RESPONSE_TABLE"},          // end of an OWL table
    {kDeclareMessageMapId, "DECLARE_MESSAGE_MAP"},        // MFC, in the class body: ()
    {kBeginMessageMapId, "BEGIN_MESSAGE_MAP"},            // MFC map head
    {kEndMessageMapId, "END_MESSAGE_MAP"},                // end of an MFC map
    {kDeclareDynamicId, "DECLARE_DYNAMIC"},               // MFC, in the class body: (class)
    {kImplementDynamicId, "IMPLEMENT_DYNAMIC"},           // (class, base)
    {kDeclareDyncreateId, "DECLARE_DYNCREATE"},           // MFC, in the class body: (class)
    {kImplementDyncreateId, "IMPLEMENT_DYNCREATE"},       // (class, base)
    {kDeclareSerialId, "DECLARE_SERIAL"},                 // MFC, in the class body: (class)
    {kImplementSerialId, "IMPLEMENT_SERIAL"},             // (class, base, schema)
    {kDeclareStreamerId, "DECLARE_STREAMER"},             // OWL, in the class body: (parameters)
    {kDeclareAbstractStreamerId, "DECLARE_ABSTRACT_STREAMER"},   // OWL: (parameters)
    {kDeclareStreamerFromBaseId, "DECLARE_STREAMER_FROM_BASE"},  // OWL: (parameters)
    {kImplementStreamerId, "IMPLEMENT_STREAMER"},                // (class)
    {kDeclareStreamableOpsId, "DECLARE_STREAMABLE_OPS"},    // OWL: (class); no implementation macro
    {kDeclareStreamableCtorId, "DECLARE_STREAMABLE_CTOR"},  // OWL: (class)
    {kImplementStreamableCtorId, "IMPLEMENT_STREAMABLE_CTOR"},  // prefix of 25, the count follows
    {kDeclareStreamableId, "DECLARE_STREAMABLE"},               // OWL: (parameters)
    {kDeclareStreamableFromBaseId, "DECLARE_STREAMABLE_FROM_BASE"},  // OWL: (parameters)
    {kDeclareAbstractStreamableId, "DECLARE_ABSTRACT_STREAMABLE"},   // OWL: (parameters)
    {kImplementStreamableId, "IMPLEMENT_STREAMABLE"},  // prefix of 20, the count follows
    {kImplementStreamableFromBaseId, "IMPLEMENT_STREAMABLE_FROM_BASE"},  // (class, base)
    {kImplementAbstractStreamableId,
     "IMPLEMENT_ABSTRACT_STREAMABLE"},             // prefix of 29, the count follows
    {kDeclareCastableId, "DECLARE_CASTABLE"},      // OWL framework data member
    {kImplementCastableId, "IMPLEMENT_CASTABLE"},  // prefix of 18, the count follows
};

inline constexpr int32_t kFirstFrameworkText = kDefineResponseTableId;
inline constexpr int32_t kLastFrameworkText = kImplementCastableId;

// The framework text of an id 1547-1573, or the empty text.
constexpr std::string_view FrameworkText(int32_t id) {
  for (const FrameworkTextEntry& entry : kFrameworkTexts) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

}  // namespace zuv
