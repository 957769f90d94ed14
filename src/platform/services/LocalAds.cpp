/*
 * Simulates an ad provider inside the game, with placeholder interstitial, rewarded and banner ads
 * built from ordinary UI objects. A full-screen unit goes from Idle through Loading and Ready to
 * Showing and back to Idle: Load starts a timer, Tick finishes it, Show puts the overlay up and
 * Close takes it down. The outcomes of loads and shows are reported through Post. At most one
 * full-screen ad is up at a time, tracked by showing_, and Tick must run every frame for loads,
 * countdowns and rewards to progress. The banner is independent of this and keeps its own id,
 * colour and shown flag.
 */
#include "platform/services/LocalAds.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace isle {

namespace {

// Draw order of the placeholder: above every canvas of the game, the full-screen ad above the
// banner.
constexpr int kOverlayOrder = 30000;
constexpr int kBannerOrder = 29999;
// The banner strip's height, canvas units of the 720 x 1280 reference screen.
constexpr float kBannerHeight = 100;

GameObject& UiObject(Game& game, const char* name, Transform* parent) {
  GameObject& o = game.CreateObject(name, parent);
  o.AddComponent<RectTransform>();
  return o;
}

// Both the ad overlay and the banner start here. The root has no parent and is marked to survive
// scene loads, so a scene change need not end an ad.
GameObject& RootCanvas(Game& game, const char* name, int order) {
  GameObject& root = UiObject(game, name, nullptr);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = order;
  CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {720, 1280};
  scaler.matchWidthOrHeight = 0.5f;
  game.DontDestroyOnLoad(root);
  return root;
}

Text& Label(GameObject& o, const std::string& text, float size, Color color, FontStyle style = FontStyle::Normal) {
  Text& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.fontStyle = style;
  t.alignment = TextAnchor::MiddleCenter;
  // Labels lie on top of the card and the close button, so they must not take the taps meant for
  // those.
  t.raycastTarget = false;
  return t;
}

}  // namespace

LocalAds::LocalAds(Game& game, LocalAdsSettings settings) : game_(game), settings_(settings) {}

LocalAds::~LocalAds() {
  // The placeholder's buttons call back into this provider: nothing may reach it once it is gone.
  if (Button* b = close_.get()) b->onClick.Clear();
  if (Button* b = adButton_.get()) b->onClick.Clear();
}

void LocalAds::Initialize(std::function<void()> initialized) {
  // Without a system the callback is dropped and never runs.
  if (system_) system_->PostInitialized(std::move(initialized));
}

// ---- loads --------------------------------------------------------------------------------

void LocalAds::Load(Unit& unit, const std::string& adUnitId) {
  if (unit.state == Unit::State::Showing && unit.id == adUnitId) return;  // loaded again once hidden
  if (unit.state == Unit::State::Loading && unit.id == adUnitId) return;   // already on its way
  if (unit.state == Unit::State::Ready && unit.id == adUnitId) return;     // still loaded
  // A unit holds one ad. Asking for another id while one is loading or ready forgets the earlier
  // ad and starts the timer afresh.
  unit.id = adUnitId;
  unit.state = Unit::State::Loading;
  // Fail mode also waits the normal load time; the failure is only decided in TickLoad.
  unit.loadLeft = settings_.mode == LocalAdsMode::Slow ? settings_.slowLoadSeconds : settings_.loadSeconds;
}

// The id must match too: a unit loaded for one ad unit does not count as ready for another.
bool LocalAds::Ready(const Unit& unit, const std::string& adUnitId) const {
  return unit.state == Unit::State::Ready && unit.id == adUnitId;
}

void LocalAds::TickLoad(Unit& unit, double dt) {
  if (unit.state != Unit::State::Loading) return;
  // With a load time of 1 s and frames of 0.4 s, the time left goes 0.6, 0.2, -0.2 and the load
  // ends on the third frame. Even a load time of 0 waits for the next Tick, so Load itself never
  // posts a result.
  unit.loadLeft -= dt;
  if (unit.loadLeft > 0) return;
  // No placement is known while loading, and showId stays 0 until Show assigns one.
  AdInfo info{unit.id, {}, 0};
  if (settings_.mode == LocalAdsMode::Fail) {
    // The state changes before the event is posted, so whoever receives it finds the unit Idle and
    // can call Load again.
    unit.state = Unit::State::Idle;
    Post({unit.kind, AdCallback::Event::LoadFailed, info, {204, "no fill"}, {}});
    return;
  }
  unit.state = Unit::State::Ready;
  Post({unit.kind, AdCallback::Event::Loaded, info, {}, {}});
}

