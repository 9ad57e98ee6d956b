#pragma once

namespace services {

// The two kinds of advertisement the ad networks show.
enum class AdKind { Interstitial, RewardedVideo };

// "interstitial" or "rewarded_video", for logs and the events log.
const char* AdKindName(AdKind kind);

}  // namespace services
