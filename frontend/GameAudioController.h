#pragma once
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/TestResets.h"
#include "engine/Tweens.h"
#include "frontend/FruitMinigameSound.h"
#include "frontend/GameAudioClips.h"
#include "frontend/PetCareSound.h"
#include "runner/HXObstacleDefinition.h"

class AudioLowPassFilter;
class AudioSource;

// The game's one sound service, a scene component. It owns the main music source, the wild-west
// music source for cross-fades, the coin source with its rising pitch, a pool of 10 effect sources
// on its own object that carries every other effect, the low-pass filter of the output and the
// player's two sound switches. Callers never handle clips: they call the operation named after the
// sound (static, on the registered controller; nothing happens without one) or pass a sound id.
// Main thread only; the cross-fade's tween callbacks arrive there too.
class GameAudioController : public Component {
public:
    static constexpr int MaxAudioSources = 10;
    // Seconds of frame time without a rising-pitch coin after which the coin pitch starts again.
    static constexpr float TimeBeforePitchReset = 1.0f;
    static constexpr float InitialPitch = 0.5f;
    static constexpr std::string_view MusicMutedString = "hl_MusicMuted";
    static constexpr std::string_view SoundMutedString = "hl_SoundMuted";

    // The registered controller: the first one created while none is alive; empty once it is gone.
    static inline Ref<GameAudioController> Instance;
    static inline bool musicMuted = false;
    static inline bool sfxMuted = false;

    // Set in the scene (ScenePrefab sets them).
    AudioLowPassFilter* lowPassFilter = nullptr;
    AudioSource* mainSource = nullptr;
    AudioSource* pitchAudioSource = nullptr;
    AudioSource* wildWestSource = nullptr;

    std::array<AudioSource*, MaxAudioSources> audioSourcePool{};
    std::array<bool, MaxAudioSources> audioPaused{};
    float pitchCount = InitialPitch;
    // TempData::time of the last rising-pitch coin.
    float timeSinceLastPitchIncrease = 0.0f;

#define HL_CLIP_FIELD(name) const AudioClip* name = nullptr;
    HL_SOUND_CLIPS(HL_CLIP_FIELD)
#undef HL_CLIP_FIELD
#define HL_CLIP_LIST_FIELD(name, minimum) std::vector<const AudioClip*> name;
    HL_SOUND_CLIP_LISTS(HL_CLIP_LIST_FIELD)
#undef HL_CLIP_LIST_FIELD

    // The controller's scene object: the controller with its three music and coin sources (children
    // "MainSource", "PitchSource", "WildWestSource"), the low-pass filter (off) and every clip of the
    // clip library bound by name.
    static Prefab ScenePrefab();
    // Fills every clip field from the clip library by name; a name it lacks stays empty (lists stop at
    // the first missing entry).
    void BindClips();

    // Effect pool.
    void PlaySound(const AudioClip* clip, float volume);
    void PlaySoundLooping(const AudioClip* clip, float volume);
    void StopSound(const AudioClip* clip);
    void StopAll();
    void PauseResumeAudio(bool paused);
    void SpeedUpClip(PetCareSound id, float pitch);
    static float GetSoundTone(float step);
    void PlaySoundWithIncreasingPitch(const AudioClip* clip);
    void PlayCoin(bool raisePitch);

    // Switches and music.
    void ToggleMuteMusic(bool muted);
    void ToggleMuteSFX(bool muted);
    void SetMusicVolume(float volume);
    void PlayMainMusic();
    void PlayAmbientStreet();
    void PlayRhythmMenuMusic();
    void PlayMedicineMenuMusic();
    void PauseMusic();
    void ResumeMusic();
    void FadeToWildWest();
    void FadeToMainMusic();
    void FadeBetweenTwo(AudioSource* up, AudioSource* down);

