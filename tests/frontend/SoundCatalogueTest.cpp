/*
 * Checks which clips the audio controller starts for a request and what its stop calls silence.
 * Static play calls reach the controller made in SetUp, which puts the clip on a source of its
 * pool; the tests read the names of the playing clips back in source order. Clips from a list are
 * named after the list plus an underscore and an index, so a test that can't know which entry was
 * drawn compares only the part before the underscore. Take also stops everything, so the next
 * request meets an idle pool, while PlayingNames leaves the sounds running.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/Characters.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "tests/frontend/FrontendSceneFixture.h"

namespace {
class SoundCatalogueTest : public FrontendSceneFixture {
protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        audio = MakeAudio();
    }
    // Clip names of the sounds started since the last call; the pool is emptied afterwards.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (AudioSource* s : audio->audioSourcePool) {
            if (s->isPlaying()) out.push_back(s->clip()->name);
        }
        // Frees the sources, so the next clip lands on the first one again and old sounds stay out
        // of the next result.
        audio->StopAll();
        return out;
    }
    // Reads the pool as Take does but stops nothing, for tests that go on to stop or speed up what
    // is playing.
    std::vector<std::string> PlayingNames() const {
        std::vector<std::string> out;
        for (AudioSource* s : audio->audioSourcePool) {
            if (s->isPlaying()) out.push_back(s->clip()->name);
        }
        return out;
    }
    GameAudioController* audio = nullptr;
};

// The family a clip name belongs to: the list name before "_", or the clip name.
std::string Family(const std::string& clip) { return clip.substr(0, clip.find('_')); }
}  // namespace

TEST_F(SoundCatalogueTest, ManifestHoldsEveryClipAndTheListMinimums) {
// The manifest macro expands this once per clip: the parameter becomes the controller's member,
// and #name puts that member's name in the failure message.
#define HL_CHECK_CLIP(name) EXPECT_NE(audio->name, nullptr) << #name;
    HL_SOUND_CLIPS(HL_CHECK_CLIP)
#undef HL_CHECK_CLIP
#define HL_CHECK_LIST(name, minimum) EXPECT_GE(audio->name.size(), std::size_t{minimum}) << #name;
    HL_SOUND_CLIP_LISTS(HL_CHECK_LIST)
#undef HL_CHECK_LIST
}

TEST_F(SoundCatalogueTest, EveryPetHasItsVoiceAndSadVoice) {
    // Pet ids by species, 0 to 24 between them; 8 is the reindeer, handled in the loop. A pet in
    // `single` has one clip that serves as both its normal and its sad voice.
    const std::set<int> dogs = {0, 4, 5, 7, 21}, cats = {1, 2, 3, 15, 16, 18}, rabbits = {6, 20};
    const std::map<int, std::string> single = {{9, "unicorn"},  {10, "donkey"}, {24, "donkey"}, {11, "piglet"},
                                               {22, "piglet"},  {12, "duckling"}, {19, "duckling"}, {13, "lamb"},
                                               {23, "lamb"},    {14, "lion"},   {17, "lion"}};
    for (int pet = 0; pet < CharacterCount; ++pet) {
        std::string voice, sad;
        if (dogs.count(pet)) voice = "dogBarks", sad = "dogSad";
        if (cats.count(pet)) voice = "catMeows", sad = "catSad";
        if (rabbits.count(pet)) voice = "rabbitSqueek", sad = "rabbitSad";
        if (pet == 8) voice = "reindeerSounds", sad = "reindeerSad";
        if (single.count(pet)) voice = sad = single.at(pet);
        // Stops at a pet with no entry in the tables above, such as one newly added to the count.
        ASSERT_FALSE(voice.empty()) << pet;

        GameAudioController::PlayCurrentPetSound(pet);
        auto played = Take();
        ASSERT_EQ(played.size(), 1u) << pet;
        EXPECT_EQ(Family(played[0]), voice) << pet;
        // The sad sound takes no id and follows the saved pet, so that has to be set first.
        SaveData::SetCurrentCharacter(pet);
        GameAudioController::PlayCurrentPetSad();
        played = Take();
        ASSERT_EQ(played.size(), 1u) << pet;
        EXPECT_EQ(Family(played[0]), sad) << pet;
    }
    // Leaves the lion saved, so the next two calls can tell the saved pet from one given by id.
    SaveData::SetCurrentCharacter(static_cast<int>(Characters::Lion));
    GameAudioController::PlayCurrentPetSound(-1);  // the saved pet
    EXPECT_EQ(Take(), (std::vector<std::string>{"lion"}));
    GameAudioController::PlayCurrentPetSound(static_cast<int>(Characters::Unicorn));  // whatever is current
    EXPECT_EQ(Take(), (std::vector<std::string>{"unicorn"}));
}

TEST_F(SoundCatalogueTest, IdsAndArgumentsOutOfRangePlayNothing) {
    // Starts at -2 because -1 is a valid argument that means the saved pet.
    GameAudioController::PlayCurrentPetSound(-2);
    GameAudioController::PlayCurrentPetSound(CharacterCount);
    // A bad id can also come from the save, by way of the call that takes no argument.
    SaveData::SetCurrentCharacter(99);
    GameAudioController::PlayCurrentPetSad();
    GameAudioController::PlayPetCareSound(static_cast<PetCareSound>(-1));
    GameAudioController::PlayPetCareSound(static_cast<PetCareSound>(PetCareSoundCount));
    GameAudioController::PlayFruitGameSound(static_cast<FruitMinigameSound>(FruitMinigameSoundCount));
    // Card 3 plays further down, so 4 is the first number past the end; 0 is silent because cards
    // do not count from zero.
    GameAudioController::PlayCardShow(0);
    GameAudioController::PlayCardShow(4);
    // The jump sound needs a value strictly above 0.9: 0.9 itself is silent and 0.91 plays.
    GameAudioController::PlayMinecartJump(0.9f);
    EXPECT_TRUE(Take().empty());
    GameAudioController::PlayMinecartJump(0.91f);
    // at(0) throws if nothing played, which fails the test instead of reading past the end.
    EXPECT_EQ(Family(Take().at(0)), "minecartJumps");
    GameAudioController::PlayCardShow(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"cardsFirstShowCard3"}));
}

TEST_F(SoundCatalogueTest, ShortListsPlayNothingAndLogOnce) {
    // The capture has to exist before the calls whose messages it counts.
    LogCapture log;
    GameAudioController::PlayCountdown(3);  // entries 0..2 only
    GameAudioController::PlayCountdown(-1);
    // An emptied list has no entry to draw, so both jumps are silent and share one message, as the
    // two bad countdown indexes do.
    audio->jumps.clear();
    GameAudioController::PlayJump();
    GameAudioController::PlayJump();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(log.Count("sound list 'countdown'"), 1u);
    EXPECT_EQ(log.Count("sound list 'jumps'"), 1u);
    // The earlier failures do not block good indexes: shown = 3, 2, 1 gives countdown_2,
    // countdown_1, countdown_0.
    for (int shown = 3; shown >= 1; --shown) {
        GameAudioController::PlayCountdown(shown - 1);
        EXPECT_EQ(Take(), (std::vector<std::string>{"countdown_" + std::to_string(shown - 1)}));
    }
}

TEST_F(SoundCatalogueTest, ObstacleSounds) {
    using Hit = HXObstacleDefinition::HitSound;
    using Idle = HXObstacleDefinition::IdleSound;
    using Act = HXObstacleDefinition::ActivationSound;
    // DEFAULT and STANDARD share one list. Fall is left out because it has no sound, and is
    // checked after the loop.
    const std::pair<Hit, const char*> hits[] = {{Hit::DEFAULT, "standardHits"}, {Hit::STANDARD, "standardHits"},
                                                {Hit::POND, "pondHits"},         {Hit::BIRDS, "birdHits"},
                                                {Hit::WATER, "waterHits"},       {Hit::METAL, "metalHits"},
                                                {Hit::WOOD, "woodHits"}};
    for (auto [kind, family] : hits) {
        GameAudioController::PlayObstacleHit(kind);
        auto played = Take();
        // Has to end the test when nothing played, since played[0] is read next.
        ASSERT_EQ(played.size(), 1u) << family;
        EXPECT_EQ(Family(played[0]), family);
    }
    GameAudioController::PlayObstacleHit(Hit::Fall);
    GameAudioController::PlayActiviationSound(Act::Default);
    EXPECT_TRUE(Take().empty());
    GameAudioController::PlayActiviationSound(Act::TrainWhistle);
    EXPECT_EQ(Take(), (std::vector<std::string>{"minecartTrain"}));

    // The result is the controller's own clip, compared by pointer, with null for the kinds that
    // have no idle sound.
    EXPECT_EQ(GameAudioController::GetIdleSound(Idle::Wagon), audio->wagonIdle[0]);
    for (Idle none : {Idle::DEFAULT, Idle::BUS_STATIONARY, Idle::BUS_MOVING}) {
        EXPECT_EQ(GameAudioController::GetIdleSound(none), nullptr);  // the bus has no idle loop
    }
    EXPECT_TRUE(Take().empty());  // handing out an idle clip plays nothing
}

TEST_F(SoundCatalogueTest, PetCarePlayAndStopTables) {
    struct Case {
        PetCareSound id;
        std::vector<std::string> plays;  // families, in pool order
        bool loops;
        // False where StopPetCareSound leaves the sound playing.
        bool stopStops;
    };
    // The one-star and three-star cheers start two clips at once on separate sources: a cheer of
    // their own plus entry 3. SadSound follows the current pet, which is a dog here because this
    // test sets no other.
    const Case cases[] = {
        {PetCareSound::BallThrow, {"ballThrow"}, false, true},
        {PetCareSound::DogPanting, {"dogPant"}, true, true},
        {PetCareSound::BallFlick, {"ballFlick"}, false, false},
        {PetCareSound::Rabbit, {"rabbitSqueek"}, false, false},
        {PetCareSound::Drum, {"drum"}, false, false},
        {PetCareSound::NoStarCheer, {"rhythmGameCheers_0"}, false, true},
        {PetCareSound::OneStarCheer, {"rhythmGameCheers_1", "rhythmGameCheers_3"}, false, true},
        {PetCareSound::ThreeStarCheer, {"rhythmGameCheers_2", "rhythmGameCheers_3"}, false, true},
        {PetCareSound::RhythmMenu, {"rhythmMenu"}, false, true},
        {PetCareSound::MusicMenu, {"medicineMusic"}, false, false},
        {PetCareSound::Pouring, {"liquidPours"}, false, true},
        {PetCareSound::GermSplat, {"splats"}, false, false},
        {PetCareSound::SnoringSound, {"snoringSound"}, true, true},
        {PetCareSound::SadSound, {"dogSad"}, false, false},
        {PetCareSound::GallowinToken, {"gallowinToken"}, false, false},
    };
    for (const Case& c : cases) {
        GameAudioController::PlayPetCareSound(c.id);
        // Take would not do here: it stops the sounds itself, before StopPetCareSound could be
        // tested.
        std::vector<std::string> playing = PlayingNames();
        std::vector<std::string> families;
        // Cheers keep their index because the star count decides the entry; for the other lists
        // any entry of the right family will do.
        for (const auto& name : playing) families.push_back(name.find("Cheers") != std::string::npos ? name : Family(name));
        EXPECT_EQ(families, c.plays) << static_cast<int>(c.id);
        // The first source is the one to look at, because the pool was emptied after the previous
        // case.
        EXPECT_EQ(audio->audioSourcePool[0]->loop, c.loops) << static_cast<int>(c.id);
        GameAudioController::StopPetCareSound(c.id);
        EXPECT_EQ(PlayingNames().empty(), c.stopStops) << static_cast<int>(c.id);
        audio->StopAll();
    }
}

TEST_F(SoundCatalogueTest, FruitSoundsAndTheirStops) {
    // Six breaks overlap on six sources, and the single stop call below has to silence them
    // whichever entries of the list were drawn.
    for (int i = 0; i < 6; ++i) GameAudioController::PlayFruitGameSound(FruitMinigameSound::FruitBreak);
    std::vector<std::string> breaks = PlayingNames();
    EXPECT_EQ(breaks.size(), 6u);
    for (const auto& name : breaks) EXPECT_EQ(Family(name), "fruitBreaks");
    GameAudioController::StopFruitGameSound(FruitMinigameSound::FruitBreak);
    EXPECT_TRUE(PlayingNames().empty());

    GameAudioController::PlayFruitGameSound(FruitMinigameSound::ComboSound2);
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::BombSetOff);
    // ComboSound2 is entry 1, since the list counts from zero. Stopping the bomb afterwards must
    // leave this sound running beside it.
    EXPECT_EQ(PlayingNames(), (std::vector<std::string>{"comboSounds_1", "bombSetOff"}));
    GameAudioController::StopFruitGameSound(FruitMinigameSound::BombSetOff);
    EXPECT_EQ(PlayingNames(), (std::vector<std::string>{"comboSounds_1"}));
}

TEST_F(SoundCatalogueTest, LoopOperationsUseOneSourcePerClip) {
    GameAudioController::PlayMagnet();
    // A repeated call for a loop that is already playing takes no second source, so one stop call
    // is enough to end it.
    GameAudioController::PlayMagnet();
    GameAudioController::PlayShield();
    EXPECT_EQ(PlayingNames(), (std::vector<std::string>{"magnet", "shield"}));
    GameAudioController::StopMagnet();
    EXPECT_EQ(PlayingNames(), (std::vector<std::string>{"shield"}));
    // The freed source has loop switched off; a one-shot placed on it later would otherwise
    // repeat.
    EXPECT_FALSE(audio->audioSourcePool[0]->loop);

    GameAudioController::PlayPetCareSound(PetCareSound::CatPurring);
    audio->SpeedUpClip(PetCareSound::CatPurring, 1.4f);
    audio->SpeedUpClip(PetCareSound::Shower, 2.0f);  // not one of the three pet loops
    // Stopping the magnet freed the first source, so the purr went there while the shield still
    // plays on the second.
    AudioSource* purr = audio->audioSourcePool[0];
    EXPECT_FLOAT_EQ(purr->pitch, 1.4f);
    GameAudioController::PlayPetCareSound(PetCareSound::CatPurring);  // a loop keeps the pitch
    EXPECT_FLOAT_EQ(purr->pitch, 1.4f);
    // Frees the first source, so the equip sound reuses the very one that was sped up to 1.4.
    audio->StopAll();
    GameAudioController::PlayEquip();  // a one-shot resets it
    EXPECT_FLOAT_EQ(purr->pitch, 1.0f);
    EXPECT_FLOAT_EQ(GameAudioController::PinataPickUpLength(), audio->pinataPickup->length);
}
