/*
 * Equips a whole player through PlayerItemModule and checks what follows: the private item copies,
 * the bonus sums, the character model in the hand and body slots, analytics and animation. The
 * constructor prepares the game, the shipped catalog and the analytics recorder. Each test then
 * calls MakePlayer, which leaves the starting items equipped, and feeds catalog records or edited
 * copies to SetItem. Results are read back from the module, from the model under the core, and
 * from the change counter, the log and the pending events. Starting up already raises changes, so
 * tests that count them set the counter back to zero first.
 */
#include <gtest/gtest.h>

#include "game_registration.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "items/PlayerModel.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/MeshShapes.h"
#include "player/Player.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerCore.h"

namespace isle {
namespace {

using enum PlayerItemType;

// A player as the level lays it out (root with the modules, "UnitCore" with the core), the
// shipped catalog and an analytics front that records what it is handed.
class EquipmentTest : public ::testing::Test {
 protected:
  // The catalog is created here, before MakePlayer can run, because the player's starting items
  // are expected to match its level-0 records.
  EquipmentTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    GameObject* t = game.scenes().Template("PlayerItemsManager");
    catalog = &game.Instantiate(*t->GetComponent<PlayerItemsManager>());
    auto memory = std::make_unique<MemoryAnalytics>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
    // analytics system then owns the object, and the tests only look at it through this pointer.
    analytics = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    game.CreateObject("Analytics").AddComponent<AllAnalytics>();
  }
  // Built as a template and copied, as a level builds it: every component exists before the
  // creation steps run.
  void MakePlayer() {
    // The core must be a child of the root so that copying the root brings it along. The templates
    // themselves are not the player under test; the pointers below are all taken from the copy.
    GameObject& root = game.CreateTemplate("Player");
    GameObject& core = game.CreateTemplate("UnitCore", &root.transform());
    core.AddComponent<PlayerCore>();
    root.AddComponent<Player>();
    root.AddComponent<PlayerAnimationModule>();
    root.AddComponent<PlayerItemModule>();
    GameObject& copy = game.Instantiate(root);
    player = copy.GetComponent<Player>();
    animation = copy.GetComponent<PlayerAnimationModule>();
    items = copy.GetComponent<PlayerItemModule>();
    // Subscribing before the first frame lets the counter see the starting items being equipped.
    // Those happen during the Frame call below, which is why changes stands at 7 when MakePlayer
    // returns.
    items->OnItemChange += [this] { ++changes; };
    game.Frame(1.0 / 60);
  }
  // Hands out the catalog's own record, not a copy. Tests compare addresses against it, and take
  // GetCopy first when they want to edit an item without touching the shared record. The look is
  // fixed to MaleWhite.
  const PlayerItemData& Catalog(PlayerItemType kind, int level) {
    const PlayerItemData* d = catalog->GetItem(kind, level, PlayerCharacterType::MaleWhite);
    EXPECT_NE(d, nullptr);
    return *d;
  }
  // Asks the core again on each call, because equipping body armor or changing the look replaces
  // the model. A pointer kept from before such a call refers to the old character.
  PlayerModel* Model() { return player->GetPlayerCore()->GetPlayerModel(); }
  // A missing item counts as not shown, so a false result alone does not prove that the item
  // exists. Tests that care check the pointer as well.
  static bool Shown(const PlayerItemModel* m) { return m && m->gameObject().activeSelf(); }
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& l : game.log().Lines()) out.push_back(l.text);
    return out;
  }

  Game game;
  MemoryAnalytics* analytics = nullptr;
  PlayerItemsManager* catalog = nullptr;
  Player* player = nullptr;
  PlayerAnimationModule* animation = nullptr;
  PlayerItemModule* items = nullptr;
  // Counts OnItemChange calls since the subscription in MakePlayer, the seven starting items
  // included.
  int changes = 0;
};

