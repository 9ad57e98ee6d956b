/*
 * Builds a hotel's floor from its template below an inactive holder, checks that its networks,
 * characters, items and rooms fit together, and returns the facts that the other content checks
 * compare names with. CheckFloorTemplate leads: it fetches the floor's four managing components
 * and passes their data to a FloorCheck. The order of calls matters there: Networks records the
 * size of each network, Walker marks those that characters use, and Position tests ids against the
 * marked ones. A floor that cannot be built or lacks one of the components gives nothing; other
 * problems are reported and the facts still come back.
 */
#include "floor_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/gameplay_define.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/floor/game_play_config.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_change_item_in_time.h"
#include "level/items/interact_to_do.h"
#include "level/items/interact_to_move.h"
#include "level/items/interact_to_pick_up.h"
#include "level/path/path_controller.h"
#include "level/visuals/resource_file.h"
#include "platform/engine/object.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/templates/templates.h"
#include "screens/resources/resource_manager.h"

namespace content_check {

namespace {

using GamePlay::PathMoveData;
using GamePlay::PointChecker;

// Gives index and object name, such as "3 (Door)", so that the point can be found in the template;
// an empty vertex shows as "?".
std::string VertexName(const PathMoveData& network, size_t i) {
  const PointChecker* p = network.listPointCanMove[i].get();
  return std::to_string(i) + " (" + (p ? p->gameObject()->name() : "?") + ")";
}

// The vertices reached from vertex 0 along the edges, or against them.
std::vector<bool> Reached(const std::vector<std::vector<float>>& m, bool forward) {
  std::vector<bool> seen(m.size(), false);
  // Without this, marking vertex 0 below would write past the end of an empty list.
  if (m.empty()) return seen;
  std::vector<size_t> open{0};
  seen[0] = true;
  while (!open.empty()) {
    const size_t v = open.back();
    open.pop_back();
    for (size_t k = 0; k < m.size(); ++k) {
      // A value above 0 at row v, column k is an edge from v to k; going against the edges reads
      // the column instead. With a single edge from 0 to 1, the forward walk finds both vertices
      // and the backward walk only vertex 0.
      const float w = forward ? m[v][k] : m[k][v];
      if (w > 0 && !seen[k]) {
        // Marked when it is put on the list, not when it is taken off, so no vertex is added twice
        // and loops in the network come to an end.
        seen[k] = true;
        open.push_back(k);
      }
    }
  }
  return seen;
}

// Gathers what the networks offer and tests the rest of the floor against it. Problems go to the
// shared Check, which counts them, so that object must outlive this one.
class FloorCheck {
 public:
  FloorCheck(Check& c, fs::path file, int hotel)
      : c_(c), file_(std::move(file)), where_("hotel " + std::to_string(hotel)) {}

  void Problem(const std::string& entry, const std::string& what) { c_.Problem(file_, where_ + " " + entry, what); }

