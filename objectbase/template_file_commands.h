#pragma once
// The editor commands on the makefile scheme and the three ObjectStore template files:
// each opens the built-in editor on the file in the objectbase's directory, with a
// default text for a file that does not exist yet.
#include <cstdint>
#include <string_view>

namespace zuv {

class Objectbase;
class PlatformWindow;

// Resource texts: editor titles and the messages for an empty file name.
inline constexpr int32_t kTextMakefileSchemeTitle = 1137;
inline constexpr int32_t kTextNoMakefileScheme = 1138;
inline constexpr int32_t kTextSchemaTemplateTitle = 1303;
inline constexpr int32_t kTextNoTemplateName = 1304;
inline constexpr int32_t kTextTypeSpecHeaderTitle = 1305;
inline constexpr int32_t kTextTypeSpecInitTitle = 1306;

// The default texts; the generator puts its text where the "@@" markers stand.
inline constexpr std::string_view kDefaultMakefileScheme = "@@CompileRules\n\n@@LinkRules\n";
inline constexpr std::string_view kDefaultSchemaTemplate =
    "#include <ostore\\ostore.hh>\n"
    "#include <ostore\\manschem.hh>\n"
    "\n"
    "static void dummy()\n"
    "{\n"
    "@@MarkSchemaTypes\n"
    "}\n";
// Its last line has no line end.
inline constexpr std::string_view kDefaultTypeSpecHeaderTemplate =
    "#ifndef _OBJECTSTORE_H_\n"
    "#include <ostore\\ostore.hh>\n"
    "#include <ostore\\relat.hh>\n"
    "#endif\n"
    "\n"
    "@@OStoreTypeSpecHeader";
inline constexpr std::string_view kDefaultTypeSpecInitTemplate =
    "@@HeaderInclude\n"
    "void InitTypeSpecs()\n"
    "{\n"
    "@@InitTypeSpecs\n"
    "}\n";

// Each: an empty file name gives its message over the parent and opens nothing; with
// the Warnings option on, an existing file gets a backup copy first. True when the
// editor opened.
bool EditMakefileScheme(Objectbase& objectbase, PlatformWindow* parent);
bool EditSchemaTemplate(Objectbase& objectbase, PlatformWindow* parent);
bool EditTypeSpecHeaderTemplate(Objectbase& objectbase, PlatformWindow* parent);
bool EditTypeSpecInitTemplate(Objectbase& objectbase, PlatformWindow* parent);

}  // namespace zuv