// ---- full-screen ads ----------------------------------------------------------------------

void LocalAds::Show(Unit& unit, const std::string& adUnitId, const std::string& placement) {
  AdInfo info{adUnitId, placement, 0};
  // Both kinds share the one screen. A refused show leaves the unit's state alone, so an ad that
  // was Ready can still be shown later.
  if (showing_) {
    Post({unit.kind, AdCallback::Event::DisplayFailed, info, {-23, "another ad is on the screen"}, {}});
    return;
  }
  if (!Ready(unit, adUnitId)) {
    Post({unit.kind, AdCallback::Event::DisplayFailed, info, {-24, "the ad is not loaded"}, {}});
    return;
  }
  unit.state = Unit::State::Showing;
  info.showId = ++lastShowId_;
  showing_ = &unit;
  // Kept so that the later Clicked, RewardReceived and Hidden events carry the same placement and
  // showId as Displayed.
  showingInfo_ = info;
  elapsed_ = 0;
  rewardSent_ = false;
  // The countdown is never negative, so -1 forces the first UpdateOverlay to write its text.
  countdownShown_ = -1;
  BuildOverlay(unit.kind);
  // Needs showing_ and elapsed_ set above, since the run time depends on the kind of ad showing.
  // It also reveals the close button at once if no wait is configured.
  UpdateOverlay();
  Post({unit.kind, AdCallback::Event::Displayed, info, {}, {}});
  Post({unit.kind, AdCallback::Event::RevenuePaid, info, {}, {}});
}

float LocalAds::RunSeconds() const {
  return showing_ && showing_->kind == AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
}

float LocalAds::CloseAfter() const {
  // The cap keeps the close button from appearing later than the reward: with a 5 s video and a
  // skip time of 8 s, closing is allowed at 5 s.
  if (showing_ && showing_->kind == AdKind::Rewarded) return std::min(settings_.rewardedSkipSeconds, settings_.rewardedSeconds);
  return settings_.interstitialSeconds;
}

// Creates the whole overlay and keeps handles to the parts that change or are queried later. The
// countdown text starts empty and the close button hidden; UpdateOverlay brings both up to date.
void LocalAds::BuildOverlay(AdKind kind) {
  if (GameObject* old = overlay_.get()) game_.Destroy(*old);
  GameObject& root = RootCanvas(game_, "Advertisement", kOverlayOrder);
  overlay_ = Handle<GameObject>(&root);

  // A full-screen panel that catches every touch: nothing reaches the game under the ad.
  GameObject& screen = UiObject(game_, "Screen", &root.transform());
  screen.GetComponent<RectTransform>()->SetStretch();
  screen.AddComponent<Image>().color = {0.08f, 0.09f, 0.13f, 1};

  GameObject& title = UiObject(game_, "Title", &screen.transform());
  title.GetComponent<RectTransform>()->SetFixed({0.5f, 1}, {640, 90}, {0, -170});
  title_ = Handle<Text>(&Label(title, "Advertisement", 56, {1, 1, 1, 1}, FontStyle::Bold));

  GameObject& kindLabel = UiObject(game_, "Kind", &screen.transform());
  kindLabel.GetComponent<RectTransform>()->SetFixed({0.5f, 1}, {640, 50}, {0, -240});
  Label(kindLabel, kind == AdKind::Rewarded ? "Rewarded video \xC2\xB7 watch to the end for your reward"
                                            : "Interstitial",
        24, {0.75f, 0.8f, 0.9f, 1});

  // The advertisement itself: a card with a picture; tapping it is a click on the ad.
  GameObject& card = UiObject(game_, "Ad", &screen.transform());
  card.GetComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {560, 560}, {0, 40});
  Image& cardImage = card.AddComponent<Image>();
  cardImage.color = {0.22f, 0.47f, 0.85f, 1};
  cardImage.cornerRadius = 28;
  Button& adButton = card.AddComponent<Button>();
  adButton.targetGraphic = Handle<Graphic>(&cardImage);
  // The handler captures this, which is why the destructor clears it; the same goes for the close
  // button.
  adButton.onClick.Add([this] { Click(); });
  adButton_ = Handle<Button>(&adButton);
  GameObject& picture = UiObject(game_, "Picture", &card.transform());
  picture.GetComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {260, 260}, {0, 50});
  Image& icon = picture.AddComponent<Image>();
  icon.emoji = "\xF0\x9F\x8E\xAE";  // a game controller
  icon.preserveAspect = true;
  // The picture must let taps through to the card, which carries the button.
  icon.raycastTarget = false;
  GameObject& pitch = UiObject(game_, "Pitch", &card.transform());
  pitch.GetComponent<RectTransform>()->SetFixed({0.5f, 0}, {520, 120}, {0, 90});
  Label(pitch, "Your game here!\nTap to learn more", 30, {1, 1, 1, 1});

  GameObject& countdown = UiObject(game_, "Countdown", &screen.transform());
  countdown.GetComponent<RectTransform>()->SetFixed({0.5f, 0}, {640, 80}, {0, 230});
  countdown_ = Handle<Text>(&Label(countdown, "", 40, {1, 0.85f, 0.3f, 1}, FontStyle::Bold));

  // The close button, top right, shown once the countdown allows closing.
  GameObject& close = UiObject(game_, "Close", &screen.transform());
  close.GetComponent<RectTransform>()->SetFixed({1, 1}, {200, 80}, {-28, -40});
  Image& closeImage = close.AddComponent<Image>();
  closeImage.color = {0.95f, 0.95f, 0.95f, 1};
  closeImage.cornerRadius = 40;
  Button& closeButton = close.AddComponent<Button>();
  closeButton.targetGraphic = Handle<Graphic>(&closeImage);
  closeButton.onClick.Add([this] { Close(); });
  close_ = Handle<Button>(&closeButton);
  GameObject& closeText = UiObject(game_, "Label", &close.transform());
  closeText.GetComponent<RectTransform>()->SetStretch();
  closeLabel_ = Handle<Text>(&Label(closeText, "\xE2\x9C\x95 Close", 30, {0.1f, 0.1f, 0.12f, 1}, FontStyle::Bold));
  close.SetActive(false);
}

