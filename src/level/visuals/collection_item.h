#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

namespace GamePlay {

// One named visual state: the objects shown in it.
struct CollectionItemData {
  std::string stateName;
  std::vector<engine::Ref<engine::Object>> listStateItem;

  JSON_FIELDS_BEGIN(CollectionItemData)
  JSON_FIELD(stateName)
  JSON_FIELD(listStateItem)
  JSON_FIELDS_END
};

// The named visual states of a floor object. A state shows its objects; a
// status mark is shown on top of the current state.
class CollectionItem : public engine::Component {
 public:
  std::string currentAnim;
  std::vector<engine::Ref<engine::Object>> listItemState;  // every object of every state
  std::vector<CollectionItemData> data;

  JSON_FIELDS_BEGIN(CollectionItem)
  JSON_FIELD(currentAnim)
  JSON_FIELD(listItemState)
  JSON_FIELD(data)
  JSON_FIELDS_END

  // Hides everything, then shows the named state and makes it current; an
  // unknown name leaves everything hidden and the current name as it was.
  void SetAnim(const std::string& state);
  // Shows the named state on top of what is shown and makes it current.
  void ShowStatus(const std::string& state);
  // Hides the named state; the current name becomes "none".
  void HideStatus(const std::string& state);
  void HideAllState();
  const std::string& GetCurrentAnim() const { return currentAnim; }

 private:
  const CollectionItemData* Find(const std::string& state) const;
};

}  // namespace GamePlay
