// The tutorial's story on a small flat level: the princess follows the player, runs ahead,
// waits for a talk, runs on after it and is carried off by the orc boss, which leaves by the
// exit and opens the portal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../units/unit_ai_fixture.h"
#include "characters/GameUINPSSmile.h"
#include "characters/UnitAIOrcBossTutorial.h"
#include "characters/UnitAIPrincess.h"
#include "frame/base/GameManager.h"
#include "frame/level/LevelLoading.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/UIController.h"
#include "ui/UIPopupCustomInfo.h"
#include "ui/UIScreenBase.h"

namespace isle {
namespace {

using unit_test::UnitWorld;
using State = UnitAIPrincess::PrincessState;

// Builds the whole cast by hand: hero, princess, orc, exit portal, hints and a small popup
// interface. Tests then call the state methods directly or wait for a character to arrive.
class Story : public UnitWorld {
 protected:
  UnitBase* hero = nullptr;
  UnitAIPrincess* princess = nullptr;
  UnitAIOrcBossTutorial* orc = nullptr;
  LoadMainScene* portal = nullptr;
  GameObject* shoulder = nullptr;
  GameObject* talkZone = nullptr;
  GameObject* popupTemplate = nullptr;
  UIController* controller = nullptr;
  GameObject *hint2 = nullptr, *hint3 = nullptr, *hint4 = nullptr, *hintPortal = nullptr;
  std::vector<std::string> raised;

  Story() {
    UISystem::Of(game).SetScreen({720, 1280, 320});
    game.CreateObject("GameManager").AddComponent<GameManager>();
    // Must run before the princess is set up, because she is given the popup template it creates.
    MakeInterface();
    hero = &Hero({0, 0, 0});
    hint2 = &Point({4, 0, 0}, "Hint2");
    hint3 = &Point({6, 0, 6}, "Hint3");
    hint4 = &Point({12, 0, 12}, "Hint4");
    hintPortal = &Point({14, 0, 10}, "HintPortal");

    // The shared monster builder makes her body; the callback moves her to the player's side and
    // keeps her out of combat.
    UnitAIModule& ai = Monster({2, 0, -2}, [](UnitAIModule&, UnitBase& u) {
      u.unitTeam = UnitTeam::Player;
      u.nonCombat = true;
    }, {}, "Princess");
    GameObject& self = ai.gameObject();
    talkZone = &game.CreateObject("TalkZone", &self.transform());
    talkZone->AddComponent<Rigidbody>();
    TriggerZoneNew& zone = talkZone->AddComponent<TriggerZoneNew>();
    GameObject& bubble = game.CreateObject("Smile", &self.transform());
    GameUINPSSmile& smile = bubble.AddComponent<GameUINPSSmile>();
    smile.imageFace = &game.CreateObject("Face", &bubble.transform()).AddComponent<Image>();
    smile.faceKiss = Face(bubble, "\U0001F618");
    smile.faceOpenEyes = Face(bubble, "\U0001F633");
    smile.faceCry = Face(bubble, "\U0001F62D");
    princess = &self.AddComponent<UnitAIPrincess>();
    princess->templatePopupInfo = popupTemplate;
    princess->triggerZone = &zone;
    princess->npsSmile = &smile;
    princess->st1_player = &hero->gameObject();
    // The place where she waits for the talk. It lies at the same point as the third hint.
    princess->st2_targetPosition = &Point({6, 0, 6}, "Wait Here");
    princess->st4_targetPosition = &Point({10, 0, 10}, "Run On");
    princess->hint2 = hint2;
    princess->hint3 = hint3;
    princess->hint4 = hint4;
    princess->hintPortal = hintPortal;
    princess->NPSName = "Princess";
    princess->NPSInfo = "Thank you!";
    // One entry per state event, in story order.
    LevelEvent* events[] = {&princess->OnState1, &princess->OnState2, &princess->OnState3, &princess->OnState4,
                            &princess->OnState5};
    // The index is captured by value, so each listener records its own number, 1 to 5. They are
    // attached before the first frames run, so the event of state 1 is caught as well.
    for (int i = 0; i < 5; ++i) events[i]->AddListener([this, i] { raised.push_back(std::to_string(i + 1)); });

    GameObject& exit = game.CreateObject("Portal");
    // The portal is off while it is made and is switched on once the orc has been linked to it.
    exit.SetActive(false);
    portal = &exit.AddComponent<LoadMainScene>();

    UnitAIModule& orcAi = Monster({16, 0, 16}, [](UnitAIModule&, UnitBase& u) { u.nonCombat = true; }, {}, "Orc Boss");
    GameObject& orcObject = orcAi.gameObject();
    // The copy of the princess that the orc carries. It starts hidden and takes the place of the
    // real one when she is caught.
    shoulder = &game.CreateObject("Princess On Shoulder", &orcObject.transform());
    orc = &orcObject.AddComponent<UnitAIOrcBossTutorial>();
    orc->princessOnShoulder = shoulder;
    shoulder->SetActive(false);
    orc->princessInWorld = princess;
    orc->loadMainScene = portal;
    orc->st3_targetPosition = &Point({18, 0, 8}, "Way Out");
    exit.SetActive(true);
    // In these frames the princess enters her first state and the orc hides itself, which is where
    // each test begins.
    Frames(2);
  }

