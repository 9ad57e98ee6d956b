/*
 * Answers small questions about the running app, such as its active scene, connection and screen
 * shape, and strips symbols from text. No answer is cached here, so each call asks again.
 */
#include "foundation/utils/game_utils_misc.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "online/device/internet_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"

namespace GameUtils {

namespace {
bool ActiveSceneIs(const char* name) {
  engine::Engine* e = engine::Engine::Current();
  // With no engine running, every scene test is false.
  return e && e->activeSceneName() == name;
}

bool IsRemoved(char16_t unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) return true;  // a surrogate half: category Other
  // The enclosing keycap is a combining mark, which the category test below would keep, so it
  // needs its own check.
  if (unit == 0x20E3) return true;
  switch (u_charType(static_cast<UChar32>(unit))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
    case U_OTHER_SYMBOL:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool InSceneMap() { return ActiveSceneIs("Map"); }
bool InSceneGamePlay() { return ActiveSceneIs("GamePlay"); }
bool InSceneDownloadData() { return ActiveSceneIs("DownloadData"); }

bool HasInternet() { return InternetManager::Instance()->HasInternet(); }

std::string RemoveEmoji(const std::string& text) {
  icu::UnicodeString in = icu::UnicodeString::fromUTF8(text);
  icu::UnicodeString out;
  // Filtering goes unit by unit, so both halves of a surrogate pair are dropped separately.
  // Letters, digits and signs such as "+" stay, while "©" goes as an Other Symbol.
  for (int32_t i = 0; i < in.length(); ++i) {
    char16_t unit = in.charAt(i);
    if (!IsRemoved(unit)) out.append(unit);
  }
  std::string result;
  out.toUTF8String(result);
  return result;
}

bool IsScreenIpad() {
  // Long side over short side, so a portrait phone (16:9 standing up) is no tablet.
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // A 2048 x 1536 screen gives 1.33 and passes; 1920 x 1080 gives 1.78 and does not.
  return std::max(w, h) / std::min(w, h) < 1.65f;
}

}  // namespace GameUtils
