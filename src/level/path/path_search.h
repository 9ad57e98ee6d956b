#pragma once

#include <vector>

// The search over a walking network's weight matrix.
namespace GamePlay::PathSearch {

// The "infinite" distance of the search; a vertex still at it was never reached.
inline constexpr float kUnreached = 2147483648.0f;

// An edge's weight: its length rounded half to even to 2 decimals.
float RoundWeight(double distance);

// The vertex indices of the shortest walk from `startVertex` to position id
// `endId` (vertex endId - 1), start first. Ties go to the vertex of the
// lowest index picked first, and a route is replaced only by a strictly
// shorter one. Empty when the end lies outside the network or cannot be
// reached, or the start lies outside it.
std::vector<int> ShortestPath(const std::vector<std::vector<float>>& matrix, int startVertex, int endId);

}  // namespace GamePlay::PathSearch
