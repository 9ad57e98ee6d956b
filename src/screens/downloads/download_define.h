#pragma once

// The content check's constants. Minimal until the downloader lands: only
// the version of the built-in content exists so far.
struct DownloadDefine {
  // Everything built into the application counts as this installed version.
  static constexpr int DefaultVersion = 10004000;
};