// Seven kinds are filled and seven changes are counted, so each starting item raises the event
// once. The range weapon has no slot of its own here and stays null.
TEST_F(EquipmentTest, StartFillsEverySlotWithALevelZeroCopyAndShowsTheWeaponAlone) {
  MakePlayer();
  for (PlayerItemType kind : {WeaponMelee, TreeTool, StoneTool, BodyArmor, Helmet, Boots, Shield}) {
    PlayerItemData* equipped = items->GetItem(kind);
    ASSERT_NE(equipped, nullptr) << EnumName(kind);
    EXPECT_EQ(equipped->Level(), 0);
    EXPECT_EQ(equipped->Name(), Catalog(kind, 0).Name());
    EXPECT_NE(equipped, &Catalog(kind, 0)) << "a private copy, not the catalog's record";
  }
  EXPECT_EQ(items->GetItem(WeaponRange), nullptr);
  // A kind cast from a bare number gets null as well, so callers may ask with a value that has no
  // slot.
  EXPECT_EQ(items->GetItem(static_cast<PlayerItemType>(9)), nullptr);
  // The lists hold the same pointers as the single accessors, in a fixed order: sword, axe, pick,
  // and then armor, helmet, boots, shield.
  EXPECT_EQ(items->PlayerTools(), (std::vector<PlayerItemData*>{items->WeaponMelee(), items->TreeTool(), items->StoneTool()}));
  EXPECT_EQ(items->PlayerItems(),
            (std::vector<PlayerItemData*>{items->BodyArmor(), items->Helmet(), items->Boots(), items->Shield()}));
  ASSERT_NE(Model(), nullptr);
  EXPECT_EQ(Model()->gameObject().name(), "Model");
  EXPECT_TRUE(Shown(Model()->GetItem(WeaponMelee)));
  EXPECT_FALSE(Shown(Model()->GetItem(TreeTool)));
  EXPECT_FALSE(Shown(Model()->GetItem(StoneTool)));
  EXPECT_NE(Model()->GetItem(Helmet), nullptr);
  EXPECT_NE(Model()->GetItem(Shield), nullptr);
  EXPECT_TRUE(analytics->pending.empty()) << "level-0 items are not upgrades";
  EXPECT_EQ(changes, 7);
}

TEST_F(EquipmentTest, ChangingAnEquippedCopyLeavesTheCatalogAlone) {
  MakePlayer();
  // Damage and cost are saved by value before the equipped item is edited. Catalog returns a
  // reference to the live record, so holding that instead would compare the record with itself.
  int catalogDamage = static_cast<int>(Catalog(TreeTool, 1).bonusStatsGatherAbsolute.gatherTreeDamage);
  std::vector<ResourceBase> catalogCost = Catalog(TreeTool, 1).ResourcesRequirements();
  items->SetItem(&Catalog(TreeTool, 1));
  // Three sorts of field are changed, a vector, a number and a string, so a copy that shared any
  // of them with the catalog would show up below.
  items->TreeTool()->ResourcesRequirements().clear();
  items->TreeTool()->bonusStatsGatherAbsolute.gatherTreeDamage = 1000;
  items->TreeTool()->itemName = "Changed";
  EXPECT_EQ(Catalog(TreeTool, 1).ResourcesRequirements(), catalogCost);
  EXPECT_EQ(Catalog(TreeTool, 1).bonusStatsGatherAbsolute.gatherTreeDamage, catalogDamage);
  EXPECT_NE(Catalog(TreeTool, 1).Name(), "Changed");
}

TEST_F(EquipmentTest, BonusesAreSummedOverAllEquippedItems) {
  MakePlayer();
  // Both items start as copies with all absolute bonuses and multipliers emptied, then get 0.1
  // attack damage each. The expected 0.2 therefore also says that no other starting item carries
  // an attack damage multiplier.
  PlayerItemData sword = Catalog(WeaponMelee, 0).GetCopy();
  sword.bonusStatsAbsolute = {};
  sword.bonusStatsMultipliers = {};
  sword.bonusStatsMultipliers.attackDamage = 0.1f;
  PlayerItemData cap = Catalog(Helmet, 0).GetCopy();
  cap.bonusStatsAbsolute = {};
  cap.bonusStatsMultipliers = {};
  cap.bonusStatsMultipliers.attackDamage = 0.1f;
  items->SetItem(&sword);
  items->SetItem(&cap);
  EXPECT_FLOAT_EQ(items->BonusStatsMultipliers().attackDamage, 0.2f);

  UnitStats absolute;
  UnitStatsGather gather;
  // Rebuilds the expected sums from the equipped copies, so the test holds whatever numbers the
  // catalog ships with. The cap's absolute bonuses were emptied above, so the health found at the
  // end has to come from another slot.
  for (PlayerItemData* d : items->PlayerTools()) absolute.Add(d->BonusStatsAbsolute()), gather.Add(d->BonusStatsGatherAbsolute());
  for (PlayerItemData* d : items->PlayerItems()) absolute.Add(d->BonusStatsAbsolute()), gather.Add(d->BonusStatsGatherAbsolute());
  EXPECT_EQ(items->BonusStatsAbsolute(), absolute);
  EXPECT_EQ(items->BonusStatsGatherAbsolute(), gather);
  EXPECT_GT(absolute.health, 0) << "armor, helmet and shield carry health in the shipped catalog";
}

