/*
 * Checks the decorating screen on two levels. The rules tests call its static functions without
 * opening a screen: save keys, prices and the one-time rug reorder. The fixture tests open it over
 * the pet care house and follow a style from browsing through purchase, advert or equipping to the
 * save data and the room's look. The screen and the house's meshes share the same material
 * objects, so putting another texture on a material is what repaints a room, for a preview as well
 * as for an equipped style.
 */
#include "screens/MenuDecorations.h"

#include "engine/MeshShape.h"
#include "engine/RenderList.h"
#include "petcare/HouseRooms.h"
#include "petcare/MenuPetCare.h"
#include "services/FirebaseManager.h"
#include "platform/LocalAnalyticsService.h"
#include "tests/frontend/MenuWorld.h"

namespace {
using Type = MenuDecorations::DecorationType;
using Deco = MenuDecorations;

// The type's number is the slot in decorationMaterials. The result is what the room wears at this
// moment, previews included, which can differ from the style saved as equipped.
std::string Texture(const Deco& screen, int room, Type type) {
    return screen.rooms[static_cast<std::size_t>(room)].decorationMaterials[static_cast<std::size_t>(type)]->mainTexture;
}

TEST(MenuDecorationsRulesTest, TheOneTimeRugReorderKeepsOnlyStylesOwnedInTheOldOrder) {
    // Ownership and the equipped style are saved under separate keys and have to move together, so
    // each row gives both. The arrays are indexed by style number.
    struct Case {
        const char* name;
        std::array<bool, 3> bathroomBefore, recRoomBefore;  // rug styles 0, 1, 2 unlocked
        int bathroomEquipped, recRoomEquipped;
        std::array<bool, 3> bathroomAfter, recRoomAfter;
        int bathroomEquippedAfter, recRoomEquippedAfter;
    };
    // Style 0 becomes each room's own rug, which used to be style 1 in the bathroom and style 2 in
    // the rec room. Take the third row: the rec room owned 1 and 2, so the old 2 becomes 0 and the
    // old 1 becomes 2, giving true, false, true, and the equipped 2 becomes 0. Its bathroom owned
    // none of the three and still ends up with style 0. In the last row the equipped 5 and 7 lie
    // outside the moved styles and keep their numbers.
    const Case cases[] = {
        {"each room's own old rug", {false, true, false}, {false, false, true}, 1, 2, {true, false, false}, {true, false, false}, 0, 0},
        {"old and new rugs both owned", {true, true, false}, {true, true, true}, 1, 1, {true, true, false}, {true, true, true}, 0, 1},
        {"rec room 1 and 2 but not 0", {false, false, false}, {false, true, true}, 0, 2, {true, false, false}, {true, false, true}, 0, 0},
        {"other styles kept", {false, true, false}, {false, false, true}, 5, 7, {true, false, false}, {true, false, false}, 5, 7},
    };
    for (const Case& c : cases) {
        // Marking the decorations as initialised keeps the first-time set-up out of the way, and
        // clearing the second flag arms the reorder again for each case.
        SaveData::SetHasInitialisedDecorations(true);
        SaveData::SetHasReorderedDecorations(false);
        for (int style = 0; style < 3; ++style) {
            // Each flag is written whether true or false, so nothing carries over from the row
            // before.
            Deco::SetDecoUnlocked(1, style, Type::Rug, c.bathroomBefore[static_cast<std::size_t>(style)]);
            Deco::SetDecoUnlocked(2, style, Type::Rug, c.recRoomBefore[static_cast<std::size_t>(style)]);
        }
        SaveData::SetInt("BathroomRug", c.bathroomEquipped);
        SaveData::SetInt("RecRoomRug", c.recRoomEquipped);
        Deco::CheckForInitialDecorations();
        for (int style = 0; style < 3; ++style) {
            EXPECT_EQ(Deco::GetDecoUnlocked(1, style, Type::Rug), c.bathroomAfter[static_cast<std::size_t>(style)]) << c.name << " " << style;
            EXPECT_EQ(Deco::GetDecoUnlocked(2, style, Type::Rug), c.recRoomAfter[static_cast<std::size_t>(style)]) << c.name << " " << style;
        }
        EXPECT_EQ(SaveData::GetInt("BathroomRug", -1), c.bathroomEquippedAfter) << c.name;
        EXPECT_EQ(SaveData::GetInt("RecRoomRug", -1), c.recRoomEquippedAfter) << c.name;
        EXPECT_TRUE(SaveData::HasReorderedDecorations());
        // Once only.
        Deco::SetDecoUnlocked(1, 1, Type::Rug, true);
        Deco::CheckForInitialDecorations();
        EXPECT_TRUE(Deco::GetDecoUnlocked(1, 1, Type::Rug)) << c.name;
    }
}

TEST(MenuDecorationsRulesTest, KeysAndPrices) {
    EXPECT_EQ(Deco::EquippedKey(2, Type::Curtains), "RecRoomCurtains");
    // A rug's key holds the room number, the 0 in front of Space, because rugs are owned room by
    // room. The walls key is asked for room 1 and holds no room, so one purchase counts in all of
    // them. These strings are the names under which progress is saved: a changed spelling would
    // lose what players own.
    EXPECT_EQ(Deco::UnlockedKey(0, 3, Type::Rug), "Unlocked0SpaceRug");
    EXPECT_EQ(Deco::UnlockedKey(1, 4, Type::Walls), "UnlockedCubelandWalls");
    const int rugs[] = {5, 5, 5, 10, 10, 10, 15, 15};
    const int surfaces[] = {0, 0, 0, 10, 30, 15, 20, 10};
    // Both lists are indexed by style. The three surface styles at price 0 are the rooms' own
    // starting ones, while rugs cost something from style 0 on.
    for (int style = 0; style < Deco::TotalStyles; ++style) {
        EXPECT_EQ(Deco::GetPrice(Type::Rug, style), rugs[style]);
        EXPECT_EQ(Deco::GetPrice(Type::Curtains, style), surfaces[style]);
    }
    // 8 and -1 lie just outside the eight styles. The answer 0 is also the price of a real free
    // style, so a caller cannot recognise a bad index by its price.
    EXPECT_EQ(Deco::GetPrice(Type::Rug, 8), 0);
    EXPECT_EQ(Deco::GetPrice(Type::Floor, -1), 0);
}

class MenuDecorationsTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        // The house's room is set before the screen is pushed, because showing the screen takes
        // its own room from it. The tests below therefore start in room 0.
        M().menuPetCare->CurrentRoom = PetCareRoom::LivingRoom;
        M().PushMenu(M().menuDecorations.Get(), true);
    }
    static Deco& D() { return *M().menuDecorations.Get(); }
    // A button that is not set counts as hidden, so a false result does not prove that the button
    // exists.
    static bool Shown(const Ref<Button>& button) { return button && button->gameObject().activeSelf(); }
    static LocalAnalyticsService& Analytics() {
        // A cast to a reference throws when the service is of another type, so a wrongly set up
        // world stops the test at once.
        return dynamic_cast<LocalAnalyticsService&>(*FirebaseManager::FirebaseInstance()->Services().analytics);
    }
    // The last event of that name's parameter, as text.
    static std::string Parameter(const std::string& event, const std::string& name) {
        // The loop does not stop at a match, so a later event overwrites an earlier one. Text and
        // 64-bit integers are understood; with no match the word missing comes back, which fails a
        // comparison readably.
        std::string out = "missing";
        for (const auto& e : Analytics().Events()) {
            if (e.name != event) continue;
            for (const auto& p : e.parameters) {
                if (p.name != name) continue;
                if (const auto* text = std::get_if<std::string>(&p.value)) out = *text;
                if (const auto* number = std::get_if<std::int64_t>(&p.value)) out = std::to_string(*number);
            }
        }
        return out;
    }
};

