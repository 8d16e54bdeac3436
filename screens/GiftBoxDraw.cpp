/*
 * Picks a gift-box reward in two weighted rolls, first a rarity and then an entry of that rarity's
 * list, and handles the pet tokens such a reward can give. Whether a token pet is still locked
 * decides which weight column the first roll uses. Draw writes the reward into the caller's
 * content and returns the rarity with any scripted token kind, which can be passed on to
 * TokenCheck to settle the token's kind. UnlockIfReached compares the saved count with the
 * threshold, so it has to run after the tokens are added.
 */
#include "screens/GiftBoxDraw.h"

#include <cmath>
#include <vector>

#include "core/Characters.h"
#include "core/RemoteConfigParser.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "services/FirebaseManager.h"

namespace {
constexpr TokenType Kinds[] = {TokenType::Carrot, TokenType::Fish, TokenType::Bone};
// Relies on the rarities running from 0 without gaps and on Jackpot being the last.
constexpr int RarityCount = static_cast<int>(GiftBoxRarityType::Jackpot) + 1;
// A type outside the enumeration: the grant gives nothing and shows no object.
constexpr int NothingType = RarityCount + 1;

// Takes a plain int because a content that holds nothing carries a type outside the enumeration,
// which ends up as "none".
const char* RewardTypeName(int type) {
    switch (type) {
        case 0: return "Token";
        case 1: return "Coins";
        case 2: return "Shield";
        case 3: return "Gems";
        case 4: return "Boost";
        default: return "none";
    }
}

// The first of the pair is the Tokens column and the second the NoTokens column.
float Chance(const std::pair<float, float>& chances, bool tokens) { return tokens ? chances.first : chances.second; }
}  // namespace

int GiftBoxDraw::TokenPet(TokenType kind) {
    switch (kind) {
        case TokenType::Carrot: return static_cast<int>(Characters::Rabbit);
        case TokenType::Fish: return static_cast<int>(Characters::WhiteKitten);
        case TokenType::Bone: return static_cast<int>(Characters::Husky);
    }
    // A value outside the three kinds is treated as Carrot here and in the threshold, name and key
    // lookups. TokenCount gives 0 for it, which is below the threshold of 25, so it cannot unlock
    // a pet.
    return static_cast<int>(Characters::Rabbit);
}

int GiftBoxDraw::TokenThreshold(TokenType kind) {
    switch (kind) {
        case TokenType::Carrot: return 25;
        case TokenType::Fish: return 100;
        case TokenType::Bone: return 500;
    }
    return 25;
}

const char* GiftBoxDraw::TokenName(TokenType kind) {
    switch (kind) {
        case TokenType::Carrot: return "Carrot";
        case TokenType::Fish: return "Fish";
        case TokenType::Bone: return "Bone";
    }
    return "Carrot";
}

int GiftBoxDraw::TokenCount(TokenType kind) {
    switch (kind) {
        case TokenType::Carrot: return SaveData::Carrots();
        case TokenType::Fish: return SaveData::Fish();
        case TokenType::Bone: return SaveData::Bones();
    }
    return 0;
}

const char* GiftBoxDraw::TokenKey(TokenType kind) {
    switch (kind) {
        case TokenType::Carrot: return "SinglewordCarrot/s";
        case TokenType::Fish: return "SinglewordFish";
        case TokenType::Bone: return "SinglewordBone/s";
    }
    return "SinglewordCarrot/s";
}

void GiftBoxDraw::UnlockIfReached(TokenType kind) {
    const int pet = TokenPet(kind);
    // The lock test makes later calls do nothing, so the event is sent once per unlock. For
    // Carrot, 24 saved tokens return here and 25 go on.
    if (TokenCount(kind) < TokenThreshold(kind) || SaveData::IsPetUnlocked(pet)) return;
    const char* name = kind == TokenType::Carrot ? "Rabbit" : kind == TokenType::Fish ? "WhiteKitten" : "Husky";
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogCharacterUnlockEvent(name, "MysteryBoxTokens", false);
    SaveData::UnlockPetById(pet);
}

bool GiftBoxDraw::HasAvailableTokenPets() {
    for (TokenType kind : Kinds)
        if (!SaveData::IsPetUnlocked(TokenPet(kind))) return true;
    return false;
}

GiftBoxDraw::Result GiftBoxDraw::Draw(const GiftBoxaData& table, RewardContent& content) {
    if (!scripted.empty()) {
        // Copied, not referenced, because pop_front destroys the queued element. A scripted draw
        // uses neither the table nor a roll.
        const Scripted next = scripted.front();
        scripted.pop_front();
        content.tokenKind.reset();
        content.rewardPos = {static_cast<int>(next.type), next.amount};
        return {next.rarity, next.kind};
    }
    return Draw(table, content, [](float total) { return Random::Range(0.0f, total); });
}