TEST_F(EquipmentTest, ALevelTwoPickIsReportedReplacesThePickModelAndRaisesTheStoneBonus) {
  MakePlayer();
  PlayerItemModel* oldPick = Model()->GetItem(StoneTool);
  // A handle turns false once its object is destroyed, which a plain pointer cannot tell. It is
  // used for the check after the last frame.
  Handle<PlayerItemModel> oldPickHandle = oldPick;
  ASSERT_TRUE(oldPickHandle);
  float before = items->BonusStatsGatherAbsolute().gatherStoneDamage;
  changes = 0;
  const PlayerItemData& pick = Catalog(StoneTool, 2);
  items->SetItem(&pick);
  ASSERT_EQ(analytics->pending.size(), 1u);
  EXPECT_EQ(analytics->pending[0].name, "tools_upgraded");
  // The tier is the item's level, written as int32_t so that the comparison fixes the integer type
  // as well as the number.
  EXPECT_EQ(analytics->pending[0].params,
            (AnalyticsParams{{"tool_name", pick.Name()}, {"tool_tier", int32_t{2}}}));
  EXPECT_EQ(changes, 1);
  PlayerItemModel* newPick = Model()->GetItem(StoneTool);
  ASSERT_NE(newPick, nullptr);
  EXPECT_NE(newPick, oldPick);
  EXPECT_FALSE(Shown(newPick)) << "the weapon stays the one hand item shown";
  EXPECT_TRUE(Shown(Model()->GetItem(WeaponMelee)));
  // The new pick takes the place of the old one's share instead of adding to it. With a sum of 5
  // before, an old pick worth 2 and a new one worth 6, the result would be 5 - 2 + 6 = 9.
  EXPECT_FLOAT_EQ(items->BonusStatsGatherAbsolute().gatherStoneDamage,
                  before - Catalog(StoneTool, 0).bonusStatsGatherAbsolute.gatherStoneDamage +
                      pick.bonusStatsGatherAbsolute.gatherStoneDamage);
  // The old model is checked after a frame has run, so the test does not demand that it disappears
  // inside SetItem.
  game.Frame(1.0 / 60);
  EXPECT_FALSE(oldPickHandle) << "the old pick model is destroyed";
}

TEST_F(EquipmentTest, AReplacedHandItemKeepsTheVisibilityOfTheOneItReplaces) {
  MakePlayer();
  // With the axe in hand the sword is hidden. Replacing the hidden sword must not bring it into
  // view, and replacing the visible axe must not hide it.
  items->SetActiveTool(ResourceGatherType::Tree);
  items->SetItem(&Catalog(WeaponMelee, 1));
  EXPECT_FALSE(Shown(Model()->GetItem(WeaponMelee)));
  EXPECT_TRUE(Shown(Model()->GetItem(TreeTool)));
  items->SetItem(&Catalog(TreeTool, 1));
  EXPECT_TRUE(Shown(Model()->GetItem(TreeTool)));
  items->DeactivateTool();
  for (PlayerItemType k : {WeaponMelee, TreeTool, StoneTool}) EXPECT_FALSE(Shown(Model()->GetItem(k)));
}

TEST_F(EquipmentTest, BodyArmorRebuildsTheCharacterAndReattachesEveryItem) {
  MakePlayer();
  PlayerModel* oldModel = Model();
  // A looping wood swing is started and run for a quarter of a second, so that the armor change
  // below lands in the middle of an animation.
  animation->PlayActionAnimation(UnitAnimationType::GatherWood, true, 1, 0);
  game.Frame(0.25);
  items->SetItem(&Catalog(BodyArmor, 1));
  PlayerModel* newModel = Model();
  ASSERT_NE(newModel, nullptr);
  EXPECT_NE(newModel, oldModel);
  EXPECT_FALSE(oldModel && oldModel->IsAlive());
  EXPECT_EQ(newModel->transform().parent(), &player->GetPlayerCore()->transform());
  EXPECT_EQ(items->BodyArmor()->Level(), 1);
  // Boots are left out because the character model keeps no item for them, so GetItem would give
  // null for that kind.
  for (PlayerItemType k : {WeaponMelee, TreeTool, StoneTool, Helmet, Shield}) EXPECT_NE(newModel->GetItem(k), nullptr) << EnumName(k);
  EXPECT_TRUE(Shown(newModel->GetItem(WeaponMelee)));
  EXPECT_FALSE(Shown(newModel->GetItem(TreeTool)));
  EXPECT_TRUE(animation->ActionAnimationActive()) << "the running swing carries on on the new model";
  EXPECT_EQ(animation->currentActionAnimation, UnitAnimationType::GatherWood);
}

