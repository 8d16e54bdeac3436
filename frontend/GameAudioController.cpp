/*
 * Plays the game's music and sound effects. Effects go through a pool: PlaySound and
 * PlaySoundLooping take a source from FirstFreeSource, and audioPaused marks those held by
 * PauseResumeAudio. Music runs on mainSource and wildWestSource, which fades trade by volume, and
 * rising coin chimes on pitchAudioSource. The named operations choose a clip from a field, a list
 * or a row table and hand it to these methods on the controller that Live returns. Awake must have
 * filled the pool before effects are played, since several loops use its sources without a null
 * test.
 */
#include "frontend/GameAudioController.h"

#include <cmath>
#include <cstdio>

#include "core/Characters.h"
#include "core/KVDebug.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/AudioClipLibrary.h"
#include "engine/AudioLowPassFilter.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "frontend/TempDataStandIn.h"

namespace {
constexpr const char* kNullClip = "AudioManager: PlaySound() - * AudioClip == null *";

// Gives the new source a child object of its own under the parent.
AudioSource* MakeSource(GameObject& parent, const char* name) {
    GameObject* go = GameObject::Create(name, &parent);
    return go->AddComponent<AudioSource>();
}
}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

Prefab GameAudioController::ScenePrefab() {
    // The lambda builds the controller's object: the filter starts switched off, the main source
    // loops, and the clip fields are filled last.
    return Prefab{"GameAudioController", [](GameObject& go) {
                      auto* controller = go.AddComponent<GameAudioController>();
                      controller->lowPassFilter = go.AddComponent<AudioLowPassFilter>();
                      controller->lowPassFilter->SetEnabled(false);
                      controller->mainSource = MakeSource(go, "MainSource");
                      controller->mainSource->loop = true;
                      controller->pitchAudioSource = MakeSource(go, "PitchSource");
                      controller->wildWestSource = MakeSource(go, "WildWestSource");
                      controller->BindClips();
                  }};
}

