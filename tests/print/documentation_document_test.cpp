// The documentation's sections, their order and their tables, read back from its RTF file.
#include "print/documentation_document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/resource_text.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "platform/paths.h"
#include "print/documentation_test_support.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

using DocumentationTest = DocumentationFixture;

// The outline expected for one class in the default style. The comment section appears just for
// classes that have a comment, while the four tables are listed even for a class with nothing to
// put in them.
std::vector<std::string> ClassSections(const std::string& heading, bool comment) {
  std::vector<std::string> lines{heading};
  if (comment) lines.push_back("# Comment");
  for (const char* table : {"# Datatype slots", "# Data slots", "# Methods", "# Instances"}) {
    lines.push_back(table);
  }
  return lines;
}

TEST_F(DocumentationTest, DefaultOptionsGiveEverySectionInOrder) {
  const RtfContent content = Written();
  std::vector<std::string> expected{"# Objectbase information", "# List of classes"};
  // The descriptions do not follow the order of the class list: Circle comes before Cache here,
  // whereas the table below sorts Cache first. Only Circle and Shape have a comment.
  for (const auto& part :
       {ClassSections("Class: Circle", true), ClassSections("Class: Cache", false),
        ClassSections("Class: List", false), ClassSections("Library class: Point", false),
        ClassSections("Class: Shape", true)}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }
  for (const char* tail : {"Global datatypes", "# Type definitions", "# Enumerations", "# Views",
                           "# Container classes", "# Modules"}) {
    expected.push_back(tail);
  }
  EXPECT_EQ(Outline(content), expected);

  EXPECT_EQ(TableAfter(content, "Objectbase information"),
            (Cells{{"Name", "Geometry"},
                   {"Beschreibung", "Shapes and lists"},
                   {"Kommentar", "For the documentation"}}));
  // Row 0 holds the headings, so five classes make six rows, and the class at index 1 is the first
  // in the alphabet.
  const Cells overview = TableAfter(content, "List of classes");
  ASSERT_EQ(overview.size(), 6u);
  EXPECT_EQ(overview[0],
            (std::vector<std::string>{"Class", "Superclasses", "Subclasses", "Comment", "Lib"}));
  EXPECT_EQ(Column(overview, 0),
            (std::vector<std::string>{"Class", "Cache", "Circle", "List", "Point", "Shape"}));
  // A cell with several names puts each on its own line. The empty cell is for the subclasses, of
  // which Circle has none.
  EXPECT_EQ(overview[2],
            (std::vector<std::string>{"Circle", "List\nShape", "", "A round shape.", ""}));
  // Row 4 is Point, the library class, marked with an x in the last column.
  EXPECT_EQ(overview[4][4], "x");
  EXPECT_EQ(overview[5][2], "Circle");

  EXPECT_EQ(Column(TableAfter(content, "Type definitions"), 0),
            (std::vector<std::string>{"Name", "Size"}));
  EXPECT_EQ(TableAfter(content, "Enumerations")[1][1], "red\ngreen\nblue");
  const Cells views = TableAfter(content, "Views");
  EXPECT_EQ(Column(views, 0), (std::vector<std::string>{"View", "Geometry", "Templates"}));
  // The classes of a view are not sorted: Shape stands before Circle.
  EXPECT_EQ(views[1][2], "Shape\nCircle\nPoint");
  // The mark in the last column belongs to Geometry; the Templates row leaves it empty.
  EXPECT_EQ(views[1][3], "x");
  EXPECT_EQ(views[2][3], "");
  // Analysis style: the container classes by name and class name only.
  // Every objectbase has the container class "m".
  EXPECT_EQ(TableAfter(content, "Container classes"),
            (Cells{{"Name", "Class name"}, {"ARRAY", "Array"}, {"LIST", "List"}, {"m", "VEKTA"}}));
  const Cells modules = TableAfter(content, "Modules");
  EXPECT_EQ(Column(modules, 0), (std::vector<std::string>{"Module", "missing", "shapes"}));
  EXPECT_EQ(modules[2][1], "The shapes");
}

