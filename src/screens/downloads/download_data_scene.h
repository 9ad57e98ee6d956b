#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The start screen's progress widgets, reachable while the start scene
// exists. The start-up sequence and the content check write into them.
class DownloadDataScene : public engine::Component {
 public:
  engine::Ref<engine::Text> txtPercent;
  engine::Ref<engine::Image> imgProcess;
  engine::Ref<engine::Object> groupProcess;
  JSON_FIELDS_BEGIN(DownloadDataScene)
  JSON_FIELD(txtPercent)
  JSON_FIELD(imgProcess)
  JSON_FIELD(groupProcess)
  JSON_FIELDS_END

  // The live start screen; empty once it is destroyed.
  static inline engine::Ref<DownloadDataScene> Instance;

  // Shows the bar and the percentage.
  void ShowProcess();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
