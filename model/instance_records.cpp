// The instance record of the objectbase file.
#include "foundation/record_writer.h"
#include "foundation/records.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/record_context.h"
#include "model/record_data.h"

namespace zuv {

// The order of the fields is the format: ReadRecord takes them back in the same sequence, so both
// must change together.
void Instance::WriteRecord(FileHandle& file, RecordContext& context) const {
  (void)context;
  const Module* declaration = GetDeclarationModule();
  const Module* definition = GetDefinitionModule();
  WriteRecordFields(file, [&](auto& out) {
    out.Text(comment_);
    PutRecordFields(out);
    out.Text(constructorParameters_);
    out.Text(templateParameters_);
    // Modules are written by name; the reader looks them up again in its objectbase.
    out.NameOf(declaration);
    out.NameOf(definition);
  });
}

bool Instance::ReadRecord(FileHandle& file, RecordContext& context) {
  namespace rv = record_version;
  const int32_t v = context.GetVersion();
  // Everything is read into locals first, so that a damaged record can be refused with the
  // instance untouched.
  CharString comment, parameters, templateParameters, declarationName, definitionName;
  records::StampData stamps;
  if (v >= rv::kStamps) {
    StreamReadCharString(file, comment);
    records::ReadStamps(file, stamps);
  }
  if (v >= rv::kInstanceParameters) StreamReadCharString(file, parameters);
  if (v >= rv::kTemplates) StreamReadCharString(file, templateParameters);
  if (v >= rv::kModuleRecords) {
    StreamReadCharString(file, declarationName);
    StreamReadCharString(file, definitionName);
  }
  if (file.IsDamaged()) return false;

  // A record without stamps has no comment either, so the present one stays; parameters missing
  // from an old record become empty.
  if (v >= rv::kStamps) comment_ = comment;
  records::ApplyStamps(stamps, *this);
  constructorParameters_ = parameters;
  templateParameters_ = templateParameters;
  ModelContext* objectbase = class_ ? class_->GetObjectbase() : context.GetObjectbase();
  if (v >= rv::kModuleRecords) {
    MoveDeclarationToModule(records::FindModule(objectbase, declarationName.View()));
    MoveDefinitionToModule(records::FindModule(objectbase, definitionName.View()));
  } else if (class_) {
    // Older records name no modules: the declaration goes to the class's module and the definition
    // to its source module, made when there is none.
    MoveDeclarationToModule(class_->GetModule());
    MoveDefinitionToModule(class_->GetSourceModule(true));
  }
  return true;
}

}  // namespace zuv
