/*
 * Turns a pack type into its name, key word, table and title. Only EnumName tells NONE apart; the
 * other lookups treat it like MEGA.
 */
#include "store/starter_pack/starter_pack_type.h"

#include "foundation/hotels/hotel_utils.h"
#include "foundation/tables/table_manager.h"
#include "screens/localization/i18n_extension.h"

// The switch has no default, so compilers that warn about unhandled enumerators will point out a
// new type. A value outside the enum ends as "NONE".
const char* EnumName(STARTER_PACK type) {
  switch (type) {
    case STARTER_PACK::WELCOME:
      return "WELCOME";
    case STARTER_PACK::SUPER:
      return "SUPER";
    case STARTER_PACK::MEGA:
      return "MEGA";
    case STARTER_PACK::NONE:
      break;
  }
  return "NONE";
}

std::string StarterPackWord(STARTER_PACK type) {
  if (type == STARTER_PACK::WELCOME) return "welcome";
  if (type == STARTER_PACK::SUPER) return "super";
  return "mega";
}

// The table still belongs to `tables`; the caller must not delete it.
const TableStarterPackBase* StarterPackTable(const TableManager& tables, STARTER_PACK type) {
  if (type == STARTER_PACK::WELCOME) return tables.tableStarterPack.get();
  if (type == STARTER_PACK::SUPER) return tables.tableStarterPackSuper.get();
  return tables.tableStarterPackMega.get();
}

std::string StarterPackTitle(STARTER_PACK type, int hotelId) {
  return I18nExtension::GetTextI18n("StarterPack/" + StarterPackWord(type) + "_pack" + std::to_string(hotelId),
                                    I18nParams{{"HOTEL_NAME", HotelUtils::GetHotelNameI18n(hotelId)}});
}
