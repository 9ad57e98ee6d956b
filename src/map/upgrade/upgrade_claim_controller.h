#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "map/upgrade/upgrade_data.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/core/math.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/run_static.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

// The delivery claim popup ("Prefabs/UI/Upgrade/UIUpgradeClaim"): a car
// drives in, a box opens and each delivered item is shown in turn (the last
// of the list first), saved as claimed as it is shown. Claim announces the
// claimed items (UpgradeUpdateUiEvent, then UpgradeItemEvent, each) and
// shows deliveries that became due meanwhile; with nothing left it runs
// `onFinish` and closes. However it ends (Claim, or a close or backdrop
// button a template may have), what it claimed is announced and `onFinish`
// runs exactly once, so a chain handed to it always goes on.
class UpgradeClaimController : public UIPopup {
 public:
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Image> imgItem;
  engine::Ref<engine::Button> btnClaim;  // shown once the last item is out
  engine::Vector3 carStartPos;
  engine::Vector3 carEndPos;
  engine::Ref<engine::Image> imgCar;
  engine::Ref<engine::SkeletonGraphic> boxObject;  // "unbox", "unbox2", "idle"
  engine::Ref<engine::Object> panelObject;         // the item's name and picture
  engine::Ref<engine::Object> flare;

  JSON_FIELDS_BEGIN(UpgradeClaimController)
  JSON_BASE(UIPopup)
  JSON_FIELD(txtName)
  JSON_FIELD(imgItem)
  JSON_FIELD(btnClaim)
  JSON_FIELD(carStartPos)
  JSON_FIELD(carEndPos)
  JSON_FIELD(imgCar)
  JSON_FIELD(boxObject)
  JSON_FIELD(panelObject)
  JSON_FIELD(flare)
  JSON_FIELDS_END

  using AtlasPtr = std::shared_ptr<const engine::SpriteAtlas>;

  std::function<void()> onFinish;
  UpgradeData currentData;           // the item shown
  std::vector<UpgradeData> datas;    // still to show
  std::vector<UpgradeData> claimed;  // claimed here and not yet announced, in order
  int mapId = 1;
  AtlasPtr upgradeAtlas;
  bool isShowClaim = false;   // the car has come
  bool waitingClaim = false;  // every item is out; Claim may be pressed
  bool finished = false;

  // The popup created last, while it exists.
  static UpgradeClaimController* Instance() { return instance.get().get(); }

  // Opens the popup for the claimable deliveries of `hotelId` with the
  // current upgrade atlas; false (nothing opened, `onFinish` not run) when
  // none is claimable or the template is missing.
  static bool Open(int hotelId, std::function<void()> onFinish);
  // The map's "upgrade delivered" step: opens the popup when a delivery is
  // claimable and the hotel's upgrade atlas is loaded, with `next` run once
  // the popup has finished; otherwise runs `next` at once (logging
  // "upgradeAtlas is NULL" when only the atlas is missing).
  static void ShowDeliveredThen(int hotelId, std::function<void()> next);

  void Init(std::vector<UpgradeData> datas, std::function<void()> onFinish, int mapId, AtlasPtr atlas);
  void OnClickBtnClaim();
  void OnClickBtnClose() override;
  void OnClickBtnOutSide() override;
  void InitEvents() override;

 protected:
  void Awake() override;

 private:
  void InitData();
  void ShowAnimCollect();
  void Reveal(bool withSound);
  void ShowClaimButton();
  void SetImgItem();
  void Announce();
  void Finish();

  static inline engine::RunStatic<engine::Ref<UpgradeClaimController>> instance;
};
