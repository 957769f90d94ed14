/*
 * Paints the artifacts window from `Cards` into lists of widgets addressed by type and then tier.
 * A press on an upgrade button goes out to `Cards`, and `CardUpgradeUiUpdate` is the way back in:
 * it repaints that type's row and the totals, then plays the effects. A type outside 0..3, an
 * index past a list's end or an absent widget ends up as a null pointer that is skipped, so a
 * partly filled layout still works. The badge has two halves, a stored int and an active object:
 * `UpgradeSignal` writes the int, and `SetUpgradeSignalState` copies it to the object.
 */
#include "ui/CardsUI.h"

#include <charconv>

#include "audio/AudioManager.h"
#include "items/Cards.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace isle {

namespace {

// A float in its shortest decimal form ("30", "7.5").
std::string Shortest(float value) {
  // The shortest form of a float fits easily in 32 characters. `to_chars` writes no terminator, so
  // the string is built from the pointer pair.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

// Folds a null list, an index out of range and an empty handle into one null result, so callers
// have a single test to make.
template <class T>
T* At(const std::vector<Handle<T>>* list, int index) {
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(index)].get();
}

// Shakes the scale equally strongly on each axis. A null object is skipped, so the result of `At`
// or of a handle can be passed in untested.
void ShakeScaleOf(Game& game, GameObject* object, float duration, float strength) {
  if (!object) return;
  // A shake still running would make the new one start from a shaken scale: finish it first.
  Tweens::Kill(game, *object, true);
  Tweens::Shake shake;
  shake.duration = duration;
  shake.strength = Vec3{strength, strength, strength};
  shake.vibrato = 6;
  shake.randomness = 60;
  shake.fadeOut = true;
  Tweens::ShakeScale(game, object->transform(), shake);
}

}  // namespace

void CardsUI::Describe(FieldList<CardsUI>& f) {
  f.Add("buff\u0412escription", &CardsUI::buffDescription)
      .Add("cardWindowBtn", &CardsUI::cardWindowBtn)
      .Add("animWinBtnDelay", &CardsUI::animWinBtnDelay)
      .Add("CameraCanvas", &CardsUI::CameraCanvas)
      .Add("ArtsWindow", &CardsUI::ArtsWindow)
      .Add("otherUI", &CardsUI::otherUI)
      .Add("upgradeSignal", &CardsUI::upgradeSignal)
      .Add("arrowHint", &CardsUI::arrowHint)
      .Add("firstSignalTypeTierBtn", &CardsUI::firstSignalTypeTierBtn)
      .Add("secondSignalTypeTierBtn", &CardsUI::secondSignalTypeTierBtn)
      .Add("therdSignalTypeTierBtn", &CardsUI::therdSignalTypeTierBtn)
      .Add("fourthSignalTypeTierBtn", &CardsUI::fourthSignalTypeTierBtn)
      .Add("fullTypeBuffObject", &CardsUI::fullTypeBuffObject)
      .Add("fullTypeBuffText", &CardsUI::fullTypeBuffText)
      .Add("firstTypeTierBuffText", &CardsUI::firstTypeTierBuffText)
      .Add("firstTypeTierCardsAmountText", &CardsUI::firstTypeTierCardsAmountText)
      .Add("upgradeFirstTypeTierBtn", &CardsUI::upgradeFirstTypeTierBtn)
      .Add("secondTypeTierBuffText", &CardsUI::secondTypeTierBuffText)
      .Add("secondTypeTierCardsAmountText", &CardsUI::secondTypeTierCardsAmountText)
      .Add("upgradeSecondTypeTierBtn", &CardsUI::upgradeSecondTypeTierBtn)
      .Add("therdTypeTierBuffText", &CardsUI::therdTypeTierBuffText)
      .Add("therdTypeTierCardsAmountText", &CardsUI::therdTypeTierCardsAmountText)
      .Add("upgradeTherdTypeTierBtn", &CardsUI::upgradeTherdTypeTierBtn)
      .Add("fourthTypeTierBuffText", &CardsUI::fourthTypeTierBuffText)
      .Add("fourthTypeTierCardsAmountText", &CardsUI::fourthTypeTierCardsAmountText)
      .Add("upgradeFourthTypeTierBtn", &CardsUI::upgradeFourthTypeTierBtn)
      .Add("buttonClose", &CardsUI::buttonClose);
}