TEST_F(MenuDecorationsTest, ANewPlayerWearsEachRoomsOwnStylesAndOwnsOnlyThose) {
    const char* rooms[] = {"LivingRoom", "Bathroom", "RecRoom"};
    const char* rugs[] = {"LivingRoomRug", "BathroomRug", "RecRoomRug"};
    for (int room = 0; room < Deco::RoomCount; ++room) {
        // Rugs have a texture folder for each room, and the first style is called LivingRoom in
        // all of them. Walls and curtains take their textures from one shared folder, where each
        // room starts with the style of its own name.
        EXPECT_EQ(Texture(D(), room, Type::Rug), std::string("Decorations/") + rugs[room] + "/LivingRoom");
        EXPECT_EQ(Texture(D(), room, Type::Walls), std::string("Decorations/Surface/") + rooms[room]);
        EXPECT_EQ(Texture(D(), room, Type::Curtains), std::string("Decorations/Curtains/") + rooms[room]);
        for (int style = 0; style < Deco::TotalStyles; ++style) {
            // Rugs are counted per room, so just style 0 is owned in each. The other types share
            // their ownership, so the starting styles 0, 1 and 2 of the three rooms are owned
            // everywhere.
            EXPECT_EQ(Deco::GetDecoUnlocked(room, style, Type::Rug), style == 0) << room << " " << style;
            // Floors, walls and curtains are owned for all rooms: each room's own style.
            EXPECT_EQ(Deco::GetDecoUnlocked(room, style, Type::Floor), style < 3) << room << " " << style;
        }
    }
}