// Runs the same model through the three styles. Analysis and design share their table forms and
// differ in columns and wording, so they go through the case table; implementation puts each
// method into one text cell and is checked after it.
TEST_F(DocumentationTest, TheStylesGiveTheirColumnsAndTexts) {
  std::string created, changed;
  // Fills both strings, which the implementation texts below end with. Taking the stamps from the
  // model keeps the expectations right whenever the test runs.
  model_.area->FormatCreationInfo(created, changed);
  const std::string stamp = model_.area->BuildStampText().Str();
  struct Case {
    DocumentationStyle style;
    std::string supers;  // Circle's superclass cell of its description
    std::string overviewSupers;
    std::vector<std::string> methodHeadings;
    std::vector<std::string> areaRow;
    std::vector<std::string> instanceHeadings;
    std::vector<std::string> unitRow;
    std::vector<std::string> modeRow;
  };
  // Analysis names a superclass bare; design adds access, virtual and the template argument in the
  // class description, but keeps just the argument in the overview. The method properties stand in
  // their cell without separators, hence "virtualconstinline".
  const Case cases[] = {
      {DocumentationStyle::kAnalysis,
       "List\nShape",
       "List\nShape",
       {"Name", "Comment", "Created / changed"},
       {"area", "The area.", stamp},
       {"Instance", "Comment", "Created / changed"},
       {"unit", "The unit circle", model_.circle->Instances().ItemAt(1)->BuildStampText().Str()},
       {"Mode", "Protected", "", model_.mode->BuildStampText().Str()}},
      {DocumentationStyle::kDesign,
       "virtual public List <Point>\npublic Shape",
       "List <Point>\nShape",
       {"Name", "Properties", "Access", "Return type", "Parameters", "Comment",
        "Created / changed"},
       {"area", "virtualconstinline", "Public", "double", "", "The area.", stamp},
       {"Name", "Constructor parameters", "Comment"},
       {"unit", "1.0", "The unit circle"},
       {"Mode", "Protected", "", "fill\noutline", model_.mode->BuildStampText().Str()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // Just the style changes from case to case; the other options stay as the fixture set them.
    Options().style = c.style;
    const RtfContent content = Written();
    // An empty section title takes the first table under the class heading, the one with its
    // super- and subclasses.
    EXPECT_EQ(TableAfter(content, "", "Class: Circle"),
              (Cells{{"Superclasses", c.supers}, {"Subclasses", ""}}));
    EXPECT_EQ(TableAfter(content, "List of classes")[2][1], c.overviewSupers);
    const Cells methods = TableAfter(content, "Methods", "Class: Circle");
    ASSERT_EQ(methods.size(), 4u);
    EXPECT_EQ(methods[0], c.methodHeadings);
    // In these two styles the constructor and destructor are listed by kind, while the
    // implementation style below gives them their names, Circle and ~Circle.
    EXPECT_EQ(Column(methods, 0),
              (std::vector<std::string>{c.methodHeadings[0], "area", "Constructor", "destructor"}));
    EXPECT_EQ(methods[1], c.areaRow);
    const Cells instances = TableAfter(content, "Instances", "Class: Circle");
    EXPECT_EQ(instances[0], c.instanceHeadings);
    EXPECT_EQ(Column(instances, 0),
              (std::vector<std::string>{c.instanceHeadings[0], "big", "unit"}));
    // Row 2 is unit, because big sorts before it and row 0 is the heading.
    EXPECT_EQ(instances[2], c.unitRow);
    EXPECT_EQ(TableAfter(content, "Datatype slots", "Class: Circle")[1], c.modeRow);

    const Cells data = TableAfter(content, "Data slots", "Class: Circle");
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data[0], (std::vector<std::string>{"Name", "Type", "Static", "Minimum cardinality",
                                                 "Maximum cardinality", "Access", "Initial value",
                                                 "Comment", "Created / changed"}));
    // Finds a row by its first cell and gives an empty vector when there is none. The last three
    // checks rely on that to tell whether a slot is listed; indexing the result is valid just for
    // a slot that is.
    const auto row = [&](const std::string& name) {
      for (const auto& r : data) {
        if (r[0] == name) return r;
      }
      return std::vector<std::string>{};
    };
    EXPECT_EQ(row("count")[2], "x");
    EXPECT_EQ(row("count")[3], "1");
    EXPECT_EQ(row("count")[6], "0");
    // Cardinalities are texts, so open bounds come through as the letters m and n.
    EXPECT_EQ(row("ids")[3], "m");
    EXPECT_EQ(row("ids")[4], "n");
    // Member entries count as data slots; methods and datatype slots do not.
    EXPECT_FALSE(row("field21").empty());
    EXPECT_TRUE(row("area").empty());
    EXPECT_TRUE(row("Mode").empty());
  }

  Options().style = DocumentationStyle::kImplementation;
  const RtfContent content = Written();
  const Cells methods = TableAfter(content, "Methods", "Class: Circle");
  // The stamps close each method text, one per line.
  const std::string tail = created + "\n" + changed + "\n";
  // One cell per method and no heading row. A part without content keeps its label and blank
  // lines, as in "Comment:" of the constructor, but a part that does not apply is left out: the
  // constructor has initializers and no return type, and the destructor has neither parameters nor
  // initializers.
  EXPECT_EQ(methods,
            (Cells{{"Name: area\nType: method, virtual, const, inline\nAccess: Public\n\n"
                    "Comment:\nThe area.\n\nReturn type: double\n\nParameters: \n\n"
                    "Implementation comment:\npi r squared\n\n"
                    "Body:\n\nreturn 3.14 * radius * radius;\n\n" +
                    tail},
                   {"Name: Circle\nType: constructor\nAccess: Public\n\nComment:\n\n\n"
                    "Parameters: double r\n\nInitializers: : radius(r)\n\n"
                    "Implementation comment:\n\n\nBody:\n\n\n\n" +
                    tail},
                   {"Name: ~Circle\nType: destructor, virtual\nAccess: Public\n\nComment:\n\n\n"
                    "Implementation comment:\n\n\nBody:\n\n\n\n" +
                    tail}}));
  // The implementation style adds the implementation comment and, per class, its
  // template and module lines.
  const std::vector<std::string> outline = Outline(content);
  EXPECT_NE(std::find(outline.begin(), outline.end(), "# Implementation comment"), outline.end());
  // Row 2 is LIST, as in the analysis style, where the same row has two columns instead of five.
  EXPECT_EQ(TableAfter(content, "Container classes")[2],
            (std::vector<std::string>{"LIST", "List", "x", "x", "list.h"}));
}

// Within a class the relations come first and the bases after them as "is a" rows, which carry no
// stamp. Cache and List, having neither, get no row as the first class.
TEST_F(DocumentationTest, TheRelationshipTableHasARowPerRelationAndBase) {
  Options().relationships = 1;
  const std::string nextStamp = model_.next->BuildStampText().Str();
  const std::string centerStamp = model_.center->BuildStampText().Str();
  const std::string ownerStamp = model_.owner->BuildStampText().Str();
  // Kind and relation names hold one line for each direction. A side without a name still keeps
  // its line break, so "center\n" means that only the first direction is named, and "\n" that
  // neither is.
  const Cells analysis = TableAfter(Written(), "Relationships");
  EXPECT_EQ(analysis, (Cells{{"Class", "Related class", "Kind", "Cardinality", "Relation names",
                              "Comment", "Created / changed"},
                             {"Circle", "Circle", "reference", "1:1", "\n", "", nextStamp},
                             {"Circle", "Point", "has a", "1:1", "center\n", "", centerStamp},
                             {"Circle", "List", "is a", "1:1", "", "", ""},
                             {"Circle", "Shape", "is a", "1:1", "", "", ""},
                             {"Point", "Shape", "reference\nreference", "n:1", "belongs to\npoints",
                              "The shape the point belongs to.", ownerStamp}}));

  // Design puts the slot names where analysis has the comment and drops the stamp, so the number
  // of columns stays at seven.
  Options().style = DocumentationStyle::kDesign;
  const Cells design = TableAfter(Written(), "Relationships");
  ASSERT_EQ(design.size(), 6u);
  EXPECT_EQ(design[0][5], "Slot names");
  EXPECT_EQ(design[0][6], "Comment");
  // The relation of Circle to itself has no relation name, but its slot is called next; the names
  // column takes that name as well, as the analysis row with its bare line break does not.
  EXPECT_EQ(design[1], (std::vector<std::string>{"Circle", "Circle", "reference", "1:1", "next\n",
                                                 "next\n", ""}));
  EXPECT_EQ(design[5], (std::vector<std::string>{"Point", "Shape", "reference\nreference", "n:1",
                                                 "belongs to\npoints", "owner\npoints",
                                                 "The shape the point belongs to."}));
}

// The tables list bases in an order of their own, and building them must neither rearrange the
// model's links nor mark the objectbase as changed.
TEST_F(DocumentationTest, PrintingKeepsTheModelsBaseOrder) {
  Options().relationships = 1;
  // Reads the bases afresh in link order at each call, so that before and after can be compared.
  const auto bases = [&] {
    std::vector<ModelClass*> classes;
    for (InheritanceLink* link : model_.circle->SuperclassLinks())
      classes.push_back(link->GetClass());
    return classes;
  };
  const std::vector<ModelClass*> before = bases();
  ASSERT_EQ(before, (std::vector<ModelClass*>{model_.list, model_.shape}));
  // Clears the changes made while setting up, so that a set flag afterwards can come only from
  // printing.
  ob_.ClearModified();
  const RtfContent content = Written();
  // Row 3 is the first "is a" row, after the heading and the two relations of Circle.
  EXPECT_EQ(Column(TableAfter(content, "Relationships"), 1)[3], "List");
  EXPECT_EQ(bases(), before);
  EXPECT_EQ(ob_.Document().IsModified(), 0);
}

TEST_F(DocumentationTest, TheScopeChoosesTheListedClasses) {
  // Two of five selected: an unselected base is left out of the cells but named in the
  // relationship rows. The view table lists all of its classes whatever the scope.
  Options().classScope = DocumentationScope::kSelectedClasses;
  Options().relationships = 1;
  // Point is selected before Circle, yet the tables list Circle first: the order of selection has
  // no influence.
  window_.selected = {model_.point, model_.circle};
  const RtfContent selected = Written();
  const Cells overview = TableAfter(selected, "List of classes");
  EXPECT_EQ(Column(overview, 0), (std::vector<std::string>{"Class", "Circle", "Point"}));
  // Both superclasses of Circle are unselected, which empties the cell.
  EXPECT_EQ(overview[1][1], "");
  EXPECT_EQ(TableAfter(selected, "", "Class: Circle"),
            (Cells{{"Superclasses", ""}, {"Subclasses", ""}}));
  EXPECT_EQ(
      Column(TableAfter(selected, "Relationships"), 1),
      (std::vector<std::string>{"Related class", "Circle", "Point", "List", "Shape", "Shape"}));
  EXPECT_EQ(TableAfter(selected, "Views")[1][2], "Shape\nCircle\nPoint");
  std::vector<std::string> descriptions;
  for (const std::string& line : Outline(selected)) {
    // The search text leaves out the first letter, so that it matches "Class: " as well as
    // "Library class: ".
    if (line.find("lass: ") != std::string::npos) descriptions.push_back(line);
  }
  EXPECT_EQ(descriptions, (std::vector<std::string>{"Class: Circle", "Library class: Point"}));
  // Built twice, the same document.
  EXPECT_EQ(Written().paragraphs, selected.paragraphs);

  struct Case {
    const char* what;
    View* view;
    std::vector<std::string> listed;
  };
  // The Templates view holds List alone, so the first case gives a single row. Without a view
  // there is nothing to narrow the list by, and all five classes appear.
  const Case cases[] = {
      {"the window's view", model_.templates, {"Class", "List"}},
      {"a window without a view lists every class",
       nullptr,
       {"Class", "Cache", "Circle", "List", "Point", "Shape"}},
  };
  Options().classScope = DocumentationScope::kClassesInView;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_.view = c.view;
    EXPECT_EQ(Column(TableAfter(Written(), "List of classes"), 0), c.listed);
  }
}

