/*
 * Turns the floor's point networks into edge lists and weight matrices, and answers path and
 * lookup queries by network name. CreatMatrixDistance has to run before CalculatorPath and
 * GetDistanceData, which read only the built data; GetPositionByIndex reads the points themselves.
 * Where names repeat, the first network wins, and a network without a name is filed under "".
 */
#include "level/path/path_controller.h"

#include "foundation/utils/log_manager.h"
#include "level/path/path_search.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("PathController", GamePlay::PathController);
ENGINE_REGISTER_COMPONENT_AS("PathMoveData", GamePlay::PathMoveData);
ENGINE_REGISTER_COMPONENT_AS("PointChecker", GamePlay::PointChecker);

namespace GamePlay {

namespace {

engine::Vector3 PositionOf(const engine::Ref<PointChecker>& point) {
  const PointChecker* p = point.get();
  return p ? p->transform()->position() : engine::Vector3{};
}

}  // namespace

// The flag blocks any rebuild, so the points must stand at their final positions before the first
// call. It is set even when there are no networks, while DoneCreatMatrix stays false in that case.
void PathController::CreatMatrixDistance() {
  if (doneGenerateMatrix) return;
  for (const engine::Ref<PathMoveData>& ref : pathMoveDatas) {
    const PathMoveData* network = ref.get();
    if (!network) continue;
    const std::string name = network->pathName.value_or("");
    const std::vector<engine::Ref<PointChecker>>& points = network->listPointCanMove;
    const size_t count = points.size();
    MatrixPathData edges{name, {}};
    // The matrix is sized by the full list, missing points included, so that indices match
    // `listPointCanMove`; a missing point's row and column stay 0.
    ArrayMatrixData matrix{name, std::vector<std::vector<float>>(count, std::vector<float>(count, 0.0f))};
    for (size_t i = 0; i < count; ++i) {
      const PointChecker* from = points[i].get();
      if (!from) continue;
      for (size_t j = 0; j < count; ++j) {
        const PointChecker* to = points[j].get();
        if (!to) continue;
        // The edge runs from i to j when j lists i's id. If point 2 lists the id of point 0,
        // [0][2] is filled, while [2][0] stays 0 unless point 0 lists point 2 as well.
        for (const engine::Ref<PointChecker>& entry : to->listPoint) {
          const PointChecker* listed = entry.get();
          if (!listed || listed->pointId != from->pointId) continue;
          const float d = engine::Vector3::Distance(PositionOf(points[j]), PositionOf(points[i]));
          // The edge list keeps the exact length and the matrix the rounded one: 1.234 here
          // becomes 1.23 below.
          edges.listDistanceData.push_back({static_cast<int>(i), static_cast<int>(j), d});
          matrix.pathMatrix[i][j] = PathSearch::RoundWeight(d);
          // One match is enough; a point listed twice must not add the edge twice.
          break;
        }
      }
    }
    pathMatrixDatas.push_back(std::move(edges));
    arrMartixDatas.push_back(std::move(matrix));
  }
  doneGenerateMatrix = true;
}

const PathMoveData* PathController::FindNetwork(const std::string& pathName) const {
  for (const engine::Ref<PathMoveData>& ref : pathMoveDatas)
    if (const PathMoveData* network = ref.get(); network && network->pathName.value_or("") == pathName) return network;
  return nullptr;
}

const ArrayMatrixData* PathController::FindMatrix(const std::string& pathName) const {
  for (const ArrayMatrixData& matrix : arrMartixDatas)
    if (matrix.pathName == pathName) return &matrix;
  return nullptr;
}

// The two ends count differently: `startVertex` is an index from 0, `endId` a position id from 1.
// Start 0 with end id 3 therefore walks to vertex 2, and the result holds vertex indices.
std::vector<int> PathController::CalculatorPath(int startVertex, int endId, const std::string& pathName) const {
  const ArrayMatrixData* matrix = FindMatrix(pathName);
  if (!matrix) {
    LogManager::LogError("k ton tai matrix data path " + pathName);
    return {};
  }
  return PathSearch::ShortestPath(matrix->pathMatrix, startVertex, endId);
}

// Both arguments are vertex indices, so neighbours in a CalculatorPath result can be passed
// unchanged. Direction matters, as the edge back is a separate entry.
float PathController::GetDistanceData(int startIndex, int endIndex, const std::string& pathName) const {
  for (const MatrixPathData& edges : pathMatrixDatas) {
    if (edges.pathName != pathName) continue;
    for (const MatrixPosData& edge : edges.listDistanceData)
      if (edge.indexStart == startIndex && edge.indexEnd == endIndex) return edge.distance;
    return 0;
  }
  return 0;
}

const LayerData* PathController::GetLayerData(int _startId, int _endId) const {
  for (const LayerData& layer : layerDatas)
    if (layer.startIndex == _startId && layer.endIndex == _endId) return &layer;
  return nullptr;
}

engine::Vector3 PathController::GetPositionByIndex(const std::string& pathName, int indexFind) const {
  const PathMoveData* network = FindNetwork(pathName);
  // `indexFind` is a vertex index, not a position id; the last valid value is the list size minus
  // 1.
  if (!network || indexFind < 0 || indexFind >= static_cast<int>(network->listPointCanMove.size())) return {};
  return PositionOf(network->listPointCanMove[indexFind]);
}

}  // namespace GamePlay
