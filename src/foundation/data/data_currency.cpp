/*
 * Reads and writes the heart count; only the explicit write fires the event, storing the default
 * does not.
 */
#include "foundation/data/data_currency.h"

#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/tables/current_table_global.h"

int DataCurrency::Hearts() { return GetInt("heart", CurrentTableGlobal().heartMax); }

void DataCurrency::SetHearts(int v) {
  SetInt("heart", v);
  EventManager::Fire(HeartChangeEvent{});
}