TEST_F(DocumentationTest, ModuleSourcesFollowTheModuleList) {
  Options().style = DocumentationStyle::kImplementation;
  const RtfContent content = Written();
  const std::vector<std::string> outline = Outline(content);
  const auto modules = std::find(outline.begin(), outline.end(), "# Modules");
  ASSERT_NE(modules, outline.end());
  // Comparing up to the end of the outline also shows that nothing follows the module sources.
  // They come as shapes before missing, the reverse of the sorted table checked next.
  EXPECT_EQ(std::vector<std::string>(modules, outline.end()),
            (std::vector<std::string>{"# Modules", "Module: shapes", "# Header file: shapes.h",
                                      "Module: missing", "# Source file: missing.cpp"}));
  const Cells table = TableAfter(content, "Modules");
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"Module", "missing", "shapes"}));
  // The module comment sits in column 5 in this style, against column 1 in the analysis style.
  EXPECT_EQ(table[2][5], "The shapes");
  // The whole file is one cell, including its last line break.
  EXPECT_EQ(TableAfter(content, "Header file: shapes.h"), (Cells{{"// shapes\nclass Shape;\n"}}));
  // A file that cannot be read does not stop the printing; a message takes the place of its text.
  EXPECT_EQ(TableAfter(content, "Source file: missing.cpp"),
            (Cells{{LoadResourceString(documentation_text::kSourceUnreadable)}}));

  // Without the module table there are no source texts either.
  Options().modules = 0;
  for (const std::string& line : Outline(Written()))
    EXPECT_EQ(line.find("Module: "), std::string::npos);
}

