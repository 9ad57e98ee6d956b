/*
 * Turns Interstitial into its name and any other value into "rewarded_video".
 */
#include "platform/services/ads/ad_kind.h"

namespace services {

const char* AdKindName(AdKind kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded_video"; }

}  // namespace services