void LocalAds::UpdateOverlay() {
  if (!showing_) return;
  const bool rewarded = showing_->kind == AdKind::Rewarded;
  const double left = std::max(0.0, RunSeconds() - elapsed_);
  // Rounded up so that 0 appears only when the time is really over: 5 s to run with 1.2 s elapsed
  // leaves 3.8, shown as 4.
  const int shown = static_cast<int>(std::ceil(left));
  if (Button* close = close_.get()) {
    // Checked before the early return below, because closing may become allowed in the middle of a
    // displayed second.
    const bool allowed = elapsed_ >= CloseAfter();
    if (close->gameObject().activeSelf() != allowed) close->gameObject().SetActive(allowed);
  }
  // The texts depend only on the whole second, so they are rewritten only when it changes.
  if (shown == countdownShown_) return;
  countdownShown_ = shown;
  if (Text* t = countdown_.get()) {
    if (rewarded)
      t->SetText(shown > 0 ? "Reward in " + std::to_string(shown) + " s" : "Reward earned! \xE2\x9C\x94");
    else
      t->SetText(shown > 0 ? "You can close this ad in " + std::to_string(shown) + " s" : "");
  }
  // Until the countdown ends, closing a rewarded ad forfeits the reward, so the button reads Skip.
  if (Text* label = closeLabel_.get(); label && rewarded)
    label->SetText(shown > 0 ? "Skip" : "\xE2\x9C\x95 Close");
}

// A click is only reported; the ad stays up and its countdown goes on. Each tap posts another
// event.
void LocalAds::Click() {
  if (showing_) Post({showing_->kind, AdCallback::Event::Clicked, showingInfo_, {}, {}});
}

void LocalAds::Close() {
  // A second call finds nothing showing and returns, so Hidden is posted once per show.
  if (!showing_) return;
  Unit& unit = *showing_;
  // Cleared before Hidden is posted, so a receiver can already load or show the next ad. The unit
  // returns to Idle and needs a new Load before it can be shown again.
  showing_ = nullptr;
  unit.state = Unit::State::Idle;
  // The handle is empty when Tick calls this because the overlay has already been destroyed.
  if (GameObject* o = overlay_.get()) game_.Destroy(*o);
  overlay_ = {};
  Post({unit.kind, AdCallback::Event::Hidden, showingInfo_, {}, {}});
}

