#pragma once

// Version keys of the asset archives in the download item.
struct ContentBundleDefine {
  // One installed version for every interface, atlas and audio archive.
  static constexpr const char* KeyBundleUI = "BundleUI";
  // A hotel's key is this prefix followed by the hotel id ("bundle_hot2").
  static constexpr const char* KeyBundleHotel = "bundle_hot";
};
