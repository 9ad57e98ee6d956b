/*
 * Links component types to the names that templates use for them. The one registry fills itself
 * with the built-in types when Instance is first called, and Add accepts further types as long as
 * they conflict with none. Both Find overloads scan `types_` and return a pointer to the
 * registry's own entry.
 */
#include "platform/templates/component_registry.h"

#include <cstdlib>

#include "platform/animation/bone_follower.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/camera_controller_2d.h"
#include "platform/i18n/label_localizer.h"
#include "platform/services/reachability/internet_reachability_verifier.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on first use, so a registration made during another file's static initialisation finds
  // it ready. The language guarantees a single construction even with several threads.
  static ComponentRegistry registry;
  return registry;
}

ComponentRegistry::ComponentRegistry() {
  // Each string is a key separate from the class name: a class can be renamed freely, but changing
  // its string breaks the templates that use it.
  Register<Camera>("Camera");
  Register<CameraController2D>("CameraController2D");
  Register<NumericBoundaries>("NumericBoundaries");
  Register<CameraPanArea>("CameraPanArea");
  Register<Canvas>("Canvas");
  Register<CanvasScaler>("CanvasScaler");
  Register<CanvasGroup>("CanvasGroup");
  Register<Image>("Image");
  Register<Text>("Text");
  Register<Button>("Button");
  Register<PointerDownTrigger>("PointerDownTrigger");
  Register<InputField>("InputField");
  Register<ScrollRect>("ScrollRect");
  Register<RectMask2D>("RectMask2D");
  Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  Register<GridLayoutGroup>("GridLayoutGroup");
  Register<ContentSizeFitter>("ContentSizeFitter");
  Register<RecyclingList>("RecyclingList");
  Register<SkeletonGraphic>("SkeletonGraphic");
  Register<BoneFollower>("BoneFollower");
  Register<LabelLocalizer>("LabelLocalizer");
  Register<LabelParameters>("LabelParameters");
  Register<AudioSource>("AudioSource");
  // The name leaves out the namespace, so it must not clash with a type from another one.
  Register<services::InternetReachabilityVerifier>("InternetReachabilityVerifier");
}

// Name and type are checked separately: a second type called "Image" is refused, and so is Image
// under a second name.
void ComponentRegistry::Add(ComponentType type) {
  for (const auto& t : types_) {
    if (t.name == type.name || t.type == type.type) {
      // Templates name types, so two registrations would make a template's
      // meaning depend on the link order: the program stops at its start.
      Log::Error("Component registration conflict: '" + type.name + "' (" + FullTypeName(type.type) + ") and '" +
                 t.name + "' (" + FullTypeName(t.type) + ") share a " + (t.name == type.name ? "name" : "type") +
                 "; give every component type one registered name.");
      std::abort();
    }
  }
  // Reached only without a conflict, which keeps names and types unique and makes the first match
  // in Find the only one.
  types_.push_back(std::move(type));
}

// The match is exact, so "button" does not find "Button". An unknown name gives null, which
// callers must check.
const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& t : types_)
    if (t.name == name) return &t;
  return nullptr;
}

// Compares the exact type: a class derived from a registered one is not found through its base.
const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
  for (const auto& t : types_)
    if (t.type == std::type_index(type)) return &t;
  return nullptr;
}

}  // namespace engine
