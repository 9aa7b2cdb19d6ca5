// A descriptor of any kind as the generator's table.
#include "jobs/as_table.h"

namespace wendro::jobs {

// Builds a fresh CTable from the members every descriptor offers, then fills the table-only lists
// when the descriptor's dynamic type is itself a CTable.
std::shared_ptr<CTable> AsTable(const CDescriptor& descriptor) {
  auto table = CTable::create();
  table->Name(descriptor.Name());
  table->TypeTable(descriptor.KindText());
  table->Owner(descriptor.Owner());
  table->CreateDate(descriptor.CreateDate());
  table->Fields(descriptor.Fields());
  table->Comment(descriptor.Comment());
  table->ReturnType(descriptor.ReturnType());
  // For a view or a procedure the cast gives null, and these lists stay as create() left them.
  if (const auto* source = dynamic_cast<const CTable*>(&descriptor)) {
    table->ForeignKeys(source->ForeignKeys());
    table->ReferencedBy(source->ReferencedBy());
    table->Indexes(source->Indexes());
    table->Checks(source->Checks());
  }
  return table;
}

}  // namespace wendro::jobs