TEST_F(EquipmentTest, ALookChangeUsesTheLooksArmorModel) {
  MakePlayer();
  // Reads the capsule radius as a fingerprint of the armor model in use; -1 means that no "Body"
  // child was found. It goes through Model() each time since the look change rebuilds the
  // character.
  auto bodyRadius = [this] {
    Transform* body = Model()->transform().Find("Body");
    return body ? body->gameObject().GetComponent<CapsuleShape>()->radius : -1.f;
  };
  float male = bodyRadius();
  // The look is stored on the player and also passed to the module, in this order, for each
  // change.
  player->characterType = PlayerCharacterType::FemaleWhite;
  items->SetCharacterType(PlayerCharacterType::FemaleWhite);
  EXPECT_NE(bodyRadius(), male);
  EXPECT_NE(Model()->GetItem(Helmet), nullptr);
  player->characterType = PlayerCharacterType::MaleBlack;  // no specific model: the default
  items->SetCharacterType(PlayerCharacterType::MaleBlack);
  EXPECT_EQ(bodyRadius(), male);
}

TEST_F(EquipmentTest, ACelebratedEquipTurnsToTheCameraAndPosesForThreeAndAHalfSeconds) {
  MakePlayer();
  // The pick is in hand first, so the checks below show that a celebrated equip switches to the
  // new axe instead of keeping the old choice.
  items->SetActiveTool(StoneTool);
  items->SetItem(&Catalog(TreeTool, 3), true);
  EXPECT_NEAR(player->transform().eulerAngles().y, 180, 1e-3);
  EXPECT_NEAR(player->transform().eulerAngles().x, 0, 1e-3);
  EXPECT_TRUE(Shown(Model()->GetItem(TreeTool))) << "the new tool is shown";
  EXPECT_FALSE(Shown(Model()->GetItem(StoneTool)));
  EXPECT_EQ(animation->currentActionAnimation, UnitAnimationType::Victory);
  // 200 frames are 3.33 s, just short of the 3.5 s pose, and 12 more make 212 frames or 3.53 s,
  // just past it. Changing either count moves the test off the two sides of that limit.
  for (int i = 0; i < 200; ++i) game.Frame(1.0 / 60);  // 3.33 s
  EXPECT_TRUE(animation->ActionAnimationActive());
  for (int i = 0; i < 12; ++i) game.Frame(1.0 / 60);  // 3.53 s
  EXPECT_FALSE(animation->ActionAnimationActive());
}

TEST_F(EquipmentTest, NoItemOrArmorWithoutACharacterModelChangesNothing) {
  MakePlayer();
  changes = 0;
  // Start-up lines are dropped so that the exact comparison below sees the two refusals alone.
  game.log().ClearLines();
  items->SetItem(nullptr);
  PlayerItemData armor = Catalog(BodyArmor, 2).GetCopy();
  // Both sources of a model have to go: a specific model would still be found for the player's
  // look if only the default were removed.
  armor.model = nullptr;
  armor.specificModels.reset();
  items->SetItem(&armor);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Player : has no item to equip.",
                                                "Player : body armor *" + armor.Name() +
                                                    "* has no character model and cannot be equipped."}));
  // The refused armor was level 2, so level 0 here shows that the starting armor is still worn.
  EXPECT_EQ(items->BodyArmor()->Level(), 0);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(analytics->pending.empty());
}

TEST_F(EquipmentTest, ToolsAreChosenByGatherType) {
  MakePlayer();
  EXPECT_EQ(PlayerItemModule::GetToolType(ResourceGatherType::Stone), StoneTool);
  EXPECT_EQ(PlayerItemModule::GetToolType(ResourceGatherType::Tree), TreeTool);
  // A gather type without a tool of its own falls back to the axe.
  EXPECT_EQ(PlayerItemModule::GetToolType(static_cast<ResourceGatherType>(7)), TreeTool);
  EXPECT_EQ(items->GetTool(ResourceGatherType::Stone), items->StoneTool());
  EXPECT_EQ(items->GetTool(ResourceGatherType::Tree), items->TreeTool());
  items->SetActiveTool(ResourceGatherType::Stone);
  EXPECT_TRUE(Shown(Model()->GetItem(StoneTool)));
  EXPECT_FALSE(Shown(Model()->GetItem(WeaponMelee)));
}

}  // namespace
}  // namespace isle
