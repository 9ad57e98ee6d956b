#pragma once

#include <optional>

#include "content_check_support.h"

namespace content_check {

// The floor template of a hotel, when one is authored: the built-in
// archive's source, else the content server's.
std::optional<fs::path> FloorTemplateFile(const Check& c, int hotel);

// Reads a floor template as the game instantiates it and checks it: every
// walking network strongly connected along its one-way edges, point ids
// unique, the characters' networks and start vertices, every position id
// of steps, exits, rooms and items inside the network, every room backed
// by its item, every step code backed by a step record, and a character
// archive for every character named. Gives what the floor offers the level
// data and upgrades to name; nothing (a problem) when it does not read.
std::optional<FloorFacts> CheckFloorTemplate(Check& c, const fs::path& file, int hotel);

}  // namespace content_check
