// Opening a web address in the system's browser (the store page of a rate-us prompt, a
// privacy policy). Game code asks the game's `UrlService`; the app plugs in the device's
// opener, and headless runs and tests keep the recording one, which only remembers the
// addresses asked for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Game.h"

namespace isle {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// Asks the system to show `url`; false when it refused (no browser, a malformed address).
  virtual bool Open(std::string_view url) = 0;
};

/// Remembers every address in order and reports success (headless runs, tests).
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override {
    urls_.emplace_back(url);
    return true;
  }
  const std::vector<std::string>& urls() const { return urls_; }

 private:
  std::vector<std::string> urls_;
};

/// The game's front for opening addresses; a GameSystem only so that it lives as long as the
/// game. Main thread only.
class UrlService : public GameSystem {
 public:
  UrlService() : opener_(std::make_unique<RecordingUrlOpener>()) {}

  /// The game's service, added on first use with a recording opener.
  static UrlService& Of(Game& game) {
    if (auto* s = game.GetSystem<UrlService>()) return *s;
    return game.AddSystem(std::make_unique<UrlService>());
  }

  /// Replaces the opener (null restores a fresh recording one); returns the new opener.
  UrlOpener& SetOpener(std::unique_ptr<UrlOpener> opener) {
    opener_ = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
    return *opener_;
  }
  UrlOpener& opener() const { return *opener_; }

  /// Opens `url`; an empty address is refused without asking the opener.
  bool Open(std::string_view url) { return !url.empty() && opener_->Open(url); }

 private:
  std::unique_ptr<UrlOpener> opener_;
};

}  // namespace isle
