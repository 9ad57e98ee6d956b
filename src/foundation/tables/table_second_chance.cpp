/*
 * Builds the second-chance table from its remote or its local source. Both entry points share one
 * loader and differ only in the source they pass, and each call returns a new holder.
 */
#include "foundation/tables/table_second_chance.h"

namespace {

std::shared_ptr<TableSecondChance> Load(TableSource source) {
  auto table = std::make_shared<TableSecondChance>();
  table->datas = TableBase::ReadObjectTable<SecondChanceConfig>(TableSecondChance::TABLE_NAME, source);
  return table;
}

}  // namespace

std::shared_ptr<TableSecondChance> TableSecondChance::LoadConfig() { return Load(TableSource::Remote); }
std::shared_ptr<TableSecondChance> TableSecondChance::LoadLocalConfig() { return Load(TableSource::Local); }