GiftBoxDraw::Result GiftBoxDraw::Draw(const GiftBoxaData& table, RewardContent& content, const std::function<float(float)>& roll) {
    content.tokenKind.reset();
    const bool tokens = HasAvailableTokenPets();
    // Rarities by position 0, 1, ...; one with no weight can never be drawn, not even by a roll of 0.
    float total = 0.0f;
    for (int k = 0; k < RarityCount; ++k) {
        auto it = table.chancesForRarities.find(static_cast<GiftBoxRarityType>(k));
        // Stops at the first rarity missing from the table, so later ones are ignored: with 0 and
        // 2 present but not 1, only 0 counts. The drawing loop below stops at the same place,
        // which keeps its running sum in step with this total.
        if (it == table.chancesForRarities.end()) break;
        if (Chance(it->second, tokens) > 0.0f) total += Chance(it->second, tokens);
    }
    // Set before either early return, so a failed draw cannot leave an earlier reward in the
    // content.
    content.rewardPos = {NothingType, 0};
    if (!(total > 0.0f)) {
        Log::Warning(std::string("gift box: the ") + (tokens ? "Tokens" : "NoTokens") +
                     " column has no rarity with a chance; the box gives nothing");
        return {};
    }
    const float r1 = roll(total);
    std::optional<GiftBoxRarityType> rarity;
    float sum = 0.0f;
    for (int k = 0; k < RarityCount; ++k) {
        auto it = table.chancesForRarities.find(static_cast<GiftBoxRarityType>(k));
        if (it == table.chancesForRarities.end()) break;
        const float chance = Chance(it->second, tokens);
        if (!(chance > 0.0f)) continue;
        sum += chance;
        // Assigned before the comparison, so the last weighted rarity stands if the roll is not
        // met earlier, and rarity is never empty after the loop. With weights 60, 0 and 40, a roll
        // of 60 takes the first, and 60.5 passes over the second and takes the third.
        rarity = it->first;
        if (r1 <= sum) break;
    }
    auto list = table.allRaritiesAndDrops.find(*rarity);
    float listTotal = 0.0f;
    if (list != table.allRaritiesAndDrops.end())
        for (const auto& entry : list->second)
            if (entry.chance > 0.0f) listTotal += entry.chance;
    // Covers a rarity with no list as well as a list without weight. The rarity is still returned,
    // while the content keeps the type that gives nothing.
    if (!(listTotal > 0.0f)) {
        Log::Warning(std::string("gift box: rarity ") + RemoteConfigParser::GiftBoxRarityName(*rarity) +
                     " has no reward with a chance; the box gives nothing");
        return {rarity, std::nullopt};
    }
    const float r2 = roll(listTotal);
    float running = 0.0f;
    for (const auto& entry : list->second) {
        if (!(entry.chance > 0.0f)) continue;
        running += entry.chance;
        // Overwritten by each weighted entry until the running sum reaches the roll, so the last
        // weighted entry is the fallback.
        content.rewardPos = {static_cast<int>(entry.type), entry.value};
        if (r2 <= running) break;
    }
    return {rarity, std::nullopt};
}

TokenType GiftBoxDraw::TokenCheck(std::optional<TokenType> scriptedKind) {
    if (scriptedKind) return *scriptedKind;
    std::vector<TokenType> locked;
    for (TokenType kind : Kinds)
        if (!SaveData::IsPetUnlocked(TokenPet(kind))) locked.push_back(kind);
    if (locked.empty()) return Kinds[Random::Range(0, 3)];
    // The upper bound of the integer range is exclusive, so the index stays inside the list.
    return locked[static_cast<std::size_t>(Random::Range(0, static_cast<int>(locked.size())))];
}

void GiftBoxDraw::WarnIfNotWhole(const GiftBoxaData& table) {
    // Float weights seldom add up to exactly 100, so a difference below 0.001 is accepted.
    auto whole = [](float total) { return std::fabs(total - 100.0f) < 0.001f; };
    std::string uneven;
    auto note = [&uneven](const std::string& what, float total) {
        uneven += (uneven.empty() ? "" : ", ") + what + " " + std::to_string(total);
    };
    float tokens = 0.0f, noTokens = 0.0f;
    for (const auto& [rarity, chances] : table.chancesForRarities) {
        tokens += chances.first;
        noTokens += chances.second;
    }
    // A table without rarities gets no column warning, but a reward list that is present and empty
    // sums to 0 and is reported below.
    if (!table.chancesForRarities.empty()) {
        if (!whole(tokens)) note("Tokens column", tokens);
        if (!whole(noTokens)) note("NoTokens column", noTokens);
    }
    for (const auto& [rarity, rewards] : table.allRaritiesAndDrops) {
        float total = 0.0f;
        for (const auto& entry : rewards) total += entry.chance;
        if (!whole(total)) note(std::string(RemoteConfigParser::GiftBoxRarityName(rarity)) + " rewards", total);
    }
    if (!uneven.empty())
        Log::Warning("gift box: chances that do not sum to 100 (" + uneven + "); each roll is over its own total");
}

std::string GiftBoxDraw::Describe(const RewardContent& content) {
    std::string text = std::string(RewardTypeName(content.rewardPos.first));
    if (!content.IsKnownType()) return text;
    text += " " + std::to_string(content.Amount());
    // The kind is added only once it has been settled, so a token reward reads "Token 5" before
    // that and, for example, "Token 5 Fish" after.
    if (content.Item() == GiftBoxRewardType::Token && content.tokenKind) text += std::string(" ") + TokenName(*content.tokenKind);
    return text;
}
