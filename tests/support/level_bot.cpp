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
#include "level/items/interact_to_do.h"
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
  float urgency = 0;
};

// How close a bubble is to running out, as its colour and bar show it: each
// mood's bar fills from empty to full, then the next mood starts.
float Urgency(const GuestView& g) { return static_cast<float>(static_cast<int>(g.mood)) + g.fill; }

std::vector<RoomOrder> RoomOrders(const LevelDriver& play) {
  std::vector<RoomOrder> orders;
  for (const GuestView& g : play.Guests()) {
    if (g.status != CharacterStatus::InRoom || !g.bubbleShowing || g.step.empty()) continue;
    const std::optional<GamePlay::FoodInfor>& step = g.guest->currentFoodInfor;
    InteractToMove* room = RoomNamed(g.room);
    if (!step || !room || room->status != ItemStatus::Order) continue;
    orders.push_back({g.step, step->touchId, room, Urgency(g)});
  }
  return orders;
}

// What a machine or shelf at that place hands out, "" for anything else.
std::string HandedOutAt(int pos) {
  for (GamePlay::InteractToDo* m : engine::FindObjectsOfType<GamePlay::InteractToDo>())
    if (m->data && Shown(m) && GamePlay::PositionOf(m->resourceFile.get()) == pos) return m->data->itemTake;
  for (GamePlay::InteractToPickUp* p : engine::FindObjectsOfType<GamePlay::InteractToPickUp>())
    if (p->data && Shown(p) && GamePlay::PositionOf(p->resourceFile.get()) == pos) return p->data->pickItemCode;
  return "";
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
  // What the hands will hold once the queued errands are run: a machine or
  // the shelf adds its item, a room takes what it asks for.
  std::vector<std::string> spare;
  for (const std::string& h : hands)
    if (!h.empty()) spare.push_back(h);
  for (int pos : queued) {
    if (const std::string item = HandedOutAt(pos); !item.empty()) {
      spare.push_back(item);
      continue;
    }
    std::string need;
    for (InteractToMove* r : Rooms())
      if (r->GetPosId() == pos && r->status == ItemStatus::Dirty) need = "broom";
    for (const RoomOrder& o : orders)
      if (o.room->GetPosId() == pos) need = o.food;
    if (auto h = std::find(spare.begin(), spare.end(), need); h != spare.end()) spare.erase(h);
  }
  std::erase_if(orders, [&](const RoomOrder& o) { return taken(o.room->GetPosId()); });
  // The most impatient first.
  std::stable_sort(orders.begin(), orders.end(),
                   [](const RoomOrder& a, const RoomOrder& b) { return a.urgency > b.urgency; });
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
  // Hands free once the queue is run.
  int free = static_cast<int>(hands.size()) - static_cast<int>(spare.size());
  // A person taps a little ahead and decides again as the floor changes: one
  // errand (a machine and its room) while a guest waits for a room, so that a
  // room turning dirty is cleaned next, else three places.
  const int ahead = guestWaits && !freeRoom ? 2 : 3;
  int room = ahead - me->GetNumPositon();
  auto tap = [&](int pos) {
    if (room <= 0 || !play_.TapPosition(pos)) return false;
    ++taps_;
    --room;
    lastTap_ = pos;
    return true;
  };
  // What is in hand and meant for nobody goes to whoever wants it.
  for (auto o = orders.begin(); o != orders.end();)
    if (auto h = std::find(spare.begin(), spare.end(), o->food); h != spare.end() && tap(o->room->GetPosId())) {
      spare.erase(h);
      o = orders.erase(o);
    } else {
      ++o;
    }
  if (auto h = std::find(spare.begin(), spare.end(), "broom");
      h != spare.end() && !dirty.empty() && tap(dirty.front()->GetPosId())) {
    spare.erase(h);
    dirty.erase(dirty.begin());
  }
  const bool broomComing = Holds(spare, "broom");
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
  // The Rocket fills every bubble again: worth it when several are angry, or
  // one is about to run out on a level that forbids it.
  const GamePlay::LevelData& rules = play_.level()->currentLevelData;
  const bool strict = rules.no_expire == 1 || rules.no_banished == 1;
  int angry = 0;
  bool running_out = false;
  bool waiting = false;
  for (const GuestView& g : play_.Guests()) {
    if (!g.bubbleShowing) continue;
    angry += g.mood == BubbleStatus::Angry ? 1 : 0;
    running_out = running_out || (g.mood == BubbleStatus::Angry && g.fill > 0.6f);
    waiting = waiting || (g.status == CharacterStatus::CheckIn && g.place == 0);
  }
  // The Genie cleans every dirty room at once: worth it for two, or for one a guest waits for.
  int dirty = 0;
  bool free = false;
  for (InteractToMove* r : Rooms()) {
    dirty += r->status == ItemStatus::Dirty ? 1 : 0;
    free = free || r->status == ItemStatus::Free;
  }
  if ((angry >= 2 || (strict && running_out)) && bar->isUnlockRocket && bar->numRocket > 0 && bar->btnRocket.get() &&
      testing_support::Tap(bar->btnRocket->gameObject()))
    ++taps_;
  else if ((dirty >= 2 || (dirty == 1 && waiting && !free)) && bar->isUnlockGen && bar->numGenie > 0 &&
           bar->btnGenie.get() && testing_support::Tap(bar->btnGenie->gameObject()))
    ++taps_;
}

void LevelBot::Measure(double seconds) {
  stats_.played += seconds;
  if (const GamePlay::PlayerController* me = GamePlay::PlayerController::Instance())
    if (me->status == CharacterStatus::Free && me->listCachePositionMove.empty()) stats_.staffIdle += seconds;
  if (const GamePlay::ReceptionistController* desk = GamePlay::ReceptionistController::Instance())
    if (desk->status == CharacterStatus::Free && desk->listCachePositionMove.empty()) stats_.deskIdle += seconds;
  bool freeRoom = false;
  for (InteractToMove* r : Rooms()) {
    freeRoom = freeRoom || r->status == ItemStatus::Free;
    if (r->status == ItemStatus::Dirty) stats_.roomsDirty += seconds;
  }
  for (const GuestView& g : play_.Guests())
    if (!freeRoom && g.status == CharacterStatus::CheckIn && g.place == 0 && !g.walking) {
      stats_.noFreeRoom += seconds;
      break;
    }
}

std::string LevelBot::Report() const {
  auto s = [](double v) { return std::to_string(static_cast<int>(v + 0.5)); };
  return std::to_string(taps_) + " taps in " + s(stats_.played) + " s; staff idle " + s(stats_.staffIdle) +
         " s, desk idle " + s(stats_.deskIdle) + " s, a guest at the desk with no free room " + s(stats_.noFreeRoom) +
         " s, rooms dirty " + s(stats_.roomsDirty) + " room-s";
}

bool LevelBot::PlayUntilResult(double maxSeconds, double thinkEvery) {
  const double end = play_.now() + maxSeconds;
  while (!play_.HasResult() && play_.now() < end) {
    Measure(thinkEvery);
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