  // Each network: its points, their ids and its connection.
  void Networks(GamePlay::PathController& paths) {
    for (const engine::Ref<PathMoveData>& ref : paths.pathMoveDatas) {
      const PathMoveData* network = ref.get();
      if (!network) continue;
      const std::string name = network->pathName.value_or("");
      const std::string entry = "network " + name;
      std::map<int, size_t> ids;
      for (size_t i = 0; i < network->listPointCanMove.size(); ++i) {
        const PointChecker* p = network->listPointCanMove[i].get();
        // An empty vertex is reported and passed over, but it keeps its index and counts in the
        // size below, so the other vertices keep their numbers.
        if (!p) {
          Problem(entry, "vertex " + std::to_string(i) + " is no point");
          continue;
        }
        // The map keeps the first vertex with an id, so the message can name both. Ids 1, 2, 1
        // report vertices 0 and 2.
        if (auto [it, fresh] = ids.emplace(p->pointId, i); !fresh)
          Problem(entry, "point id " + std::to_string(p->pointId) + " is used by vertices " +
                             VertexName(*network, it->second) + " and " + VertexName(*network, i));
        for (const engine::Ref<PointChecker>& from : p->listPoint) {
          // Compared by address and not by pointId, so a point of another network with the same id
          // does not pass.
          const bool inside = std::any_of(network->listPointCanMove.begin(), network->listPointCanMove.end(),
                                          [&](const auto& q) { return q.get() == from.get(); });
          if (!inside) Problem(entry, "vertex " + VertexName(*network, i) + " is entered from a point of no network");
        }
      }
      sizes_[name] = static_cast<int>(network->listPointCanMove.size());
    }
    // The game's own routine works out the distances, so the walk below follows the edges the game
    // itself sees. It has to run before the matrices are read.
    paths.CreatMatrixDistance();
    for (const GamePlay::ArrayMatrixData& matrix : paths.arrMartixDatas) {
      const PathMoveData* network = paths.FindNetwork(matrix.pathName);
      if (!network || matrix.pathMatrix.empty()) continue;
      // Both directions are needed because edges may be one-way. If vertex 0 reaches all the
      // others and all of them reach vertex 0, then any vertex can get to any other by way of it.
      for (bool forward : {true, false}) {
        const std::vector<bool> seen = Reached(matrix.pathMatrix, forward);
        std::string cut;
        for (size_t v = 0; v < seen.size(); ++v)
          if (!seen[v]) cut += (cut.empty() ? "" : ", ") + VertexName(*network, v);
        // One message per direction lists all the vertices cut off, instead of one message for
        // each.
        if (cut.empty()) continue;
        Problem("network " + matrix.pathName, forward ? "vertex " + VertexName(*network, 0) + " cannot reach " + cut
                                                      : cut + " cannot reach vertex " + VertexName(*network, 0));
      }
    }
  }

  // A network the characters name, with a start vertex inside it.
  void Walker(const std::string& who, const std::optional<std::string>& path, int start) {
    auto it = sizes_.find(path.value_or(""));
    if (it == sizes_.end()) {
      Problem(who, "walks on network \"" + path.value_or("") + "\", which the floor does not have");
      return;
    }
    // Marked even if the start vertex turns out wrong, so the position ids are still tested
    // against this network.
    used_.insert(it->first);
    // Start vertices count from 0 while position ids count from 1: in a network of 8 points a
    // start may be 0..7 and a position 1..8.
    if (start < 0 || start >= it->second)
      Problem(who, "starts on vertex " + std::to_string(start) + ", outside network " + it->first);
  }

  // A position id inside every network the characters walk on.
  void Position(const std::string& entry, int id, bool noneAllowed = false) {
    // Fields that may stay unset hold -1; callers say so through noneAllowed, and elsewhere -1 is
    // reported as out of range.
    if (noneAllowed && id == -1) return;
    // The id has to fit all the networks in use, not just one. With networks of 12 and 9 points,
    // id 10 is reported for the second. While no Walker call has succeeded the set is empty and no
    // id is tested.
    for (const std::string& name : used_) {
      const int count = sizes_[name];
      if (id < 1 || id > count)
        Problem(entry, "position id " + std::to_string(id) + " is outside network " + name + " (1.." +
                           std::to_string(count) + ")");
    }
  }

  // The name appears both as folder and as file, so a character called "Maid" needs Maid/Maid.json
  // below the character archives.
  void Character(const std::string& who, const std::string& name) {
    const fs::path archive = c_.content() / "archives" / GameplayDefine::PathFileCharacter / name / (name + ".json");
    if (!fs::exists(archive)) Problem(who + " " + name, "has no character archive");
  }

