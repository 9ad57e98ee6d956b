#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/table_base.h"

// One step of a map tutorial: where the focus hole goes, the speech bubble,
// and the named action a tap on the focus runs.
struct TutorialStep {
  int allow_tap_bg = 0;  // 1 = a tap outside the hole also moves on
  std::optional<std::string> obj_focus;
  int w_focus = 0;
  int is_circle = 1;
  int h_focus = 0;
  int content = 0;  // not read
  int delay_focus = 0;
  float delay_show = 0;
  int enable_overlay = 0;  // not read
  int show_bubble = 0;
  int hand_dir = 0;  // UIFocusHandDirection number
  int is_hand = 0;
  std::optional<std::string> action_name;
  std::optional<std::string> bg_action_name;  // not read
  std::optional<std::string> key_multi;       // term of the bubble text
  float pos_bubbleX = 0;
  float pos_bubbleY = 0;
  int show_tap = 0;
  int show_blur = 1;  // 0 = the overlay's cover is fully transparent
  int use_ipad_pos = 0;
  float pos_bubbleX_ipad = 0;
  float pos_bubbleY_ipad = 0;
  int face_type = 0;  // FaceType number of the speaker
  int auto_next_step = 0;

  JSON_FIELDS_BEGIN(TutorialStep)
  JSON_FIELD(allow_tap_bg)
  JSON_FIELD(obj_focus)
  JSON_FIELD(w_focus)
  JSON_FIELD(is_circle)
  JSON_FIELD(h_focus)
  JSON_FIELD(content)
  JSON_FIELD(delay_focus)
  JSON_FIELD(delay_show)
  JSON_FIELD(enable_overlay)
  JSON_FIELD(show_bubble)
  JSON_FIELD(hand_dir)
  JSON_FIELD(is_hand)
  JSON_FIELD(action_name)
  JSON_FIELD(bg_action_name)
  JSON_FIELD(key_multi)
  JSON_FIELD(pos_bubbleX)
  JSON_FIELD(pos_bubbleY)
  JSON_FIELD(show_tap)
  JSON_FIELD(show_blur)
  JSON_FIELD(use_ipad_pos)
  JSON_FIELD(pos_bubbleX_ipad)
  JSON_FIELD(pos_bubbleY_ipad)
  JSON_FIELD(face_type)
  JSON_FIELD(auto_next_step)
  JSON_FIELDS_END
};

// One map tutorial: it triggers at `location` in hotel `hotel_id` when the
// level is `level_show`, and runs once (its done flag is `save_key`).
struct TutorialData {
  int id = 0;  // not read
  std::optional<std::string> save_key;
  int hotel_id = 0;
  int region_id = 0;       // not read
  int force_save_key = 0;  // not read
  int location = 0;        // TUTORIAL_LOCATION number
  int level_show = 0;
  int check_type = 0;      // not read
  int end_tut_action = 0;  // 1 = the map's automatic popups resume at the end
  std::optional<std::vector<TutorialStep>> steps;

  JSON_FIELDS_BEGIN(TutorialData)
  JSON_FIELD(id)
  JSON_FIELD(save_key)
  JSON_FIELD(hotel_id)
  JSON_FIELD(region_id)
  JSON_FIELD(force_save_key)
  JSON_FIELD(location)
  JSON_FIELD(level_show)
  JSON_FIELD(check_type)
  JSON_FIELD(end_tut_action)
  JSON_FIELD(steps)
  JSON_FIELDS_END
};

// "table_tutorial_map.json", an array; present, without rows, before the
// tables load.
class TableTutorialMap : public TableReaders<TableTutorialMap> {
 public:
  static constexpr const char* TABLE_NAME = "table_tutorial_map.json";

  int unlockAt = 0;  // not read
  std::vector<TutorialData> configs;
  static constexpr std::vector<TutorialData> TableTutorialMap::*ROWS = &TableTutorialMap::configs;
};
