/*
 * Lists the sound clips as X-macros, so that one table can produce code for each name.
 * GameAudioController's BindClips expands both lists: it turns a plain name into a field
 * assignment looked up under the same text, and a list name into a loop over numbered clips. A new
 * entry therefore needs a field of exactly that name and type, and a clip of that name. Case
 * matters: highScore and highscore are two different clips, the second used by the fruit minigame.
 */
#pragma once

// The clips of the sound service: one table in one place. Each name is a clip field of
// GameAudioController and the clip's name in the manifest "audio/clips.json"; list entries are named
// "<list>_0", "<list>_1" ... in order. The number after a list is the fewest entries it must hold.
#define HL_SOUND_CLIPS(X)                                                                                   \
    X(menuForward) X(menuBack) X(menuBongoTry) X(shopUpgrade) X(countdownGo) X(scoreTally)                  \
    X(standardUIClick) X(squeakyWheels) X(woodenPlank) X(waterTower) X(rockPillar) X(rockFormation)         \
    X(caveRockfall) X(magnet) X(shield) X(pickupLetter) X(missionComplete) X(highScore) X(headStart)        \
    X(mainMusic) X(ambientNoise) X(equip) X(donkey) X(lion) X(lamb) X(duckling) X(piglet) X(unicorn)       \
    X(saveMeCountdown) X(resurrect) X(openGiftBox) X(giftBoxSlam) X(buyIAP) X(powerup) X(fireWorkTrail)    \
    X(fireworkExplosion) X(houseCompletePetEffect) X(houseJump) X(houseLand) X(houseTransition)            \
    X(multiplierTrail) X(multiplierExplode) X(cardsFirstShowCard1) X(cardsFirstShowCard2)                  \
    X(cardsFirstShowCard3) X(cardsMoveToBack) X(cardsFinalShow) X(pinataHit) X(pinataExplosion)            \
    X(pinataPickup) X(ballThrow) X(ballBounce1) X(ballBounce2) X(ballBounce3) X(bark) X(meow) X(win)       \
    X(cerealPour) X(eating) X(ding1) X(ding2) X(ding3) X(dogPant) X(catPurr) X(handRub) X(pooping)         \
    X(squeakyClean) X(sprayBottle) X(ballFlick) X(fireworks) X(wildWestMusic) X(soapSqueak)                \
    X(bubbleNoise) X(showerFlow) X(waterJump) X(hairBrush) X(quickQuacks) X(singleQuack) X(minecartDuck)   \
    X(minecartTrain) X(enterRecRoom) X(gamesConsole) X(drum) X(cymbol) X(coin) X(coinRegister)             \
    X(claimTallyLoop) X(claimTallyEnd) X(multiplierPing) X(videoRewardClip) X(photoboothEnter)             \
    X(photoboothSaveDownload) X(rhythmMenu) X(swordSwing) X(launchFruit) X(launchBomb) X(missedFruit)      \
    X(bombFuse) X(bombSetOff) X(bombExplodes) X(highscore) X(gameOver) X(flashLight) X(teethBrushing)      \
    X(pipetteMove) X(medicineWin) X(medicineLose) X(thermometer) X(sizzle) X(medicineMusic)                \
    X(paintSound) X(eolPortalEnter) X(christmasMusic) X(stomachGrowl) X(runningSound) X(rollingSound)      \
    X(snoringSound) X(gallowinMusic) X(gallowinToken)

// The second argument is not read by BindClips, which loads as many numbered clips as it finds.
// Minimums above 1 match fixed indexes used by the controller: the fruit breaks and combos use
// entries 0 to 2, the cheers 0 to 3 and the pours 0 and 1. An index past the end plays nothing and
// is logged once for its list.
#define HL_SOUND_CLIP_LISTS(X)                                                                              \
    X(fruitBreaks, 3) X(comboSounds, 3) X(moneyChings, 1) X(coinBoostCoin, 1) X(countdown, 3)              \
    X(jumps, 1) X(slides, 1) X(lands, 1) X(dodges, 1) X(minecartJumps, 1) X(minecartLands, 1)              \
    X(minecartDodges, 1) X(pondHits, 1) X(birdHits, 1) X(waterHits, 1) X(standardHits, 1) X(metalHits, 1)  \
    X(woodHits, 1) X(trainIdle, 1) X(wagonIdle, 1) X(coalTrolleyIdle, 1) X(dogBarks, 1) X(catMeows, 1)     \
    X(rabbitSqueek, 1) X(reindeerSounds, 1) X(dogSad, 1) X(catSad, 1) X(rabbitSad, 1) X(reindeerSad, 1)    \
    X(rhythmGameCheers, 4) X(liquidPours, 2) X(splats, 1) X(germDeaths, 1)
