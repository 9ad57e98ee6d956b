#pragma once

#include <string>
#include <vector>

// The two texts a sync sends as "data_sync".
namespace DataSyncUtils {

// The changes-only text: category -> the compact JSON text of its record
// ({"ch":{...},"del":[...]}), in the order of first recording. "" on failure.
std::string ToJsonLite();

// The full text: category -> {"ch": the compact JSON text of the category's
// whole dictionary}, for every category of GetAllDatasCategory.
std::string ToJson();

// The categories of the full text in their order: the upload items (the
// achievement records first, then each item's "_i", "_s", "_f"), then per
// hotel of the map table its "_i", "_f", "_s", its upgrade item's "_i", "_f",
// "_s" and records, and its level-stage item's "_i", "_f", "_s", then per
// region of the map table its "_i", "_f", "_s". No name appears twice.
std::vector<std::string> GetAllDatasCategory();

}  // namespace DataSyncUtils
