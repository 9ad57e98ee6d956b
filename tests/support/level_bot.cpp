#include "support/level_bot.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "level/characters/customer_controller.h"
#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/floor/food_infor.h"
#include "level/game_play_manager.h"
#include "level/items/interact_to_check_in.h"
#include "level/items/interact_to_move.h"
#include "level/items/interact_to_pick_up.h"
#include "level/ui/boost_gameplay_controller.h"
#include "level/ui/hand_ui_controller.h"
#include "level/ui/ui_second_chance.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "support/level_bot_hotels.h"
#include "support/tap.h"

namespace testing_support {

namespace level_bot {

using GamePlay::BubbleStatus;
using GamePlay::CharacterStatus;
using GamePlay::InteractToMove;
using GamePlay::ItemStatus;

// Shown on the floor: active and not shrunk to nothing (a locked item).
bool Shown(const engine::Component* c) {
  if (!c || !c->gameObject()->activeInHierarchy()) return false;
  for (const engine::Object* o = c->gameObject(); o; o = o->parent())
    if (o->transform()->localScale().x <= 0) return false;
  return true;
}

std::vector<InteractToMove*> Rooms() {
  std::vector<InteractToMove*> rooms;
  for (InteractToMove* r : engine::FindObjectsOfType<InteractToMove>())
    if (Shown(r)) rooms.push_back(r);
  std::sort(rooms.begin(), rooms.end(), [](auto* a, auto* b) { return a->GetPosId() < b->GetPosId(); });
  return rooms;
}

InteractToMove* RoomNamed(const std::string& name) {
  for (InteractToMove* r : Rooms())
    if (r->gameObject()->name() == name || r->NameCode() == name) return r;
  return nullptr;
}

// The shelf handing out `item`, shown on the floor, or nothing.
GamePlay::InteractToPickUp* ShelfOf(const std::string& item) {
  for (GamePlay::InteractToPickUp* p : engine::FindObjectsOfType<GamePlay::InteractToPickUp>())
    if (p->data && p->data->pickItemCode == item && Shown(p)) return p;
  return nullptr;
}

// An order a guest in a room shows: what it asks for and the room to bring it to.
struct RoomOrder {
  std::string food;
  int machine = -1;
  InteractToMove* room = nullptr;
  float fill = 0;
};

std::vector<RoomOrder> RoomOrders(const LevelDriver& play) {
  std::vector<RoomOrder> orders;
  for (const GuestView& g : play.Guests()) {
    if (g.status != CharacterStatus::InRoom || !g.bubbleShowing || g.step.empty()) continue;
    const std::optional<GamePlay::FoodInfor>& step = g.guest->currentFoodInfor;
    InteractToMove* room = RoomNamed(g.room);
    if (!step || !room || room->status != ItemStatus::Order) continue;
    orders.push_back({g.step, step->touchId, room, g.fill});
  }
  return orders;
}

bool Holds(const std::vector<std::string>& hands, const std::string& item) {
  return std::find(hands.begin(), hands.end(), item) != hands.end();
}

int FreeHands(const std::vector<std::string>& hands) {
  return static_cast<int>(std::count(hands.begin(), hands.end(), std::string()));
}

}  // namespace level_bot

using namespace level_bot;

bool LevelBot::Tap(const std::string& object) {
  const bool hit = play_.TapObject(object);
  taps_ += hit ? 1 : 0;
  return hit;
}

void LevelBot::Think() {
  if (play_.HasResult()) return;
  Boosters();
  Receptionist();
  MainCharacter();
  taps_ += level_bot_hotels::CounterWork(play_);
}

void LevelBot::Receptionist() {
  GamePlay::ReceptionistController* desk = GamePlay::ReceptionistController::Instance();
  if (!desk) return;
  const std::vector<InteractToMove*> rooms = Rooms();
  for (const GuestView& g : play_.Guests()) {
    if (g.walking || !g.bubbleShowing || g.place != 0) continue;
    if (g.status == CharacterStatus::CheckIn && g.step.rfind("checkin", 0) == 0) {
      // The marks say which rooms are free for this guest; the wished one first.
      std::vector<InteractToMove*> marked;
      bool anyFree = false;
      for (InteractToMove* r : rooms) {
        if (r->CurrentState() == "enable") marked.push_back(r);
        anyFree = anyFree || r->status == ItemStatus::Free;
      }
      if (!marked.empty()) {
        InteractToMove* pick = marked.front();
        for (InteractToMove* r : marked)
          if (g.step == "checkin_" + r->gameObject()->name()) pick = r;
        if (play_.TapPosition(pick->GetPosId())) ++taps_;
      } else if (anyFree) {
        for (GamePlay::InteractToCheckIn* d : engine::FindObjectsOfType<GamePlay::InteractToCheckIn>())
          if (d->NameCode() == g.queue && !desk->IsContainPositon(d->positionId) && !desk->IsMaxCachePosition() &&
              play_.TapPosition(d->positionId))
            ++taps_;
      }
    } else if (g.status == CharacterStatus::CheckOut) {
      for (GamePlay::InteractToCheckOut* d : engine::FindObjectsOfType<GamePlay::InteractToCheckOut>())
        if (d->NameCode() == g.queue && !desk->IsContainPositon(d->positionId) && !desk->IsMaxCachePosition() &&
            play_.TapPosition(d->positionId))
          ++taps_;
    }
  }
}

void LevelBot::MainCharacter() {
  GamePlay::PlayerController* me = GamePlay::PlayerController::Instance();
  if (!me) return;
  // A person taps ahead: the queued places (their markers show) are errands
  // already given; a room queued is served or cleaned already.
  const std::vector<int>& queued = me->listCachePositionMove;
  auto isQueued = [&](int pos) { return std::find(queued.begin(), queued.end(), pos) != queued.end(); };
  const int busy = me->status == CharacterStatus::Free ? -1 : lastTap_;
  auto taken = [&](int pos) { return pos == busy || isQueued(pos); };
  const std::vector<std::string> hands = me->HeldItems();
  std::vector<RoomOrder> orders = RoomOrders(play_);
  std::erase_if(orders, [&](const RoomOrder& o) { return taken(o.room->GetPosId()); });
  // The most impatient first.
  std::stable_sort(orders.begin(), orders.end(),
                   [](const RoomOrder& a, const RoomOrder& b) { return a.fill < b.fill; });
  std::vector<InteractToMove*> dirty;
  bool freeRoom = false;
  for (InteractToMove* r : Rooms()) {
    if (r->status == ItemStatus::Dirty && !taken(r->GetPosId())) dirty.push_back(r);
    freeRoom = freeRoom || r->status == ItemStatus::Free;
  }
  bool guestWaits = false;
  for (const GuestView& g : play_.Guests()) guestWaits = guestWaits || g.status == CharacterStatus::CheckIn;
  GamePlay::InteractToPickUp* shelf = ShelfOf("broom");
  const int shelfPos = shelf ? GamePlay::PositionOf(shelf->resourceFile.get()) : -1;
  // Hands: free now, less the pickups already queued.
  int free = FreeHands(hands);
  for (int pos : queued)
    if (pos == shelfPos)
      --free;
    else
      for (const GuestView& g : play_.Guests())
        if (g.guest->currentFoodInfor && g.guest->currentFoodInfor->touchId == pos) {
          --free;
          break;
        }
  int room = 4 - me->GetNumPositon();
  auto tap = [&](int pos) {
    if (room <= 0 || !play_.TapPosition(pos)) return false;
    ++taps_;
    --room;
    lastTap_ = pos;
    return true;
  };
  // What is in hand goes to whoever wants it.
  std::vector<std::string> spare = hands;
  for (auto o = orders.begin(); o != orders.end();)
    if (auto h = std::find(spare.begin(), spare.end(), o->food); h != spare.end() && tap(o->room->GetPosId())) {
      h->clear();
      o = orders.erase(o);
    } else {
      ++o;
    }
  if (Holds(spare, "broom") && !dirty.empty() && tap(dirty.front()->GetPosId())) dirty.erase(dirty.begin());
  const bool broomComing = Holds(hands, "broom") || (shelfPos >= 0 && isQueued(shelfPos));
  auto clean = [&] {
    if (free > 0 && room >= 2 && shelf && !dirty.empty() && !broomComing && tap(shelfPos)) {
      tap(dirty.front()->GetPosId());
      dirty.erase(dirty.begin());
      --free;
    }
  };
  // A room is needed before anything else when a guest waits for one.
  if (guestWaits && !freeRoom) clean();
  for (const RoomOrder& o : orders) {
    if (free <= 0 || room < 2) break;
    const std::vector<int> route = level_bot_hotels::FetchRoute(o.machine);
    if (o.machine >= 0 && room > static_cast<int>(route.size()) && std::all_of(route.begin(), route.end(), tap)) {
      tap(o.room->GetPosId());
      --free;
    }
  }
  clean();
  // Both hands full of what nobody asks for: throw one away, unless the level forbids it.
  if (FreeHands(hands) == 0 && queued.empty() && me->status == CharacterStatus::Free && !orders.empty() &&
      !play_.level()->currentLevelData.no_trash)
    if (GamePlay::HandUiController* ui = engine::FindObjectOfType<GamePlay::HandUiController>())
      if (engine::Button* left = ui->btnHandLeft.get(); left && testing_support::Tap(left->gameObject())) ++taps_;
}

void LevelBot::Boosters() {
  GamePlay::BoostGameplayController* bar = engine::FindObjectOfType<GamePlay::BoostGameplayController>();
  if (!bar) return;
  bool angry = false;
  for (const GuestView& g : play_.Guests()) angry = angry || (g.bubbleShowing && g.mood == BubbleStatus::Angry);
  bool dirty = false;
  for (InteractToMove* r : Rooms()) dirty = dirty || r->status == ItemStatus::Dirty;
  if (angry && bar->isUnlockRocket && bar->numRocket > 0 && bar->btnRocket.get() &&
      testing_support::Tap(bar->btnRocket->gameObject()))
    ++taps_;
  else if (dirty && bar->isUnlockGen && bar->numGenie > 0 && bar->btnGenie.get() &&
           testing_support::Tap(bar->btnGenie->gameObject()))
    ++taps_;
}

bool LevelBot::PlayUntilResult(double maxSeconds, double thinkEvery) {
  const double end = play_.now() + maxSeconds;
  while (!play_.HasResult() && play_.now() < end) {
    // The bot plays with what it has: a paid second chance is declined.
    if (GamePlay::GamePlayManager::showSecondChance.get())
      if (GamePlay::UISecondChance* offer = engine::FindObjectOfType<GamePlay::UISecondChance>())
        testing_support::Tap(offer->btnClose.get() ? offer->btnClose->gameObject() : nullptr);
    Think();
    play_.Advance(thinkEvery);
  }
  return play_.HasResult();
}

void LevelBot::PlayFor(double seconds, double thinkEvery) {
  const double end = play_.now() + seconds;
  while (play_.now() < end) {
    Think();
    play_.Advance(thinkEvery);
  }
}

namespace {

struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Float(float v) { Int(std::bit_cast<int32_t>(v)); }
  void Text(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void Position(const engine::Component* c) {
    const engine::Vector3 p = c->gameObject()->transform()->position();
    Float(p.x);
    Float(p.y);
  }
};

}  // namespace

uint64_t FloorStateHash(const LevelDriver& play) {
  Hasher h;
  for (const GuestView& g : play.Guests()) {
    h.Text(g.name);
    h.Position(g.guest);
    h.Int(static_cast<int>(g.status));
    h.Text(g.step);
    h.Int(g.stepIndex);
    h.Text(g.queue);
    h.Int(g.place);
    h.Int(g.bubbleShowing);
    h.Int(static_cast<int>(g.mood));
    h.Float(g.fill);
    h.Text(g.room);
  }
  for (InteractToMove* r : Rooms()) {
    h.Int(r->GetPosId());
    h.Int(static_cast<int>(r->status));
    h.Text(r->CurrentState());
  }
  if (GamePlay::PlayerController* me = GamePlay::PlayerController::Instance()) {
    h.Position(me);
    h.Int(static_cast<int>(me->status));
    for (int p : me->listCachePositionMove) h.Int(p);
    for (const std::string& item : me->HeldItems()) h.Text(item);
  }
  if (GamePlay::ReceptionistController* desk = GamePlay::ReceptionistController::Instance()) {
    h.Position(desk);
    h.Int(static_cast<int>(desk->status));
    for (int p : desk->listCachePositionMove) h.Int(p);
  }
  const GamePlay::LevelData& c = play.Counters();
  for (int v : {c.gold, c.likes, c.smiles, c.keys, c.match_keys, c.no_expire, c.no_banished, c.no_trash}) h.Int(v);
  h.Int(play.HasResult() ? static_cast<int>(play.Result()) : -1);
  return h.h;
}

}  // namespace testing_support