void GameAudioController::BindClips() {
// The field's own name is the clip's name, so menuBack is looked up as "menuBack". The list
// version below stops at the first number it cannot find: with entries 0, 1 and 3 in the library,
// the list holds two.
#define HL_BIND_CLIP(name) name = AudioClipLibrary::Get(#name);
    HL_SOUND_CLIPS(HL_BIND_CLIP)
#undef HL_BIND_CLIP
#define HL_BIND_LIST(name, minimum)                                                      \
    name.clear();                                                                        \
    for (int i = 0;; ++i) {                                                              \
        const AudioClip* clip = AudioClipLibrary::Get(#name "_" + std::to_string(i));    \
        if (!clip) break;                                                                \
        name.push_back(clip);                                                            \
    }
    HL_SOUND_CLIP_LISTS(HL_BIND_LIST)
#undef HL_BIND_LIST
}

void GameAudioController::Awake() {
    // The first controller keeps the role; a later one does not replace it. This comes before
    // ToggleMuteMusic, which starts music only when an Instance is set.
    if (!Instance) Instance = this;
    if (wildWestSource) {
        wildWestSource->SetClip(wildWestMusic);
        wildWestSource->loop = true;
        // Volume 0 marks this source as the silent one of the pair, so the ToggleMuteMusic call
        // below does not start it.
        wildWestSource->volume = 0.0f;
        wildWestSource->Stop();
    }
    musicMuted = SaveData::GetBool(MusicMutedString, false);
    sfxMuted = SaveData::GetBool(SoundMutedString, false);
    // The pool has to be filled before ToggleMuteSFX runs, because that uses each pool source
    // without a null test.
    for (int i = 0; i < MaxAudioSources; ++i) {
        audioSourcePool[static_cast<std::size_t>(i)] = gameObject().AddComponent<AudioSource>();
        audioPaused[static_cast<std::size_t>(i)] = false;
    }
    // The toggles apply the flags just read to the sources, and write the same values back to the
    // save.
    ToggleMuteMusic(musicMuted);
    ToggleMuteSFX(sfxMuted);
}

void GameAudioController::ResetForTests() {
    Instance.Reset();
    musicMuted = false;
    sfxMuted = false;
}

// ---- Effect pool --------------------------------------------------------------------------------

int GameAudioController::FirstFreeSource() const {
    // Takes the lowest free index. A source paused by PauseResumeAudio is not playing but is still
    // in use, so its mark keeps it out; -1 means that nothing is free.
    for (int i = 0; i < MaxAudioSources; ++i) {
        const AudioSource* s = audioSourcePool[static_cast<std::size_t>(i)];
        if (!s || audioPaused[static_cast<std::size_t>(i)]) continue;
        // A loop held silent by the sound switch restarts when sound comes back on; it is not free.
        if (sfxMuted && s->loop && s->clip()) continue;
        if (!s->clip() || !s->isPlaying()) return i;
    }
    return -1;
}

// A volume of 0 keeps the source's volume, and a source silenced at 0 stays silent.
void GameAudioController::ApplyVolumeRule(AudioSource& source, float volume) {
    if (volume > 0.0f && source.volume > 0.0f) source.volume = volume;
}

void GameAudioController::PlaySound(const AudioClip* clip, float volume) {
    // A one-shot asked for while effects are muted is dropped, and is not made up for when sound
    // comes back.
    if (sfxMuted) return;
    if (!clip) {
        KVDebug::Log(kNullClip);
        return;
    }
    int index = FirstFreeSource();
    // With the pool full the new sound is lost; no sound already playing is cut off for it.
    if (index < 0) return;
    AudioSource& source = *audioSourcePool[static_cast<std::size_t>(index)];
    // SpeedUpClip may have left another pitch on this source.
    if (source.pitch != 1.0f) source.pitch = 1.0f;
    source.SetClip(clip);
    ApplyVolumeRule(source, volume);
    source.Play();
    audioPaused[static_cast<std::size_t>(index)] = false;
}

void GameAudioController::PlaySoundLooping(const AudioClip* clip, float volume) {
    if (!clip) {
        KVDebug::Log(kNullClip);
        return;
    }
    int index = -1;
    for (int i = 0; i < MaxAudioSources; ++i) {
        // A source that already holds the clip is used again, so starting the same loop twice does
        // not layer it.
        if (audioSourcePool[static_cast<std::size_t>(i)]->clip() == clip) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        index = FirstFreeSource();
        if (index < 0) return;
        audioSourcePool[static_cast<std::size_t>(index)]->SetClip(clip);
    }
    AudioSource& source = *audioSourcePool[static_cast<std::size_t>(index)];
    source.loop = true;
    ApplyVolumeRule(source, volume);
    // While muted the loop is set up but not started. Its clip and loop flag reserve the source,
    // and ToggleMuteSFX starts it when sound returns.
    if (!sfxMuted) source.Play();
    audioPaused[static_cast<std::size_t>(index)] = false;
}

// Stops each pool source that holds the clip, so overlapping plays of one sound end together. The
// clip stays on the source, which is free again because it no longer plays.
void GameAudioController::StopSound(const AudioClip* clip) {
    if (!clip) return;
    for (int i = 0; i < MaxAudioSources; ++i) {
        AudioSource& source = *audioSourcePool[static_cast<std::size_t>(i)];
        if (source.clip() != clip) continue;
        source.Stop();
        // A loop may have lowered the volume, as Bubbles does to 0.15. Without this the next sound
        // on the source, which usually asks for 0 and so keeps the volume, would be just as quiet.
        // A volume of 0 is the mute switch's and stays.
        if (source.volume > 0.0f) source.volume = 1.0f;
        // PlaySound does not touch the loop flag, so one left set here would make the next
        // one-shot on this source repeat.
        source.loop = false;
        audioPaused[static_cast<std::size_t>(i)] = false;
    }
}

// Covers the effect pool alone: the music sources and the coin source play on.
void GameAudioController::StopAll() {
    for (int i = 0; i < MaxAudioSources; ++i) {
        AudioSource& source = *audioSourcePool[static_cast<std::size_t>(i)];
        source.Pause();
        source.Stop();
        source.loop = false;
        audioPaused[static_cast<std::size_t>(i)] = false;
    }
}

void GameAudioController::PauseResumeAudio(bool paused) {
    for (int i = 0; i < MaxAudioSources; ++i) {
        AudioSource& source = *audioSourcePool[static_cast<std::size_t>(i)];
        bool& mark = audioPaused[static_cast<std::size_t>(i)];
        if (paused) {
            if (source.isPlaying()) {
                source.Pause();
                // Set only for sources that were playing, so resuming does not wake idle ones. The
                // mark also stops FirstFreeSource from giving the held source to another sound.
                mark = true;
            }
        } else if (mark) {
            // Continues where the pause held it: a sound resumes once, however often it was paused.
            source.UnPause();
            mark = false;
        }
    }
}

// Changes the pitch of a sound already on a pool source, for the three ids below; other ids do
// nothing. The sound has to be started first, since no pitch is remembered for later.
void GameAudioController::SpeedUpClip(PetCareSound id, float pitch) {
    const AudioClip* clip = nullptr;
    if (id == PetCareSound::DuckQuacking) clip = singleQuack;
    if (id == PetCareSound::CatPurring) clip = catPurr;
    if (id == PetCareSound::DogPanting) clip = dogPant;
    if (!clip) return;
    for (AudioSource* source : audioSourcePool) {
        if (source->clip() == clip) source->pitch = pitch;
    }
}

float GameAudioController::GetSoundTone(float step) {
    // Works out as 2 to the power (step - 1) / 12, so step 1 is the normal pitch and each whole
    // step is a semitone higher. Step 10 gives about 1.68.
    return std::pow(2.0f, (step - 49.0f) / 12.0f) * 440.0f / 27.5f;
}

// Coins taken in quick succession climb in pitch. They share one source outside the pool, and
// PlayOneShot lets them overlap there.
void GameAudioController::PlaySoundWithIncreasingPitch(const AudioClip* clip) {
    if (!clip) {
        KVDebug::Log("NULL COIN SOUND");
        return;
    }
    if (!pitchAudioSource) return;
    float now = TempData::time;
    // The gap is measured from the previous coin and not from the start of the run, so a run lasts
    // as long as the coins keep coming.
    if (now - timeSinceLastPitchIncrease > TimeBeforePitchReset) {
        pitchAudioSource->pitch = 1.0f;
        pitchCount = InitialPitch;
    } else {
        // Half a step per coin, a quarter of a tone; once the count reaches 10 the pitch stays
        // level until a pause resets it.
        if (pitchCount < 10.0f) pitchCount += 0.5f;
        pitchAudioSource->pitch = GetSoundTone(pitchCount);
    }
    pitchAudioSource->PlayOneShot(clip);
    timeSinceLastPitchIncrease = now;
}

void GameAudioController::PlayCoin(bool raisePitch) {
    const AudioClip* clip = Entry(moneyChings, 0, "moneyChings");
    if (!clip) return;
    if (raisePitch) {
        PlaySoundWithIncreasingPitch(clip);
    } else {
        // A volume of 0 asks for no change, so the coin plays at the pool source's own level.
        PlaySound(clip, 0.0f);
    }
}

// Returns the entry, or null with a warning when the index is outside the list. Callers test for
// null before they play.
const AudioClip* GameAudioController::Entry(const std::vector<const AudioClip*>& list, int index,
                                            const char* listName) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
    // insert succeeds only the first time a name is seen, so each list is reported once however
    // often, and with whatever index, it falls short.
    if (reportedLists.insert(listName).second) {
        Log::Warning("GameAudioController: sound list '" + std::string(listName) + "' has no entry " +
                     std::to_string(index) + " (" + std::to_string(list.size()) + " entries); nothing played");
    }
    return nullptr;
}

