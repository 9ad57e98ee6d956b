// Templates from outside (archives carry them): any text is a template or
// nothing with a reason; a template that loads instantiates or logs.

#include "platform/templates/templates.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchDir();
  static engine::HeadlessDriver driver;
  std::string error;
  auto asset = engine::Templates::Parse("Fuzz/Template", fuzz::Text(data, size), &error);
  fuzz::Require(asset || !error.empty(), "a refused template says why");
  if (asset) {
    if (engine::Object* object = engine::Templates::Instantiate(*asset)) engine::DestroyImmediate(object);
  }
  return 0;
}
