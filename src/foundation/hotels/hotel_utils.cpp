#include "foundation/hotels/hotel_utils.h"

#include "screens/localization/i18n_extension.h"

std::string HotelUtils::GetHotelNameI18n(int hotelId) {
  return I18nExtension::GetTextI18n("hotel" + std::to_string(hotelId));
}
