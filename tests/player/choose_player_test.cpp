/*
 * Checks the window in which a character is picked: when it opens, what selecting changes and what
 * closing applies. Opening hides the objects in otherUI and preselects the stored id, selecting
 * stores the new id and moves the frame, and closing gives the player the look, reports an event
 * and shows the name. The window recognises a first start by a preference in the game's store, so
 * two windows made in one test share it. The fixture builds player and interface; a test makes the
 * window itself, after setting the preferences it wants read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "game_registration.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "items/PlayerModel.h"
#include "monetization/AllAnalytics.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "player/ChoosePlayer.h"
#include "player/Player.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerCore.h"
#include "ui/UIController.h"
#include "ui/UIPlayerInfo.h"
#include "ui/hud/UIPauseMenu.h"
#include "ui/hud/UIScreenGame.h"

namespace isle {
namespace {

// A level with what the choice reaches: the shipped item catalog, sounds and interface, an
// analytics front recording into memory and a player with its equipment; and a choice window
// laid out as the level has it (stage, panel, two frames, the two shipped preview models, the
// HUD, the buttons), built as a template and copied like a loaded scene.
class ChoosePlayerTest : public ::testing::Test {
 protected:
  ChoosePlayerTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    game.Instantiate(*game.scenes().Template("PlayerItemsManager")->GetComponent<PlayerItemsManager>());
    audio = &game.Instantiate(*game.scenes().Template("AudioManager")->GetComponent<AudioManager>());
    auto memory = std::make_unique<MemoryAnalytics>();
    // Ownership moves to the analytics system on the next line, so the raw pointer is taken first.
    // It is usable for as long as that service is not replaced.
    analytics = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    game.CreateObject("Analytics").AddComponent<AllAnalytics>();
    game.Instantiate(*game.scenes().Template("UI_Root"));

    GameObject& root = game.CreateTemplate("Player");
    GameObject& core = game.CreateTemplate("UnitCore", &root.transform());
    core.AddComponent<PlayerCore>();
    root.AddComponent<Player>();
    root.AddComponent<PlayerAnimationModule>();
    root.AddComponent<PlayerItemModule>();
    player = game.Instantiate(root).GetComponent<Player>();
    game.Frame(1.0 / 60);
  }

  // The window as the level lays it out, built switched off and switched on once complete (as
  // a loaded scene runs its creation steps); its start of play runs in the next frame.
  ChoosePlayer& MakeChoice() {
    GameObject& root = game.CreateObject("Choose Player");
    root.SetActive(false);
    ChoosePlayer& c = root.AddComponent<ChoosePlayer>();
    GameObject& stage = game.CreateObject("Stage", &root.transform());
    stage.SetActive(false);
    GameObject& window = game.CreateObject("Window", &root.transform());
    window.SetActive(false);
    GameObject& hud = game.CreateObject("Hud", &root.transform());
    Button& open = hud.AddComponent<Button>();
    Button& confirm = game.CreateObject("Confirm", &window.transform()).AddComponent<Button>();
    c.CameraCanvas = &stage;
    c.ChoosePlayerWindow = &window;
    c.otherUI = {Handle<GameObject>(&hud)};
    // The order matters, since the tests reach these buttons by index: 0 opens the window and 1
    // confirms and closes it. The opening button sits on the HUD, which is hidden while the window
    // is up.
    c.buttonsChoosePlayerWindow = {Handle<Button>(&open), Handle<Button>(&confirm)};
    // The lists are filled in step, so one index names the same character in buttonsChoosePlayer,
    // IDFrame and playerModel: 0 is the male look and 1 the female one. Changing the order here
    // changes what the ids in the tests mean.
    for (const char* look : {"BodyArmor_1", "BodyArmor_1_Female"}) {
      GameObject& card = game.CreateObject(look + std::string(" card"), &window.transform());
      c.buttonsChoosePlayer.emplace_back(&card.AddComponent<Button>());
      GameObject& frame = game.CreateObject("Frame", &card.transform());
      frame.SetActive(false);
      c.IDFrame.emplace_back(&frame);
      c.playerModel.emplace_back(&game.Instantiate(*game.scenes().Template(look), &stage.transform()));
    }
    root.SetActive(true);
    game.Frame(1.0 / 60);
    return c;
  }

  // Reads the object's own switch and not its parents', so a frame can count as shown while the
  // window around it is closed. An empty handle counts as hidden.
  static bool Shown(const Handle<GameObject>& o) { return o && o->activeSelf(); }
  static Button* ButtonOf(const Handle<Button>& b) { return b.get(); }
  static std::string Dancing(const ChoosePlayer& c, int id) {
    return c.playerModel[static_cast<size_t>(id)]->GetComponent<Animator>()->GetCurrentStateInfo(0).name;
  }
  const std::string& ShownName() {
    UIScreenGame* screen = UIController::Instanse(game)->screenGame.As<UIScreenGame>().get();
    return screen->playerInfo->textName->text;
  }
  bool ClickPlayed() const { return audio->Source("click") && audio->Source("click")->isPlaying(); }
  PlayerModel* Model() { return player->GetPlayerCore()->GetPlayerModel(); }
  // The female body is told by its skirt child; a missing model counts as not female.
  static bool Female(PlayerModel* m) { return m && m->transform().Find("Body/Skirt") != nullptr; }

  Game game;
  AudioManager* audio = nullptr;
  MemoryAnalytics* analytics = nullptr;
  Player* player = nullptr;
};

TEST_F(ChoosePlayerTest, TheFirstStartOpensTheWindowOnceWithTheMaleCharacterDancing) {
  ASSERT_FALSE(game.prefs().HasKey(ChoosePlayer::kKeyWasChosen));
  ChoosePlayer& first = MakeChoice();
  // The first start also stores this mark, which is what keeps the second window in this test
  // closed.
  EXPECT_EQ(game.prefs().GetInt(ChoosePlayer::kKeyWasChosen, 0), 1);
  EXPECT_TRUE(first.IsOpen());
  EXPECT_TRUE(Shown(first.ChoosePlayerWindow));
  EXPECT_FALSE(Shown(first.otherUI[0])) << "the HUD hides under the window";
  EXPECT_TRUE(Shown(first.IDFrame[0]));
  EXPECT_FALSE(Shown(first.IDFrame[1]));
  EXPECT_EQ(first.gender, 0);
  EXPECT_EQ(Dancing(first, 0), "heroDance");
  EXPECT_NE(Dancing(first, 1), "heroDance");
  EXPECT_TRUE(ClickPlayed());
  ButtonOf(first.buttonsChoosePlayerWindow[1])->Click();
  EXPECT_FALSE(first.IsOpen());
  EXPECT_FALSE(Shown(first.ChoosePlayerWindow));
  EXPECT_TRUE(Shown(first.otherUI[0]));

  // The level started again: the window stays closed.
  ChoosePlayer& later = MakeChoice();
  // MakeChoice has played one frame already; a second one would also catch an opening that comes
  // late.
  game.Frame(1.0 / 60);
  EXPECT_FALSE(later.IsOpen());
  EXPECT_FALSE(Shown(later.ChoosePlayerWindow));
  EXPECT_TRUE(Shown(later.otherUI[0]));
}

TEST_F(ChoosePlayerTest, EscapeOrTheBackKeyClosesTheOpenWindowAsPlayDoesAndOpensNoPausePanelWithIt) {
  GameObject& interface = UIController::Instanse(game)->gameObject();
  UIPauseMenu* pause = interface.GetComponentInChildren<UIPauseMenu>();
  ASSERT_NE(pause, nullptr) << "the shipped game screen carries the pause panel's opener";
  ChoosePlayer& c = MakeChoice();
  // The window plays its frame before the interface's, so the screen it shows again comes next
  // in the same frame, with the press still down.
  c.transform().SetAsFirstSibling();
  // The first start has opened the window. It is closed before the interface joins otherUI, so
  // both rounds below begin with a closed window and a visible interface.
  ButtonOf(c.buttonsChoosePlayerWindow[1])->Click();
  c.otherUI.emplace_back(&interface);  // the level hides the whole interface under the window
  Input& input = Input::Of(game);
  // The second frame, with the key released, makes the next call a new press and not a held key.
  auto press = [&](Key key) {
    input.BeginFrame();
    input.KeyDown(key);
    game.Frame(1.0 / 60);
    input.BeginFrame();
    input.KeyUp(key);
    game.Frame(1.0 / 60);
  };
  for (Key key : {Key::Escape, Key::Back}) {
    SCOPED_TRACE(key == Key::Escape ? "Escape" : "back");
    ButtonOf(c.buttonsChoosePlayerWindow[0])->Click();
    ASSERT_TRUE(c.IsOpen());
    ASSERT_FALSE(interface.activeSelf());
    c.BtnChoosePlayer(1);
    // The same key is pressed three times: the first closes the window, the second opens the pause
    // panel and the third closes it, so the next round starts with nothing open.
    press(key);
    EXPECT_FALSE(c.IsOpen());
    EXPECT_TRUE(interface.activeSelf());
    EXPECT_TRUE(Female(Model())) << "the selection is applied as Play applies it";
    EXPECT_FALSE(pause->IsOpen()) << "one press closes one thing";
    press(key);
    EXPECT_TRUE(pause->IsOpen()) << "the next press reaches the game screen again";
    press(key);
    EXPECT_FALSE(pause->IsOpen());
    // Stores 0 as the last choice while the window is closed, so the next round opens on the first
    // character and has to select the second again.
    c.BtnChoosePlayer(0);
  }
}

TEST_F(ChoosePlayerTest, ALaterStartStaysClosedAndItsButtonPreselectsTheLastChoice) {
  // Both keys are set before MakeChoice, because the window decides during its start whether to
  // open. The stored choice is read later, on opening: gender is still 0 before the click and 1
  // after it.
  game.prefs().SetInt(ChoosePlayer::kKeyWasChosen, 1);
  game.prefs().SetInt(ChoosePlayer::kKeyChosen, 1);
  ChoosePlayer& c = MakeChoice();
  EXPECT_FALSE(c.IsOpen());
  EXPECT_EQ(c.gender, 0);
  ButtonOf(c.buttonsChoosePlayerWindow[0])->Click();
  EXPECT_TRUE(c.IsOpen());
  EXPECT_EQ(c.gender, 1);
  EXPECT_FALSE(Shown(c.IDFrame[0]));
  EXPECT_TRUE(Shown(c.IDFrame[1]));
  EXPECT_EQ(Dancing(c, 1), "heroDance");
  EXPECT_TRUE(ClickPlayed());
  EXPECT_TRUE(analytics->pending.empty()) << "opening reports nothing";
}

TEST_F(ChoosePlayerTest, ClosingAppliesTheSelectedLookReportsItAndShowsTheName) {
  struct Case {
    int id;
    const char* event;
    PlayerCharacterType type;
    const char* name;
  };
  ChoosePlayer& c = MakeChoice();
  // The female case comes first because the player starts as MaleWhite, and the check before
  // closing wants a type that differs from the current one. The second case then changes back from
  // the look the first one left.
  for (const Case k : {Case{1, "gender_she", PlayerCharacterType::FemaleWhite, "Triss"},
                       Case{0, "gender_he", PlayerCharacterType::MaleWhite, "Lambert"}}) {
    SCOPED_TRACE(k.event);
    if (!c.IsOpen()) ButtonOf(c.buttonsChoosePlayerWindow[0])->Click();
    // Emptied after the window is open, so the single event expected below comes from the
    // selection and the closing.
    analytics->pending.clear();
    ButtonOf(c.buttonsChoosePlayer[static_cast<size_t>(k.id)])->Click();
    EXPECT_EQ(game.prefs().GetInt(ChoosePlayer::kKeyChosen, -1), k.id);
    EXPECT_TRUE(Shown(c.IDFrame[static_cast<size_t>(k.id)]));
    EXPECT_FALSE(Shown(c.IDFrame[static_cast<size_t>(1 - k.id)]));
    EXPECT_NE(player->CharacterType(), k.type) << "selecting alone applies nothing";
    // Kept just to compare addresses. The old model may be gone by then, so it must not be read
    // through this pointer.
    const PlayerModel* before = Model();
    ButtonOf(c.buttonsChoosePlayerWindow[1])->Click();
    game.Frame(1.0 / 60);
    EXPECT_FALSE(c.IsOpen());
    ASSERT_EQ(analytics->pending.size(), 1u);
    EXPECT_EQ(analytics->pending[0].name, k.event);
    EXPECT_TRUE(analytics->pending[0].params.empty());
    EXPECT_EQ(player->CharacterType(), k.type);
    EXPECT_EQ(game.Statics<PlayerStatics>().staticCharacterType, k.type);
    EXPECT_NE(Model(), before) << "the character model is rebuilt";
    EXPECT_EQ(Female(Model()), k.type == PlayerCharacterType::FemaleWhite);
    EXPECT_NE(Model()->GetItem(PlayerItemType::WeaponMelee), nullptr) << "the items are back on the new model";
    EXPECT_EQ(ShownName(), k.name);
  }
}

TEST_F(ChoosePlayerTest, IdsThatNameNoCharacterChangeNothing) {
  ChoosePlayer& c = MakeChoice();
  // Selects 1 without closing, so gender is 1 while the player is still MaleWhite. The loop can
  // then tell a disturbed selection from a disturbed player.
  ButtonOf(c.buttonsChoosePlayer[1])->Click();
  const PlayerModel* model = Model();
  // The ids in use are 0 and 1, so -1 and 2 are the nearest values on either side of the range,
  // and 10 and 20 lie well beyond it.
  for (int id : {-1, 2, 10, 20}) {
    SCOPED_TRACE(id);
    c.SetPlayerModel(id);
    EXPECT_EQ(player->CharacterType(), PlayerCharacterType::MaleWhite);
    EXPECT_EQ(Model(), model);
    c.BtnChoosePlayer(id);
    EXPECT_EQ(c.gender, 1);
    EXPECT_EQ(game.prefs().GetInt(ChoosePlayer::kKeyChosen, -1), 1);
    EXPECT_TRUE(Shown(c.IDFrame[1]));
  }
  // A stored id that names no character preselects the first one when the window opens.
  ButtonOf(c.buttonsChoosePlayerWindow[1])->Click();
  // Closing has left gender and the stored id at 1, so the 0 found after opening is a real
  // fallback and not a value that was there before.
  game.prefs().SetInt(ChoosePlayer::kKeyChosen, 7);
  ButtonOf(c.buttonsChoosePlayerWindow[0])->Click();
  EXPECT_EQ(c.gender, 0);
  EXPECT_TRUE(Shown(c.IDFrame[0]));
}

}  // namespace
}  // namespace isle
