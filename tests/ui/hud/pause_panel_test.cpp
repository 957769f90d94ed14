// The pause panel: Escape, the back key and the HUD button open it, Escape or back again and
// Resume close it; the game's time stands still while it is open; its switches store sound and
// vibration in the preference store, apply them, and a restart on the same store finds them;
// its character button opens the level's character choice window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "../ui_fixture.h"
#include "audio/AudioManager.h"
#include "frame/base/GameManager.h"
#include "frame/base/Vibration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Joystick.h"
#include "player/ChoosePlayer.h"
#include "ui/hud/UIPauseMenu.h"
#include "ui/hud/UIPopupPause.h"

namespace isle::test {
namespace {

// The interface with the shipped pause panel and its HUD button, the pause manager, a sound
// manager and the haptics (recorded). `prefs`, when given, becomes the game's store first.
class PausePanelTest : public UIGameTest {
 public:
  using UIGameTest::game;

  // The store is replaced before any component is created, so the sound manager and the vibration
  // start with the settings saved in it. The recording haptics device likewise comes before the
  // component that uses it.
  explicit PausePanelTest(std::unique_ptr<PreferenceStore> prefs = nullptr) {
    if (prefs) game.SetPrefs(std::move(prefs));
    // The cast is valid because the device passed in this same expression is a RecordingHaptics.
    haptics = &static_cast<RecordingHaptics&>(HapticsService::Of(game).SetDevice(std::make_unique<RecordingHaptics>()));
    MakeCanvas();
    GameObject& managers = game.CreateObject("Managers");
    manager = &managers.AddComponent<GameManager>();
    vibration = &managers.AddComponent<Vibration>();
    // The sound list is filled on a template and the live manager is instantiated from it, so the
    // instance has its sounds from its first moment.
    GameObject& sounds = game.CreateTemplate("Audio");
    sounds.AddComponent<AudioManager>().sounds.push_back(Sound{"click", "click", 1, 1, false, {}});
    audio = &game.Instantiate(*sounds.GetComponent<AudioManager>());

    GameObject& hud = game.CreateObject("ButtonPause", &controller->transform());
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Image>();
    pauseButton = &hud.AddComponent<Button>();
    GameObject* shipped = game.scenes().Template("UI_PopupPause");
    // A fatal assertion cannot be used in a constructor, so a missing panel is recorded as a
    // failure and the null check below keeps the setup from crashing.
    EXPECT_NE(shipped, nullptr) << "the shipped panel";
    // The menu connects its button on creation: made inactive, filled, then switched on.
    hud.SetActive(false);
    menu = &hud.AddComponent<UIPauseMenu>();
    menu->buttonPause = pauseButton;
    if (shipped) menu->templatePopupPause = shipped->GetComponent<UIPopupPause>();
    hud.SetActive(true);
    Frames(1);
  }

  // Frames as the app plays them: the input frame begins before each.
  void Frames(int n) {
    // Hides the base fixture's function of the same name. BeginFrame comes before the game's frame
    // so that input from the previous frame is not taken as new.
    for (int i = 0; i < n; ++i) {
      Input::Of(game).BeginFrame();
      game.Frame(kStep);
    }
  }
  // A full press takes two frames, one with the key going down and one with it released. One call
  // therefore changes the panel's state once, from closed to open or back.
  void Press(Key key) {
    Input& input = Input::Of(game);
    input.BeginFrame();
    input.KeyDown(key);
    game.Frame(kStep);
    input.BeginFrame();
    input.KeyUp(key);
    game.Frame(kStep);
  }
  // Call this only while the panel is open: the expectation records a failure but does not stop,
  // and the pointer is dereferenced right after it.
  UIPopupPause& Panel() {
    EXPECT_TRUE(menu->IsOpen());
    return *menu->Popup();
  }

