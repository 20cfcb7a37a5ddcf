/*
 * Loads the game's real catalogues, sounds and charts and checks that what they name in each other
 * exists: skins and animations in their rigs, sprites for items, a sound and a chart for each
 * song. The fixture loads four catalogues before each test, and the tests then walk their lists.
 * Most checks are EXPECTs that stream the entry's id or name, so one run reports many broken
 * entries. ASSERTs guard the pointers that later lines dereference.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Console.h"
#include "engine/core/EnumRegistry.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/testing/World.h"
#include "framework/presentation/sound/ListSoundSO.h"
#include "game/core/SoundID.h"
#include "game/makeover/SO_AnimData.h"
#include "game/makeover/SO_PartData.h"
#include "game/rhythm/DataSong.h"
#include "game/rhythm/SO_SongData.h"

namespace {

// One grid step of the charts at tempo 125, and the lanes' lead-in above the catch line.
constexpr double kGridStepSeconds = 0.1201026;
constexpr int kLeadInSteps = 20;

// The shipped catalogues, sounds and charts, loaded from assets/ as the game loads them.
class ShippedContent : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests dereference
    // these four pointers without checking them again.
    void SetUp() override {
        songs = engine::Resources::Load<Game::SO_SongData>("Game/SO_SongData");
        parts = engine::Resources::Load<Game::SO_PartData>("Game/SO_PartData");
        anims = engine::Resources::Load<Game::SO_AnimData>("Game/SO_AnimData");
        sounds = engine::Resources::Load<Kivo::ListSoundSO>("Kivo/ListSoundSO");
        ASSERT_NE(songs, nullptr);
        ASSERT_NE(parts, nullptr);
        ASSERT_NE(anims, nullptr);
        ASSERT_NE(sounds, nullptr);
    }

    // Collects items from two places: the lists each base owns (PartBase and parts), then the hats
    // and wings, which the catalogue holds apart from any base. The result holds addresses rather
    // than copies, so it must not outlive the catalogue's items.
    std::vector<const Game::PartInfor*> AllItems() const {
        std::vector<const Game::PartInfor*> items;
        auto add = [&items](const Game::Part& part) {
            for (const Game::PartInfor& item : part.Items()) items.push_back(&item);
        };
        for (const Game::PartData& base : parts->partData) {
            for (const Game::Part& part : base.PartBase) add(part);
            for (const Game::Part& part : base.parts) add(part);
        }
        for (const Game::Part& part : parts->partHat) add(part);
        for (const Game::Part& part : parts->partWing) add(part);
        return items;
    }

    // Constructed before SetUp runs, so the loads happen in a live world and its log holds the
    // errors they report, which the first test counts.
    engine::testing::World world;
    Game::SO_SongData* songs = nullptr;
    Game::SO_PartData* parts = nullptr;
    Game::SO_AnimData* anims = nullptr;
    Kivo::ListSoundSO* sounds = nullptr;
};

TEST_F(ShippedContent, CataloguesLoadWithoutAFault) {
    EXPECT_EQ(anims->CheckCatalogue(parts), 0);
    // The streamed text is evaluated only when the comparison fails, so index 0 is read only if at
    // least one error was logged.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0) << world.logs().Messages(engine::LogLevel::Error)[0];
}

TEST_F(ShippedContent, EverySkinAndAnimationExistsInItsRigAndEverySpriteResolves) {
    for (const Game::PartData& base : parts->partData) {
        // Fatal, because the loops below look skins up through this pointer.
        ASSERT_TRUE(base.skelChar) << "base " << base.BaseID;
        // A base's parts must use the base's own skeleton, since its skins are looked up in that
        // one rig.
        for (const Game::Part& part : base.parts) EXPECT_EQ(part.skelChar, base.skelChar);
        for (const std::string& skin : base.GetAllSkins())
            EXPECT_NE(base.skelChar->FindSkin(skin), nullptr) << base.Name << ": " << skin;
    }
    std::set<std::string> ids;
    for (const Game::PartInfor* item : AllItems()) {
        ASSERT_TRUE(item->SkelChar) << item->IdPart;
        EXPECT_NE(item->SkelChar->FindSkin(item->PartName), nullptr) << item->IdPart << ": " << item->PartName;
        EXPECT_NE(item->SprPart, nullptr) << item->IdPart;
        // GameData joins stored ids with commas and splits them there again, so an id containing a
        // comma would come back as two.
        EXPECT_EQ(item->IdPart.find(','), std::string::npos) << item->IdPart;
        ids.insert(item->IdPart);
    }
    // The set drops repeated ids, so this counts distinct ones. It also keeps the loop above from
    // passing on an almost empty catalogue.
    EXPECT_GT(ids.size(), 20u);
    for (int rarity = 0; rarity < 5; ++rarity)
        EXPECT_NE(parts->GetSprBG(static_cast<Game::PartRarity>(rarity)), nullptr) << rarity;

    // Animations are looked up in the rig of base 0 for every entry, whatever its BaseId. Each of
    // the four lists must also be non-empty.
    const engine::SkeletonData* rig = parts->GetBaseData(0)->skelChar.Get();
    for (const Game::BaseAnim& base : anims->ListBaseAnims)
        for (const auto* list : {&base.AnimsIdle, &base.AnimsTransition, &base.AnimsWin, &base.AnimLose}) {
            EXPECT_FALSE(list->empty()) << "base " << base.BaseId;
            for (const std::string& name : *list)
                EXPECT_NE(rig->FindAnimation(name), nullptr) << "base " << base.BaseId << ": " << name;
        }
    for (const Game::SongInfor& song : songs->ListSong) EXPECT_NE(song.SprSongIcon, nullptr) << song.SongName;
}

TEST_F(ShippedContent, OfferIndicesAreUniquePerCategory) {
    for (Game::PartType type : {Game::PartType::Body, Game::PartType::Head, Game::PartType::Arm, Game::PartType::Leg,
                                Game::PartType::Hat, Game::PartType::Wing}) {
        // A new set for each category: two categories may share an index, but within one category
        // insert() reports false for an index it already holds.
        std::set<int> seen;
        for (const Game::PartInfor& item : parts->GetPart(type, 0).Items())
            EXPECT_TRUE(seen.insert(item.indexPart).second) << item.IdPart;
        // A category without items would pass the loop above with nothing compared, so it is
        // caught here.
        EXPECT_FALSE(seen.empty());
    }
}

TEST_F(ShippedContent, EverySoundIdHasALoadableSoundOfItsKind) {
    // Gathers the catalogue's ids to compare them with the enum in both directions once the loop
    // is done.
    std::set<std::string> listed;
    for (const Kivo::SoundData& entry : sounds->ListSoundInfos()) {
        listed.insert(entry.id);
        ASSERT_TRUE(entry.audioClip) << entry.id;
        EXPECT_GT(entry.audioClip->samples(), 0) << entry.id;
        EXPECT_EQ(entry.audioClip->frequency(), 11025) << entry.id;
        EXPECT_EQ(entry.audioClip->channels(), 1) << entry.id;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. "Music01" and "music_menu_1" count as music, "ui_click" as an effect.
        const bool music = entry.id.rfind("Music", 0) == 0 || entry.id.rfind("music_", 0) == 0;
        EXPECT_EQ(entry.type, music ? Kivo::SoundType::MUSIC : Kivo::SoundType::SFX) << entry.id;
    }
    for (const std::string& name : engine::Enum<Game::SoundID>::Names()) EXPECT_TRUE(listed.count(name)) << name;
    // With every enum name found above, equal sizes mean the catalogue has no id that the enum
    // lacks.
    EXPECT_EQ(listed.size(), engine::Enum<Game::SoundID>::Names().size());
}

TEST_F(ShippedContent, EveryChartHasThreeFullLanesAndEverySoundLastsItsRun) {
    ASSERT_EQ(songs->ListSong.size(), 10u);
    std::set<int> indices;
    for (const Game::SongInfor& song : songs->ListSong) {
        SCOPED_TRACE(song.SongName);
        const std::string sound = engine::Enum<Game::SoundID>::ToString(song.SoundID);
        // A song's id doubles as the number of its sound, so reordering SoundID would pair songs
        // with the wrong clips.
        EXPECT_EQ(song.SoundID, static_cast<Game::SoundID>(song.SongId));
        indices.insert(song.SongIndex);
        EXPECT_GT(song.NoteToPerfect, 0);

        ASSERT_TRUE(song.JsonData);
        const Game::DataSong chart = Game::DataSong::Parse(song.JsonData->text(), sound);
        ASSERT_EQ(chart.tracks.size(), 3u);
        EXPECT_GE(chart.LaneBarCount(), 20u);
        EXPECT_LE(chart.LaneBarCount(), 30u);
        EXPECT_EQ(chart.tempo, 125);
        // Ends up as the grid step where the last note of the three lanes stops sounding: its
        // start plus its length, converted from ticks to steps.
        float lastEnd = 0.0f;
        for (int lane = 0; lane < Game::DataSong::kLaneCount; ++lane) {
            EXPECT_EQ(chart.tracks[static_cast<size_t>(lane)].bars.size(), chart.LaneBarCount());
            for (const Game::LaneNote& n : chart.Lane(lane))
                lastEnd = std::max(lastEnd, n.gridStep + n.data.len / Game::DataSong::kTicksPerStep);
        }
        // The run has to cover the lead-in as well as the notes. If the last note ends at step
        // 480, NoteCount must be at least 480 + 20 = 500.
        EXPECT_GE(song.NoteCount, lastEnd + kLeadInSteps);

        const engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>("Sounds/" + sound);
        ASSERT_NE(clip, nullptr);
        // The music must not stop before the run does. A NoteCount of 500 needs a clip of at least
        // 500 * 0.1201026 = 60.05 seconds. The preview, StartTry plus TryDuration, must end within
        // the clip too.
        EXPECT_GE(clip->lengthAsDouble(), song.NoteCount * kGridStepSeconds);
        EXPECT_LE(song.StartTry + song.TryDuration, clip->length());
    }
    // Ten songs and ten distinct indices, so no two songs share one.
    EXPECT_EQ(indices.size(), 10u);
}

} // namespace
