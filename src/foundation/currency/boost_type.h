#pragma once

// The six boosters; a number in every file and reply.
enum class BoostType { SuperStaff = 0, Rocket = 1, Genie = 2, SuperMachines = 3, DoubleIncome = 4, InfiniteLives = 5 };