TEST_F(MenuDecorationsTest, BuyingAFloorOwnsItEverywhereAndARugOnlyInItsRoom) {
    SaveData::SetHammers(100);
    D().OnDecorationButtonPressed(Type::Floor);
    // Setting the position directly skips the arrow buttons, so CheckOwnsDecoration has to be
    // called to bring the price and the buttons in line with it. Floor style 4 costs 30, which
    // takes the hammers from 100 to 70.
    D().currentStylePos = 4;
    D().CheckOwnsDecoration();
    EXPECT_EQ(D().priceText->text, "30");
    D().OnBuyButtonPressed();
    EXPECT_EQ(SaveData::Hammers(), 70);
    EXPECT_EQ(Parameter("RoomCosmeticPurchase", "Count"), "2") << "the count starts at 1";
    EXPECT_EQ(Parameter("RoomCosmeticPurchase", "item_name"), "Cubeland");
    EXPECT_EQ(Parameter("RoomCosmeticPurchase", "Method"), "Currency");
    EXPECT_TRUE(D().floorParticles->isPlaying());
    EXPECT_TRUE(Shown(D().equipButton)) << "bought, not yet equipped";
    // Buying and equipping are separate steps: the saved style is still 0 after the purchase.
    EXPECT_EQ(Deco::GetCurrentDeco(0, Type::Floor), 0);
    for (int room = 0; room < Deco::RoomCount; ++room) EXPECT_TRUE(Deco::GetDecoUnlocked(room, 4, Type::Floor));
    // The floor browser is closed before the rug browser opens, so the purchase below is made for
    // the rug.
    D().OnBackButtonPressed();

    D().OnDecorationButtonPressed(Type::Rug);
    D().currentStylePos = 6;
    D().CheckOwnsDecoration();
    D().OnBuyButtonPressed();
    // Rug style 6 costs 15, so 70 becomes 55.
    EXPECT_EQ(SaveData::Hammers(), 55);
    EXPECT_EQ(Parameter("RoomCosmeticPurchase", "item_name"), "Decorations/LivingRoomRug/Princess") << "a rug by its texture";
    EXPECT_TRUE(Deco::GetDecoUnlocked(0, 6, Type::Rug));
    EXPECT_FALSE(Deco::GetDecoUnlocked(1, 6, Type::Rug));
    EXPECT_FALSE(Deco::GetDecoUnlocked(2, 6, Type::Rug));

    // Too few hammers: nothing happens.
    SaveData::SetHammers(9);
    // Rug style 3 costs 10, one hammer more than the player has, which tests the limit itself.
    D().currentStylePos = 3;
    D().CheckOwnsDecoration();
    D().OnBuyButtonPressed();
    EXPECT_EQ(SaveData::Hammers(), 9);
    EXPECT_FALSE(Deco::GetDecoUnlocked(0, 3, Type::Rug));
}

