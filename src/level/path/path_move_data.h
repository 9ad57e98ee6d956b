#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"

namespace GamePlay {

// A walkable point of the floor; its world position is the vertex position.
// An edge leads from point A to point B exactly when B lists a point with
// A's identity, so a network is one-way unless both ways are listed.
class PointChecker : public engine::Component {
 public:
  int pointId = -1;
  std::vector<engine::Ref<PointChecker>> listPoint;  // the points this one can be entered from

  JSON_FIELDS_BEGIN(PointChecker)
  JSON_FIELD(pointId)
  JSON_FIELD(listPoint)
  JSON_FIELDS_END
};

// A named walking network: its points in vertex-index order. A position id
// is a vertex index + 1.
class PathMoveData : public engine::Component {
 public:
  std::optional<std::string> pathName;
  std::vector<engine::Ref<PointChecker>> listPointCanMove;

  JSON_FIELDS_BEGIN(PathMoveData)
  JSON_FIELD(pathName)
  JSON_FIELD(listPointCanMove)
  JSON_FIELDS_END
};

// One edge of a network with its exact length.
struct MatrixPosData {
  int indexStart = 0;
  int indexEnd = 0;
  float distance = 0;
};

struct MatrixPathData {
  std::string pathName;
  std::vector<MatrixPosData> listDistanceData;
};

// [i][j]: the rounded weight of the edge from vertex i to vertex j, 0 = none.
struct ArrayMatrixData {
  std::string pathName;
  std::vector<std::vector<float>> pathMatrix;
};

// Drawing-order and animation overrides for one directed leg.
struct LayerData {
  int startIndex = 0;
  int endIndex = 0;
  int layerCus = 0;
  int layerMainChar = 0;
  int layerReception = 0;
  std::optional<std::string> mainCharAnim;
  std::optional<std::string> cusAnim;
  std::optional<std::string> receptionAnim;
  bool forceInitialize = false;

  JSON_FIELDS_BEGIN(LayerData)
  JSON_FIELD(startIndex)
  JSON_FIELD(endIndex)
  JSON_FIELD(layerCus)
  JSON_FIELD(layerMainChar)
  JSON_FIELD(layerReception)
  JSON_FIELD(mainCharAnim)
  JSON_FIELD(cusAnim)
  JSON_FIELD(receptionAnim)
  JSON_FIELD(forceInitialize)
  JSON_FIELDS_END
};

}  // namespace GamePlay
