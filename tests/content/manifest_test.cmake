# Which resource paths the manifest of enciphered content names. Run with
# -DCONTENT_CMAKE=<cmake/Content.cmake> -DMANIFEST=<content/enciphered.txt>.
cmake_minimum_required(VERSION 3.25)
include(${CONTENT_CMAKE})
hotel_content_patterns(${MANIFEST} regexes)

set(enciphered
  game_config/table_global.json
  game_config/table_event_tracking.json
  GamePlayData/General/GeneralData.json
  GamePlayData/Hotel/Hotel1/DataFile.json
  GamePlayData/Hotel/Hotel12/UpgradeConfig.json)
set(plain
  remote_config/remote_config.json
  game_config/sub/table_global.json
  game_config/table_global.txt
  GamePlayData/General/Effect/AddCoin.json
  GamePlayData/Hotel/Hotel1/Other.json
  GamePlayData/Hotel/DataFile.json
  Prefabs/UI/Map/UIMsgBox.json
  xgame_config/table_global.json)

set(failures 0)
foreach(path IN LISTS enciphered plain)
  hotel_content_enciphered("${path}" "${regexes}" result)
  if(path IN_LIST enciphered)
    set(expected TRUE)
  else()
    set(expected FALSE)
  endif()
  if(NOT result STREQUAL expected)
    message(SEND_ERROR "${path}: enciphered is ${result}, expected ${expected}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} paths classified wrongly")
endif()