TEST_F(DocumentationTest, SourceCodesAloneGiveTheFixedPartsOfTheDescriptions) {
  DocumentationOptions only;
  // Turns off the sections one by one through pointers to their flags; a section added to the
  // options and on by default would have to be added here too.
  for (bool* flag :
       {&only.objectbaseInformation, &only.listOfClasses, &only.dataSlots, &only.methods,
        &only.instances, &only.datatypes, &only.views, &only.modules, &only.containerClasses}) {
    *flag = false;
  }
  only.style = DocumentationStyle::kImplementation;
  Options() = only;
  // With the tables off, each class still keeps its heading, and those with a comment keep that.
  // The implementation comment appears for Circle alone.
  EXPECT_EQ(Outline(Written()),
            (std::vector<std::string>{"Class: Circle", "# Comment", "# Implementation comment",
                                      "Class: Cache", "Class: List", "Library class: Point",
                                      "Class: Shape", "# Comment"}));
  Options().style = DocumentationStyle::kDesign;
  // The style is all that changed, yet the class headings go too: with the tables off, the
  // implementation style was what kept the descriptions.
  EXPECT_TRUE(Outline(Written()).empty());
}

TEST_F(DocumentationTest, AModuleSourceIsReadFromTheObjectbasesDirectoryOnly) {
  // The objectbase lies in a subdirectory; a file of the same name lies above it.
  const std::string inside = dir_.Path() + "/project";
  ASSERT_TRUE(MakeDirectories(inside));
  WriteWholeFile(inside + "/x.h", "inside");
  // The name contains a real backslash, which POSIX file systems allow.
  WriteWholeFile(inside + "/a\\b.h", "backslash");
  WriteWholeFile(dir_.Path() + "/x.h", "outside");
  // Both big files are longer than 65,536 bytes and equally long, but filled with different
  // letters, so the cell shows whether the text was cut and which of the two was read.
  WriteWholeFile(dir_.Path() + "/big.h", std::string(70000, 'b'));
  WriteWholeFile(inside + "/big.h", std::string(70000, 'i'));
  ob_.Document().SetDirectory(inside);
  Options() = DocumentationOptions();
  Options().style = DocumentationStyle::kImplementation;
  struct Case {
    const char* fileName;
    std::string shown;
  };
  // Just the last part of the path counts, looked up in the objectbase's directory: "../x.h"
  // becomes "x.h" and shows "inside", though a file exists at the place the path names. A name
  // that is empty, names a directory or ends in a slash gives the message for an unreadable
  // source.
  const Case cases[] = {
      {"../x.h", "inside"},
      // A backslash is a character of a file name: no such file lies inside.
      {"..\\x.h", LoadResourceString(documentation_text::kSourceUnreadable)},
      {"a\\b.h", "backslash"},
      {"x.h", "inside"},
      {"big.h", std::string(70000, 'i')},
      {"", LoadResourceString(documentation_text::kSourceUnreadable)},
      {"..", LoadResourceString(documentation_text::kSourceUnreadable)},
      {"/nonexistent/dir/", LoadResourceString(documentation_text::kSourceUnreadable)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    model_.missing->SetFileName(c.fileName);
    const RtfContent content = Written();
    // The section heading uses the same last part, so for an empty file name the heading ends
    // right after the colon and space.
    const std::string name = GetFileName(c.fileName);
    EXPECT_EQ(TableAfter(content, "Source file: " + name), (Cells{{c.shown}}));
  }
}

TEST_F(DocumentationTest, ACancelledBuildPrintsNothing) {
  Options().relationships = 1;
  Options().style = DocumentationStyle::kImplementation;
  int yields = 0;
  services_.SetYieldHook([&] { ++yields; });
  // A full run that just counts the yields. The count gives the points at which the runs below are
  // cancelled.
  ASSERT_TRUE(Make(&window_)->Format());
  const int total = yields;
  // Makes sure that the points chosen below are well apart and all lie inside the build.
  ASSERT_GT(total, 100);

  const std::string path = home_.Write("old.rtf", "old");
  // Cancels at the very start, part of the way through and just before the end; with a total of
  // 400 yields that would be at 1, 2, 100, 200 and 399.
  for (int cancelAt : {1, 2, total / 4, total / 2, total - 1}) {
    SCOPED_TRACE(cancelAt);
    int seen = 0;
    services_.SetYieldHook([&] {
      // The count runs on over the three attempts on one document. The first is cancelled at the
      // chosen yield, and the later ones at their first yield, since the count is past the mark by
      // then.
      if (++seen >= cancelAt) services_.OpenProgressDialog()->PressCancel();
    });
    auto document = Make(&window_);
    EXPECT_FALSE(document->PrintToRtfFile(path));
    EXPECT_FALSE(document->PrintToTextFile(path));
    EXPECT_FALSE(document->PageExists(1));
    EXPECT_EQ(TempDir::Read(path), "old");
  }
  // The last hook refers to variables of the loop that no longer exist, so it must go before
  // anything yields again.
  services_.SetYieldHook(nullptr);
}

TEST_F(DocumentationTest, FirstPageNumberAndFramesTakeEffectInThePages) {
  Options() = DocumentationOptions();
  // Turning the other sections off leaves a short document, enough for a first page with the class
  // list.
  Options().dataSlots = Options().methods = Options().instances = 0;
  Options().objectbaseInformation = Options().datatypes = Options().views = 0;
  Options().modules = Options().containerClasses = 0;
  const auto page = [&](RecordingOutputDevice& device) {
    auto document = Make(&window_);
    document->SetPreviewDevice(&device);
    EXPECT_TRUE(document->PageExists(1));
    document->PrintPage(1);
  };
  RecordingOutputDevice framed;
  page(framed);
  EXPECT_FALSE(framed.EntriesOf(DrawCall::Rect).empty());
  bool one = false;
  // Compares whole texts, so a label such as "Page 10" would not pass for "Page 1".
  for (const DrawEntry& e : framed.EntriesOf(DrawCall::Text)) one = one || e.text == "Page 1";
  EXPECT_TRUE(one);

  Options().framesAroundTables = 0;
  // The first page number changes just what is printed on the page: the document's own count still
  // starts at 1, and the lambda asks for page 1 in both runs.
  Options().firstPageNumber = 7;
  RecordingOutputDevice plain;
  page(plain);
  EXPECT_TRUE(plain.EntriesOf(DrawCall::Rect).empty());
  bool seven = false;
  for (const DrawEntry& e : plain.EntriesOf(DrawCall::Text)) seven = seven || e.text == "Page 7";
  EXPECT_TRUE(seven);
}

TEST_F(DocumentationTest, NamesAndCommentsAreNeverCut) {
  const std::string longName(200, 'N');
  const std::string longComment(1500, 'c');
  model_.shape->SetName(longName);
  model_.shape->AssignComment(longComment);
  // Each name is 44 or 45 characters long, so the subclass cell of Shape grows to more than 2,700
  // characters. With Circle it holds 61 names, and 60 line breaks between them.
  for (int i = 0; i < 60; ++i) {
    ModelClass* sub =
        AddClass(ob_, "Sub" + std::to_string(i) + std::string(40, 's'), HeaderModule::kNone);
    // The link is entered on both sides by hand: the superclass cells read from the subclass, the
    // subclass cell of Shape from Shape itself.
    sub->AddSuperclassLink(model_.shape, 0, 1, nullptr);
    model_.shape->AddSubclassLink(sub, 0, 1, nullptr);
  }
  const RtfContent content = Written();
  const Cells overview = TableAfter(content, "List of classes");
  // The row is searched by the full name, so a shortened name would not be found and the test
  // would stop at the next check.
  const auto row = std::find_if(overview.begin(), overview.end(),
                                [&](const auto& r) { return r[0] == longName; });
  ASSERT_NE(row, overview.end());
  EXPECT_EQ((*row)[3], longComment);
  // Circle and the 60 new classes.
  EXPECT_EQ(std::count((*row)[2].begin(), (*row)[2].end(), '\n'), 60);
  EXPECT_EQ(Column(TableAfter(content, "", "Class: Circle"), 1)[0], "List\n" + longName);
}

}  // namespace
}  // namespace zuv
