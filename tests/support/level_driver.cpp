/*
 * Runs a level without a player by setting up the game's managers, advancing the engine's clock
 * and sending taps at screen points. The constructor loads the data, Prepare sets the level up,
 * and Begin starts it once the guest pool is ready; Advance and AdvanceUntil then move time on.
 * Taps by position or by name both end in PressFloorObject, which checks the hit test first.
 * Readings come from the game's static instances, so they show the current level whichever driver
 * asks.
 */
#include "support/level_driver.h"

#include "foundation/tables/table_manager.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/flow/level_canvas_scaler.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "level/items/interact_item_manager.h"
#include "level/tutorial/tutorial_controller.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/templates/templates.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "screens/downloads/download_data.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/resource_manager.h"

namespace testing_support {

using GamePlay::CustomerController;
using GamePlay::CustomerManager;
using GamePlay::GamePlayManager;

// Active state is not checked, so a hidden object can be returned; a tap on it still has to pass
// the hit test.
engine::Object* FindFloorObject(const std::string& name) {
  const GamePlayManager* manager = GamePlayManager::Instance();
  engine::Object* root = manager ? manager->objGamePlay.get() : nullptr;
  if (!root) return nullptr;
  // Breadth first: an item's own object before a picture of the same name inside it.
  std::vector<engine::Object*> level{root};
  while (!level.empty()) {
    std::vector<engine::Object*> next;
    for (engine::Object* o : level) {
      if (o->name() == name) return o;
      for (size_t i = 0; i < o->childCount(); ++i) next.push_back(o->GetChild(i));
    }
    level = std::move(next);
  }
  return nullptr;
}

// The centre is the midpoint of two opposite corners: (100, 200) and (300, 260) give (200, 230).
// An object without a rect gives its transform position, and null gives a default vector.
engine::Vector2 ScreenPointOf(const engine::Object* object) {
  const engine::RectTransform* rect = object ? object->rectTransform() : nullptr;
  if (!rect) return object ? object->transform()->position().xy() : engine::Vector2{};
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  return ((corners[0] + corners[2]) * 0.5f).xy();
}

// The hit may land on a child, such as a picture inside the item, so its parents are climbed in
// search of the target.
bool PressFloorObject(engine::Object* target) {
  if (!target) return false;
  const engine::Vector2 point = ScreenPointOf(target);
  const engine::HitResult hit = engine::HitTest::At(point);
  bool onTarget = false;
  for (const engine::Object* o = hit.target.get(); o; o = o->parent())
    if (o == target) onTarget = true;
  // Leaving before the tap matters: otherwise whatever covers the target would receive it and the
  // level would change.
  if (!onTarget) return false;
  engine::EventSystem::Current().Tap(point);
  return true;
}

LevelDriver::LevelDriver(engine::HeadlessDriver& driver, int hotel, uint32_t seed) : driver_(driver) {
  // Seeding comes before the tables, floor and level are loaded, so that random draws made during
  // set-up repeat with the seed too.
  engine::Random::InitState(seed);
  // The run's start-up is over: the analytics facade the goal banner wakes
  // must not start it again in the middle of a level.
  DownloadData::Instance()->checkCalls = 1;
  TableManager::Instance()->Init();
  GamePlay::GamePlayDataManager::GetGeneralData();
  engine::Object* holder = engine::NewObject("GamePlayManager");
  engine::DontDestroyOnLoad(holder);
  level_ = holder->AddComponent<GamePlayManager>();
  holder->AddComponent<GamePlay::LevelCanvasScaler>();
  engine::Object* root = holder->CreateChild("RootGamePlay");
  level_->rootGamePlay = engine::Ref<engine::Object>(root);
  engine::Templates::Instantiate("Scenes/DownloadData/UiCanvasGameplay");
  // The hotel is set ahead of the two loads below, which take no hotel argument.
  GamePlayManager::currentHotel = hotel;
  GamePlay::ResourceManager::Instance()->LoadHotelResource();
  GamePlay::GamePlayDataManager::Instance()->ParseLevelData();
}

// The constructor has already parsed the authored levels, so this entry replaces theirs or adds a
// new number. Call it before Prepare or Enter sets the level up.
void LevelDriver::UseLevel(int number, const GamePlay::LevelData& record) {
  GamePlay::GamePlayDataManager::Instance()->allLevelData[number] = record;
}

// The general data is static, so the timing set is not tied to one driver and can be seen by later
// ones.
void LevelDriver::UseTiming(const std::string& name, const TimeConfig& timing) {
  GamePlay::GamePlayDataManager::generalData->configType[name] = timing;
}

// Begin is skipped when the set-up fails, so no time is spent waiting for a pool.
bool LevelDriver::Enter(int number) { return Prepare(number) && Begin(); }

// The level number and the tutorial mark must be in place before SetUpLevel runs; KeepTutorials
// therefore has to be called earlier.
bool LevelDriver::Prepare(int number) {
  GamePlayManager::currentLevel = number;
  if (!tutorials_) GamePlay::TutorialController::MarkDone(GamePlayManager::currentHotel.get(), number);
  return level_->SetUpLevel();
}

// A missing guest manager counts as not ready rather than as a failure, because the characters
// arrive a frame after set-up. StartLevel runs only once the pool is complete. The two waits have
// separate limits, 5 and then 6 seconds of driver time.
bool LevelDriver::Begin() {
  const bool pool = driver_.RunUntil(
      [] {
        const CustomerManager* guests = CustomerManager::Instance();
        return guests && guests->DoneCreatCus();
      },
      5);
  if (!pool) return false;
  level_->StartLevel();
  return driver_.RunUntil([] { return !PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal); }, 6);
}

