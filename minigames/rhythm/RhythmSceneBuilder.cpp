/*
 * Assembles the playing field as a tree of game objects and wires its components to each other.
 * Each lane gets a start point, an end point and a touch box, and is listed together with its key,
 * so one index names the same lane in the director's list, the key list and the returned struct.
 * The components are linked by plain pointers, and the returned struct only points at objects that
 * the scene tree holds.
 */
#include "minigames/rhythm/RhythmSceneBuilder.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TimelineDirector.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/PoolManager.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/RhythmStandardInput.h"
#include "minigames/rhythm/TrackObject.h"

RhythmSceneBuilder::Engine RhythmSceneBuilder::Build(std::size_t laneCount, GameObject* parent) {
    Engine built;
    built.root = GameObject::Create("RhythmEngine", parent);
    // The clock first: everything after it in the frame reads this frame's reading.
    GameObject::Create("DspTime", built.root)->AddComponent<DspTime>();

    GameObject* cameraObject = GameObject::Create("RhythmCamera", built.root);
    cameraObject->tag = "MainCamera";
    // Seven units above and behind the lanes' end points, tilted 35 degrees about the x axis to
    // look along the lanes.
    cameraObject->GetTransform().SetPosition(Vector3{0.0f, 7.0f, -7.0f});
    cameraObject->GetTransform().SetEulerAngles(Vector3{35.0f, 0.0f, 0.0f});
    built.camera = cameraObject->AddComponent<Camera>();

    GameObject* lanes = GameObject::Create("Lanes", built.root);
    // The first four lanes take D, F, J and K; the index wraps after eight, so a ninth lane would
    // share D with the first.
    const KeyCode keys[] = {KeyCode::D, KeyCode::F, KeyCode::J, KeyCode::K, KeyCode::S, KeyCode::L, KeyCode::A, KeyCode::G};
    std::vector<SimpleInput> laneKeys;
    for (std::size_t i = 0; i < laneCount; ++i) {
        GameObject* lane = GameObject::Create("Lane" + std::to_string(i), lanes);
        // Centres the row on x = 0: four lanes stand at -2.25, -0.75, 0.75 and 2.25.
        const float x = (static_cast<float>(i) - static_cast<float>(laneCount - 1) * 0.5f) * LaneSpacing;
        lane->GetTransform().SetPosition(Vector3{x, 0.0f, 0.0f});
        auto* track = lane->AddComponent<TrackObject>();
        GameObject* start = GameObject::Create("Start", lane);
        // Positions are in world space, so x is given again for each child rather than left at
        // zero.
        start->GetTransform().SetPosition(Vector3{x, 0.0f, LaneLength});
        GameObject* end = GameObject::Create("End", lane);
        end->GetTransform().SetPosition(Vector3{x, 0.0f, 0.0f});
        track->m_StartPoint = &start->GetTransform();
        track->m_EndPoint = &end->GetTransform();
        // The touch target: the lane's width, from before its end point to half way up.
        GameObject* touch = GameObject::Create("Touch", lane);
        // With a lane length of 12, the box is centred at z = 3 and is 9 long.
        touch->GetTransform().SetPosition(Vector3{x, 0.0f, LaneLength * 0.25f});
        auto* collider = touch->AddComponent<BoxCollider>();
        collider->size = Vector3{LaneSpacing, 0.2f, LaneLength * 0.75f};
        track->m_TouchCollider3D = collider;
        built.lanes.push_back(track);
        laneKeys.push_back(SimpleInput{keys[i % 8]});
    }

    GameObject* engine = GameObject::Create("Director", built.root);
    // Added before the RhythmDirector, so that the timeline is already on the object when that
    // component arrives.
    engine->AddComponent<TimelineDirector>();
    built.director = engine->AddComponent<RhythmDirector>();
    // The order matters: input reaches a lane by its place in this list.
    built.director->trackObjects = built.lanes;
    built.processor = engine->AddComponent<RhythmProcessor>();
    built.processor->m_RhythmDirector = built.director;
    built.director->rhythmProcessor = built.processor;
    GameObject::Create("Pool Manager", built.root)->AddComponent<PoolManager>();

    built.input = GameObject::Create("Input", built.root)->AddComponent<RhythmStandardInput>();
    built.input->rhythmProcessor = built.processor;
    built.input->trackInput = laneKeys;
    built.input->camera = built.camera;
    return built;
}
