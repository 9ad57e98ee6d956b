#pragma once

#include <string>
#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/path/path_move_data.h"
#include "platform/core/math.h"
#include "platform/json/record.h"

namespace GamePlay {

// The floor's walking networks (a scene singleton of the floor template).
// The weights are built once per floor from the instantiated, scaled
// template; every walk searches afresh.
class PathController : public SingletonOnce<PathController> {
 public:
  static constexpr int NO_PARENT = -1;

  std::vector<engine::Ref<PathMoveData>> pathMoveDatas;
  std::vector<MatrixPathData> pathMatrixDatas;  // built: per network its edges with exact lengths
  std::vector<ArrayMatrixData> arrMartixDatas;  // built: per network its weight matrix
  bool doneGenerateMatrix = false;
  std::vector<LayerData> layerDatas;

  JSON_FIELDS_BEGIN(PathController)
  JSON_FIELD(pathMoveDatas)
  JSON_FIELD(layerDatas)
  JSON_FIELDS_END

  // Builds the edge lists and matrices of every network, once.
  void CreatMatrixDistance();
  // At least one network's edge list exists.
  bool DoneCreatMatrix() const { return !pathMatrixDatas.empty(); }
  // The shortest walk from vertex `startVertex` to position id `endId`,
  // start first; empty (logged) for an unknown network, empty for an end
  // outside it or out of reach.
  std::vector<int> CalculatorPath(int startVertex, int endId, const std::string& pathName) const;
  // The exact length of the edge from vertex `startIndex` to `endIndex`; 0 when there is none.
  float GetDistanceData(int startIndex, int endIndex, const std::string& pathName) const;
  // The first override of that directed leg, or nothing.
  const LayerData* GetLayerData(int _startId, int _endId) const;
  // The world position of a vertex; zero for an unknown network or vertex.
  engine::Vector3 GetPositionByIndex(const std::string& pathName, int indexFind) const;

  // The network of that name, or nothing.
  const PathMoveData* FindNetwork(const std::string& pathName) const;
  const ArrayMatrixData* FindMatrix(const std::string& pathName) const;
};

}  // namespace GamePlay
