#pragma once

#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

struct GemChangeEvent;
struct CoinChangeEvent;
struct HeartChangeEvent;
struct UnLimitHeartEvent;
struct OnMapChangeEvent;

// The strip across the top of the screen: the coins of a hotel, the gems
// and the lives with their countdown, kept current from the balance events.
class TopBarController : public engine::Component {
 public:
  engine::Ref<engine::Object> coinRoot;
  engine::Ref<engine::Object> gemRoot;
  engine::Ref<engine::Object> heartRoot;
  engine::Ref<engine::Image> imgCoin;
  engine::Ref<engine::Text> txtCoin;
  engine::Ref<engine::Text> txtGem;
  engine::Ref<engine::Text> txtHeart;
  engine::Ref<engine::Text> txtHeart2;
  engine::Ref<engine::Object> heartFull;
  engine::Ref<engine::Object> heartCountDown;
  engine::Ref<engine::Object> heartUnlimit;
  engine::Ref<engine::Text> txtHeartCountDown;
  engine::Ref<engine::Text> txtHeartUnlimit;
  engine::Ref<engine::Button> btnAddGem;
  engine::Ref<engine::Button> btnSetting;

  JSON_FIELDS_BEGIN(TopBarController)
  JSON_FIELD(coinRoot)
  JSON_FIELD(gemRoot)
  JSON_FIELD(heartRoot)
  JSON_FIELD(imgCoin)
  JSON_FIELD(txtCoin)
  JSON_FIELD(txtGem)
  JSON_FIELD(txtHeart)
  JSON_FIELD(txtHeart2)
  JSON_FIELD(heartFull)
  JSON_FIELD(heartCountDown)
  JSON_FIELD(heartUnlimit)
  JSON_FIELD(txtHeartCountDown)
  JSON_FIELD(txtHeartUnlimit)
  JSON_FIELD(btnAddGem)
  JSON_FIELD(btnSetting)
  JSON_FIELDS_END

  engine::Ref<engine::Canvas> canvasComponent;
  bool isInvoking = false;  // nothing reads it
  int hotelId = -1;         // the configuration's hotel rule; -1 at rest

  void UpdateUi();
  // -1 or 0: the current hotel; -2: the newest unlocked hotel; else that hotel.
  int GetHotelId() const;
  void SetOrderInLayer(int orderInLayer);
  void SetHotelId(int id) { hotelId = id; }
  void ResetHotelId() { hotelId = -1; }
  // The once-a-second life redraw runs.
  bool isRefreshing() const { return refresh_.running(); }

  void UpdateHeartUiLoop();
  void UpdateHeartUi();

  void OnGemChangeEvent(const GemChangeEvent&);
  void OnCoinChangeEvent(const CoinChangeEvent&);
  void OnHeartChangeEvent(const HeartChangeEvent&);
  void OnUnLimitHeartEvent(const UnLimitHeartEvent&);
  void OnMapChangeEvent(const ::OnMapChangeEvent&);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ClickAddGem();
  void ClickSetting();
  void StopRefresh();
  void CountTo(const engine::Ref<engine::Text>& label, int value);

  engine::RoutineHandle refresh_;
};
