/*
 * Names the analytics events that the ad adapters hand to TrackAdEvent, which adds the placement.
 * In the mediation adapter an interstitial request sends its Call event, then Success once the
 * show call is made or Failure when none is ready at the retry; the IRS_ names follow a rewarded
 * video from request to close.
 */
#pragma once

// Analytics events of the two ad adapters; each carries "place".
namespace AdsEvents {

inline constexpr const char* Admob_ShowInterstitial_Call = "Admob_ShowInterstitial_Call";
inline constexpr const char* Admob_ShowInterstitial_Success = "Admob_ShowInterstitial_Success";
inline constexpr const char* Admob_ShowInterstitial_Failure = "Admob_ShowInterstitial_Failure";
inline constexpr const char* Admob_ShowRewardedVideo_Call = "Admob_ShowRewardedVideo_Call";
inline constexpr const char* Admob_ShowRewardedVideo_Success = "Admob_ShowRewardedVideo_Success";
inline constexpr const char* Admob_ShowRewardedVideo_Failure = "Admob_ShowRewardedVideo_Failure";
inline constexpr const char* Admob_ShowRewardedVideo_Rewarded = "Admob_ShowRewardedVideo_Rewarded";
inline constexpr const char* Admob_ShowRewardedVideo_Close = "Admob_ShowRewardedVideo_Close";

inline constexpr const char* IR_ShowInterstitial_Call = "IR_ShowInterstitial_Call";
inline constexpr const char* IR_ShowInterstitial_Success = "IR_ShowInterstitial_Success";
inline constexpr const char* IR_ShowInterstitial_Failure = "IR_ShowInterstitial_Failure";
inline constexpr const char* IRS_ShowRewardedVideo_Call = "IRS_ShowRewardedVideo_Call";
inline constexpr const char* IRS_ShowRewardedVideo_Sucess = "IRS_ShowRewardedVideo_Sucess";
inline constexpr const char* IRS_ShowRewardedVideo_NoAds = "IRS_ShowRewardedVideo_NoAds";
// When a shown video closes, either this or the Close event goes out, not both, depending on
// whether the reward had been reported by then.
inline constexpr const char* IRS_ShowRewardedVideo_Rewarded = "IRS_ShowRewardedVideo_Rewarded";
inline constexpr const char* IRS_ShowRewardedVideo_Close = "IRS_ShowRewardedVideo_Close";

}  // namespace AdsEvents