  RecordingHaptics* haptics = nullptr;
  GameManager* manager = nullptr;
  Vibration* vibration = nullptr;
  AudioManager* audio = nullptr;
  Button* pauseButton = nullptr;
  UIPauseMenu* menu = nullptr;
};

TEST_F(PausePanelTest, EscapeAndTheBackKeyOpenAndCloseItAndTheGameTimeStandsStillWhileOpen) {
  for (Key key : {Key::Escape, Key::Back}) {
    SCOPED_TRACE(key == Key::Escape ? "Escape" : "back");
    Press(key);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->Popup()->transform().parent(), &popupLayer->transform()) << "on the popups' layer";
    EXPECT_EQ(game.time().timeScale, 0);
    // The game's clock is scaled by timeScale, so at scale 0 frames add exactly nothing and the
    // two readings can be compared for equality.
    const double before = game.time().time;
    Frames(30);
    EXPECT_EQ(game.time().time, before) << "half a second later the game's clock has not moved";
    EXPECT_TRUE(menu->IsOpen()) << "held open: one press opens it once";

    Press(key);
    EXPECT_FALSE(menu->IsOpen());
    Frames(30);
    EXPECT_EQ(game.time().timeScale, 1);
    // Thirty frames make about 0.5 seconds. The limit of 0.4 leaves room for frames that pass
    // before the clock is released.
    EXPECT_GT(game.time().time, before + 0.4) << "the clock runs again";
  }
  // After two rounds of opening and closing, no entry may remain in the pause list.
  EXPECT_TRUE(manager->pauseObjects.empty());
}

TEST_F(PausePanelTest, TheHudButtonOpensOnePanelAndResumeClosesIt) {
  pauseButton->Click();
  UIPopupPause* first = menu->Popup();
  ASSERT_NE(first, nullptr);
  pauseButton->Click();
  EXPECT_EQ(menu->Popup(), first) << "a second tap opens no second panel";
  Frames(2);
  EXPECT_EQ(game.time().timeScale, 0);
  ASSERT_NE(first->buttonResume.get(), nullptr);
  first->buttonResume->Click();
  Frames(2);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(game.time().timeScale, 1);
  // Destroyed objects leave the hierarchy with the frames played above, so the layer is counted
  // only now.
  EXPECT_EQ(popupLayer->transform().childCount(), 0) << "the panel is gone";
}

TEST_F(PausePanelTest, UnderTheOpenPanelAThumbDoesNotGrabTheStick) {
  GameObject& stickObject = game.CreateObject("Joystick", &controller->transform());
  // The stick's area fills its parent, so the touch point used below falls on it.
  stickObject.AddComponent<RectTransform>().SetStretch();
  Joystick& stick = stickObject.AddComponent<Joystick>();
  Input& input = Input::Of(game);
  const Vec2 thumb{360, 300}, pushed{360, 420};
  // The touch goes down in one frame and moves in the next, 120 units straight up, under the same
  // finger number. Lifting must use that number too, or the stick would stay held.
  auto drag = [&] {
    input.BeginFrame();
    input.TouchDown(7, thumb);
    game.Frame(kStep);
    input.BeginFrame();
    input.TouchMove(7, pushed);
    game.Frame(kStep);
  };
  auto lift = [&] {
    input.BeginFrame();
    input.TouchUp(7, pushed);
    game.Frame(kStep);
    Frames(1);
  };
  // The same drag is first made without a panel. Only because it works here does the idle stick
  // further down prove that the panel caught the touch.
  drag();
  ASSERT_TRUE(stick.IsActive()) << "the fixture's stick works with no panel";
  EXPECT_GT(stick.Direction().y, 0.5f);
  lift();

  pauseButton->Click();
  Frames(1);
  drag();
  EXPECT_FALSE(stick.IsActive());
  EXPECT_EQ(stick.Direction(), (Vec2{0, 0}));
  lift();
}

TEST_F(PausePanelTest, TheSwitchesShowOnAndOffStoreTheSettingsAndApplyThem) {
  Frames(3 * 60 + 5);  // the sound manager's start-up silence is over
  pauseButton->Click();
  Frames(1);
  UIPopupPause& panel = Panel();
  ASSERT_NE(panel.textSound.get(), nullptr);
  ASSERT_NE(panel.textVibration.get(), nullptr);
  EXPECT_EQ(panel.textSound->text, "ON");
  EXPECT_EQ(panel.textVibration->text, "ON");
  const Color onColour = panel.knobSound->color;

  panel.buttonSound->Click();
  panel.buttonVibration->Click();
  EXPECT_EQ(panel.textSound->text, "OFF");
  EXPECT_EQ(panel.textVibration->text, "OFF");
  EXPECT_NE(panel.knobSound->color, onColour) << "the knob shows the state too";
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(game.prefs().GetInt(AudioManager::kKeySoundOn, -1), 0);
  EXPECT_EQ(game.prefs().GetInt(Vibration::kKeyVibrationOn, -1), 0);
  EXPECT_EQ(AudioSystem::Of(game).mixer().listenerVolume(), 0) << "muted at once";
  vibration->Vibrate(1);
  EXPECT_TRUE(haptics->pulses().empty());

  panel.buttonVibration->Click();
  EXPECT_EQ(panel.textVibration->text, "ON");
  // The list holds every pulse since the start, so equality also proves that switching off and the
  // muted Vibrate call added none.
  EXPECT_EQ(haptics->pulses(), (std::vector<HapticImpulse>{HapticImpulse::Light})) << "a pulse says it is back";
  panel.buttonSound->Click();
  EXPECT_EQ(AudioSystem::Of(game).mixer().listenerVolume(), 1);
}

TEST_F(PausePanelTest, WithoutACharacterChoiceWindowItsButtonIsHidden) {
  pauseButton->Click();
  Frames(1);
  ASSERT_NE(Panel().buttonCharacter.get(), nullptr);
  EXPECT_FALSE(Panel().buttonCharacter->gameObject().activeSelf());
}

TEST_F(PausePanelTest, TheCharacterButtonClosesThePanelAndOpensTheChoiceWindow) {
  GameObject& choiceObject = game.CreateObject("Choose Player");
  // Kept inactive until its window, frames, models and the stored flag are set, because it decides
  // on activation whether to open itself.
  choiceObject.SetActive(false);
  ChoosePlayer& choice = choiceObject.AddComponent<ChoosePlayer>();
  GameObject& stage = game.CreateObject("Stage");
  stage.SetActive(false);
  GameObject& window = game.CreateObject("Window");
  window.SetActive(false);
  choice.CameraCanvas = &stage;
  choice.ChoosePlayerWindow = &window;
  choice.IDFrame = {&game.CreateObject("Frame")};
  choice.playerModel = {&game.CreateObject("Model")};
  game.prefs().SetInt(ChoosePlayer::kKeyWasChosen, 1);  // not the first start: it stays closed
  choiceObject.SetActive(true);
  Frames(1);
  ASSERT_FALSE(choice.IsOpen());

  pauseButton->Click();
  Frames(1);
  Button* character = Panel().buttonCharacter.get();
  ASSERT_NE(character, nullptr);
  EXPECT_TRUE(character->gameObject().activeSelf());
  character->Click();
  Frames(2);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_TRUE(choice.IsOpen());
  EXPECT_TRUE(window.activeSelf());
  EXPECT_EQ(game.time().timeScale, 1) << "the pause ends with the panel";
}

// A data folder of its own, removed at the end.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // The process id in the name keeps test runs going on at the same time apart. Whatever an
    // earlier process with the same id left behind is removed first, so the store starts empty.
    path = std::filesystem::temp_directory_path() / ("isle_pause_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

class PausePanelOnFile : public PausePanelTest {
 public:
  explicit PausePanelOnFile(std::unique_ptr<PreferenceStore> prefs) : PausePanelTest(std::move(prefs)) {}
  // The test framework leaves TestBody pure virtual. An empty body lets the fixture be created as
  // a plain local object, so one test can run two games in turn.
  void TestBody() override {}
};

TEST(PausePanelRestart, TheSettingsSurviveARestartAndAreAppliedAtOnce) {
  // Declared before both games, so it is destroyed after them and the folder is removed only when
  // no store uses the file any more.
  TempFolder folder;
  const std::string file = (folder.path / "prefs.db").string();
  Log openLog;
  openLog.SetQuiet(true);
  {
    // The inner block destroys the first game and its store before the file is opened again, as a
    // real restart would.
    PausePanelOnFile first(PreferenceStore::OpenFile(file, openLog));
    first.pauseButton->Click();
    first.Frames(1);
    first.Panel().buttonSound->Click();
    first.Panel().buttonVibration->Click();
    first.game.SendQuit();  // the quit path saves the store
  }
  PausePanelOnFile again(PreferenceStore::OpenFile(file, openLog));
  again.Frames(3 * 60 + 5);  // past the start-up silence, which would hide a missed setting
  EXPECT_TRUE(again.audio->Muted());
  EXPECT_EQ(AudioSystem::Of(again.game).mixer().listenerVolume(), 0);
  again.vibration->Vibrate(2);
  EXPECT_TRUE(again.haptics->pulses().empty());
  again.pauseButton->Click();
  again.Frames(1);
  EXPECT_EQ(again.Panel().textSound->text, "OFF");
  EXPECT_EQ(again.Panel().textVibration->text, "OFF");
}

}  // namespace
}  // namespace isle::test
