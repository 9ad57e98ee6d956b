/*
 * Fills a hotel floor with its characters and runs the guests' queues. Enabling the component
 * starts a coroutine that waits for the path matrix, then makes the staff and the guest pool. Each
 * spawn tick draws step codes from the level, takes an inactive pooled guest or loads another,
 * sets up its path and starts the visit. The active flag of a guest's object is the only mark of
 * whether it is free. The queues in dicCusOrder hold references in arrival order, and the status
 * look-ups read them through Members, which leaves out references that no longer resolve.
 */
#include "level/floor/customer_manager.h"

#include <algorithm>

#include "foundation/utils/log_manager.h"
#include "level/characters/customer_controller.h"
#include "level/floor/game_play_config.h"
#include "level/game_play_manager.h"
#include "level/path/path_controller.h"
#include "platform/engine/random.h"
#include "platform/templates/component_registry.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT_AS("CustomerManager", GamePlay::CustomerManager);

namespace GamePlay {

// Without a level manager the target is 0, so CreatPoolCustomer makes nobody and DoneCreatCus is
// true at once.
int CustomerManager::LevelGuests() const {
  const GamePlayManager* level = GamePlayManager::Instance();
  return level ? level->currentLevelData.num_cus : 0;
}

void CustomerManager::OnEnable() { StartCoroutine(CreateCharacters()); }

engine::Routine CustomerManager::CreateCharacters() {
  for (;;) {
    // The instance is looked up anew each frame, since it may not exist yet when this component is
    // enabled.
    const PathController* paths = PathController::Instance();
    if (paths && paths->DoneCreatMatrix()) break;
    co_await engine::NextFrame{};
  }
  CreatMainChar();
  CreatResceptionist();
  CreatPoolCustomer();
}

engine::Object* CustomerManager::MakeCharacter(const std::shared_ptr<const engine::TemplateAsset>& asset, float scale) {
  engine::Object* made = asset ? engine::Templates::Instantiate(*asset, gameObject()) : nullptr;
  if (!made) return nullptr;
  // A template without a character is destroyed again, so that no unusable object stays under the
  // manager.
  if (!made->GetComponent<CharacterBase>()) {
    LogManager::LogError("Character template " + asset->path() + " has no character");
    engine::Destroy(made);
    return nullptr;
  }
  made->transform()->set_localScale({scale, scale, 1});
  return made;
}

engine::Ref<engine::Object> CustomerManager::CreatStaff(const char* name, int startIndex, int layer,
                                                        const std::optional<std::string>& path, float scale) {
  // The callback fills this local and the next step reads it, so the code relies on LoadPlayer
  // calling back before it returns.
  engine::Object* made = nullptr;
  ResourceManager::Instance()->LoadPlayer(
      name, [&](std::shared_ptr<const engine::TemplateAsset> asset) { made = MakeCharacter(asset, scale); });
  if (!made) {
    // The level goes on without this staff member rather than waiting for it.
    LogManager::LogError(std::string("Character ") + name + " cannot be read; the floor goes on without it");
    return {};
  }
  CharacterBase* character = made->GetComponent<CharacterBase>();
  character->startIndex = startIndex;
  character->SetUpWhenStart(layer, path.value_or(""));
  made->SetActive(true);
  return engine::Ref<engine::Object>(made);
}

void CustomerManager::CreatMainChar() {
  // Enabling the component again reruns the coroutine; this check keeps it from making a second
  // main character. After a failed load the reference is still empty, so the next run tries again.
  if (mainChar) return;
  mainChar =
      CreatStaff(ResourceManager::mainCharName, mainCharStartIndex, mainCharStartLayer, mainCharPath, mainCharScale);
}

void CustomerManager::CreatResceptionist() {
  if (reception) return;
  reception = CreatStaff(ResourceManager::receptionName, receptionStartIndex, receptionStartLayer, receptionPath,
                         receptionScale);
}

CustomerController* CustomerManager::AddToPool(const std::shared_ptr<const engine::TemplateAsset>& asset) {
  engine::Object* made = MakeCharacter(asset, cusScale);
  CustomerController* guest = made ? made->GetComponent<CustomerController>() : nullptr;
  // MakeCharacter accepts any CharacterBase, so a template of another character type gets this far
  // and is turned away here.
  if (made && !guest) {
    LogManager::LogError("Character template " + asset->path() + " is no guest");
    engine::Destroy(made);
    return nullptr;
  }
  if (!guest) return nullptr;
  // Switched on once and straight off again, the object enters the pool inactive, which is the
  // state FreeGuest looks for.
  made->SetActive(true);
  made->SetActive(false);
  made->set_name("customer" + std::to_string(listCustomer.size()));
  guest->startIndex = cusStartIndex;
  listCustomer.push_back(engine::Ref<CustomerController>(guest));
  return guest;
}

void CustomerManager::CreatPoolCustomer() {
  const int wanted = LevelGuests();
  // Failures count towards the target, so the loop ends even if no template can be read. With 5
  // wanted and names A, B, C of which B fails, the turns are A, B, C, A, B: three guests and two
  // failures.
  while (static_cast<int>(listCustomer.size()) + countCreatFailed < wanted) {
    if (listCustomerName.empty()) {
      LogManager::LogError("CreatPoolCustomer: the floor names no guest template");
      noGuestTemplates = true;
      return;
    }
    // The counter keeps its value between calls, so a later fill goes on with the next name; past
    // the end it wraps to 0.
    if (countCreatCus < 0 || countCreatCus >= static_cast<int>(listCustomerName.size())) countCreatCus = 0;
    const std::string name = listCustomerName[countCreatCus++];
    CustomerController* made = nullptr;
    ResourceManager::Instance()->LoadPlayer(
        name, [&](std::shared_ptr<const engine::TemplateAsset> asset) { made = AddToPool(asset); });
    if (!made) {
      LogManager::LogError("CreatPoolCustomer: guest " + name + " cannot be read; counted as made");
      ++countCreatFailed;
    }
  }
}

bool CustomerManager::DoneCreatCus() const {
  return noGuestTemplates || static_cast<int>(listCustomer.size()) + countCreatFailed >= LevelGuests();
}

void CustomerManager::CreateCus() {
  ++createCalls;
  GamePlayManager* level = GamePlayManager::Instance();
  if (!level) return;
  bool justSleep = true;
  const std::vector<std::string> codes = level->GenerateFoodOrder(justSleep);
  if (codes.empty()) {
    LogManager::Log("create cus fail because null order");
    return;
  }
  const GamePlayConfig* config = GamePlayConfig::Instance();
  // Only the first step decides whether there is room: if it has three slots and its queue already
  // holds three guests, this tick makes nobody. A step without a queue name or without slots sets
  // no limit, and a missing record is logged but does not stop the spawn.
  const FoodInfor* first = config ? config->GetFoodInforByNameCode(codes.front()) : nullptr;
  if (!first) {
    LogManager::Log("food infor null in creat cus");
  } else if (first->addCusToDic && !first->listIdPostion.empty() &&
             GetNumCusInDic(*first->addCusToDic) >= static_cast<int>(first->listIdPostion.size())) {
    LogManager::Log("khach hang cho nay dang max k tao them dk cus nua");
    return;
  }
  CustomerController* guest = FreeGuest();
  if (!guest) {
    // Every pooled guest is busy, so the pool grows by one from a randomly drawn template. The new
    // guest stays in listCustomer for reuse, and the turn counter of the pool is not moved.
    if (listCustomerName.empty()) {
      LogManager::LogError("CreateCus: the floor names no guest template");
      return;
    }
    const std::string& name = listCustomerName[engine::Random::Range(0, static_cast<int>(listCustomerName.size()))];
    ResourceManager::Instance()->LoadPlayer(
        name, [&](std::shared_ptr<const engine::TemplateAsset> asset) { guest = AddToPool(asset); });
    if (!guest) {
      LogManager::LogError("CreateCus: guest " + name + " cannot be read");
      return;
    }
  }
  // Set for each visit, because CreateCusTut may have given this pooled guest another start.
  guest->startIndex = cusStartIndex;
  guest->SetUpWhenStart(cusStartLayer, cusPath.value_or(""));
  StartVisit(guest, codes, justSleep);
}

// The earliest inactive entry wins. The guest is not reserved: a second call returns the same one
// until StartVisit activates it.
CustomerController* CustomerManager::FreeGuest() const {
  for (const engine::Ref<CustomerController>& ref : listCustomer)
    if (CustomerController* c = ref.get(); c && !c->gameObject()->activeSelf()) return c;
  return nullptr;
}

void CustomerManager::StartVisit(CustomerController* guest, const std::vector<std::string>& codes, bool justSleep) {
  guest->gameObject()->SetActive(true);
  guest->SetUpCus(codes);
  guest->cusJustSleep = justSleep;
  // The level is told last, when the guest is active and already has its step codes.
  if (GamePlayManager* level = GamePlayManager::Instance()) level->HandleCusChange();
}

void CustomerManager::CreateCusTut(const CusStartInfor& infor, int indexFood) {
  GamePlayManager* level = GamePlayManager::Instance();
  if (!level) return;
  bool justSleep = true;
  const std::vector<std::string> codes = level->GenerateFoodOrderTut(justSleep, indexFood);
  // CreateCus would load another guest when the pool is used up; here the tutorial guest is given
  // up and an error logged.
  CustomerController* guest = FreeGuest();
  if (codes.empty() || !guest) {
    LogManager::LogError("CreateCusTut: no " + std::string(codes.empty() ? "tutorial order" : "free guest"));
    return;
  }
  guest->startIndex = infor.startIndex != -1 ? infor.startIndex : cusStartIndex;
  guest->SetUpWhenStart(cusStartLayer, cusPath.value_or(""));
  // The scripted room, status and queue go in after SetUpWhenStart and before StartVisit, so they
  // are in place when SetUpCus runs.
  if (infor.roomInfor.roomPositionId != -1) {
    guest->SetRoomInfor(infor.roomInfor, true);
    guest->isInRoom = true;
  }
  if (infor.status != CharacterStatus::None) guest->status = infor.status;
  if (infor.addCusToDic && !infor.addCusToDic->empty()) {
    guest->currentDic = *infor.addCusToDic;
    // The length is read before the guest joins, so it equals the guest's own zero-based place:
    // with two already queued, indexInDic becomes 2. Swapping these two steps would put it one too
    // far back.
    guest->indexInDic = GetNumCusInDic(guest->currentDic);
    AddCustomerToDicOrder(guest->currentDic, guest);
  }
  StartVisit(guest, codes, justSleep);
}

void CustomerManager::HideAllCus() {
  for (const engine::Ref<CustomerController>& ref : listCustomer) {
    CustomerController* guest = ref.get();
    if (!guest) continue;
    // Puts the guest back under the manager, wherever its visit may have attached it.
    guest->gameObject()->SetParent(gameObject());
    guest->ShowCus();
    guest->SetToDefaultPos();
    guest->DestroyCus(true);
  }
  // Emptied as a whole after the loop, which also drops entries whose guest no longer resolves.
  dicCusOrder.clear();
}

void CustomerManager::AddCustomerToDicOrder(const std::string& dicName, CustomerController* cus) {
  dicCusOrder[dicName].push_back(engine::Ref<CustomerController>(cus));
}

void CustomerManager::RemoveCustomerFromDicOrder(const std::string& dicName, CustomerController* cus) {
  auto it = dicCusOrder.find(dicName);
  // An unknown queue, a null guest or one that is not in the queue changes nothing and notifies
  // nobody.
  if (it == dicCusOrder.end() || !cus) return;
  std::vector<engine::Ref<CustomerController>>& queue = it->second;
  auto member = std::find_if(queue.begin(), queue.end(), [cus](const auto& ref) { return ref.get() == cus; });
  if (member == queue.end()) return;
  queue.erase(member);
  // The guest is already out of the queue, so only the others are told. Taking out place 1 of 0,
  // 1, 2 calls the guests at 0 and 2 with removed = 1. Members returns a separate list, so a
  // handler that changes the queue does not upset this loop.
  const int removed = cus->indexInDic;
  for (CustomerController* other : Members(dicName)) other->OnCusInDicRemove(dicName, removed);
}

// The pointers are a snapshot for immediate use; unlike the stored references, they do not notice
// when a guest is destroyed.
std::vector<CustomerController*> CustomerManager::Members(const std::string& dicName) const {
  std::vector<CustomerController*> members;
  auto it = dicCusOrder.find(dicName);
  if (it == dicCusOrder.end()) return members;
  for (const engine::Ref<CustomerController>& ref : it->second)
    if (CustomerController* c = ref.get()) members.push_back(c);
  return members;
}

// Counts stored entries, including references that no longer resolve, so it can exceed the size of
// Members. Using find keeps a query from creating an empty queue.
int CustomerManager::GetNumCusInDic(const std::string& dicName) const {
  auto it = dicCusOrder.find(dicName);
  return it == dicCusOrder.end() ? 0 : static_cast<int>(it->second.size());
}

void CustomerManager::RefreshPositionCusInDic(const std::string& dicName, int indexCusRemove) {
  if (indexCusRemove < 0) return;
  // Only guests behind the gap recheck: for a removed index of 1, those with indexInDic 2 and 3
  // do, while 0 and 1 stay. A negative index means no place and is ignored above.
  for (CustomerController* member : Members(dicName))
    if (member->indexInDic > indexCusRemove) member->RecheckPositionByCusRemove();
}

void CustomerManager::RefreshBubbleCusInDic(const std::string& dicName, int indexBubbleHide) {
  if (indexBubbleHide < 0) return;
  for (CustomerController* member : Members(dicName))
    if (member->indexInDic > indexBubbleHide) member->RecheckBubble(indexBubbleHide);
}

bool CustomerManager::CheckHasBubbleShowBeforeInDic(const FoodInfor& food, const std::string& dicName,
                                                    int currentIndex) const {
  // A step without slots has no line, so nobody counts as being ahead. Otherwise flagShowOrder
  // blocks the guests behind just as an active bubble does.
  if (food.listIdPostion.empty()) return false;
  for (CustomerController* member : Members(dicName))
    if (member->indexInDic < currentIndex && (member->BubbleIsActive() || member->flagShowOrder)) return true;
  return false;
}

namespace {

// Members keeps arrival order, so the first match is the guest that joined the queue earliest.
template <class Match>
CustomerController* First(const std::vector<CustomerController*>& members, Match match) {
  for (CustomerController* c : members)
    if (match(*c)) return c;
  return nullptr;
}

}  // namespace

// The status alone is not enough: a guest whose bubble is not active is passed over for one
// further back.
CustomerController* CustomerManager::GetFirstCusCheckIn(const std::string& dicName) const {
  return First(Members(dicName),
               [](const CustomerController& c) { return c.status == CharacterStatus::CheckIn && c.BubbleIsActive(); });
}

CustomerController* CustomerManager::GetFirstCusCheckOut(const std::string& dicName) const {
  return First(Members(dicName),
               [](const CustomerController& c) { return c.status == CharacterStatus::CheckOut && c.BubbleIsActive(); });
}

CustomerController* CustomerManager::GetFirstCusCheckInCheckOut(const std::string& dicName) const {
  return First(Members(dicName), [](const CustomerController& c) {
    return (c.status == CharacterStatus::CheckIn || c.status == CharacterStatus::CheckOut) && c.BubbleIsActive();
  });
}

CustomerController* CustomerManager::GetFirstCusOrderInDic(const std::string& dicName) const {
  return First(Members(dicName), [](const CustomerController& c) { return c.BubbleIsActive(); });
}

// Goes by status only, so it may return a guest whose bubble is hidden.
CustomerController* CustomerManager::GetFirstCusOrderWithStatus(const std::string& dicName,
                                                                CharacterStatus status) const {
  return First(Members(dicName), [status](const CustomerController& c) { return c.status == status; });
}

CustomerController* CustomerManager::GetCusInRoomId(const std::string& dicName, int roomId) const {
  // A guest that holds this room but has another status is not found.
  return First(Members(dicName), [roomId](const CustomerController& c) {
    return c.status == CharacterStatus::InRoom && c.roomInfor.roomPositionId == roomId;
  });
}

}  // namespace GamePlay
