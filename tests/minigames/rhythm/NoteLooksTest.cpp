// What the hold and counter notes show beyond their markers: the hold's line and the counter's count.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/LineRenderer.h"
#include "engine/MeshShape.h"
#include "engine/RectTransform.h"
#include "frontend/ScreenParts.h"
#include "minigames/rhythm/CounterNote.h"
#include "minigames/rhythm/HoldNote.h"
#include "tests/minigames/rhythm/RhythmRig.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The shown note of that kind beside the processor, waiting or active.
template <typename T>
T* Shown(RhythmRig& rig) {
    GameObject& beside = rig.built.processor->gameObject();
    for (std::size_t i = 0; i < beside.ChildCount(); ++i) {
        GameObject* child = beside.GetChild(i);
        if (T* note = child->GetComponent<T>(); note && child->activeSelf()) return note;
    }
    return nullptr;
}

// The line's two points are the markers' places and the bar lies along them.
void ExpectLineOnMarkers(const HoldNote& hold) {
    const Vector3 from = hold.m_StartNote->localPosition, to = hold.m_EndNote->localPosition;
    ExpectNear(hold.m_LineRenderer->GetPosition(0), from);
    ExpectNear(hold.m_LineRenderer->GetPosition(1), to);
    const Transform& bar = hold.m_LineShape->transform();
    ExpectNear(bar.localPosition, (from + to) * 0.5f);
    EXPECT_NEAR(bar.localScale.z, Vector3::Distance(from, to), 1e-3f);
}

TEST(HoldNoteLine, RunsFromThePressMarkerToTheReleaseMarkerAndLightsWhileTheNoteIsActive) {
    RhythmRig rig;
    rig.AddClip(0, "hold", 4.0, 2.0);
    rig.AddClip(0, "hold", 20.0, 2.0);  // spawned after the first went back to the pool
    rig.Play();
    rig.RunTo(3.5);
    HoldNote* hold = Shown<HoldNote>(rig);
    ASSERT_TRUE(hold && hold->m_LineRenderer && hold->m_LineShape);
    EXPECT_EQ(hold->m_LineRenderer->positionCount(), 2);
    const Color waiting = hold->m_LineShape->color;
    EXPECT_FALSE(SameColor(waiting, hold->m_ActiveLineColor));
    ExpectLineOnMarkers(*hold);
    EXPECT_GT(hold->m_LineShape->transform().localScale.z, 1.0f) << "two seconds of note make a long line";

    rig.RunTo(4.1);
    EXPECT_TRUE(SameColor(hold->m_LineShape->color, hold->m_ActiveLineColor));
    rig.Send(0, 0, 4.25);  // pressed: the line starts at the lane's end from now on
    rig.RunTo(4.6);
    ExpectLineOnMarkers(*hold);
    ExpectNear(hold->m_StartNote->GetPosition(), rig.Lane(0).m_EndPoint->GetPosition());
    const float held = hold->m_LineShape->transform().localScale.z;
    rig.RunTo(5.2);
    EXPECT_LT(hold->m_LineShape->transform().localScale.z, held) << "the line shortens as the release nears";
    rig.Send(0, 1, 5.75);
    ASSERT_EQ(rig.reports.size(), 1u);

    // The pool gives the same object to the next hold, which waits in the line's first colour again.
    rig.RunTo(19.5);
    ASSERT_EQ(Shown<HoldNote>(rig), hold) << "the second hold reuses the first one's object";
    EXPECT_TRUE(SameColor(hold->m_LineShape->color, waiting));
    ExpectLineOnMarkers(*hold);
}

TEST(CounterNoteLabel, ShowsTheTapsLeftOverTheNoteUntilTheLastTap) {
    RhythmRig rig;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->sizeDelta = {1080.0f, 1920.0f};
    canvas->GetTransform().localPosition = {540.0f, 960.0f, 0.0f};
    canvas->AddComponent<Canvas>();
    Ref<GameObject> layer = ScreenParts::Box("NoteCounts", canvas);
    rig.templates = RhythmSceneHost::MakeNoteTemplates(&layer);
    rig.AddClip(1, "counter", 10.0, 1.2, ClipDurationType::Free, 3);
    rig.Play();
    rig.RunTo(9.8);
    CounterNote* counter = Shown<CounterNote>(rig);
    ASSERT_TRUE(counter && counter->m_CounterText);
    Label& label = *counter->m_CounterText.Get();
    EXPECT_EQ(label.text, "3");
    EXPECT_TRUE(label.gameObject().activeInHierarchy());
    // Over the note as the camera sees it.
    const Vector3 seen = Camera::main()->WorldToViewportPoint(counter->transform().GetPosition());
    const Vector2 at = label.gameObject().GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, 1080.0f * (seen.x - 0.5f), 0.5f);
    EXPECT_NEAR(at.y, 1920.0f * (seen.y - 0.5f), 0.5f);

    rig.RunTo(10.3);
    rig.Send(1, 0, 10.3);
    EXPECT_EQ(label.text, "2");
    rig.Send(1, 1, 10.35);  // a release counts nothing
    rig.Send(1, 0, 10.4);
    EXPECT_EQ(label.text, "1");
    EXPECT_TRUE(label.gameObject().activeInHierarchy());
    rig.Send(1, 0, 10.5);
    EXPECT_EQ(label.text, "0");
    EXPECT_FALSE(counter->gameObject().activeSelf());
    EXPECT_FALSE(label.gameObject().activeSelf()) << "the count goes with its note";
}
}  // namespace
