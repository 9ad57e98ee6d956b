/*
 * Points the hotel queries at the row list once the table has loaded.
 */
#include "foundation/tables/table_map.h"

#include "foundation/hotels/hotel_data_manager.h"

void TableMap::AfterLoad(TableMap& table) { HotelDataManager::Init(table.datas); }