// The lists are separate fields, so this switch and the three below turn a type index into a list.
// A further type needs a case in all four, as well as a new `kTypes` and the bounds written as 3
// in `UpdateTypesContainer` and `TierSignals`.
const std::vector<Handle<GameObject>>* CardsUI::Markers(int type) const {
  switch (type) {
    case 0: return &firstSignalTypeTierBtn;
    case 1: return &secondSignalTypeTierBtn;
    case 2: return &therdSignalTypeTierBtn;
    case 3: return &fourthSignalTypeTierBtn;
    default: return nullptr;
  }
}

const std::vector<Handle<Text>>* CardsUI::BuffTexts(int type) const {
  switch (type) {
    case 0: return &firstTypeTierBuffText;
    case 1: return &secondTypeTierBuffText;
    case 2: return &therdTypeTierBuffText;
    case 3: return &fourthTypeTierBuffText;
    default: return nullptr;
  }
}

const std::vector<Handle<Text>>* CardsUI::AmountTexts(int type) const {
  switch (type) {
    case 0: return &firstTypeTierCardsAmountText;
    case 1: return &secondTypeTierCardsAmountText;
    case 2: return &therdTypeTierCardsAmountText;
    case 3: return &fourthTypeTierCardsAmountText;
    default: return nullptr;
  }
}

const std::vector<Handle<Button>>* CardsUI::UpgradeButtons(int type) const {
  switch (type) {
    case 0: return &upgradeFirstTypeTierBtn;
    case 1: return &upgradeSecondTypeTierBtn;
    case 2: return &upgradeTherdTypeTierBtn;
    case 3: return &upgradeFourthTypeTierBtn;
    default: return nullptr;
  }
}

// A bad type gives `At` a null list and a bad tier an index out of range; both come back as null.
Button* CardsUI::UpgradeButton(int type, int tier) const { return At(UpgradeButtons(type), tier); }

// Looked up at each use and possibly null; each caller brings its own fallback, such as "0 / 0" or
// a disabled button.
Cards* CardsUI::Keeper() const { return Cards::instance(game()); }

void CardsUI::Awake() {
  // If the registration is refused, nothing more is set up: no button is connected and
  // `connections_` stays empty.
  if (!game().RegisterInstance(*this)) return;
  game().RegisterInstance<CardsWindowBase>(*this);
  // The actions capture a handle instead of `this`, so a press that arrives after the window is
  // gone finds null and does nothing.
  Handle<CardsUI> self(this);
  auto connect = [&](Button* button, std::function<void()> action) {
    if (!button) return;
    // The id is kept because `OnDestroy` needs it to take this one action off the button again.
    connections_.push_back({Handle<Button>(button), button->onClick.Add(std::move(action))});
  };
  if (GameObject* hud = cardWindowBtn.get())
    connect(hud->GetComponent<Button>(), [self] {
      if (CardsUI* ui = self.get()) ui->BtnArtsWindow();
    });
  // `BtnArtsWindow` toggles, so without the `IsOpen` test this button would open a closed window.
  connect(buttonClose.get(), [self] {
    if (CardsUI* ui = self.get(); ui && ui->IsOpen()) ui->BtnArtsWindow();
  });
  // Staying below `kTypes` keeps `UpgradeButtons` from returning null, which is why the list is
  // used untested. Type and tier are captured by value: the second button of
  // `upgradeTherdTypeTierBtn` chooses type 2 and upgrades tier 1.
  for (int type = 0; type < kTypes; ++type) {
    const std::vector<Handle<Button>>* buttons = UpgradeButtons(type);
    for (int tier = 0; tier < static_cast<int>(buttons->size()); ++tier)
      connect((*buttons)[static_cast<size_t>(tier)].get(), [self, type, tier] {
        CardsUI* ui = self.get();
        Cards* cards = ui ? ui->Keeper() : nullptr;
        if (!cards) return;
        // `UpgradeCard` is given a tier alone, so the type has to be chosen first.
        cards->ChooseUpgradeType(type);
        cards->UpgradeCard(tier);
      });
  }
}