    // One-shots.
    static void PlayMenuForward();
    static void PlayMenuBack();
    static void PlayShopUpgrade();
    static void PlayBuyIAP();
    static void PlayStandardUIClick();
    static void PlayMenuBongoTry();
    static void PlayCountdownGo();
    static void PlaySaveMeCountdown();
    static void PlayResurrect();
    static void PlayPowerup();
    static void PlayCoinBoostCoin();
    static void PlayPickupLetter();
    static void PlayPinataPickUp();
    static void PlayMissionComplete();
    static void PlayHighscoreSound();
    static void PlayScoreTally();
    static void PlayEquip();
    static void PlayOpenGiftBox();
    static void PlayGiftBoxSlam();
    static void PlayHouseTransition();
    static void EoLPortalEnter();
    static void PlayMinecartDuck();
    static void PlayPinataHit();
    static void PlayPinataExplosion();
    static void PlayCardMoveToBack();
    static void PlayCardFinalShow();
    static void PlayVideoRewardSound();
    static void PlayFireworks();
    static void PlayFireworkLaunch();
    static void PlayFireworkExplosion();
    static void PlayHouseJump();
    static void PlayHouseLand();
    static void PlayHouseComplete();
    static void PlayMultiplierLaunch();
    static void PlayMultiplierExplode();
    static void PlayDrum();
    static void PlayCymbol();
    static void PlayCoinMultiplier();
    static void PlayCashRegister();
    static void PlayClaimTallyEnd();
    static void PlayMultiplierPing();

    // Loops and their stops.
    static void PlayMagnet();
    static void StopMagnet();
    static void PlayShield();
    static void StopShield();
    static void PlayHeadStart();
    static void StopHeadStart();
    static void PlayClaimTallyLoop();
    static void StopClaimTallyLoop();
    static void StopSaveMeCountdown();
    static void StopScoreTally();

    // Random picks.
    static void PlayJump();
    static void PlaySlide();
    static void PlayLand();
    static void PlayDodge();
    static void PlayMinecartChangeLane();
    static void PlayMinecartLand();
    // Plays only when the jump modifier is above 0.9.
    static void PlayMinecartJump(float jumpModifier);
    static void PlayMinecartRampJump();

    // The resume countdown passes 2 while it shows "3", 1 for "2", 0 for "1".
    static void PlayCountdown(int time);
    // 1 to 3; anything else plays nothing.
    static void PlayCardShow(int whichCard);
    // Seconds; 0 without a clip or a controller.
    static float PinataPickUpLength();

    // Pet voices: a Characters value, or -1 for the saved current pet.
    static void PlayCurrentPetSound(int petId);
    static void PlayCurrentPetSad();

    // Obstacle sounds by the level records' kinds. The idle clip is looped by the obstacle on its own
    // source; null for kinds without one or without a controller.
    static void PlayObstacleHit(HXObstacleDefinition::HitSound kind);
    static const AudioClip* GetIdleSound(HXObstacleDefinition::IdleSound kind);
    static void PlayActiviationSound(HXObstacleDefinition::ActivationSound kind);

    static void PlayPetCareSound(PetCareSound id);
    static void StopPetCareSound(PetCareSound id);
    static void PlayFruitGameSound(FruitMinigameSound id);
    static void StopFruitGameSound(FruitMinigameSound id);

    // One line per source: the pool, the coin source and the music sources, for the headless transcript.
    std::string Describe() const;

    static void ResetForTests();

protected:
    void Awake() override;

private:
    static GameAudioController* Live() { return Instance.Get(); }
    // Entry `index` of a list, or null with one log line per list (an empty list or a bad index).
    const AudioClip* Entry(const std::vector<const AudioClip*>& list, int index, const char* listName);
    const AudioClip* RandomEntry(const std::vector<const AudioClip*>& list, const char* listName);
    int FirstFreeSource() const;
    void ApplyVolumeRule(AudioSource& source, float volume);
    void PlayVoice(int petId, bool sad);

    std::set<std::string> reportedLists;
};
HOPLARK_TEST_RESET(Game, GameAudioController, &GameAudioController::ResetForTests);

// The sound service's state for the headless transcript (`print audio`): every source with its clip,
// volume, pitch and playing or paused state. "no sound service" when none is registered.
std::string DescribeAudio();
