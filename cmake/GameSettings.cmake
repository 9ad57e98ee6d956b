# Settings of the game's content defaults: store page and ad identifiers that
# the configuration records fall back on when a table or the remote
# configuration gives none. The values here are local placeholders.
set(HOTEL_STORE_PAGE_URL "https://store.invalid/apps/details?id=local.hotel.game" CACHE STRING
    "Store page opened by the rate button when the global table gives none")
set(HOTEL_SUPPORT_MAIL "support@hotel.invalid" CACHE STRING
    "Address of the support and feedback mails")
set(HOTEL_ADS_INTERSTITIAL_UNIT "ca-app-pub-0000000000000000/0000000001" CACHE STRING
    "Built-in interstitial ad-unit identifier of the mobile-ads network")
set(HOTEL_ADS_REWARDED_VIDEO_UNIT "ca-app-pub-0000000000000000/0000000002" CACHE STRING
    "Built-in rewarded ad-unit identifier of the mobile-ads network")
set(HOTEL_ADS_MEDIATION_APP_KEY "0a0b0c0d" CACHE STRING
    "Built-in application key of the mediation ad network (8 lower-case hex digits)")
set(HOTEL_ADS_TEST_DEVICE_ID "0123456789ABCDEF0123456789ABCDEF" CACHE STRING
    "Device that gets test ads only from the mobile-ads network (32 upper-case hex digits)")

if(NOT HOTEL_ADS_MEDIATION_APP_KEY MATCHES "^[0-9a-f]+$")
  message(FATAL_ERROR "HOTEL_ADS_MEDIATION_APP_KEY must be lower-case hexadecimal, not '${HOTEL_ADS_MEDIATION_APP_KEY}'")
endif()
if(NOT HOTEL_ADS_TEST_DEVICE_ID MATCHES "^[0-9A-F]+$")
  message(FATAL_ERROR "HOTEL_ADS_TEST_DEVICE_ID must be upper-case hexadecimal, not '${HOTEL_ADS_TEST_DEVICE_ID}'")
endif()
foreach(var HOTEL_STORE_PAGE_URL HOTEL_SUPPORT_MAIL HOTEL_ADS_INTERSTITIAL_UNIT HOTEL_ADS_REWARDED_VIDEO_UNIT)
  if("${${var}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${var} must not hold quotes or backslashes")
  endif()
endforeach()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated/build)
configure_file(${PROJECT_SOURCE_DIR}/cmake/game_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/build/game_settings.h @ONLY)
