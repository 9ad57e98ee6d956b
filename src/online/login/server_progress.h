#pragma once

#include <string>
#include <string_view>

// The server's copy of the progress ("all_data") narrowed to what the
// server may set: the player's data items (the fixed items' dictionaries
// and records, each hotel's item with its upgrades and level stages, each
// region's item). Every other member (login identity, server settings,
// installed content, ad counters, volumes and other direct keys) is dropped
// with one log line naming it. A text that is not a JSON object is returned
// as it is, for the store to refuse.
namespace ServerProgress {

bool IsDataItemKey(std::string_view key);
std::string DataItemsOnly(std::string_view allDatas);

}  // namespace ServerProgress
