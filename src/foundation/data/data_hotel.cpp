/*
 * Builds a hotel's three storage keys from its id: 7 gives hot_7, hot_7_upgr and hot_7_lvlstg.
 */
#include "foundation/data/data_hotel.h"

#include "platform/core/format.h"

DataHotel::DataHotel(int hotelId)
    : DataItemBase("hot_" + std::to_string(hotelId)),
      upgrade(engine::Format("hot_{0}_upgr", hotelId)),
      dataLevelStage(engine::Format("hot_{0}_lvlstg", hotelId)) {}
