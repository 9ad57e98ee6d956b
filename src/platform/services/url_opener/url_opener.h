#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace services {

// Hands an address to the desktop: a store page opens in the browser, a
// "mailto:" link in the mail application. Whether anything opens is up to
// the desktop; callers do not look at the outcome.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual void OpenURL(const std::string& url) = 0;
};

// Only https and mailto addresses are handed on: an address read from a
// downloaded table must not open a local file or program.
bool IsOpenableUrl(const std::string& url);

// The address as a log line may show it: a mail link keeps its recipient
// and drops its subject and body (which carry the player's ids).
std::string UrlForLog(const std::string& url);

// This machine's opener: runs `xdg-open` with the address when the program
// is on the PATH (without a shell, not waiting for it), otherwise logs the
// address. A refused address is logged and nothing runs.
class DesktopUrlOpener final : public IUrlOpener {
 public:
  // Empty: looked up on the PATH at each call.
  explicit DesktopUrlOpener(std::filesystem::path opener = {}) : opener_(std::move(opener)) {}
  void OpenURL(const std::string& url) override;

 private:
  std::filesystem::path opener_;
};

// Records the addresses, for tests.
class FakeUrlOpener final : public IUrlOpener {
 public:
  void OpenURL(const std::string& url) override { opened_.push_back(url); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace services
