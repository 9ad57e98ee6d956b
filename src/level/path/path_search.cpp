/*
 * Dijkstra's algorithm over a dense matrix: each pass scans all vertices for the nearest open one,
 * settles it and relaxes its outgoing edges. The route is then read backwards through `parent`.
 */
#include "level/path/path_search.h"

#include <algorithm>
#include <cmath>

namespace GamePlay::PathSearch {

// For example 1.125 gives 112.5, then 112 and 1.12, while 1.375 gives 137.5, then 138 and 1.38. A
// length such as 0.004 becomes 0, which the search reads as no edge.
float RoundWeight(double distance) {
  // nearbyint rounds half to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(distance * 100.0) / 100.0);
}

std::vector<int> ShortestPath(const std::vector<std::vector<float>>& matrix, int startVertex, int endId) {
  const int count = static_cast<int>(matrix.size());
  if (startVertex < 0 || startVertex >= count || endId < 1 || endId > count) return {};
  std::vector<float> dist(count, kUnreached);
  std::vector<bool> visited(count, false);
  std::vector<int> parent(count, -1);
  dist[startVertex] = 0;
  // One pass fewer than the vertices is enough, since the last open vertex has no other left to
  // improve.
  for (int pass = 0; pass < count - 1; ++pass) {
    float least = kUnreached;
    int u = -1;
    for (int v = 0; v < count; ++v)
      if (!visited[v] && dist[v] < least) {
        least = dist[v];
        u = v;
      }
    if (u < 0) break;  // everything left is out of reach
    visited[u] = true;
    const std::vector<float>& row = matrix[u];
    for (int k = 0; k < count && k < static_cast<int>(row.size()); ++k) {
      const float w = row[k];
      if (w > 0 && dist[k] > dist[u] + w) {
        parent[k] = u;
        dist[k] = dist[u] + w;
      }
    }
  }
  const int end = endId - 1;
  // An unreached end has no parents to follow.
  if (end != startVertex && dist[end] >= kUnreached) return {};
  std::vector<int> path;
  // With start 0, end 2 and parents 2 to 1 to 0, this collects 2, 1; the start is added and the
  // reversal gives 0, 1, 2. When start and end are equal, the path is that one vertex.
  for (int v = end; v != startVertex; v = parent[v]) {
    if (v < 0 || static_cast<int>(path.size()) > count) return {};
    path.push_back(v);
  }
  path.push_back(startVertex);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace GamePlay::PathSearch
