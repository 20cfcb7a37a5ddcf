/*
 * Checks the part catalogue and the animation catalogue on small hand-written data. The fixture
 * fills a SO_PartData with three bases, hats and wings; the tests then query it, or damage it
 * first and compare the error count with the faults put in. A Part holds its items through a
 * shared pointer, so several tests turn on whether a result shares the catalogue's list or has its
 * own. The animation tests swap the random index for a fixed one to make the picks predictable.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/JsonFields.h"
#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/testing/World.h"
#include "game/makeover/SO_AnimData.h"
#include "game/makeover/SO_PartData.h"

namespace {

using Game::BaseAnim;
using Game::Part;
using Game::PartData;
using Game::PartInfor;
using Game::PartType;
using Game::SO_AnimData;
using Game::SO_PartData;

PartInfor Item(std::string id, int index, std::string skin = {}) {
    PartInfor item;
    item.IdPart = std::move(id);
    item.indexPart = index;
    item.PartName = std::move(skin);
    return item;
}

Part Category(PartType type, std::vector<PartInfor> items) {
    return Part{.partType = type, .PartInfors = std::make_shared<std::vector<PartInfor>>(std::move(items))};
}

// Three bases over two rigs: base 0 and 1 on "char", base 2 on "uia"; base 1
// has no Arm entry. Heads are authored out of order across the bases.
class PartCatalogue : public ::testing::Test {
protected:
    // The rigs are loaded by path. A failed ASSERT in SetUp keeps the test body from running,
    // since comparing rigs would mean nothing between null pointers.
    void SetUp() override {
        charRig = engine::Resources::Load<engine::SkeletonData>("Skeletons/char");
        uiRig = engine::Resources::Load<engine::SkeletonData>("Skeletons/uia");
        ASSERT_NE(charRig, nullptr);
        ASSERT_NE(uiRig, nullptr);

        PartData kitty{.BaseID = 0, .Name = "Kitty", .skelChar = charRig};
        kitty.PartBase = {Category(PartType::Body, {Item("b1", 0, "body_1")}),
                          Category(PartType::Head, {Item("h1", 0, "head_cat_1")}),
                          Category(PartType::Leg, {Item("l1", 0, "leg_1")})};
        // Head indexes are 4 and 0 here, 2 and 5 for base 1, and 1 for base 2, so no index repeats
        // and 3 is left free.
        kitty.parts = {Category(PartType::Body, {Item("b1", 0)}),
                       Category(PartType::Head, {Item("h_cat_2", 4), Item("h_cat_1", 0)}),
                       Category(PartType::Arm, {Item("a1", 0)}), Category(PartType::Leg, {Item("l1", 0)})};
        PartData puppy{.BaseID = 1, .Name = "Puppy", .skelChar = charRig};
        puppy.parts = {Category(PartType::Body, {Item("b2", 1)}),
                       Category(PartType::Head, {Item("h_dog_1", 2), Item("h_dog_2", 5)}),
                       Category(PartType::Leg, {Item("l2", 1)})};
        PartData foxy{.BaseID = 2, .Name = "Foxy", .skelChar = uiRig};
        foxy.parts = {Category(PartType::Body, {Item("b3", 2)}), Category(PartType::Head, {Item("h_fox_1", 1)}),
                      Category(PartType::Arm, {Item("a3", 2)}), Category(PartType::Leg, {Item("l3", 2)})};
        catalogue.partData = {kitty, puppy, foxy};
        // hat_2 comes before hat_1 despite its higher index, and hat_3 sits in a second entry:
        // both would show if hats were sorted or merged.
        catalogue.partHat = {Category(PartType::Hat, {Item("hat_2", 9), Item("hat_1", 1)}),
                             Category(PartType::Hat, {Item("hat_3", 0)})};
        catalogue.partWing = {Category(PartType::Wing, {Item("wing_1", 0)})};
    }

    static std::vector<std::string> Ids(const Part& part) {
        std::vector<std::string> ids;
        for (const PartInfor& item : part.Items()) ids.push_back(item.IdPart);
        return ids;
    }

    engine::testing::World world;
    engine::SkeletonData* charRig = nullptr;
    engine::SkeletonData* uiRig = nullptr;
    SO_PartData catalogue;
};

TEST_F(PartCatalogue, BodyPartOffersAreEveryBasesItemsByIndexWithTheAskedRig) {
    // By index: h_cat_1 is 0, h_fox_1 is 1, h_dog_1 is 2, h_cat_2 is 4 and h_dog_2 is 5. The asked
    // base changes the rig and not the items.
    const std::vector<std::string> heads = {"h_cat_1", "h_fox_1", "h_dog_1", "h_cat_2", "h_dog_2"};
    for (int baseId : {0, 1, 2}) {
        const Part offer = catalogue.GetPart(PartType::Head, baseId);
        EXPECT_EQ(offer.partType, PartType::Head);
        EXPECT_EQ(Ids(offer), heads) << "base " << baseId;
        EXPECT_EQ(offer.skelChar, catalogue.partData[static_cast<size_t>(baseId)].skelChar) << "base " << baseId;
    }
    // A base without an Arm entry adds nothing to the arms.
    EXPECT_EQ(Ids(catalogue.GetPart(PartType::Arm, 1)), (std::vector<std::string>{"a1", "a3"}));
    // The offer is the catalogue's items copied into a list of its own.
    EXPECT_NE(catalogue.GetPart(PartType::Head, 0).PartInfors, catalogue.partData[0].parts[1].PartInfors);
}

TEST_F(PartCatalogue, HatsAndWingsAreTheFirstAuthoredEntryItself) {
    // 99 is no base, yet hats and wings come back unchanged, because the base id plays no part in
    // choosing them.
    for (int baseId : {0, 2, 99}) {
        const Part hats = catalogue.GetPart(PartType::Hat, baseId);
        EXPECT_EQ(hats, catalogue.partHat.front());
        EXPECT_EQ(Ids(hats), (std::vector<std::string>{"hat_2", "hat_1"}));
        EXPECT_EQ(catalogue.GetPart(PartType::Wing, baseId), catalogue.partWing.front());
    }
}

TEST_F(PartCatalogue, GetPartIndexTakesTheFirstItemOfTheIndexOrTheEmptyItem) {
    const Part heads = catalogue.GetPart(PartType::Head, 0);
    Part withTwin = heads;
    // After the copy above heads and withTwin share one list, so withTwin gets a list of its own
    // before the twin is added; otherwise the twin would turn up in heads too.
    withTwin.PartInfors = std::make_shared<std::vector<PartInfor>>(heads.Items());
    withTwin.PartInfors->push_back(Item("h_twin", 2));

    struct Case {
        int index;
        const char* id;
    };
    // Index 4 has one match. Index 2 matches h_dog_1 and the twin added at the end, and the
    // earlier one wins. Index 7 matches nothing and gives a single default item with an empty id.
    for (const Case c : {Case{4, "h_cat_2"}, Case{2, "h_dog_1"}, Case{7, ""}}) {
        const Part one = catalogue.GetPartIndex(withTwin, c.index);
        EXPECT_EQ(one.partType, PartType::Head);
        EXPECT_EQ(one.skelChar, charRig);
        ASSERT_EQ(one.Items().size(), 1u);
        EXPECT_EQ(one.Items()[0].IdPart, c.id) << "index " << c.index;
        EXPECT_FALSE(one.IsEmpty());
    }
    // The index asked for is not written into the empty item. It keeps 0, which is also a real
    // index, so a miss shows in the id.
    EXPECT_EQ(catalogue.GetPartIndex(withTwin, 7).Items()[0].indexPart, 0);
}

TEST_F(PartCatalogue, AllSkinsAreTheFirstItemOfEveryOutfitEntry) {
    EXPECT_EQ(catalogue.GetBaseData(0)->GetAllSkins(),
              (std::vector<std::string>{"body_1", "head_cat_1", "leg_1"}));
    EXPECT_EQ(catalogue.GetBaseData(2)->Name, "Foxy");
}

TEST_F(PartCatalogue, EmptinessIsTheValueRuleAndCopiesShareTheList) {
    // A Part counts as empty while type, rig and list all have their defaults. Setting one of them
    // ends that, and CloneEmptyPart sets a list, so its result is not empty although it holds no
    // items.
    EXPECT_TRUE(Part{}.IsEmpty());
    EXPECT_FALSE(Part{.partType = PartType::Hat}.IsEmpty());
    EXPECT_FALSE(Part{.skelChar = charRig}.IsEmpty());
    EXPECT_FALSE(Part{}.CloneEmptyPart().IsEmpty());

    Part original = catalogue.partHat.front();
    const Part copy = original;
    // The front hat entry has two items; the third is pushed through original and seen through
    // copy because both hold the same list.
    original.PartInfors->push_back(Item("hat_4", 3));
    EXPECT_EQ(copy.Items().size(), 3u);

    const Part clone = original.CloneEmptyPart();
    EXPECT_EQ(clone.partType, PartType::Hat);
    EXPECT_TRUE(clone.Items().empty());
    EXPECT_NE(clone.PartInfors, original.PartInfors);
}

TEST_F(PartCatalogue, ASoundCatalogueReportsNothing) {
    catalogue.SprBGRarity.clear();
    // Five backgrounds, one for each rarity value from 0 to 4, and an Arm entry for base 1 supply
    // what the fixture's data lacks.
    for (int i = 0; i < 5; ++i) catalogue.SprBGRarity.push_back(engine::Sprite::Create(nullptr));
    catalogue.partData[1].parts.push_back(Category(PartType::Arm, {Item("a2", 1)}));
    EXPECT_EQ(catalogue.CheckCatalogue(), 0);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

// Each data fault is reported once at load, and the queries it would break
// answer with their empty values.
TEST_F(PartCatalogue, DataFaultsAreReportedAndTheQueriesGiveEmptyValues) {
    // Three slots with a hole in the middle: value 1 is null, and 3 and 4 lie past the end. A null
    // sprite and a list that is too short are reported alike, one error per rarity.
    catalogue.SprBGRarity = {engine::Sprite::Create(nullptr), nullptr, engine::Sprite::Create(nullptr)};
    catalogue.partData[0].PartBase.push_back(Part{.partType = PartType::Arm});
    // Hats lose all their entries while wings keep one without a list. Each is one fault, but the
    // first gives an empty Part and the second a Part without items.
    catalogue.partHat.clear();
    catalogue.partWing = {Part{.partType = PartType::Wing}};

    // rarities 1, 3, 4; base 1 without Arm; base 0's item-less outfit entry; hats; wings
    EXPECT_EQ(catalogue.CheckCatalogue(), 3 + 1 + 1 + 1 + 1);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "rarity Epic has no background"));
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "base 1 has no Arm entry in parts"));
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "base 0 has no item in PartBase[3]"));

    EXPECT_EQ(catalogue.GetBaseData(7), nullptr);
    const Part unknownBase = catalogue.GetPart(PartType::Body, 7);
    EXPECT_FALSE(unknownBase.skelChar);
    // An unknown base costs the offer its rig alone; the items of the known bases are still
    // gathered and sorted.
    EXPECT_EQ(Ids(unknownBase), (std::vector<std::string>{"b1", "b2", "b3"}));
    EXPECT_TRUE(catalogue.GetPart(PartType::Hat, 0).IsEmpty());
    EXPECT_TRUE(catalogue.GetPart(PartType::Wing, 0).Items().empty());
    EXPECT_EQ(catalogue.GetSprBG(Game::PartRarity::Uncommon), nullptr);
    EXPECT_EQ(catalogue.GetSprBG(Game::PartRarity::Legendary), nullptr);
    EXPECT_NE(catalogue.GetSprBG(Game::PartRarity::Rare), nullptr);
    // The entry without items still takes up its place in the result, as an empty name at the end,
    // so the skins stay lined up with PartBase.
    EXPECT_EQ(catalogue.GetBaseData(0)->GetAllSkins().back(), "");
}

TEST_F(PartCatalogue, ReadsFromJsonWithTypesByNameAndRigsByPath) {
    SO_PartData read;
    engine::JsonFields::ReadDocument(R"({
        "partData": [{"BaseID": 0, "Name": "Kitty", "skelChar": "Skeletons/char",
                      "PartBase": [{"partType": "Head", "PartInfors": [{"IdPart": "h1", "PartName": "head_cat_1"}]}],
                      "parts": [{"partType": "Leg", "PartInfors": [
                          {"IdPart": "l9", "indexPart": 3, "IdBase": 0, "UnlockType": "Ads", "UnlockValue": 0,
                           "PartRarity": "Epic", "SprPart": ""}]}]}],
        "partHat": [{"partType": "Hat", "PartInfors": []}]})",
                                     "Config 'Game/SO_PartData'", [&read](const engine::JsonFields& f) { read.Read(f); });

    ASSERT_EQ(read.partData.size(), 1u);
    const PartData& base = read.partData[0];
    EXPECT_EQ(base.skelChar, charRig);
    EXPECT_EQ(base.GetAllSkins(), std::vector<std::string>{"head_cat_1"});
    const PartInfor& leg = base.parts[0].Items().at(0);
    EXPECT_EQ(base.parts[0].partType, PartType::Leg);
    EXPECT_EQ(leg.indexPart, 3);
    EXPECT_EQ(leg.UnlockType, Game::UnLockType::Ads);
    EXPECT_EQ(leg.PartRarity, Game::PartRarity::Epic);
    // Load-time report: five backgrounds, Body, Head and Arm entries, the empty hat list's offer, no wings.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 5 + 3 + 1 + 1);
}

// --- animations ---

BaseAnim Anims(int baseId) {
    // The lists differ in length so that the highest pick shows where each one ends: place 1 for
    // idle, 2 for wins, 0 for lose.
    return BaseAnim{.BaseId = baseId,
                    .AnimsIdle = {"idle_1", "idle_2"},
                    .AnimsTransition = {"transition_1", "transition_2"},
                    .AnimsWin = {"win_1", "win_2", "win_3"},
                    .AnimLose = {"lose_1"}};
}

TEST(AnimCatalogue, KindsPickFromTheirListsAndOtherKindsFromLose) {
    engine::testing::World world;
    const BaseAnim anims = Anims(0);
    // A RandomIndex gets the size of the list and returns a place in it, so these two pin the
    // ends: for three wins they give 0 and 2.
    const Game::RandomIndex lowest = [](int) { return 0; };
    const Game::RandomIndex highest = [](int count) { return count - 1; };

    struct Case {
        int kind;
        const char* first;
        const char* last;
    };
    // Kinds 0, 1 and 2 have lists of their own; 3 and even -1 fall through to the lose list.
    for (const Case c : {Case{0, "idle_1", "idle_2"}, Case{1, "transition_1", "transition_2"},
                         Case{2, "win_1", "win_3"}, Case{3, "lose_1", "lose_1"}, Case{-1, "lose_1", "lose_1"}}) {
        EXPECT_EQ(anims.GetRandomAnim(c.kind, lowest), c.first) << "kind " << c.kind;
        EXPECT_EQ(anims.GetRandomAnim(c.kind, highest), c.last) << "kind " << c.kind;
    }
    for (int i = 0; i < 20; ++i) {
        const std::string win = anims.GetRandomAnim(2);
        EXPECT_TRUE(win == "win_1" || win == "win_2" || win == "win_3") << win;
    }
    BaseAnim empty = anims;
    empty.AnimsWin.clear();
    EXPECT_EQ(empty.GetRandomAnim(2), "");
}

TEST(AnimCatalogue, AMissingBaseIsReportedAtLoadAndGivesNoName) {
    engine::testing::World world;
    SO_AnimData data;
    engine::JsonFields::ReadDocument(R"({"ListBaseAnims": [
        {"BaseId": 0, "AnimsIdle": ["idle_1"], "AnimsWin": ["win_1"], "AnimLose": ["lose_1"]},
        {"BaseId": 1, "AnimsTransition": ["transition_2"]}]})",
                                     "Config 'Game/SO_AnimData'", [&data](const engine::JsonFields& f) { data.Read(f); });

    // Bases 0 to 2 are expected at load. The entry for base 1 has one list of the four and is
    // still accepted, so the single error is for base 2, which has no entry.
    ASSERT_EQ(world.logs().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "base 2 has no animations"));
    EXPECT_EQ(data.GetRandomAnim(2, 1), "");
    EXPECT_EQ(data.GetRandomAnim(1, 1), "transition_2");
    EXPECT_EQ(data.GetRandomAnim(0, 3), "lose_1");

    // Every base of the part catalogue needs animations too.
    SO_PartData parts;
    parts.partData = {PartData{.BaseID = 0}, PartData{.BaseID = 5}};
    world.logs().Clear();
    // Two errors: base 2 is still missing, and base 5 is now asked for because the part catalogue
    // has it.
    EXPECT_EQ(data.CheckCatalogue(&parts), 2);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "base 5 has no animations"));
}

} // namespace
