#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Unpacks hotel `hotel`'s archive built for the content server into
// `dataDir` (the persistent data folder) as a finished download leaves it,
// and marks the download installed. Returns "" or what went wrong.
std::string InstallHotelDownload(int hotel, const std::filesystem::path& dataDir);

}  // namespace testing_support