 private:
  Check& c_;
  fs::path file_;
  std::string where_;
  std::map<std::string, int> sizes_;  // network name -> vertex count
  std::set<std::string> used_;
};

// Reports any count other than one, but goes on with the first component found so that the later
// checks still run. Null comes back only when there is none.
template <class T>
T* One(engine::Object* floor, FloorCheck& check, const char* type) {
  std::vector<T*> found = floor->GetComponentsInChildren<T>(true);
  if (found.size() != 1) check.Problem("template", std::to_string(found.size()) + " " + type + " components, not 1");
  return found.empty() ? nullptr : found.front();
}

}  // namespace

// The built-in archives come first, then the download folder, which has one more folder level per
// hotel. For hotel 3 both end in Hotel3/hotel3/hotel3.json.
std::optional<fs::path> FloorTemplateFile(const Check& c, int hotel) {
  const std::string n = std::to_string(hotel);
  const fs::path relative = fs::path("Hotel" + n) / ("hotel" + n) / ("hotel" + n + ".json");
  for (const fs::path& file : {c.content() / "archives/GamePlayData/Hotel" / relative,
                               c.content() / "downloads/hotels" / ("hotel" + n) / relative})
    if (fs::exists(file)) return file;
  return std::nullopt;
}

std::optional<FloorFacts> CheckFloorTemplate(Check& c, const fs::path& file, int hotel) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::shared_ptr<const engine::TemplateAsset> asset = engine::Templates::Parse(file.string(), text.str(), &error);
  if (!asset) {
    c.Problem(file, "template", error);
    return std::nullopt;
  }
  // The game registers the hotel's atlases before it makes the floor; the
  // drawn ones stand here by their sprite names, so pictures the floor names resolve.
  for (const std::string& atlas : {"atlas" + std::to_string(hotel), "upgrade" + std::to_string(hotel)}) {
    const fs::path art = c.DrawnAtlas(atlas);
    // An atlas without an art folder is left unregistered here.
    if (!fs::is_directory(art)) continue;
    auto names = std::make_shared<engine::MemorySpriteAtlas>();
    for (const auto& entry : fs::directory_iterator(art))
      if (entry.path().extension() == ".svg") {
        // The sprite carries a name and no picture, which is enough for looking it up by name.
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = entry.path().stem().string();
        names->Add(std::move(sprite));
      }
    // Has to come before the floor is instantiated, because that is when its sprite names are
    // looked up. The hotel number in the atlas name keeps hotels checked in the same run apart.
    engine::SpriteAtlases::Register(atlas, std::move(names));
  }
  // Built below an inactive holder: every field and reference set, nothing awake.
  engine::Object* holder = engine::NewObject("floor check");
  holder->SetActive(false);
  engine::Object* floor = engine::Templates::Instantiate(*asset, holder);
  if (!floor) {
    c.Problem(file, "template", "does not instantiate");
    return std::nullopt;
  }
  FloorCheck check(c, file, hotel);
  auto* config = One<GamePlay::GamePlayConfig>(floor, check, "GamePlayConfig");
  auto* paths = One<GamePlay::PathController>(floor, check, "PathController");
  auto* guests = One<GamePlay::CustomerManager>(floor, check, "CustomerManager");
  auto* items = One<GamePlay::InteractItemManager>(floor, check, "InteractItemManager");
  // Tested after all four lookups, so one run names each component that is absent.
  if (!config || !paths || !guests || !items) return std::nullopt;

  check.Networks(*paths);
  check.Walker("guests", guests->cusPath, guests->cusStartIndex);
  check.Walker("main character", guests->mainCharPath, guests->mainCharStartIndex);
  check.Walker("receptionist", guests->receptionPath, guests->receptionStartIndex);
  if (guests->listCustomerName.empty()) check.Problem("guests", "no guest template");
  for (const std::string& name : guests->listCustomerName) check.Character("guest template", name);
  // The two staff names do not come from the floor but are fixed in ResourceManager, so the same
  // archives are needed for each hotel.
  check.Character("staff", GamePlay::ResourceManager::mainCharName);
  check.Character("staff", GamePlay::ResourceManager::receptionName);

