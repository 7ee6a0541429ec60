#pragma once
// What a printed document uses of the objectbase it prints: the services its messages go
// through, its stored settings (the name in the page header, the information page), its
// document state (the directory files are named from) and its model store. The
// objectbase itself is only handed on, to the dialogs a document opens.
namespace zuv {

class DocumentState;
class ModelStore;
class Objectbase;
class Services;
struct StoredSettings;

struct PrintedObjectbase {
  Objectbase& objectbase;
  Services& services;
  const StoredSettings& settings;
  const DocumentState& document;
  ModelStore& store;
};

// The parts of the objectbase (standard_document_printing.cpp).
PrintedObjectbase PrintedObjectbaseOf(Objectbase& objectbase);

}  // namespace zuv