TEST_F(MenuDecorationsTest, TheRoomsSurfacesWearTheMaterialsAndShowTheEquippedStyle) {
    using S = HouseRooms::Surface;
    const PetCareRoom houseRooms[] = {PetCareRoom::LivingRoom, PetCareRoom::Bathroom, PetCareRoom::RecRoom};
    for (int room = 0; room < Deco::RoomCount; ++room) {
        // The cast relies on Surface listing its first values in the same order as DecorationType.
        // The comparison is between material pointers: a mesh holding a copy with equal contents
        // would fail, and it would not follow later texture changes.
        for (int t = 0; t < Deco::TypeCount; ++t) {
            const std::vector<MeshShape*> shapes = HouseRooms::Surfaces(*M().menuPetCare.Get(), houseRooms[room], static_cast<S>(t));
            ASSERT_FALSE(shapes.empty()) << room << " " << t;
            for (const MeshShape* mesh : shapes)
                EXPECT_EQ(mesh->material, D().rooms[static_cast<std::size_t>(room)].decorationMaterials[static_cast<std::size_t>(t)])
                    << room << " " << t;
        }
    }
    // The ground has no decoration type of its own, so it is checked outside the loop, against the
    // material that the Christmas switch changes.
    const std::vector<MeshShape*> ground = HouseRooms::Surfaces(*M().menuPetCare.Get(), PetCareRoom::LivingRoom, S::Ground);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0]->material, D().christmasGroundMaterial);

    // The living room's rug as drawn: its first style, then the Space rug at once on equipping.
    MeshShape* rug = HouseRooms::Surfaces(*M().menuPetCare.Get(), PetCareRoom::LivingRoom, S::Rug).at(0);
    // Looks the rug up in the list of what is really rendered, so the test covers the way from the
    // material to the screen. A rug that is not drawn gives the clear colour.
    auto drawn = [rug] {
        std::vector<RenderItem> items;
        RenderList::Collect(nullptr, items);
        for (const RenderItem& item : items)
            if (item.object == &rug->gameObject()) return item.color;
        return Color::clear();
    };
    // standIns gives the colour drawn for a texture name, so colours can be compared in place of
    // images.
    EXPECT_EQ(drawn(), D().standIns.at("Decorations/LivingRoomRug/LivingRoom"));
    // The style is unlocked directly to leave buying out of this test. Going back afterwards
    // matters too: it puts on the equipped texture, so the Space rug stays just because it was
    // equipped and not merely previewed.
    Deco::SetDecoUnlocked(0, 3, Type::Rug, true);
    D().OnDecorationButtonPressed(Type::Rug);
    D().currentStylePos = 3;
    D().CheckOwnsDecoration();
    D().OnEquipButtonPressed();
    D().OnBackButtonPressed();
    EXPECT_EQ(drawn(), D().standIns.at("Decorations/LivingRoomRug/Space"));
    EXPECT_NE(drawn(), D().standIns.at("Decorations/LivingRoomRug/LivingRoom"));
}

TEST_F(MenuDecorationsTest, BrowsingWrapsAndBackRestoresTheEquippedTexture) {
    D().OnDecorationButtonPressed(Type::Walls);
    EXPECT_EQ(D().currentStylePos, 0);
    // The browser raises its camera's priority to 11 to take over the view, and closing it gives
    // the view back by dropping it to -1.
    EXPECT_EQ(D().wallCam->Priority(), 11);
    EXPECT_EQ(D().wallCam->gameObject().GetTransform().localPosition.x, -5.0f);
    // Left from style 0 wraps to 7, the last of eight, and right from there wraps back to 0.
    D().OnLeftButtonPress();
    EXPECT_EQ(D().currentStylePos, 7);
    EXPECT_EQ(Texture(D(), 0, Type::Walls), "Decorations/Surface/Rescuepup") << "a preview of the locked style";
    EXPECT_TRUE(Shown(D().buyCoinsButton));
    EXPECT_FALSE(Shown(D().equipButton));
    D().OnRightButtonPress();
    EXPECT_EQ(D().currentStylePos, 0);
    // One more step to the locked style, so that a preview is on the wall when the browser closes.
    // From style 0 the restored texture would look the same as one left untouched.
    D().OnLeftButtonPress();
    D().OnBackButtonPressed();
    EXPECT_EQ(Texture(D(), 0, Type::Walls), "Decorations/Surface/LivingRoom");
    EXPECT_EQ(D().wallCam->Priority(), -1);
    EXPECT_TRUE(D().roomSelectPanel->activeSelf());
    EXPECT_EQ(M().Top(), static_cast<IMenu*>(&D())) << "the first back only closes the browser";
}