const AudioClip* GameAudioController::RandomEntry(const std::vector<const AudioClip*>& list, const char* listName) {
    // An empty list has nothing to draw from; asking Entry for index 0 gives the null and the
    // one-time warning.
    if (list.empty()) return Entry(list, 0, listName);
    // Relies on Range leaving out its upper bound, so the largest index drawn is size - 1.
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// ---- Switches and music -------------------------------------------------------------------------

void GameAudioController::ToggleMuteMusic(bool muted) {
    if (muted) {
        musicMuted = true;
        // Mute silences the source without stopping it, so the track's volume and clip are kept
        // for when music returns.
        if (mainSource) mainSource->mute = true;
        if (wildWestSource) wildWestSource->mute = true;
    } else {
        if (Instance) {
            for (AudioSource* source : {mainSource, wildWestSource}) {
                if (!source) continue;
                source->mute = false;
                // Of the two music sources the faded-out one stands at volume 0, so only the
                // audible one is started.
                if (source->volume > 0.0f) source->Play();
            }
        }
        musicMuted = false;
    }
    SaveData::SetBool(MusicMutedString, musicMuted);
}

// Muting stops the pool but leaves clips and loop flags in place, which is how running loops are
// found again on unmuting. One-shots that were cut off do not come back.
void GameAudioController::ToggleMuteSFX(bool muted) {
    for (AudioSource* source : audioSourcePool) {
        if (muted) {
            // Volume 0 is also the sign ApplyVolumeRule looks for, so a loop requested while muted
            // cannot raise it.
            source->volume = 0.0f;
            source->Stop();
        } else {
            source->volume = 1.0f;
            if (source->loop) source->Play();
        }
    }
    // PlaySoundWithIncreasingPitch does not test sfxMuted; this volume is what keeps coins silent,
    // while their pitch count still moves on.
    if (pitchAudioSource) pitchAudioSource->volume = muted ? 0.0f : 1.0f;
    sfxMuted = muted;
    SaveData::SetBool(SoundMutedString, sfxMuted);
}

void GameAudioController::SetMusicVolume(float volume) {
    if (mainSource) mainSource->volume = volume;
}

namespace {
// Puts the track on the source unless it holds it already; a held track is left as it is.
void PutTrack(AudioSource* source, const AudioClip* track, bool muted) {
    if (!source || source->clip() == track) return;
    source->SetClip(track);
    if (!muted) source->Play();
}
// Puts the track on the source if needed and starts it again from the beginning.
void RestartTrack(AudioSource* source, const AudioClip* track, bool muted) {
    if (!source) return;
    if (source->clip() != track) source->SetClip(track);
    if (!muted) source->Play();
}
}  // namespace

void GameAudioController::PlayMainMusic() {
    // PutTrack leaves a track that is already on the source alone, so calling this again does not
    // restart the music.
    PutTrack(mainSource, TempDataStandIn::currentSubThemeIsCupContest ? gallowinMusic : mainMusic, musicMuted);
}

void GameAudioController::PlayAmbientStreet() {
    bool christmas = SaveData::ChristmasEnabled() && SaveData::IsChristmasEvent();
    PutTrack(mainSource, christmas ? christmasMusic : ambientNoise, musicMuted);
}

// Unlike the main music, the two menu tracks begin again on each call, even when the source
// already holds them.
void GameAudioController::PlayRhythmMenuMusic() { RestartTrack(mainSource, rhythmMenu, musicMuted); }

void GameAudioController::PlayMedicineMenuMusic() { RestartTrack(mainSource, medicineMusic, musicMuted); }

void GameAudioController::PauseMusic() {
    // Silences the main source only and leaves the saved music switch as it is, so ResumeMusic can
    // tell a passing pause from the player's own choice.
    if (mainSource) mainSource->mute = true;
}

void GameAudioController::ResumeMusic() {
    if (mainSource && !musicMuted) mainSource->mute = false;
}

void GameAudioController::FadeToWildWest() {
    // A source that is fading out plays until its fade completes. With music on, a call for the
    // opposite fade during that second therefore does nothing.
    if (wildWestSource && !wildWestSource->isPlaying()) FadeBetweenTwo(wildWestSource, mainSource);
}

void GameAudioController::FadeToMainMusic() {
    if (mainSource && !mainSource->isPlaying()) FadeBetweenTwo(mainSource, wildWestSource);
}

void GameAudioController::FadeBetweenTwo(AudioSource* up, AudioSource* down) {
    if (!up || !down) return;
    // While muted the source is not started, but the fade still moves the volumes, so
    // ToggleMuteMusic later starts the right track.
    if (!musicMuted) up->Play();
    // While music is muted the guards above do not hold a second fade back; the newer fade wins.
    Tweens::Stop(fadeTween);
    TweenArgs args;
    args.time = 1.0f;
    args.easeType = Ease::Linear;
    // The tween can outlive the sources, so it holds handles and tests them at each use.
    Ref<AudioSource> upRef(up), downRef(down);
    args.onComplete = [upRef, downRef] {
        // Pins the exact end values. Stopping the faded source also matters, as FadeToWildWest and
        // FadeToMainMusic act only when their source is not playing.
        if (upRef) upRef->volume = 1.0f;
        if (downRef) {
            downRef->volume = 0.0f;
            downRef->Stop();
        }
    };
    // The two volumes add up to 1 throughout: a quarter of a second in, the rising source is at
    // 0.25 and the falling one at 0.75.
    fadeTween = Tweens::Value(&gameObject(), 0.0f, 1.0f, args, [upRef, downRef](float v) {
        if (upRef) upRef->volume = v;
        if (downRef) downRef->volume = 1.0f - v;
    });
}

// ---- Catalogue ----------------------------------------------------------------------------------

// Plays one clip field once on the registered controller.
#define HL_ONE_SHOT(operation, clipField)                                      \
    void GameAudioController::operation() {                                    \
        if (GameAudioController* c = Live()) c->PlaySound(c->clipField, 0.0f); \
    }

// Each line defines one method that does nothing when no controller is live. The passed volume of
// 0 keeps the source's own volume.
HL_ONE_SHOT(PlayMenuForward, menuForward)
HL_ONE_SHOT(PlayMenuBack, menuBack)
HL_ONE_SHOT(PlayShopUpgrade, shopUpgrade)
HL_ONE_SHOT(PlayBuyIAP, buyIAP)
HL_ONE_SHOT(PlayStandardUIClick, standardUIClick)
HL_ONE_SHOT(PlayMenuBongoTry, menuBongoTry)
HL_ONE_SHOT(PlayCountdownGo, countdownGo)
HL_ONE_SHOT(PlaySaveMeCountdown, saveMeCountdown)
HL_ONE_SHOT(PlayResurrect, resurrect)
HL_ONE_SHOT(PlayPowerup, powerup)
HL_ONE_SHOT(PlayPickupLetter, pickupLetter)
HL_ONE_SHOT(PlayPinataPickUp, pinataPickup)
HL_ONE_SHOT(PlayMissionComplete, missionComplete)
HL_ONE_SHOT(PlayHighscoreSound, highScore)
HL_ONE_SHOT(PlayScoreTally, scoreTally)
HL_ONE_SHOT(PlayEquip, equip)
HL_ONE_SHOT(PlayOpenGiftBox, openGiftBox)
HL_ONE_SHOT(PlayGiftBoxSlam, giftBoxSlam)
HL_ONE_SHOT(PlayHouseTransition, houseTransition)
HL_ONE_SHOT(EoLPortalEnter, eolPortalEnter)
HL_ONE_SHOT(PlayMinecartDuck, minecartDuck)
HL_ONE_SHOT(PlayPinataHit, pinataHit)
HL_ONE_SHOT(PlayPinataExplosion, pinataExplosion)
HL_ONE_SHOT(PlayCardMoveToBack, cardsMoveToBack)
HL_ONE_SHOT(PlayCardFinalShow, cardsFinalShow)
HL_ONE_SHOT(PlayVideoRewardSound, videoRewardClip)
HL_ONE_SHOT(PlayFireworks, fireworks)
HL_ONE_SHOT(PlayFireworkLaunch, fireWorkTrail)
HL_ONE_SHOT(PlayFireworkExplosion, fireworkExplosion)
HL_ONE_SHOT(PlayHouseJump, houseJump)
HL_ONE_SHOT(PlayHouseLand, houseLand)
HL_ONE_SHOT(PlayHouseComplete, houseCompletePetEffect)
HL_ONE_SHOT(PlayMultiplierLaunch, multiplierTrail)
HL_ONE_SHOT(PlayMultiplierExplode, multiplierExplode)
HL_ONE_SHOT(PlayDrum, drum)
HL_ONE_SHOT(PlayCymbol, cymbol)
HL_ONE_SHOT(PlayCoinMultiplier, coin)
HL_ONE_SHOT(PlayCashRegister, coinRegister)
HL_ONE_SHOT(PlayClaimTallyEnd, claimTallyEnd)
HL_ONE_SHOT(PlayMultiplierPing, multiplierPing)
#undef HL_ONE_SHOT

#define HL_LOOP(start, stop, clipField)                                           \
    void GameAudioController::start() {                                           \
        if (GameAudioController* c = Live()) c->PlaySoundLooping(c->clipField, 0.0f); \
    }                                                                             \
    void GameAudioController::stop() {                                            \
        if (GameAudioController* c = Live()) c->StopSound(c->clipField);          \
    }
HL_LOOP(PlayMagnet, StopMagnet, magnet)
HL_LOOP(PlayShield, StopShield, shield)
HL_LOOP(PlayHeadStart, StopHeadStart, headStart)
HL_LOOP(PlayClaimTallyLoop, StopClaimTallyLoop, claimTallyLoop)
#undef HL_LOOP

void GameAudioController::StopSaveMeCountdown() {
    // The countdown is started as a one-shot, which would otherwise run to its end; this cuts it
    // short.
    if (GameAudioController* c = Live()) c->StopSound(c->saveMeCountdown);
}

void GameAudioController::StopScoreTally() {
    // Like the countdown, the tally is a one-shot that can be ended early.
    if (GameAudioController* c = Live()) c->StopSound(c->scoreTally);
}

#define HL_RANDOM_PICK(operation, listField)                                                     \
    void GameAudioController::operation() {                                                      \
        if (GameAudioController* c = Live()) {                                                   \
            if (const AudioClip* clip = c->RandomEntry(c->listField, #listField)) c->PlaySound(clip, 0.0f); \
        }                                                                                        \
    }
// The macro also passes the list's name as text, which the warning for an empty list prints.
HL_RANDOM_PICK(PlayJump, jumps)
HL_RANDOM_PICK(PlaySlide, slides)
HL_RANDOM_PICK(PlayLand, lands)
HL_RANDOM_PICK(PlayDodge, dodges)
HL_RANDOM_PICK(PlayMinecartChangeLane, minecartDodges)
HL_RANDOM_PICK(PlayMinecartLand, minecartLands)
#undef HL_RANDOM_PICK

void GameAudioController::PlayCoinBoostCoin() {
    GameAudioController* c = Live();
    if (!c) return;
    // Takes the first entry each time, so further entries in this list are not heard through this
    // call.
    if (const AudioClip* clip = c->Entry(c->coinBoostCoin, 0, "coinBoostCoin")) c->PlaySound(clip, 0.0f);
}

void GameAudioController::PlayMinecartJump(float jumpModifier) {
    GameAudioController* c = Live();
    // Jumps with a modifier of 0.9 or less are silent. Written as a negated test, it refuses NaN
    // as well.
    if (!c || !(jumpModifier > 0.9f)) return;
    if (const AudioClip* clip = c->RandomEntry(c->minecartJumps, "minecartJumps")) c->PlaySound(clip, 0.0f);
}

void GameAudioController::PlayMinecartRampJump() {
    GameAudioController* c = Live();
    if (!c) return;
    // A ramp jump uses the fixed first entry, where PlayMinecartJump draws at random from the same
    // list.
    if (const AudioClip* clip = c->Entry(c->minecartJumps, 0, "minecartJumps")) c->PlaySound(clip, 0.0f);
}

void GameAudioController::PlayCountdown(int time) {
    GameAudioController* c = Live();
    if (!c) return;
    // The time is used directly as the list index: with three entries 0, 1 and 2 play, and other
    // values play nothing.
    if (const AudioClip* clip = c->Entry(c->countdown, time, "countdown")) c->PlaySound(clip, 0.0f);
}

void GameAudioController::PlayCardShow(int whichCard) {
    GameAudioController* c = Live();
    if (!c) return;
    const AudioClip* clips[] = {c->cardsFirstShowCard1, c->cardsFirstShowCard2, c->cardsFirstShowCard3};
    // Cards count from 1 while the array counts from 0; other numbers are ignored.
    if (whichCard >= 1 && whichCard <= 3) c->PlaySound(clips[whichCard - 1], 0.0f);
}

float GameAudioController::PinataPickUpLength() {
    GameAudioController* c = Live();
    // Gives 0 without a controller or a clip, so a caller that waits for this length does not
    // wait.
    return c && c->pinataPickup ? c->pinataPickup->length : 0.0f;
}

// ---- Pet voices ---------------------------------------------------------------------------------

namespace {
using ClipField = const AudioClip* GameAudioController::*;
using ListField = std::vector<const AudioClip*> GameAudioController::*;

// A voice is a random entry of a list or one clip.
struct Voice {
    // Either list or clip is set, and PlayVoice looks at list first. Both are member pointers, so
    // this table can be built without a controller and is applied to one when a sound is played.
    ListField list = nullptr;
    ClipField clip = nullptr;
    const char* listName = nullptr;
};
constexpr Voice List(ListField list, const char* name) { return Voice{list, nullptr, name}; }
constexpr Voice One(ClipField clip) { return Voice{nullptr, clip, nullptr}; }

// One row for each pet: its normal voice and its sad one. Pets with a single clip use that clip
// for both.
struct PetVoice {
    Characters pet;
    Voice sound;
    Voice sad;
};

using C = GameAudioController;
const Voice kDog = List(&C::dogBarks, "dogBarks"), kDogSad = List(&C::dogSad, "dogSad");
const Voice kCat = List(&C::catMeows, "catMeows"), kCatSad = List(&C::catSad, "catSad");
const Voice kRabbit = List(&C::rabbitSqueek, "rabbitSqueek"), kRabbitSad = List(&C::rabbitSad, "rabbitSad");
const Voice kReindeer = List(&C::reindeerSounds, "reindeerSounds"),
            kReindeerSad = List(&C::reindeerSad, "reindeerSad");

// In the order of Characters.
const PetVoice kPetVoices[] = {
    {Characters::Labrador, kDog, kDogSad},
    {Characters::WhiteKitten, kCat, kCatSad},
    {Characters::BlackKitten, kCat, kCatSad},
    {Characters::GingerKitten, kCat, kCatSad},
    {Characters::Husky, kDog, kDogSad},
    {Characters::Pug, kDog, kDogSad},
    {Characters::Rabbit, kRabbit, kRabbitSad},
    {Characters::Dachshund, kDog, kDogSad},
    {Characters::Reindeer, kReindeer, kReindeerSad},
    {Characters::Unicorn, One(&C::unicorn), One(&C::unicorn)},
    {Characters::Donkey, One(&C::donkey), One(&C::donkey)},
    {Characters::Piglet, One(&C::piglet), One(&C::piglet)},
    {Characters::Duckling, One(&C::duckling), One(&C::duckling)},
    {Characters::Lamb, One(&C::lamb), One(&C::lamb)},
    {Characters::Lion, One(&C::lion), One(&C::lion)},
    {Characters::XmasCat, kCat, kCatSad},
    {Characters::ElfCat, kCat, kCatSad},
    {Characters::Lioness, One(&C::lion), One(&C::lion)},
    {Characters::LoveHeartCat, kCat, kCatSad},
    {Characters::EasterDuckling, One(&C::duckling), One(&C::duckling)},
    {Characters::EasterRabbit, kRabbit, kRabbitSad},
    {Characters::Dalmatian, kDog, kDogSad},
    {Characters::SpottedPig, One(&C::piglet), One(&C::piglet)},
    {Characters::YellowLamb, One(&C::lamb), One(&C::lamb)},
    {Characters::Zebra, One(&C::donkey), One(&C::donkey)},
};
// Checks the number of rows, not their order. PlayVoice uses the pet id as the row index and does
// not read the pet field, so a row out of place would give a pet the wrong voice.
static_assert(std::size(kPetVoices) == CharacterCount);
}  // namespace

void GameAudioController::PlayVoice(int petId, bool sad) {
    if (petId < 0 || petId >= CharacterCount) return;
    const PetVoice& row = kPetVoices[petId];
    const Voice& voice = sad ? row.sad : row.sound;
    // A list goes through RandomEntry, which reports an empty list by name; a single clip is read
    // straight from its field.
    const AudioClip* clip = voice.list ? RandomEntry(this->*voice.list, voice.listName) : this->*voice.clip;
    // The empty list has been reported by now. A missing single clip goes on, so that PlaySound
    // logs it.
    if (voice.list && !clip) return;
    PlaySound(clip, 0.0f);
}

void GameAudioController::PlayCurrentPetSound(int petId) {
    GameAudioController* c = Live();
    if (!c) return;
    // The id -1 stands for the pet currently chosen in the save; other ids outside the table are
    // dropped by PlayVoice.
    c->PlayVoice(petId == -1 ? SaveData::CurrentCharacter() : petId, false);
}

void GameAudioController::PlayCurrentPetSad() {
    if (GameAudioController* c = Live()) c->PlayVoice(SaveData::CurrentCharacter(), true);
}

// ---- Obstacle sounds ----------------------------------------------------------------------------

void GameAudioController::PlayObstacleHit(HXObstacleDefinition::HitSound kind) {
    GameAudioController* c = Live();
    if (!c) return;
    using Hit = HXObstacleDefinition::HitSound;
    const AudioClip* clip = nullptr;
    switch (kind) {
        case Hit::DEFAULT:
        // DEFAULT falls through on purpose and shares the standard hits.
        case Hit::STANDARD: clip = c->RandomEntry(c->standardHits, "standardHits"); break;
        case Hit::POND: clip = c->RandomEntry(c->pondHits, "pondHits"); break;
        case Hit::BIRDS: clip = c->RandomEntry(c->birdHits, "birdHits"); break;
        case Hit::WATER: clip = c->RandomEntry(c->waterHits, "waterHits"); break;
        case Hit::METAL: clip = c->RandomEntry(c->metalHits, "metalHits"); break;
        case Hit::WOOD: clip = c->RandomEntry(c->woodHits, "woodHits"); break;
        // A fall makes no hit sound, so it leaves before the play call.
        case Hit::Fall: return;
    }
    if (clip) c->PlaySound(clip, 0.0f);
}

// Hands the clip back and plays nothing itself. Null is a normal answer, for kinds without an idle
// sound, for an empty list or when no controller is live.
const AudioClip* GameAudioController::GetIdleSound(HXObstacleDefinition::IdleSound kind) {
    GameAudioController* c = Live();
    if (!c) return nullptr;
    using Idle = HXObstacleDefinition::IdleSound;
    switch (kind) {
        case Idle::Train: return c->RandomEntry(c->trainIdle, "trainIdle");
        case Idle::Wagon: return c->RandomEntry(c->wagonIdle, "wagonIdle");
        case Idle::CoalTrolley: return c->RandomEntry(c->coalTrolleyIdle, "coalTrolleyIdle");
        case Idle::DEFAULT:
        case Idle::BUS_STATIONARY:
        case Idle::BUS_MOVING: return nullptr;
    }
    // Reached only by a value outside the cases above, which a cast could produce.
    return nullptr;
}

void GameAudioController::PlayActiviationSound(HXObstacleDefinition::ActivationSound kind) {
    GameAudioController* c = Live();
    if (!c) return;
    using Act = HXObstacleDefinition::ActivationSound;
    const AudioClip* clip = nullptr;
    switch (kind) {
        // These are single clips and not lists, so a missing one stays null and is logged by
        // PlaySound at the end.
        case Act::SqueakyWheels: clip = c->squeakyWheels; break;
        case Act::WoodenPlank: clip = c->woodenPlank; break;
        case Act::WaterTower: clip = c->waterTower; break;
        case Act::RockPillar: clip = c->rockPillar; break;
        case Act::RockFormation: clip = c->rockFormation; break;
        case Act::CaveRockfall: clip = c->caveRockfall; break;
        case Act::TrainWhistle: clip = c->minecartTrain; break;
        case Act::Default: return;
    }
    c->PlaySound(clip, 0.0f);
}

// ---- Pet-care and fruit-slicing sounds ----------------------------------------------------------

namespace {
// Says how a row is played. Entries differs by caller: PlayPetCareSound starts all of the listed
// entries together, while PlayFruitGameSound picks one of them.
enum class PlayKind { Once, Loop, RandomOf, Entries, SadVoice, Nothing };
// SameClip stops the row's clip field, Entries stops the listed entries, and Nothing lets the
// sound run out.
enum class StopKind { SameClip, Entries, Nothing };

// One sound id: what its play does and what its stop stops. Entries index `list`; -1 is unused.
struct SoundRow {
    // Which of the fields below are used depends on this: Once and Loop read clip, RandomOf and
    // Entries read list and listName, and SadVoice reads none of them.
    PlayKind play = PlayKind::Nothing;
    ClipField clip = nullptr;
    ListField list = nullptr;
    const char* listName = nullptr;
    // Filled from the front. For a RandomOf row these do not limit the draw; they only tell
    // StopRow what to stop.
    int entries[3] = {-1, -1, -1};
    // Read for Loop rows only; 0 keeps the source's volume.
    float volume = 0.0f;
    StopKind stop = StopKind::Nothing;
};

// Stopping ends the same clip by default; a row that should ring out passes kNoStop.
SoundRow Once(ClipField clip, StopKind stop = StopKind::SameClip) { return {PlayKind::Once, clip, nullptr, nullptr, {-1, -1, -1}, 0.0f, stop}; }
SoundRow Loop(ClipField clip, float volume = 0.0f) {
    return {PlayKind::Loop, clip, nullptr, nullptr, {-1, -1, -1}, volume, StopKind::SameClip};
}
// The entry drawn is not remembered, so a row that can be stopped lists the entries to stop.
// Pouring names 0 and 1 to cover both pours. The array has room for three.
SoundRow RandomOf(ListField list, const char* name, StopKind stop, std::initializer_list<int> stopEntries = {}) {
    SoundRow row{PlayKind::RandomOf, nullptr, list, name, {-1, -1, -1}, 0.0f, stop};
    int i = 0;
    for (int e : stopEntries) row.entries[i++] = e;
    return row;
}
// Takes at most three indexes, the size of the array they are copied into; unused places stay -1.
SoundRow Entries(ListField list, const char* name, std::initializer_list<int> entries, StopKind stop) {
    SoundRow row{PlayKind::Entries, nullptr, list, name, {-1, -1, -1}, 0.0f, stop};
    int i = 0;
    for (int e : entries) row.entries[i++] = e;
    return row;
}

constexpr StopKind kNoStop = StopKind::Nothing;

// In the order of PetCareSound.
const SoundRow& PetCareRow(int id) {
    // Built on the first call. The array size rejects too many rows, but with too few the last ids
    // would get default rows that play nothing, so a new id needs its row at the matching
    // position.
    static const SoundRow rows[PetCareSoundCount] = {
        Once(&C::ballThrow), Once(&C::ballBounce1), Once(&C::ballBounce2), Once(&C::ballBounce3),
        Once(&C::bark), Once(&C::meow), Once(&C::win), Once(&C::cerealPour), Once(&C::eating),
        Once(&C::ding1), Once(&C::ding2), Once(&C::ding3),
        Loop(&C::dogPant),                                  // 12 DogPanting
        Loop(&C::catPurr),                                  // 13 CatPurring
        Once(&C::handRub), Once(&C::pooping), Once(&C::squeakyClean), Once(&C::sprayBottle),
        Once(&C::ballFlick, kNoStop),                       // 18 BallFlick
        Loop(&C::soapSqueak),                               // 19 Soap
        Loop(&C::bubbleNoise, 0.15f),                       // 20 Bubbles
        Loop(&C::showerFlow),                               // 21 Shower
        Once(&C::waterJump), Once(&C::hairBrush),
        Loop(&C::singleQuack),                              // 24 DuckQuacking
        Once(&C::quickQuacks),
        RandomOf(&C::rabbitSqueek, "rabbitSqueek", kNoStop),  // 26 Rabbit
        Once(&C::enterRecRoom), Once(&C::gamesConsole),
        Once(&C::photoboothEnter, kNoStop), Once(&C::photoboothSaveDownload, kNoStop),
        // 31 Drum: the house plays this id as the rhythm game starts; it plays the drum clip.
        Once(&C::drum, kNoStop),
        Entries(&C::rhythmGameCheers, "rhythmGameCheers", {0}, StopKind::Entries),     // 32 NoStarCheer
        Entries(&C::rhythmGameCheers, "rhythmGameCheers", {1, 3}, StopKind::Entries),  // 33 OneStarCheer
        Entries(&C::rhythmGameCheers, "rhythmGameCheers", {2, 3}, StopKind::Entries),  // 34 ThreeStarCheer
        Once(&C::rhythmMenu),                               // 35 RhythmMenu, on an effect source
        Once(&C::medicineMusic, kNoStop),                   // 36 MusicMenu, on an effect source
        RandomOf(&C::splats, "splats", kNoStop), RandomOf(&C::germDeaths, "germDeaths", kNoStop),
        Once(&C::sizzle, kNoStop), Once(&C::thermometer, kNoStop), Once(&C::medicineWin, kNoStop),
        Once(&C::medicineLose, kNoStop),
        RandomOf(&C::liquidPours, "liquidPours", StopKind::Entries, {0, 1}),  // 43 Pouring
        Loop(&C::teethBrushing), Once(&C::flashLight, kNoStop), Loop(&C::pipetteMove),
        Once(&C::paintSound, kNoStop), Once(&C::stomachGrowl, kNoStop), Loop(&C::runningSound),
        Once(&C::rollingSound, kNoStop), Loop(&C::snoringSound),
        SoundRow{PlayKind::SadVoice, nullptr, nullptr, nullptr, {-1, -1, -1}, 0.0f, kNoStop},  // 52 SadSound
        Once(&C::gallowinToken, kNoStop),
    };
    // There is no range test here; callers check the id first.
    return rows[id];
}

// In the order of FruitMinigameSound; a stop stops what the play of the id uses.
const SoundRow& FruitRow(int id) {
    // Only Once and Entries rows belong here, because PlayFruitGameSound treats whatever is not
    // Once as an entry list.
    static const SoundRow rows[FruitMinigameSoundCount] = {
        Once(&C::swordSwing),
        Entries(&C::fruitBreaks, "fruitBreaks", {0, 1, 2}, StopKind::Entries),  // one of the three at random
        Entries(&C::comboSounds, "comboSounds", {0}, StopKind::Entries),
        Entries(&C::comboSounds, "comboSounds", {1}, StopKind::Entries),
        Entries(&C::comboSounds, "comboSounds", {2}, StopKind::Entries),
        Once(&C::launchFruit), Once(&C::launchBomb), Once(&C::missedFruit), Once(&C::bombFuse),
        Once(&C::bombSetOff), Once(&C::bombExplodes), Once(&C::highscore), Once(&C::gameOver),
    };
    return rows[id];
}
}  // namespace

void GameAudioController::PlayPetCareSound(PetCareSound id) {
    GameAudioController* c = Live();
    int index = static_cast<int>(id);
    // An enum can hold a value outside its names after a cast, so the index is checked before it
    // selects a row.
    if (!c || index < 0 || index >= PetCareSoundCount) return;
    const SoundRow& row = PetCareRow(index);
    switch (row.play) {
        case PlayKind::Once: c->PlaySound(c->*row.clip, 0.0f); break;
        // The one place where a row's volume is used: Bubbles asks for 0.15, the other loops for
        // 0.
        case PlayKind::Loop: c->PlaySoundLooping(c->*row.clip, row.volume); break;
        case PlayKind::RandomOf:
            if (const AudioClip* clip = c->RandomEntry(c->*row.list, row.listName)) c->PlaySound(clip, 0.0f);
            break;
        case PlayKind::Entries:
            // Each entry on its own pool source, started in the same call.
            for (int e : row.entries) {
                // Skips unused places. OneStarCheer lists 1 and 3, so it takes two pool sources
                // and leaves the third place.
                if (e < 0) continue;
                if (const AudioClip* clip = c->Entry(c->*row.list, e, row.listName)) c->PlaySound(clip, 0.0f);
            }
            break;
        // The voice depends on the current pet, so it is looked up at play time and not stored in
        // the row.
        case PlayKind::SadVoice: PlayCurrentPetSad(); break;
        case PlayKind::Nothing: break;
    }
}

namespace {
void StopRow(GameAudioController& c, const SoundRow& row) {
    switch (row.stop) {
        // Works by clip and not by id, so it also ends the same clip when something else started
        // it.
        case StopKind::SameClip: c.StopSound(c.*row.clip); break;
        case StopKind::Entries: {
            const auto& list = c.*row.list;
            // Rows can share entries: both star cheers use entry 3, so stopping one of them also
            // ends that part of the other.
            for (int e : row.entries) {
                // The bounds are tested here instead of through Entry, so stopping a sound from a
                // short list logs no warning.
                if (e >= 0 && static_cast<std::size_t>(e) < list.size()) c.StopSound(list[static_cast<std::size_t>(e)]);
            }
            break;
        }
        case StopKind::Nothing: break;
    }
}
}  // namespace

void GameAudioController::StopPetCareSound(PetCareSound id) {
    GameAudioController* c = Live();
    int index = static_cast<int>(id);
    if (!c || index < 0 || index >= PetCareSoundCount) return;
    // SadSound and the rows marked kNoStop pass through here without effect.
    StopRow(*c, PetCareRow(index));
}

void GameAudioController::PlayFruitGameSound(FruitMinigameSound id) {
    GameAudioController* c = Live();
    int index = static_cast<int>(id);
    if (!c || index < 0 || index >= FruitMinigameSoundCount) return;
    const SoundRow& row = FruitRow(index);
    // Fruit sounds do not loop: a row is either one clip or a choice among entries.
    if (row.play == PlayKind::Once) {
        c->PlaySound(c->*row.clip, 0.0f);
        return;
    }
    // Entry lists play one of their entries: the combo rows hold one, the fruit break three.
    int count = 0;
    // Counts the used places, which lie at the front of the array, so each index below count is a
    // real entry.
    for (int e : row.entries) count += e >= 0 ? 1 : 0;
    // The fruit break has three entries and draws 0, 1 or 2; a combo row has one and skips the
    // draw.
    int pick = row.entries[count > 1 ? Random::Range(0, count) : 0];
    if (const AudioClip* clip = c->Entry(c->*row.list, pick, row.listName)) c->PlaySound(clip, 0.0f);
}

void GameAudioController::StopFruitGameSound(FruitMinigameSound id) {
    GameAudioController* c = Live();
    int index = static_cast<int>(id);
    if (!c || index < 0 || index >= FruitMinigameSoundCount) return;
    // For the fruit break all three entries are stopped, as the one that was picked is not kept.
    StopRow(*c, FruitRow(index));
}

// ---- Transcript ---------------------------------------------------------------------------------

namespace {
// Writes one source as a line of text, such as "pool 2: bubbleNoise vol 0.15 pitch 1.000 playing
// loop". A source without a clip shows "-" in place of the name.
std::string SourceLine(const std::string& label, const AudioSource* s, bool marked) {
    if (!s) return label + ": none\n";
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " vol %.2f pitch %.3f", s->volume, s->pitch);
    // Paused is tested first, so a held source reads as paused whatever isPlaying reports for it.
    std::string state = s->isPaused() ? "paused" : (s->isPlaying() ? "playing" : "idle");
    if (s->mute) state += " muted";
    if (s->loop) state += " loop";
    // Shows the audioPaused flag beside the source's real state, so a mismatch between the two can
    // be seen.
    if (marked) state += " marked";
    std::string line = label + ": " + (s->clip() ? s->clip()->name : std::string("-")) + numbers + " " + state;
    // One-shots by clip, in the order they started: "one-shots moneyChings_0 x3".
    std::vector<std::pair<std::string, int>> shots;
    for (const auto& v : s->OneShots()) {
        // Only neighbours are merged, which keeps the order: a, a, b, a is written as "a x2 b x1 a
        // x1".
        if (!shots.empty() && shots.back().first == v.clip->name) {
            ++shots.back().second;
        } else {
            shots.emplace_back(v.clip->name, 1);
        }
    }
    if (!shots.empty()) line += " one-shots";
    for (const auto& [name, count] : shots) line += " " + name + " x" + std::to_string(count);
    return line + "\n";
}
}  // namespace

// Lists the switches and the coin pitch count first, then the pool in index order, then the coin,
// main and wild west sources. Only pool sources can be marked, so the last three pass false.
std::string GameAudioController::Describe() const {
    char head[96];
    std::snprintf(head, sizeof head, "audio: music %s, effects %s, coin count %.1f\n", musicMuted ? "muted" : "on",
                  sfxMuted ? "muted" : "on", pitchCount);
    std::string out = head;
    for (int i = 0; i < MaxAudioSources; ++i) {
        out += SourceLine("  pool " + std::to_string(i), audioSourcePool[static_cast<std::size_t>(i)],
                          audioPaused[static_cast<std::size_t>(i)]);
    }
    out += SourceLine("  coin", pitchAudioSource, false);
    out += SourceLine("  music", mainSource, false);
    out += SourceLine("  wild west", wildWestSource, false);
    return out;
}

std::string DescribeAudio() {
    // Can be called before a controller exists; the text then says so.
    GameAudioController* c = GameAudioController::Instance.Get();
    return c ? c->Describe() : "audio: no sound service\n";
}
