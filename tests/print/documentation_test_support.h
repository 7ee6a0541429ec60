#pragma once
// The documentation tests: the rich model in a temporary directory, a stand-in window,
// and the documentation written as RTF and read back into paragraphs and tables.
#include <memory>
#include <string>
#include <vector>

#include "objectbase/objectbase.h"
#include "print/documentation_document.h"
#include "print/rtf_reader.h"
#include "support/print_fixture.h"
#include "support/rich_model.h"
#include "support/stand_in_document_window.h"
#include "support/temp_dir.h"

namespace zuv {

using Cells = std::vector<std::vector<std::string>>;

class DocumentationFixture : public PrintFixture {
 protected:
  DocumentationFixture() : model_(ob_, dir_.Path()) {}

  DocumentationOptions& Options() { return ob_.GetDocumentationOptions(); }
  std::unique_ptr<DocumentationDocument> Make(DocumentWindow* window);
  // The documentation over the stand-in window, written as RTF and read back.
  RtfContent Written();
  // The block headings (as "# text") and the class heading lines, in order.
  static std::vector<std::string> Outline(const RtfContent& content);
  // The first table after the paragraph "heading" (empty: the first table of more than
  // one cell); with after, only once a text block holding that text was passed. Fails
  // the test when there is none.
  static Cells TableAfter(const RtfContent& content, const std::string& heading,
                          const std::string& after = "");
  static std::vector<std::string> Column(const Cells& cells, size_t column);

  TempDir dir_;
  Objectbase ob_;
  RichModel model_;
  StandInDocumentWindow window_;
};

}  // namespace zuv