// Interstitial is also the answer when no ad is showing, so check for that separately.
AdKind LocalAds::ShowingKind() const { return showing_ ? showing_->kind : AdKind::Interstitial; }
// Null until the countdown allows closing, not merely while no ad is showing.
Button* LocalAds::CloseButton() const {
  Button* b = showing_ ? close_.get() : nullptr;
  return b && b->isActiveAndEnabled() ? b : nullptr;
}
Button* LocalAds::AdButton() const { return showing_ ? adButton_.get() : nullptr; }
float LocalAds::SecondsLeft() const {
  return showing_ ? static_cast<float>(std::max(0.0, RunSeconds() - elapsed_)) : 0.0f;
}
// True only while the rewarded ad is still up; it turns false on closing, although rewardSent_
// keeps its value until the next show.
bool LocalAds::Rewarded() const { return showing_ && rewardSent_; }
Text* LocalAds::TitleText() const { return title_.get(); }
Text* LocalAds::CountdownText() const { return countdown_.get(); }

// ---- banners ------------------------------------------------------------------------------

void LocalAds::CreateBanner(const std::string& adUnitId, BannerPosition) {
  // There is one banner. A later call with another id takes it over, after which the old id no
  // longer matches in the calls below.
  bannerId_ = adUnitId;
  bannerCreated_ = true;
  BuildBanner();
}

void LocalAds::BuildBanner() {
  // A live banner is reused. If its object was destroyed, the handle is empty and the strip is
  // rebuilt with the stored colour and visibility.
  if (banner_) return;
  GameObject& root = RootCanvas(game_, "Banner", kBannerOrder);
  banner_ = Handle<GameObject>(&root);
  GameObject& strip = UiObject(game_, "Strip", &root.transform());
  RectTransform* rt = strip.GetComponent<RectTransform>();
  // The anchors span the full width at the bottom edge, so a width delta of 0 follows the canvas,
  // and the pivot at y 0 makes the strip grow upwards.
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeDelta({0, kBannerHeight});
  rt->SetAnchoredPosition({0, 0});
  Image& image = strip.AddComponent<Image>();
  image.color = bannerColor_;
  bannerStrip_ = Handle<Image>(&image);
  GameObject& text = UiObject(game_, "Text", &strip.transform());
  text.GetComponent<RectTransform>()->SetStretch();
  Label(text, "Banner advertisement \xC2\xB7 your game here", 26, {0.85f, 0.85f, 0.85f, 1});
  root.SetActive(bannerShown_);
}

void LocalAds::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  if (!bannerCreated_ || adUnitId != bannerId_) return;
  // Stored as well as applied, so that a rebuilt strip keeps the colour.
  bannerColor_ = color;
  if (Image* strip = bannerStrip_.get()) strip->color = color;
}

void LocalAds::ShowBanner(const std::string& adUnitId) {
  if (!bannerCreated_ || adUnitId != bannerId_) {
    game_.log().Warning("ads: no banner was created for the ad unit \"" + adUnitId + "\"; nothing to show.");
    return;
  }
  // Set before BuildBanner, which uses it as the initial visibility. The SetActive call after it
  // is still needed, because BuildBanner leaves an existing banner untouched.
  bannerShown_ = true;
  BuildBanner();
  if (GameObject* b = banner_.get()) b->SetActive(true);
}

void LocalAds::HideBanner(const std::string& adUnitId) {
  if (!bannerCreated_ || adUnitId != bannerId_) return;
  bannerShown_ = false;
  if (GameObject* b = banner_.get()) b->SetActive(false);
}

bool LocalAds::BannerVisible() const {
  GameObject* b = banner_.get();
  // The flag alone is not enough: the object may have been destroyed or deactivated from
  // elsewhere.
  return bannerShown_ && b && b->activeInHierarchy();
}
Image* LocalAds::BannerStrip() const { return bannerStrip_.get(); }

// ---- the frame ----------------------------------------------------------------------------

void LocalAds::Tick(Game& game) {
  // Unscaled time keeps loads and countdowns running while the game's time scale is 0.
  const double dt = game.time().unscaledDeltaTime;
  // Loads advance before the check for a showing ad, so one unit can load while the other is on
  // the screen.
  TickLoad(interstitial_, dt);
  TickLoad(rewarded_, dt);
  if (!showing_) return;
  if (!overlay_) {
    // Something destroyed the placeholder under the ad: it counts as closed.
    Close();
    return;
  }
  elapsed_ += dt;
  // rewardSent_ limits the reward to one per show. An ad closed before this point posts Hidden
  // without any RewardReceived.
  if (showing_->kind == AdKind::Rewarded && !rewardSent_ && elapsed_ >= settings_.rewardedSeconds) {
    rewardSent_ = true;
    Post({AdKind::Rewarded, AdCallback::Event::RewardReceived, showingInfo_, {}, {"coins", 1}});
  }
  // Runs after the reward is posted, so in this frame the earned text does not precede the event.
  UpdateOverlay();
}

}  // namespace isle
