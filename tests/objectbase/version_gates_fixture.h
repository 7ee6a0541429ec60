#pragma once
// Objectbase files of older format versions, made byte by byte: a small description of
// the body (modules, classes, inheritance link records, slots) and a writer that lays it
// out as a file of a given version would hold it. The writer knows the file layout on its
// own; it uses nothing of the program's writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objectbase/objectbase_file.h"
#include "support/objectbase_fixture.h"

namespace zuv::gates_test {

// Little-endian values as the body stores them.
class ByteWriter {
 public:
  void I16(int32_t value) {
    const auto v = static_cast<uint16_t>(value);
    bytes_ += static_cast<char>(v & 0xFF);
    bytes_ += static_cast<char>(v >> 8);
  }
  void I32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>((v >> shift) & 0xFF);
  }
  // A flag is an int16 whose low byte holds the value.
  void Flag(int32_t value) { I16(value & 0xFF); }
  // A text: int32 byte count with the NUL, then the bytes and the NUL.
  void Text(std::string_view text) {
    I32(static_cast<int32_t>(text.size() + 1));
    bytes_.append(text);
    bytes_ += '\0';
  }
  // The model-object stamps: creator, created, owner group, last changer, changed.
  void Stamps() {
    Text("OLD");
    I32(700000000);
    Text("GRP");
    Text("OLD");
    I32(700000001);
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

struct GateModule {
  std::string name;  // the base name in records before 36
  std::string headerFile;
  std::string sourceFile;
  bool isDefault = false;
};

struct GateClass {
  std::string name;
  bool nested = false;
  std::string comment;
  // Before 25: the two module file names; 25 to 35: the header module's base name;
  // from 36: the declaration module's name.
  std::string declarationFile;
  std::string implementationFile;
  std::string moduleName;
  bool isTemplate = false;
  std::string templateParameters;
  int32_t abstract = 0;
  std::string classHead;
};

struct GateLink {
  int32_t first = 0;
  int32_t other = 0;
  int32_t isVirtual = 0;
  int32_t access = 1;  // from 39 the code; 12 to 38 stored as public (non-zero) or private
  std::string templateText;
  int32_t side = 0;
};

struct GateSlot {
  int32_t owner = 0;  // class position
  std::string name;
  int32_t kind = 0;
  int32_t access = 2;
  int32_t isVirtual = 0;
  std::string returnType;
  std::string body;
  int32_t nestedPosition = 0;  // kind 25 from 37
};

inline GateClass Class(std::string name) {
  GateClass c;
  c.name = std::move(name);
  return c;
}

inline GateSlot SlotAt(int32_t owner, std::string name, int32_t kind = 0) {
  GateSlot s;
  s.owner = owner;
  s.name = std::move(name);
  s.kind = kind;
  return s;
}

inline GateModule OldModule(std::string name, std::string headerFile, std::string sourceFile) {
  GateModule m;
  m.name = std::move(name);
  m.headerFile = std::move(headerFile);
  m.sourceFile = std::move(sourceFile);
  return m;
}

struct GateBody {
  int32_t version = 39;
  int32_t kind = kKindWordPlain;  // no relations block
  std::vector<GateModule> modules;
  std::vector<GateClass> classes;
  int32_t linkCount = 0;  // the stored count (halved against the records from 27 on)
  std::vector<GateLink> links;
  std::vector<GateSlot> slots;
  std::string objectbaseName = "Gate objectbase";
};

inline void WriteModuleRecord(ByteWriter& w, int32_t v, const GateModule& m) {
  if (v >= 36) {
    w.Text(m.name);
    w.Text("module comment");
    w.Text(m.headerFile);
    w.Flag(0);   // library
    w.Flag(1);   // header
    w.Text("");  // include guard
    w.I32(0);    // file time
    w.I16(m.isDefault ? 1 : 0);
    return;
  }
  w.Text(m.name);
  w.Text("header comment");
  w.Text("source comment");
  w.Text(m.headerFile);
  w.Text(m.sourceFile);
  w.Text("ignored 1");
  w.Text("ignored 2");
  w.Flag(0);  // library
  w.Stamps();
}

inline void WriteClassRecord(ByteWriter& w, int32_t v, const GateClass& c) {
  w.Text(c.comment);
  if (v >= 36) {
    w.Text(c.moduleName);
    w.Text("");  // implementation module
    w.Flag(0);   // persistent
    w.Flag(0);   // library class
  } else if (v >= 25) {
    w.Text(c.moduleName);
    w.Text("dropped 1");
    w.Text("dropped 2");
    w.Flag(0);
    w.Text("dropped 3");
    w.Flag(0);
  } else if (v >= 10) {
    w.Text(c.declarationFile);
    w.Text(c.implementationFile);
  }
  w.Stamps();
  if (v >= 19) {
    w.Flag(c.isTemplate ? 1 : 0);
    w.Text(c.templateParameters);
    w.Text("");  // class type
  }
  if (v >= 23) w.Text("implementation comment");
  if (v >= 24) {
    w.Flag(1);  // show slots
    w.Flag(0);  // subclasses hidden
  }
  if (v >= 39) {
    w.I16(c.abstract);
    w.Text(c.classHead);
  }
}

inline void WriteLinkRecord(ByteWriter& w, int32_t v, const GateLink& l) {
  w.I32(l.first);
  w.I32(l.other);
  if (v >= 39) {
    w.Flag(l.isVirtual);
    w.I16(l.access);
  } else if (v >= 12) {
    w.Flag(l.isVirtual);
    w.Flag(l.access != 0 ? 1 : 0);
  }
  if (v >= 19) w.Text(l.templateText);
  if (v >= 27) w.Flag(l.side);
}

// An empty datatype record, as a slot carries its own datatype.
inline void WriteEmptyDatatype(ByteWriter& w, int32_t v) {
  w.Text("");
  if (v >= 11) w.Flag(0);
  w.Flag(1);  // typedef
  w.Text("");
  w.Text("");
  w.I16(0);
  if (v >= 3) w.Stamps();
  if (v >= 36) w.Text("");
}

// A slot record of a file in plain mode.
inline void WriteSlotRecord(ByteWriter& w, int32_t v, const GateSlot& s) {
  w.Text(s.name);
  w.I16(0);  // static
  w.I16(s.access);
  w.I16(s.kind);
  w.Text("slot comment");
  w.Flag(s.isVirtual);
  w.Text(s.returnType);
  w.Text("");  // parameter list
  w.Text(s.body);
  if (v >= 12) {
    w.Flag(0);  // inline
    w.Flag(0);  // const
  }
  w.I16(0);  // CardMin
  if (v >= 13) {
    w.Text("1");
  } else {
    w.I16(1);
  }
  w.Text("");  // initial value
  w.Text("");  // value class
  w.Text("");  // datatype
  w.Text("");  // enum value
  if (v >= 2) w.Stamps();
  if (v >= 17) WriteEmptyDatatype(w, v);
  if (v >= 19) {
    w.Flag(0);
    w.Text("");
  }
  if (v >= 23) w.Text("");
  if (v >= 32) w.Text("");
  if (v >= 33) w.I16(0);
  if (v >= 34) w.I16(0);
  if (v >= 36) w.Text("");  // definition module
  if (v >= 37 && s.kind == 25) w.I32(s.nestedPosition);
  if (v >= 38) {
    w.I16(0);
    w.Text("");
  }
}

// The settings section of a plain-mode file: every item empty or at its default, the
// objectbase's name set, no views, container classes or element lists.
inline void WriteSettings(ByteWriter& w, int32_t v, const std::string& name) {
  if (v < 36) {
    for (int i = 0; i < (v >= 25 ? 6 : 4); ++i) w.Text("legacy");
  } else {
    w.Text("");  // global types module
  }
  if (v >= 4) {
    w.Text("gate.mak");
    w.Text("");
  }
  if (v >= 5) {
    w.Flag(0);
    w.Text("");
  }
  if (v >= 6 && v <= 35) w.Text("legacy");
  if (v >= 14) w.Text("");
  if (v >= 31) {
    w.Text("");
    w.Text("");
    w.Text("");
  }
  if (v >= 7) {
    for (int i = 0; i < 8; ++i) w.Text("");
  }
  if (v >= 8) {
    w.Text(name);
    w.Text("description");
    w.Text("comment");
  }
  if (v >= 15) w.I16(0);  // views
  if (v >= 16) {
    for (int i = 0; i < 4; ++i) w.Text("");
  }
  if (v >= 20) w.I16(0);  // container classes
  if (v >= 21) w.Flag(0);
  if (v >= 32) w.Flag(0);
  if (v >= 33) w.Flag(0);
  if (v >= 26) {
    w.I16(1);   // comment generation mode
    w.Flag(0);  // include for references
    w.Flag(0);  // no text follows
    w.I16(1);   // reserved number
  }
  if (v >= 27) w.I16(0);  // element lists
  if (v >= 28) {
    w.Flag(1);
    w.Flag(0);
  }
  if (v >= 30) w.I32(12345);
  if (v >= 35) {
    w.I16(31);
    w.I16(1);
    w.I16(2);
  }
}

inline std::string BuildGateFile(const GateBody& body) {
  const int32_t v = body.version;
  ByteWriter w;
  w.I16(body.kind);
  w.I16(v);
  if (v >= 25) {
    w.I16(static_cast<int32_t>(body.modules.size()));
    for (const GateModule& m : body.modules) WriteModuleRecord(w, v, m);
  }
  w.I16(static_cast<int32_t>(body.classes.size()));
  for (size_t i = 0; i < body.classes.size(); ++i) {
    const GateClass& c = body.classes[i];
    w.I32(static_cast<int32_t>(i + 1));
    w.Text(c.name);
    if (v >= 37) w.I16(c.nested ? 1 : 0);
    if (v >= 1) WriteClassRecord(w, v, c);
  }
  w.I16(body.linkCount);
  for (const GateLink& l : body.links) WriteLinkRecord(w, v, l);
  w.I16(static_cast<int32_t>(body.slots.size()));
  for (const GateSlot& s : body.slots) {
    w.I32(s.owner);
    WriteSlotRecord(w, v, s);
  }
  w.I16(0);  // instances
  w.I16(0);  // datatypes
  WriteSettings(w, v, body.objectbaseName);
  return w.Bytes();
}

class GateFixture : public FileFixture {
 protected:
  ReadOutcome Load(Objectbase& ob, const std::string& bytes, std::string& reason) {
    const std::string path = Path("gate.zuv");
    WriteBytes(path, bytes);
    FileHandle file = OpenFileForReading(path);
    EXPECT_TRUE(file.IsOpen());
    return ReadObjectbaseFile(ob, file, nullptr, reason);
  }
  // Saved by the program and read again.
  ReadOutcome SaveAndReload(Objectbase& ob, Objectbase& again, std::string& reason) {
    const std::string path = Path("again.zuv");
    {
      FileHandle file = CreateFileForWriting(path);
      EXPECT_TRUE(file.IsOpen());
      std::string message;
      EXPECT_TRUE(WriteObjectbaseFile(ob, file, message)) << message;
      EXPECT_TRUE(file.Close());
    }
    FileHandle file = OpenFileForReading(path);
    return ReadObjectbaseFile(again, file, nullptr, reason);
  }
};

}  // namespace zuv::gates_test
