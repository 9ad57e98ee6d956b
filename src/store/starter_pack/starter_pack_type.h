#pragma once

#include <string>

#include "foundation/tables/table_starter_pack.h"

class TableManager;

// The starter packs of a hotel, offered in this order.
enum class STARTER_PACK { NONE = 0, WELCOME = 1, SUPER = 2, MEGA = 3 };

// "NONE", "WELCOME", "SUPER", "MEGA".
const char* EnumName(STARTER_PACK type);
// The word of the stored keys: "welcome", "super", and "mega" for any other type.
std::string StarterPackWord(STARTER_PACK type);
// The table of the pack: WELCOME and SUPER theirs, any other type the mega
// table; nothing while the tables are not loaded.
const TableStarterPackBase* StarterPackTable(const TableManager& tables, STARTER_PACK type);
// The localised title of a hotel's pack ("StarterPack/welcome_pack3" for the
// welcome pack of hotel 3), with the hotel's name.
std::string StarterPackTitle(STARTER_PACK type, int hotelId);