  // Filled with copies, since the floor these lists belong to is destroyed before the facts are
  // returned.
  FloorFacts facts;
  facts.stepDefine = config->stepDefine;
  facts.rooms = config->listRoom;
  facts.foods = config->listFoodInfor;
  for (const GamePlay::FoodInfor& food : config->listFoodInfor) {
    const std::string entry = "step " + food.nameCode.value_or("?");
    for (int id : food.listIdPostion) check.Position(entry, id);
    check.Position(entry + " missOrderGoToId", food.missOrderGoToId, true);
    check.Position(entry + " doneOrderGoToId", food.doneOrderGoToId, true);
    // A food enters only with both a code and a bonus name; CheckUpgrades later looks for an
    // upgrade row with that name.
    if (food.nameCode && food.bonusPatience) facts.bonusPatience[*food.nameCode] = *food.bonusPatience;
  }
  // The counterpart of the food test in CheckFloor: there a record needs a step or a carried item
  // that offers it, here a step code needs a record.
  for (const GamePlay::StepDefine& step : config->stepDefine)
    for (const std::string& code : step.subOrder)
      if (!config->GetFoodInforByNameCode(code)) check.Problem("step code " + code, "has no step record");

  // The manager keeps items and position ids in two separate lists, which must be equally long to
  // give one id per item.
  if (items->listInteractItem.size() != items->listPosInteractId.size())
    check.Problem("InteractItemManager", "holds " + std::to_string(items->listInteractItem.size()) + " items and " +
                                             std::to_string(items->listPosInteractId.size()) + " position ids");
  for (int id : items->listPosInteractId) check.Position("InteractItemManager", id);
  for (const GamePlay::RoomInfor& room : config->listRoom) {
    const std::string name = room.roomName.value_or("");
    check.Position("room " + name, room.roomPositionId);
    bool found = false;
    for (const engine::Ref<GamePlay::InteractItemBase>& ref : items->listInteractItem) {
      // The cast gives null for an empty reference and for other kinds of item, so only items of
      // this type can stand for a room. The link between the two is the object's name, which must
      // equal roomName exactly.
      const auto* item = dynamic_cast<const GamePlay::InteractToMove*>(ref.get());
      if (!item || item->gameObject()->name() != name) continue;
      found = true;
      const GamePlay::ResourceFile* resource = item->resourceFile.get();
      // An item without a resource counts as -1. Valid positions start at 1, so it cannot match a
      // room that is placed correctly.
      const int itemId = resource ? resource->positionId : -1;
      if (itemId != room.roomPositionId)
        check.Problem("room " + name, "has position id " + std::to_string(room.roomPositionId) + ", its item " +
                                          std::to_string(itemId));
    }
    if (!found) check.Problem("room " + name, "has no room item in the InteractItemManager");
  }
  // What the staff carry: every handed-out item needs a record for its picture in the hands.
  std::vector<std::string> handedOut;
  for (const auto* shelf : floor->GetComponentsInChildren<GamePlay::InteractToPickUp>(true))
    if (shelf->data) handedOut.push_back(shelf->data->pickItemCode);
  // An empty itemTake means that the machine hands nothing out, so it needs no record.
  for (const auto* machine : floor->GetComponentsInChildren<GamePlay::InteractToDo>(true))
    if (machine->data && !machine->data->itemTake.empty()) handedOut.push_back(machine->data->itemTake);
  for (const auto* change : floor->GetComponentsInChildren<GamePlay::InteractToChangeItemInTime>(true))
    if (change->data && !change->data->itemTake.empty()) handedOut.push_back(change->data->itemTake);
  for (const std::string& code : handedOut) {
    // Entered even when the record is absent, because the floor does hand the item out; CheckFloor
    // uses this set to accept foods that no step position offers.
    facts.carried.insert(code);
    if (!config->GetFoodInforByNameCode(code)) check.Problem("item " + code, "is handed out but has no step record");
  }
  for (const GamePlay::ResourceFile* resource : floor->GetComponentsInChildren<GamePlay::ResourceFile>(true)) {
    // An item may stand at no position, so -1 is allowed here, unlike for the ids listed by the
    // InteractItemManager.
    check.Position("item " + resource->gameObject()->name(), resource->positionId, true);
    // Items without a configuration name cannot be upgraded by name and are left out of the facts,
    // so CheckUpgrades does not ask for a row for them.
    if (resource->upgradeByConfigName && !resource->upgradeByConfigName->empty())
      facts.items.push_back({resource->upgradeByConfigName, resource->gameObject()->name()});
  }
  // Comes last because the components and resources used above all belong to the tree below the
  // holder.
  engine::Destroy(holder);
  return facts;
}

}  // namespace content_check
