// Walking networks: the edge rule, the weights, the search and the walks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/characters/character_base.h"
#include "level/game_play_manager.h"
#include "level/path/path_controller.h"
#include "level/path/path_search.h"
#include "platform/engine/object.h"
#include "support/engine_fixture.h"

namespace {

using GamePlay::CharacterBase;
using GamePlay::PathController;
using GamePlay::PathMoveData;
using GamePlay::PointChecker;
using Path = std::vector<int>;

class WalkingNetworkTest : public testing_support::EngineTest {
 protected:
  // A network "main" of points at `places`; point j can be entered from the
  // points of enters[j]. Point identities are not the indices, as on a floor.
  PathController* Build(const std::vector<engine::Vector3>& places, const std::vector<std::vector<int>>& enters) {
    engine::Object* floor = eng().CreateObject("Floor");
    PathController* paths = floor->AddComponent<PathController>();
    auto* network = floor->AddComponent<PathMoveData>();
    network->pathName = "main";
    std::vector<PointChecker*> points;
    for (size_t i = 0; i < places.size(); ++i) {
      engine::Object* o = floor->CreateChild("point" + std::to_string(i));
      o->transform()->set_localPosition(places[i]);
      points.push_back(o->AddComponent<PointChecker>());
      points.back()->pointId = 100 + static_cast<int>(i);
      network->listPointCanMove.emplace_back(points.back());
    }
    for (size_t j = 0; j < enters.size(); ++j)
      for (int i : enters[j]) points[j]->listPoint.emplace_back(points[static_cast<size_t>(i)]);
    paths->pathMoveDatas.emplace_back(network);
    paths->CreatMatrixDistance();
    return paths;
  }
  CharacterBase* Walker(int start, float speed) {
    auto* walker = eng().CreateObject("walker")->AddComponent<CharacterBase>();
    walker->speedCharacter = speed;
    walker->startIndex = start;
    walker->SetUpWhenStart(10, "main");
    return walker;
  }
};

TEST_F(WalkingNetworkTest, AnEdgeLeadsIntoThePointThatListsTheOtherAndALegOfNoLengthIsNone) {
  // 0 -> 1 only (1 lists 0); 2 stands on 1 and lists it; 3 is listed by nobody.
  PathController* paths = Build({{0, 0}, {3, 4}, {3, 4}, {9, 9}}, {{}, {0}, {1}, {}});
  const std::vector<std::vector<float>>& m = paths->FindMatrix("main")->pathMatrix;
  EXPECT_FLOAT_EQ(m[0][1], 5);
  EXPECT_EQ(m[1][0], 0) << "one-way: 0 does not list 1";
  EXPECT_EQ(m[1][2], 0) << "a leg of no length is no edge";
  EXPECT_EQ(paths->pathMatrixDatas[0].listDistanceData.size(), 2u) << "the zero leg is still a listed pair";
  EXPECT_FLOAT_EQ(paths->GetDistanceData(0, 1, "main"), 5);
  struct Case {
    int start, endId;
    Path route;
  };
  const Case cases[] = {
      {0, 2, {0, 1}},               // position id 2 is vertex 1
      {1, 1, {}},                   // against the one-way edge: out of reach
      {0, 3, {}},                   // only through the zero leg
      {0, 4, {}},                   // listed by nobody
      {0, 5, {}},                   // outside the network
      {0, 0, {}},     {2, 3, {2}},  // already there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to position " + std::to_string(c.endId));
    EXPECT_EQ(paths->CalculatorPath(c.start, c.endId, "main"), c.route);
  }
  EXPECT_TRUE(paths->CalculatorPath(0, 2, "other").empty());
  EXPECT_EQ(log().Count("k ton tai matrix data path other"), 1);
}

// Scaled by 100 in double precision first: 2.675 becomes exactly 267.5 (a tie),
// 1.005 becomes 100.4999... (below it).
TEST_F(WalkingNetworkTest, WeightsRoundHalfToEvenAtTwoDecimals) {
  const std::pair<double, float> cases[] = {{0.125, 0.12f}, {0.375, 0.38f}, {2.675, 2.68f},
                                            {1.005, 1.0f},  {0.004, 0.0f},  {0.006, 0.01f}};
  for (auto [distance, weight] : cases)
    EXPECT_FLOAT_EQ(GamePlay::PathSearch::RoundWeight(distance), weight) << distance;
}

TEST_F(WalkingNetworkTest, EqualRoutesGoThroughTheLowestIndexPickedFirstAndKeepTheFirstParent) {
  // A diamond 0 -> {1, 2} -> 3 with all legs of length 5, and the same
  // diamond whose two middle legs differ only below the rounding.
  PathController* even = Build({{0, 0}, {3, 4}, {3, -4}, {6, 0}}, {{}, {0}, {0}, {1, 2}});
  EXPECT_EQ(even->CalculatorPath(0, 4, "main"), (Path{0, 1, 3}));
  const std::vector<std::vector<float>> rounded = {{0, 5.0f, 5.0f, 0}, {0, 0, 0, 5.0f}, {0, 0, 0, 5.0f}, {0, 0, 0, 0}};
  EXPECT_EQ(GamePlay::PathSearch::ShortestPath(rounded, 0, 4), (Path{0, 1, 3}));
  // A longer first pick loses to a strictly shorter route found later.
  const std::vector<std::vector<float>> shorter = {{0, 1.0f, 2.0f, 0}, {0, 0, 0, 5.0f}, {0, 0, 0, 3.0f}, {0, 0, 0, 0}};
  EXPECT_EQ(GamePlay::PathSearch::ShortestPath(shorter, 0, 4), (Path{0, 2, 3}));
  EXPECT_TRUE(GamePlay::PathSearch::ShortestPath({}, 0, 1).empty()) << "a network with nothing to pick";
}

TEST_F(WalkingNetworkTest, AWalkIsTimedByLengthAndSpeedAndAPauseHoldsItMidLeg) {
  Build({{0, 0}, {6, 0}, {6, 3}}, {{1}, {0, 2}, {1}});
  CharacterBase* walker = Walker(0, 2);
  int arrived = 0;
  walker->MoveCharacter(
      3, [&] { ++arrived; }, false);
  RunFor(1);
  EXPECT_NEAR(walker->transform()->position().x, 2, 0.05);
  GamePlay::GamePlayManager::onGamePause->Invoke();
  const engine::Vector3 held = walker->transform()->position();
  RunFor(10);
  EXPECT_EQ(walker->transform()->position(), held);
  GamePlay::GamePlayManager::onUnPause->Invoke();
  RunFor(3.4);  // the rest of the first leg (2 s), then the second (1.5 s)
  EXPECT_EQ(arrived, 0);
  EXPECT_EQ(walker->startIndex, 0) << "the start changes when the walk ends";
  RunFor(0.15);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(walker->startIndex, 2);
  EXPECT_EQ(walker->transform()->position(), (engine::Vector3{6, 3, 0}));
  walker->MoveCharacter(
      3, [&] { ++arrived; }, false);
  EXPECT_EQ(arrived, 2) << "a walk to where it stands ends at once";
}

TEST_F(WalkingNetworkTest, KillStopsAWalkWhereItIsWithoutItsCallback) {
  Build({{0, 0}, {10, 0}}, {{1}, {0}});
  CharacterBase* walker = Walker(1, 5);
  bool arrived = false;
  walker->MoveCharacter(
      1, [&] { arrived = true; }, false);
  RunFor(1);
  walker->Kill();
  const engine::Vector3 stopped = walker->transform()->position();
  RunFor(3);
  EXPECT_FALSE(arrived);
  EXPECT_EQ(walker->transform()->position(), stopped);
  EXPECT_NEAR(stopped.x, 5, 0.1);
  EXPECT_EQ(walker->startIndex, 0);
}

TEST_F(WalkingNetworkTest, ALegOverrideSetsTheDrawingOrderWhenThatLegStartsInItsDirectionOnly) {
  PathController* paths = Build({{0, 0}, {4, 0}, {8, 0}}, {{1}, {0, 2}, {1}});
  GamePlay::LayerData leg;
  leg.startIndex = 1;
  leg.endIndex = 2;
  leg.layerCus = 7;
  paths->layerDatas.push_back(leg);
  auto* canvas = eng().CreateObject("walker")->AddComponent<engine::Canvas>();
  auto* walker = canvas->gameObject()->AddComponent<CharacterBase>();
  walker->canvas = engine::Ref<engine::Canvas>(canvas);
  walker->speedCharacter = 4;
  walker->SetUpWhenStart(10, "main");
  walker->MoveCharacter(3, nullptr, false);
  RunFor(0.5);
  EXPECT_EQ(canvas->sortingOrder, 10) << "first leg: no override";
  RunFor(1);
  EXPECT_EQ(canvas->sortingOrder, 17);
  walker->MoveCharacter(1, nullptr, false);
  RunFor(3);
  EXPECT_EQ(canvas->sortingOrder, 17) << "the way back has no record of its own";
}

}  // namespace
