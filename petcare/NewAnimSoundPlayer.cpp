/*
 * Plays one pet-care sound on entering an animator state and stops it on leaving.
 */
#include "petcare/NewAnimSoundPlayer.h"

#include "frontend/GameAudioController.h"

void NewAnimSoundPlayer::OnStateEnter(Animator&, int) { GameAudioController::PlayPetCareSound(sound); }

void NewAnimSoundPlayer::OnStateExit(Animator&, int) { GameAudioController::StopPetCareSound(sound); }