void LevelDriver::Advance(double seconds) { driver_.RunFor(seconds); }

bool LevelDriver::AdvanceUntil(const std::function<bool()>& condition, double maxSeconds) {
  return driver_.RunUntil(condition, maxSeconds);
}

CustomerManager* LevelDriver::guestManager() const { return CustomerManager::Instance(); }

engine::Object* LevelDriver::floor() const { return level_->objGamePlay.get(); }

// Only the first item at the position is pressed, through its touch area if it has one, otherwise
// through its own object. False covers no manager, an empty position and a covered item alike.
bool LevelDriver::TapPosition(int positionId) {
  const GamePlay::InteractItemManager* items = GamePlay::InteractItemManager::Instance();
  if (!items) return false;
  const std::vector<GamePlay::InteractItemBase*> place = items->ItemsAt(positionId);
  if (place.empty()) return false;
  const GamePlay::TouchArea* area = place.front()->touchArea.get();
  return PressFloorObject(area ? area->gameObject() : place.front()->gameObject());
}

bool LevelDriver::TapObject(const std::string& name) { return PressFloorObject(FindFloorObject(name)); }

namespace {

// The values are a snapshot and do not follow the guest as play goes on, whereas `guest` still
// points to the live controller.
GuestView ViewOf(CustomerController* c) {
  GuestView v;
  v.guest = c;
  v.name = c->gameObject()->name();
  v.status = c->status;
  v.step = c->currentFoodInfor ? c->currentFoodInfor->nameCode.value_or("") : "";
  v.stepIndex = c->currentFoodIndex;
  v.queue = c->currentDic;
  v.place = c->indexInDic;
  v.vertex = c->startIndex;
  v.walking = c->mySequence.IsActive();
  // Without a bubble the defaults stay: not showing, Happy and a fill of 0. Check bubbleShowing
  // before reading anything into the mood.
  if (const GamePlay::OrderPanel* panel = c->bubble.get()) {
    v.bubbleShowing = panel->IsShowing();
    v.mood = panel->status;
    v.fill = panel->Fill();
  }
  v.inRoom = c->isInRoom;
  v.room = c->roomInfor.roomName.value_or("");
  return v;
}

}  // namespace

// Inactive pool members are left out, so an index here is not a pool index and can shift between
// calls.
std::vector<GuestView> LevelDriver::Guests() const {
  std::vector<GuestView> views;
  const CustomerManager* guests = guestManager();
  if (!guests) return views;
  for (const engine::Ref<CustomerController>& ref : guests->listCustomer)
    if (CustomerController* c = ref.get(); c && c->gameObject()->activeSelf()) views.push_back(ViewOf(c));
  return views;
}

// An unknown name or a missing manager gives a default view, recognisable by its null `guest`.
GuestView LevelDriver::Guest(const std::string& name) const {
  if (const CustomerManager* guests = guestManager())
    for (const engine::Ref<CustomerController>& ref : guests->listCustomer)
      if (CustomerController* c = ref.get(); c && c->gameObject()->name() == name) return ViewOf(c);
  return {};
}

// This is a reference to the running counters, so copy it to compare values before and after a
// step.
const GamePlay::LevelData& LevelDriver::Counters() const { return *GamePlayManager::dataCount; }

bool LevelDriver::HasResult() const { return GamePlayManager::HasGameResult(); }

GamePlay::GamePreviousState LevelDriver::Result() const { return GamePlayManager::previousState.get(); }

// Each guest gets its own copy of the order, keeping num_cus equal to the number of orders: 3
// guests give 3 equal entries. Fields not set here keep their defaults.
GamePlay::LevelData LevelRecord(int guests, int timeLimit, const GamePlay::OrderTemplate& order,
                                const std::string& timing) {
  GamePlay::LevelData record;
  record.num_cus = guests;
  record.time_limit = timeLimit;
  record.time_config = timing;
  for (int i = 0; i < guests; ++i) record.orders.push_back(order);
  return record;
}

}  // namespace testing_support