void CardsUI::OnDestroy() {
  // A button destroyed before the window yields null here and needs no removal.
  for (Connection& c : connections_)
    if (Button* button = c.button.get()) button->onClick.Remove(c.id);
  connections_.clear();
}

void CardsUI::Start() {
  // The default of 0 keeps the HUD button hidden when nothing has been stored yet.
  const bool firstCard = game().prefs().GetInt(Cards::kFirstCardLootKey, 0) == 1;
  if (GameObject* button = cardWindowBtn.get()) button->SetActive(firstCard);
  if (firstCard)
    SetUpgradeSignalState();
  else if (GameObject* badge = upgradeSignal.get())
    badge->SetActive(false);
}

// The backdrop's own active flag is the window's open state; no separate bool has to be kept in
// step. A missing backdrop reads as closed.
bool CardsUI::IsOpen() const {
  const GameObject* canvas = CameraCanvas.get();
  return canvas && canvas->activeSelf();
}

void CardsUI::BtnArtsWindow() {
  if (IsOpen()) {
    if (GameObject* o = CameraCanvas.get()) o->SetActive(false);
    if (GameObject* o = ArtsWindow.get()) o->SetActive(false);
    if (GameObject* o = otherUI.get()) o->SetActive(true);
  } else {
    // Refreshed before the panel is activated, so it appears with current numbers.
    UIFullUpdate();
    if (GameObject* o = CameraCanvas.get()) o->SetActive(true);
    if (GameObject* o = ArtsWindow.get()) o->SetActive(true);
    if (GameObject* o = otherUI.get()) o->SetActive(false);
    if (AllAnalytics* analytics = AllAnalytics::instance(game())) analytics->SendOpenArts();
    if (GameObject* o = arrowHint.get()) o->SetActive(false);
    // The stored state is cleared along with the object; otherwise the next
    // `SetUpgradeSignalState` would bring the badge back.
    UpgradeSignal(0);
    if (GameObject* o = upgradeSignal.get()) o->SetActive(false);
  }
  ClickSound();
}

void CardsUI::UIFullUpdate() {
  UpdateTypesContainer();
  for (int type = 0; type < static_cast<int>(firstSignalTypeTierBtn.size()) && type < kTypes; ++type)
    UpdateCurrentTypeTiersCard(type);
}

void CardsUI::UpdateTypesContainer() {
  const Cards* cards = Keeper();
  for (int i = 0; i < static_cast<int>(fullTypeBuffText.size()); ++i) {
    Text* text = fullTypeBuffText[static_cast<size_t>(i)].get();
    if (!text) continue;
    // `Cards` is asked about types 0 to 3; a text beyond those, or any text without a keeper,
    // shows "+0%". A total of 12.5 reads "+12.5%".
    const float total = cards && i <= 3 ? cards->BuffCount(i) : 0.0f;
    text->SetText("+" + Shortest(total) + "%");
  }
}

void CardsUI::UpdateCurrentTypeTiersCard(int type) {
  UpdateCurrentTypeTiersTexts(type);
  UpdateCurrentTypeTiersBtns(type);
  UpdateCurrentTypeTiersPlugs(type);
}

void CardsUI::UpdateCurrentTypeTiersTexts(int type) {
  const std::vector<Handle<Text>>* buffs = BuffTexts(type);
  const std::vector<Handle<Text>>* amounts = AmountTexts(type);
  // Both selectors return null for the same types, so testing one is enough.
  if (!buffs) return;
  for (int tier = 0; tier < static_cast<int>(firstTypeTierBuffText.size()); ++tier) {
    if (Text* t = At(buffs, tier)) t->SetText(CurrentCardBuff(type, tier));
    if (Text* t = At(amounts, tier)) t->SetText(CurrentCardAmount(type, tier));
  }
}

void CardsUI::UpdateCurrentTypeTiersBtns(int type) {
  const Cards* cards = Keeper();
  const std::vector<Handle<Button>>* buttons = UpgradeButtons(type);
  if (!buttons) return;
  // Without a keeper the buttons are disabled rather than left as they were.
  for (int tier = 0; tier < static_cast<int>(buttons->size()); ++tier)
    if (Button* b = At(buttons, tier)) b->interactable = cards && cards->CheckUpgradePossibility(type, tier);
}