TEST_F(MenuDecorationsTest, AnAdvertUnlocksTheStyleItWasAskedFor) {
    D().OnDecorationButtonPressed(Type::Curtains);
    D().currentStylePos = 5;
    D().CheckOwnsDecoration();
    ASSERT_TRUE(Shown(D().buyAdsButton));
    // The request remembers style 5. When the answer comes the position is already 6, so unlocking
    // whatever is on show at that time would give the player the wrong style.
    D().buyAdsButton->onClick.Raise();
    // The player browses on while the advert plays.
    D().OnRightButtonPress();
    Frames(30);
    EXPECT_TRUE(Deco::GetDecoUnlocked(0, 5, Type::Curtains));
    EXPECT_FALSE(Deco::GetDecoUnlocked(0, 6, Type::Curtains));
    EXPECT_EQ(Parameter("RoomCosmeticPurchase", "Method"), "Ad");
    // A completion nobody on this screen asked for unlocks nothing.
    LoadingIndicator::instance->RewardedAdComplete.Raise(RewardedVideoType::DecorationUnlock);
    // Style 6 is the one on show now, so it is the one that a completion taken without a request
    // would have unlocked.
    EXPECT_FALSE(Deco::GetDecoUnlocked(0, 6, Type::Curtains));
}

// Saved numbers can lie above or below the eight styles, and using them as an index would read
// outside the table. The replacement is the room's own starting style and not simply number 0: the
// bathroom falls back to the Bathroom walls, which is not the first surface style.
TEST_F(MenuDecorationsTest, ASavedStyleOutsideTheStylesWearsTheFirstStartOne) {
    SaveData::SetInt("BathroomWalls", 12);
    SaveData::SetInt("RecRoomRug", -3);
    // The capture has to exist before LoadDecorations runs, or the message about the bad value
    // would be missed.
    LogCapture log;
    D().LoadDecorations();
    EXPECT_EQ(Texture(D(), 1, Type::Walls), "Decorations/Surface/Bathroom");
    EXPECT_EQ(Texture(D(), 2, Type::Rug), "Decorations/RecRoomRug/LivingRoom");
    EXPECT_TRUE(log.Contains("saved style 12 under BathroomWalls"));
}

TEST_F(MenuDecorationsTest, TheRoomFollowsTheHouseAndStaysInRange) {
    struct Case {
        PetCareRoom house;
        int room;
    };
    // The last two house rooms have no decorations of their own, so the result is clamped to the
    // nearest end of the range: 0 for PetSelect and 2 for ComingSoon.
    const Case cases[] = {{PetCareRoom::Bathroom, 1}, {PetCareRoom::RecRoom, 2}, {PetCareRoom::PetSelect, 0}, {PetCareRoom::ComingSoon, 2}};
    for (const Case& c : cases) {
        M().menuPetCare->CurrentRoom = c.house;
        D().Show();
        EXPECT_EQ(D().currentRoom, c.room) << static_cast<int>(c.house);
    }
    // A room change recomputes the room from the house's with the same clamp, and gives the back key back.
    M().menuPetCare->CurrentRoom = PetCareRoom::LivingRoom;
    D().Show();
    D().RightRoomButtonOnPressed();
    // The back key is locked in the same frame as the press, so the player cannot leave in the
    // middle of the move. The 40 frames let the move finish, after which the key has to work
    // again.
    EXPECT_FALSE(M().canUseBackButton);
    Frames(40);
    EXPECT_EQ(M().menuPetCare->CurrentRoom, PetCareRoom::Bathroom);
    EXPECT_EQ(D().currentRoom, 1);
    EXPECT_TRUE(M().canUseBackButton);
    EXPECT_TRUE(D().roomSelectPanel->activeSelf());
}

TEST_F(MenuDecorationsTest, TheChristmasDecorationHidesTheLivingRoomsTypeButtons) {
    // Both flags are set before Show, which decides from them whether the Christmas button or the
    // room's type buttons appear.
    SaveData::SetIsChristmasEvent(true);
    SaveData::SetChristmasEnabled(true);
    D().Show();
    EXPECT_TRUE(Shown(D().christmasButton));
    EXPECT_FALSE(D().roomSelectPanel->activeSelf());
    // The switch has to change three things at once: the saved flag, the panel and the ground
    // texture. It is then turned back to show that it works in both directions.
    D().ToggleChristmas();
    EXPECT_FALSE(SaveData::ChristmasEnabled());
    EXPECT_TRUE(D().roomSelectPanel->activeSelf());
    EXPECT_EQ(D().christmasGroundMaterial->mainTexture, "Decorations/Ground/Grass");
    D().ToggleChristmas();
    EXPECT_EQ(D().christmasGroundMaterial->mainTexture, "Decorations/Ground/Snow");
    // After the second switch the decoration is on again, and entry 1 of the two labels is the
    // dimmed one.
    EXPECT_EQ(D().onOffTextChristmas[1]->color.a, 0.3f);
}
}  // namespace