  // Creates an image with its emoji under the bubble and returns its address for one of the face
  // fields.
  Image* Face(GameObject& bubble, const char* emoji) {
    Image& image = game.CreateObject(emoji, &bubble.transform()).AddComponent<Image>();
    image.emoji = emoji;
    return &image;
  }

  void MakeInterface() {
    GameObject& root = game.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    GameObject& layer = game.CreateObject("UIPopups", &root.transform());
    layer.AddComponent<RectTransform>().SetStretch();
    UIScreenPopup& popups = layer.AddComponent<UIScreenPopup>();
    controller = &root.AddComponent<UIController>();
    controller->screenUIPopup = &popups;
    popupTemplate = &game.CreateObject("UI_PopupCustomInfo");
    // The template stays switched off and has no text or button parts, so the popup code must cope
    // with their absence.
    popupTemplate->SetActive(false);
    popupTemplate->AddComponent<RectTransform>();
    popupTemplate->AddComponent<UIPopupCustomInfo>();
  }

  // Counts only entries that still point to a live popup, since a closed one may leave an empty
  // handle in the list.
  int OpenPopups() const {
    int n = 0;
    for (const auto& p : controller->uiPopups) n += p ? 1 : 0;
    return n;
  }

  std::string FaceShown() const { return princess->npsSmile->imageFace->emoji; }
};

// Follows the story from start to end. Steps that depend on the player or on a trigger are called
// by hand; steps that depend on arrival are waited for.
TEST_F(Story, ThePrincessAndTheOrcGoThroughTheirStatesInOrder) {
  // 1: she follows the player.
  EXPECT_EQ(princess->state, State::St1_Follow);
  EXPECT_EQ(princess->aiModule->aiState, UnitAIState::Follow);
  EXPECT_EQ(princess->aiModule->followTarget.get(), &hero->gameObject());
  EXPECT_FALSE(talkZone->activeSelf());
  EXPECT_FALSE(orc->gameObject().activeSelf()) << "the orc hides until called";
  EXPECT_TRUE(hint2->activeSelf());
  EXPECT_FALSE(hint3->activeSelf() || hint4->activeSelf() || hintPortal->activeSelf());

  // 2 and 3: she runs ahead and waits for a talk there.
  princess->SetState2();
  EXPECT_EQ(princess->state, State::St2_Run);
  // State 3 is not set by the test: she enters it herself when she reaches the waiting place.
  ASSERT_TRUE(Until([&] { return princess->state == State::St3_Wait; }, 10));
  EXPECT_LT(Ground(At(*princess), {6, 0, 6}), 0.2f);
  EXPECT_TRUE(talkZone->activeSelf());
  EXPECT_TRUE(princess->npsSmile->gameObject().activeSelf());
  EXPECT_EQ(FaceShown(), "\U0001F618");
  EXPECT_FALSE(hint2->activeSelf());
  EXPECT_TRUE(hint3->activeSelf());

  // The talk: a second open while it is open does nothing; closing it sends her on.
  princess->ShowInfoPopup();
  princess->ShowInfoPopup();
  EXPECT_EQ(OpenPopups(), 1);
  ASSERT_TRUE(princess->currentPopupInfo);
  EXPECT_EQ(princess->currentPopupInfo->textHeader.get(), nullptr) << "the bare template has no texts";
  EXPECT_EQ(princess->state, State::St3_Wait);
  princess->currentPopupInfo->Close();
  // She moves on within the Close call, with no frame needed.
  EXPECT_EQ(princess->state, State::St4_Run);
  EXPECT_FALSE(talkZone->activeSelf());
  EXPECT_EQ(FaceShown(), "\U0001F633");
  // The closed popup is removed only as frames pass, so the count is taken after two of them.
  Frames(2);
  EXPECT_EQ(OpenPopups(), 0);

  // The orc appears, then runs to her, takes her and leaves by the exit.
  orc->SetState1();
  EXPECT_TRUE(orc->gameObject().activeSelf());
  Frames(2);
  orc->SetState2();
  // On being sent out the orc changes to the player's team and stops being a non-combatant.
  EXPECT_EQ(orc->unitBase->UnitTeam(), UnitTeam::Player);
  EXPECT_FALSE(orc->unitBase->NonCombat());
  EXPECT_EQ(orc->aiModule->aiState, UnitAIState::Run);
  // The orc's arrival at her drives this change. She is switched off and the copy on its shoulder
  // is shown.
  ASSERT_TRUE(Until([&] { return princess->state == State::St5_Stolen; }, 15));
  EXPECT_FALSE(princess->gameObject().activeSelf()) << "she is on the orc's shoulder now";
  EXPECT_TRUE(shoulder->activeSelf());
  EXPECT_EQ(princess->aiModule->aiState, UnitAIState::Inactive);
  EXPECT_EQ(FaceShown(), "\U0001F62D");
  EXPECT_FALSE(hint3->activeSelf());
  EXPECT_TRUE(hint4->activeSelf() && hintPortal->activeSelf());
  // Taking her is not enough to open the portal; the orc must first reach the way out.
  EXPECT_FALSE(portal->PortalAvailable);
  EXPECT_TRUE(orc->gameObject().activeSelf());

  // The orc switches itself off at the exit, which here serves as the sign that it has left.
  ASSERT_TRUE(Until([&] { return !orc->gameObject().activeSelf(); }, 15)) << "it leaves";
  EXPECT_LT(Ground(At(*orc), {18, 0, 8}), 0.2f);
  EXPECT_TRUE(portal->PortalAvailable);
  // The exact list shows that each state event was raised once and in order, also across the calls
  // made by hand.
  EXPECT_EQ(raised, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(Story, WithoutAPortalTheOrcSaysSoAsItLeaves) {
  // Clears the orc's link only; the portal object itself still exists.
  orc->loadMainScene = Handle<Component>();
  orc->SetState1();
  Frames(2);
  // Jumps straight to the leaving state, skipping the run to the princess.
  orc->SetState4();
  EXPECT_FALSE(orc->gameObject().activeSelf());
  EXPECT_EQ(LogCount("Orc Boss has no exit portal to open."), 1);
  // The portal that is no longer linked must stay shut.
  EXPECT_FALSE(portal->PortalAvailable);
}

}  // namespace
}  // namespace isle