// Switches markers on and none off: a tier whose `PlugNumber` is 0 keeps the state its marker
// already has.
void CardsUI::UpdateCurrentTypeTiersPlugs(int type) {
  const std::vector<Handle<GameObject>>* markers = Markers(type);
  if (!markers) return;
  for (int tier = 0; tier < static_cast<int>(markers->size()); ++tier)
    if (PlugNumber(type, tier) == 1)
      if (GameObject* marker = At(markers, tier)) marker->SetActive(true);
}

// The tier is checked by `At`, so a tier without a marker still shakes the type's total panel, a
// little more weakly (0.05 against 0.07).
void CardsUI::TierSignals(int type, int tier) {
  if (type < 0 || type > 3) return;
  ShakeScaleOf(game(), At(Markers(type), tier), 1.4f, 0.07f);
  ShakeScaleOf(game(), At(&fullTypeBuffObject, type), 1.4f, 0.05f);
}

std::string CardsUI::CurrentCardBuff(int type, int tier) const {
  const Cards* cards = Keeper();
  const int buff = cards ? cards->CurrentCardBuff(type, tier) : 0;
  // A type without a description gets an empty label, leaving the bare percentage.
  const std::string label =
      type >= 0 && type < static_cast<int>(buffDescription.size()) ? buffDescription[static_cast<size_t>(type)] : "";
  return "+" + std::to_string(buff) + "% " + label;
}

std::string CardsUI::CurrentCardAmount(int type, int tier) const {
  const Cards* cards = Keeper();
  if (!cards) return "0 / 0";
  // `kNoMoreStages` is a marker and not a count, so it is compared before the number is printed.
  const int need = cards->CardsNeededToUpgrade(type, tier);
  return std::to_string(cards->CurrentCardAmount(type, tier)) + " / " +
         (need == Cards::kNoMoreStages ? std::string("MAX") : std::to_string(need));
}

int CardsUI::PlugNumber(int type, int tier) const {
  const Cards* cards = Keeper();
  return cards && cards->CardPlug(type, tier) ? 1 : 0;
}

// Changes the stored value alone; the visible badge follows at the next `SetUpgradeSignalState`.
void CardsUI::UpgradeSignal(int state) { game().prefs().SetInt(kUpgradeSignalStateKey, state); }

void CardsUI::SetUpgradeSignalState() {
  if (GameObject* badge = upgradeSignal.get())
    badge->SetActive(game().prefs().GetInt(kUpgradeSignalStateKey, 0) == 1);
}

void CardsUI::CardUpgradeUiUpdate(int type, int tier) {
  // The refresh may switch the tier's marker on for the first time, so it runs before
  // `TierSignals` shakes that marker. The totals are repainted too, since they cover the upgraded
  // tier.
  UpdateCurrentTypeTiersCard(type);
  UpdateTypesContainer();
  TierSignals(type, tier);
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("art_upgrade");
}

void CardsUI::CheckAllUpgradePossibilityes() {
  // A badge already showing needs no search through the tiers.
  if (const GameObject* badge = upgradeSignal.get(); badge && badge->activeSelf()) return;
  // Writes 1 or nothing. When no upgrade is possible the stored value stays as it is; setting it
  // back to 0 is left to opening the window.
  if (const Cards* cards = Keeper(); cards && cards->AnyUpgradePossible()) UpgradeSignal(1);
  SetUpgradeSignalState();
}

void CardsUI::PlayAnimOnCardWindowBtn() {
  if (animWinBtnDelay) return;
  ShakeScaleOf(game(), cardWindowBtn.get(), 1.0f, 0.2f);
  // A window that is not active cannot time the cool-down; it then never blocks the next shake.
  if (!isActiveAndEnabled()) return;
  // Raised before the sequence starts, because the sequence is what lowers it again.
  animWinBtnDelay = true;
  StartSequence(CoolDownWinBtnAnim());
}

Sequence CardsUI::CoolDownWinBtnAnim() {
  // The 1.1 s wait is 0.1 s longer than the 1.0 s shake, so one shake can run out before the next
  // is allowed.
  co_await WaitSeconds(kWinBtnAnimCooldown);
  animWinBtnDelay = false;
}

void CardsUI::ClickSound() {
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("click");
}

}  // namespace isle
