# Build settings: values the game and its tools read from a generated header,
# so that no secret or address is a literal in the logic.
set(HOTEL_CONTENT_VERSION 10004000 CACHE STRING "Version of the content built into the program")
set(HOTEL_APP_VERSION "1.0.0" CACHE STRING "The application's version text (sent to the game server)")

# The configuration-file cipher: the same password and salt for the game and
# for the tool that enciphers its data files.
set(HOTEL_CIPHER_PASSWORD "plumtree74sky" CACHE STRING "Default password of the configuration-file cipher")
set(HOTEL_CIPHER_SALT "5A3C91E72BD468F0" CACHE STRING "Key-derivation salt of the cipher: 8 bytes as 16 hex digits")

if(HOTEL_CIPHER_PASSWORD STREQUAL "")
  message(FATAL_ERROR "HOTEL_CIPHER_PASSWORD must not be empty")
endif()
string(LENGTH "${HOTEL_CIPHER_SALT}" _salt_length)
if(NOT HOTEL_CIPHER_SALT MATCHES "^[0-9A-Fa-f]+$" OR NOT _salt_length EQUAL 16)
  message(FATAL_ERROR "HOTEL_CIPHER_SALT must be 16 hexadecimal digits (8 bytes), not '${HOTEL_CIPHER_SALT}'")
endif()
# The header spells the password as a C++ literal and the salt as a byte list.
string(REPLACE "\\" "\\\\" HOTEL_CIPHER_PASSWORD_LITERAL "${HOTEL_CIPHER_PASSWORD}")
string(REPLACE "\"" "\\\"" HOTEL_CIPHER_PASSWORD_LITERAL "${HOTEL_CIPHER_PASSWORD_LITERAL}")
string(REGEX REPLACE "([0-9A-Fa-f][0-9A-Fa-f])" "0x\\1, " HOTEL_CIPHER_SALT_BYTES "${HOTEL_CIPHER_SALT}")
string(REGEX REPLACE ", $" "" HOTEL_CIPHER_SALT_BYTES "${HOTEL_CIPHER_SALT_BYTES}")

# Outside services: the application's name, and the tokens, identifiers and
# addresses of the attribution, push and social-login services. The defaults
# are local placeholders; a release build sets the real values.
set(HOTEL_PRODUCT_NAME "Hotel Game" CACHE STRING "The application's display name (local notification titles)")
set(HOTEL_ATTRIBUTION_APP_TOKEN "hotelapp0001" CACHE STRING "Attribution service application token (12 characters)")
set(HOTEL_ATTRIBUTION_EVENT_ADMOB_INTERSTITIAL "adint1" CACHE STRING "Attribution event token")
set(HOTEL_ATTRIBUTION_EVENT_ADMOB_REWARDED "adrwd1" CACHE STRING "Attribution event token")
set(HOTEL_ATTRIBUTION_EVENT_ADMOB_REWARDED_DONE "adrwd2" CACHE STRING "Attribution event token")
set(HOTEL_ATTRIBUTION_EVENT_BUY_IAP "buyiap" CACHE STRING "Attribution revenue event token")
set(HOTEL_ATTRIBUTION_EVENT_MEDIATION_INTERSTITIAL "irint1" CACHE STRING "Attribution event token")
set(HOTEL_ATTRIBUTION_EVENT_MEDIATION_REWARDED "irrwd1" CACHE STRING "Attribution event token")
set(HOTEL_ATTRIBUTION_EVENT_MEDIATION_REWARDED_DONE "irrwd2" CACHE STRING "Attribution event token")
set(HOTEL_PUSH_APP_ID "00000000-0000-4000-8000-000000000000" CACHE STRING "Push service application id (UUID)")
set(HOTEL_PUSH_SENDER_ID "000000000000" CACHE STRING "Push transport sender project number (12 digits)")
# The game server: by default the local stand-in (tools/game_server, port 8766).
set(HOTEL_GAME_SERVER_PORT 8766 CACHE STRING "Port of the local stand-in game server")
set(HOTEL_API_URL "http://127.0.0.1:${HOTEL_GAME_SERVER_PORT}/apix" CACHE STRING "Game server base address (path /apix)")
# Build folders configured before the stand-in existed hold the old placeholder.
if(HOTEL_API_URL STREQUAL "https://game-server.invalid/apix")
  set(HOTEL_API_URL "http://127.0.0.1:${HOTEL_GAME_SERVER_PORT}/apix" CACHE STRING "Game server base address (path /apix)" FORCE)
endif()
set(HOTEL_API_SOCKET_URL "https://game-server.invalid:443/socket.io/" CACHE STRING "Socket server address")
set(HOTEL_SOCIAL_GRAPH_HOST "https://graph.social.invalid" CACHE STRING "Graph host of the social-login provider")

# The product catalogue's stand-in: the currency its prices are listed in
# (an ISO 4217 code) and the seconds until its list is ready.
set(HOTEL_STORE_CURRENCY "USD" CACHE STRING "Currency code of the stand-in product catalogue's prices")
set(HOTEL_STORE_CATALOGUE_DELAY "0.5" CACHE STRING "Seconds until the stand-in product catalogue is ready")

# The window front end's font for text labels (a Debian font by default).
set(HOTEL_UI_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "TrueType font of text labels")

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated/build)
configure_file(${PROJECT_SOURCE_DIR}/cmake/build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/build/build_settings.h @ONLY)
