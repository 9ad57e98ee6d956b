/*
 * Runs a developer panel that can win or lose the level and add currency, hidden until the server
 * reports this device as a tester. Start hides the panel and its opening button, sends the request
 * and wires the clicks; the reply decides whether the button appears. Without internet, or with a
 * server address the URL policy refuses, no request goes out and both stay hidden.
 */
#include "screens/cheat/cheat_manager.h"

#include <charconv>
#include <memory>

#include "foundation/currency/currency_manager.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/log_manager.h"
#include "level/game_play_manager.h"
#include "online/api/api_constants.h"
#include "online/api/api_extensions.h"
#include "online/api/api_tester_device_result.h"
#include "platform/net/url_policy.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(CheatManager);

namespace {

void SetShown(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void CheatManager::Start() {
  CheckShowCheatBtn();
  engine::AddClick(btnCheat, this, &CheatManager::OnClickBtnCheat);
  engine::AddClick(btnWin, this, &CheatManager::OnClickBtnWin);
  engine::AddClick(btnLose, this, &CheatManager::OnClickBtnLose);
  engine::AddClick(btnApply, this, &CheatManager::OnClickBtnApply);
}

void CheatManager::CheckShowCheatBtn() {
  HideCheat();
  if (!GameUtils::HasInternet()) return;
  // The flag unlocks gems and coins: it is taken only from a server reached safely.
  if (!net::IsAllowedUrl(*APIConstants::API_URL)) {
    LogManager::LogError("CheckShowCheatBtn: the game server is not reached over https; no developer tools");
    return;
  }
  // The reply may come after this component is gone. The reference then yields null and both
  // handlers do nothing.
  engine::Ref<CheatManager> self(this);
  APIHandler::Instance()->SendPost(
      APITesterDevice(),
      [self](std::shared_ptr<APIResultBase> reply) {
        CheatManager* cheat = self.get();
        if (!cheat) return;
        auto tester = std::dynamic_pointer_cast<APITesterDeviceResult>(reply);
        if (!tester || !tester->IsSucessRequest()) {
          cheat->HideCheat();
          return;
        }
        // Any other value of t leaves the button hidden, as it was before the request.
        if (tester->t == 1) cheat->ShowCheatBtn();
      },
      [self](int64_t, const std::string&) {
        if (CheatManager* cheat = self.get()) cheat->HideCheat();
      });
}

void CheatManager::HideCheat() {
  if (engine::Button* b = btnCheat.get()) SetShown(b->gameObject(), false);
  SetShown(cheatRoot.get(), false);
}

void CheatManager::ShowCheatBtn() {
  // Only the button is shown; the panel stays closed until the button is clicked.
  if (engine::Button* b = btnCheat.get()) SetShown(b->gameObject(), true);
}

void CheatManager::OnClickBtnCheat() {
  if (engine::Object* panel = cheatRoot.get()) panel->SetActive(!panel->activeSelf());
}

void CheatManager::OnClickBtnWin() {
  if (GamePlay::GamePlayManager* level = GamePlay::GamePlayManager::Instance()) level->HandleGameWin();
  // This toggles the panel, so it closes an open one, and it runs even when there is no level.
  OnClickBtnCheat();
}

void CheatManager::OnClickBtnLose() {
  if (GamePlay::GamePlayManager* level = GamePlay::GamePlayManager::Instance()) level->HandleGameLose();
  OnClickBtnCheat();
}

void CheatManager::OnClickBtnApply() {
  // A missing field reads as empty text, which parses to 0.
  const int gems = ParseAmount(inputGem ? inputGem->text() : "");
  const int coins = ParseAmount(inputCoin ? inputCoin->text() : "");
  CurrencyManager::AddGem(gems, true);
  CurrencyManager::AddCoin(GamePlay::GamePlayManager::currentHotel.get(), coins, true);
}

bool CheatManager::IsEnableCheat() {
  const CheatManager* cheat = instance.get();
  const engine::Button* b = cheat ? cheat->btnCheat.get() : nullptr;
  // An inactive parent also counts as disabled, even if the button itself is switched on.
  return b && b->gameObject()->activeInHierarchy();
}

int CheatManager::ParseAmount(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus, so one leading plus is dropped by hand: "+50" gives 50.
  // In "+-5" the plus stays, so the parse fails and gives 0, as does a lone "+".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number that fits an int. "12a" stops at the letter and "3000000000"
  // overflows, so both give 0, while "-5" is accepted as -5.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}
