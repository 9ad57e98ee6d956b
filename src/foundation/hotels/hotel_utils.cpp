/*
 * Builds a hotel's translation key from its id and looks up the text.
 */
#include "foundation/hotels/hotel_utils.h"

#include "foundation/utils/text_i18n.h"

std::string HotelUtils::GetHotelNameI18n(int hotelId) {
  return TextI18n::GetTextI18n("hotel" + std::to_string(hotelId));
}
