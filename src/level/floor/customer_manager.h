#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/floor/character_status.h"
#include "level/floor/cus_start_infor.h"
#include "level/floor/food_infor.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"
#include "platform/templates/templates.h"

namespace GamePlay {

class CustomerController;

// The guest manager of a hotel floor (a scene singleton of the floor
// template): it creates the main character, the receptionist and a pool of
// guest objects reused from guest to guest, places one guest per spawn
// tick, and keeps the floor's named queues in arrival order. A guest at
// place i of a queue of n slots stands on slot listIdPostion[n - 1 - i],
// from place n on on the entry, listIdPostion[0].
class CustomerManager : public SingletonOnce<CustomerManager> {
 public:
  std::vector<std::string> listCustomerName;  // guest templates, taken in turn by the pool
  int cusStartIndex = 0;
  int cusStartLayer = 0;
  int mainCharStartIndex = 0;
  int mainCharStartLayer = 0;
  int receptionStartIndex = 0;
  int receptionStartLayer = 0;
  std::optional<std::string> cusPath;
  std::optional<std::string> mainCharPath;
  std::optional<std::string> receptionPath;
  float cusScale = 1;
  float mainCharScale = 1;
  float receptionScale = 1;
  float cusSpeed = 2.3f;
  float mainCharSpeed = 5;
  float mainCharSpeedBoost = 10;

  engine::Ref<engine::Object> mainChar;  // the main character once created
  engine::Ref<engine::Object> reception;
  std::vector<engine::Ref<CustomerController>> listCustomer;  // the pool, active and inactive
  std::map<std::string, std::vector<engine::Ref<CustomerController>>> dicCusOrder;
  int countCreatCus = 0;
  // Pool entries whose template could not be read: they count as made, so
  // the level's loading never waits for them.
  int countCreatFailed = 0;
  bool noGuestTemplates = false;  // the floor names none: nothing to wait for
  int createCalls = 0;            // spawn ticks heard

  JSON_FIELDS_BEGIN(CustomerManager)
  JSON_FIELD(listCustomerName)
  JSON_FIELD(cusStartIndex)
  JSON_FIELD(cusStartLayer)
  JSON_FIELD(mainCharStartIndex)
  JSON_FIELD(mainCharStartLayer)
  JSON_FIELD(receptionStartIndex)
  JSON_FIELD(receptionStartLayer)
  JSON_FIELD(cusPath)
  JSON_FIELD(mainCharPath)
  JSON_FIELD(receptionPath)
  JSON_FIELD(cusScale)
  JSON_FIELD(mainCharScale)
  JSON_FIELD(receptionScale)
  JSON_FIELD(cusSpeed)
  JSON_FIELD(mainCharSpeed)
  JSON_FIELD(mainCharSpeedBoost)
  JSON_FIELDS_END

  void CreatMainChar();
  void CreatResceptionist();
  // Fills the pool up to the level's guest count, one template after the other.
  void CreatPoolCustomer();
  // The pool holds the level's guest count (templates that cannot be read count).
  bool DoneCreatCus() const;
  // One spawn tick: a guest with freshly drawn step codes, unless its first
  // queue is full (the drawn template is spent then).
  void CreateCus();
  // A guest the tutorial scripts, with the steps of the level's tutorial
  // template `indexFood`; it needs a free guest of the pool.
  void CreateCusTut(const CusStartInfor& infor, int indexFood);
  // Level reset: every guest back to the pool, not counted as gone; queues emptied.
  void HideAllCus();

  void AddCustomerToDicOrder(const std::string& dicName, CustomerController* cus);
  void RemoveCustomerFromDicOrder(const std::string& dicName, CustomerController* cus);
  int GetNumCusInDic(const std::string& dicName) const;
  void RefreshPositionCusInDic(const std::string& dicName, int indexCusRemove);
  void RefreshBubbleCusInDic(const std::string& dicName, int indexBubbleHide);
  bool CheckHasBubbleShowBeforeInDic(const FoodInfor& food, const std::string& dicName, int currentIndex) const;

  CustomerController* GetFirstCusCheckIn(const std::string& dicName) const;
  CustomerController* GetFirstCusCheckOut(const std::string& dicName) const;
  CustomerController* GetFirstCusCheckInCheckOut(const std::string& dicName) const;
  CustomerController* GetFirstCusOrderInDic(const std::string& dicName) const;
  CustomerController* GetFirstCusOrderWithStatus(const std::string& dicName, CharacterStatus status) const;
  CustomerController* GetCusInRoomId(const std::string& dicName, int roomId) const;

  // The members of a queue, in arrival order (empty for a name not in use).
  std::vector<CustomerController*> Members(const std::string& dicName) const;

 protected:
  void OnEnable() override;

 private:
  engine::Routine CreateCharacters();
  // A copy of the character template under the manager, or nothing (logged).
  engine::Object* MakeCharacter(const std::shared_ptr<const engine::TemplateAsset>& asset, float scale);
  CustomerController* AddToPool(const std::shared_ptr<const engine::TemplateAsset>& asset);
  engine::Ref<engine::Object> CreatStaff(const char* name, int startIndex, int layer,
                                         const std::optional<std::string>& path, float scale);
  int LevelGuests() const;
  CustomerController* FreeGuest() const;
  // The last steps of placing a guest: enabled, its visit begun, counted.
  void StartVisit(CustomerController* guest, const std::vector<std::string>& codes, bool justSleep);
};

}  // namespace GamePlay
