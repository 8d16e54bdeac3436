/*
 * Builds the house and checks its geometry: each camera has its subject well inside the picture,
 * and each pet holder stands in its room, turned towards the camera. Nothing is judged from a
 * rendered image. A single ordinary camera borrows the pose and field of view of each virtual
 * camera in turn, and the subject's position is projected through it into viewport coordinates,
 * where the picture runs from 0 to 1 on both axes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/VirtualCamera.h"
#include "petcare/BallPlay.h"
#include "petcare/BathTub.h"
#include "petcare/FoodBowlFill.h"
#include "petcare/HouseRooms.h"
#include "petcare/PetBrushing.h"
#include "petcare/PetCareSceneBuilder.h"
#include "petcare/PetHealth.h"
#include "petcare/PetPetting.h"
#include "tests/petcare/HouseWorld.h"

namespace {
class HouseRoomsTest : public HouseWorld {
protected:
    // Launches with no save preparation, as the layout checks need only the built scene.
    void SetUp() override { Launch(nullptr); }
    template <class T>
    static T* ActionOf(PetCareActionType type) {
        // The builder gives the slot of each action type. The cast yields null if the slot holds
        // another class, which the test asserts against before using the pointers.
        const int index = PetCareSceneBuilder::ActionIndex(type);
        return dynamic_cast<T*>(House().allPetCareActions[static_cast<std::size_t>(index)]);
    }
    // Where a point falls in a virtual camera's view, through a camera of the same pose and lens.
    Vector3 Seen(const VirtualCamera* view, Vector3 point) {
        // Created on first use and kept for later calls.
        if (!lens) {
            lens = GameObject::Create("Lens")->AddComponent<Camera>();
            // Switched off because it serves only for the projection and should not compete with
            // the scene's own camera.
            lens->SetEnabled(false);
            // A portrait screen, about 0.56 wide for each unit of height. The aspect decides how
            // far sideways a subject may stand and still be seen.
            lens->SetAspect(1080.0f / 1920.0f);
        }
        // Position, rotation and field of view are all copied on each call; leaving one out would
        // judge a view by the camera checked before it.
        lens->transform().SetPosition(view->transform().GetPosition());
        lens->transform().SetRotation(view->transform().GetRotation());
        lens->fieldOfView = view->fieldOfView;
        return lens->WorldToViewportPoint(point);
    }
    Camera* lens = nullptr;
};
}  // namespace

TEST_F(HouseRoomsTest, EveryRoomAndActivityCameraLooksAtItsSubject) {
    MenuPetCare& house = House();
    BallPlay* ball = ActionOf<BallPlay>(PetCareActionType::Ball);
    BathTub* bath = ActionOf<BathTub>(PetCareActionType::Bath);
    PetBrushing* brushing = ActionOf<PetBrushing>(PetCareActionType::Brush);
    PetHealth* cabinet = ActionOf<PetHealth>(PetCareActionType::Health);
    PetPetting* petting = ActionOf<PetPetting>(PetCareActionType::Stroke);
    FoodBowlFill* bowl = ActionOf<FoodBowlFill>(PetCareActionType::Feed);
    ASSERT_TRUE(ball && bath && brushing && cabinet && petting && bowl);
    auto room = [&](PetCareRoom r) { return house.roomCameras[static_cast<std::size_t>(r)].Get(); };
    // Aims 0.4 above the spot where the pet stands, so that the check is about its body and not
    // the floor under it.
    auto pet = [](PetCareRoom r) { return HouseRooms::PetSpot(r) + Vector3{0, 0.4f, 0}; };
    struct Row {
        const char* camera;
        const VirtualCamera* view;
        Vector3 subject;
    };
    // The eating camera has two rows because it must keep both the bowl and the pet in view. The
    // petting cameras follow the order living room, bathroom, rec room.
    const Row rows[] = {
        {"pet selection", room(PetCareRoom::PetSelect), pet(PetCareRoom::PetSelect)},
        {"living room", room(PetCareRoom::LivingRoom), pet(PetCareRoom::LivingRoom)},
        {"bathroom", room(PetCareRoom::Bathroom), pet(PetCareRoom::Bathroom)},
        {"rec room", room(PetCareRoom::RecRoom), pet(PetCareRoom::RecRoom)},
        {"coming soon", room(PetCareRoom::ComingSoon), pet(PetCareRoom::ComingSoon)},
        {"petting tutorial", house.pettingTutorialCamera.Get(), pet(PetCareRoom::LivingRoom)},
        {"petting, living room", petting->pettingCamArray[0].Get(), pet(PetCareRoom::LivingRoom)},
        {"petting, bathroom", petting->pettingCamArray[1].Get(), pet(PetCareRoom::Bathroom)},
        {"petting, rec room", petting->pettingCamArray[2].Get(), pet(PetCareRoom::RecRoom)},
        {"eating", bowl->petEatingCamera.Get(), bowl->gameObject().GetTransform().GetPosition()},
        {"eating, the pet", bowl->petEatingCamera.Get(), pet(PetCareRoom::LivingRoom)},
        {"ball", ball->ballCam.Get(), ball->ball->GetTransform().GetPosition()},
        {"bath", bath->bathCam.Get(), Vector3{18.3f, 0.6f, -0.3f}},
        {"brushing", brushing->brushingCam.Get(), PetBrushing::PetSpot + Vector3{0, 0.4f, 0}},
        {"cabinet", cabinet->cabinetCam.Get(), cabinet->gameObject().GetTransform().GetPosition()},
        {"treatment", cabinet->healthCam.Get(), cabinet->petHolder->GetTransform().GetPosition() + Vector3{0, 0.4f, 0}},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.view, nullptr) << row.camera;
        // x and y are viewport fractions and z is the distance in front of the camera. z must be
        // checked too, since a point behind the camera can still give x and y inside the picture.
        // The bounds leave a tenth free at each edge: a subject at x 0.95 would be visible but
        // fails.
        const Vector3 v = Seen(row.view, row.subject);
        EXPECT_GT(v.z, 1.0f) << row.camera;  // in front, not inside it
        EXPECT_GT(v.x, 0.1f) << row.camera;
        EXPECT_LT(v.x, 0.9f) << row.camera;
        EXPECT_GT(v.y, 0.1f) << row.camera;
        EXPECT_LT(v.y, 0.9f) << row.camera;
    }
}

TEST_F(HouseRoomsTest, PetHoldersStandInTheirRoomsFacingTheRoomCamera) {
    MenuPetCare& house = House();
    for (int i = 0; i < MenuPetCare::RoomCount; ++i) {
        const auto r = static_cast<PetCareRoom>(i);
        const Transform& holder = house.petRoomHolder[static_cast<std::size_t>(i)]->GetTransform();
        EXPECT_TRUE(holder.GetPosition() == HouseRooms::PetSpot(r)) << i;
        // The pet's front (+z of the holder) points back at the camera.
        const Vector3 toCamera = HouseRooms::RoomEye(r) - holder.GetPosition();
        // A positive dot product means less than 90 degrees between the pet's front and the
        // direction to the camera; a pet with its back turned gives a negative one.
        EXPECT_GT(Vector3::Dot(holder.Forward(), toCamera), 0.0f) << i;
        // Rooms keep clear of the course, which runs between x -1.5 and 1.5.
        EXPECT_GT(std::abs(holder.GetPosition().x), 4.0f) << i;
    }
}
