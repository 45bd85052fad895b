/*
 * Plays single actions on a scene object and compares what they leave on its transform, renderers
 * or materials with values worked out by hand. Most cases go through the fixture, where `Begin`
 * spends the first step at progress 0, so the seconds in the following `Step` calls are the
 * action's own running time. Many actions are cloned before they run, so the same expectations
 * also check that a clone keeps its settings. Several tests end by asking for an empty log,
 * because an action that finds nothing to work on has to end quietly.
 */
#include "ActionFixture.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

using namespace Engine;
using namespace Fish;
using Support::IsNear;

namespace {

using Actions = ActionFixture;

std::shared_ptr<Material> MaterialWith(std::initializer_list<const char*> properties, std::string shaderName = "Test") {
    std::string text;
    for (const char* property : properties) {
        text += fmt::format("#pragma property {}\n", property);
    }
    const auto shader = std::make_shared<Shader>(text, "test.shader");
    shader->SetName(std::move(shaderName));
    return std::make_shared<Material>(shader);
}

TEST_F(Actions, InstantOnesShowHideFlipAndRemove) {
    Finish(GAction::FlipX());  // There is no sprite yet.
    const auto sprite = fish->AddComponent<SpriteRenderer>();
    // Each kind is run as a clone, which has to remain the same kind of instant action. The flip
    // above found no sprite and left nothing behind, so this one turns `FlipX` from false to true.
    Begin(GAction::FlipX()->Clone());
    EXPECT_TRUE(sprite->FlipX && !sprite->FlipY);
    Begin(GAction::FlipY()->Clone());
    EXPECT_TRUE(sprite->FlipX && sprite->FlipY);
    Begin(GAction::Hide()->Clone());
    EXPECT_FALSE(fish->ActiveSelf());
    Begin(GAction::Show()->Clone());
    EXPECT_TRUE(fish->ActiveSelf());
    Begin(GAction::RemoveSelf()->Clone());
    // Removal is deferred: within the step that runs the action the object is only marked, and the
    // reference turns empty in the next frame.
    EXPECT_TRUE(fish && fish->IsBeingDestroyed());
    Step();
    EXPECT_FALSE(fish);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

// A duration of 0 is replaced by a tiny positive one, so progress can still be computed as time
// over duration. The first step only starts the clock, whatever time it is given: `Step(1)` leaves
// the action unfinished, and the 0.01 s after it are far more than the whole duration.
TEST_F(Actions, ADelayOfZeroIsDoneAfterItsSecondStep) {
    const auto delay = GAction::DelayTime(0);
    EXPECT_EQ(delay->duration, 1.1920929e-7f);
    delay->StartWithTarget(fish);
    delay->Step(1);
    EXPECT_FALSE(delay->IsDone());
    delay->Step(0.01f);
    EXPECT_TRUE(delay->IsDone());
}

// Each action lasts 2 s and is looked at after 1 s. With QuadIn the progress is then 0.5 * 0.5 =
// 0.25, while a clone drops the ease and stands at 0.5. The first row starts at (1, 1, 1) and
// moves by (4, 8), which gives (2, 3, 1) eased and (3, 5, 1) not eased.
TEST_F(Actions, TransformOnesAreEasedAndTheirClonesAreNot) {
    using Read = Vector3 (Transform::*)() const;
    const Read position = &Transform::LocalPosition, angles = &Transform::LocalEulerAngles;
    const struct {
        GAction::Ptr action;
        Read read;
        Vector3 atQuarter, atHalf, atEnd;
    } cases[] = {
        {GAction::MoveBy(2, {4, 8}, false), position, {2, 3, 1}, {3, 5, 1}, {5, 9, 1}},
        {GAction::MoveBy(2, {8, 0}, true), position, {2, 1, 1}, {3, 1, 1}, {5, 1, 1}},
        {GAction::MoveTo(2, {5, 1, -3}, false), position, {2, 1, 0}, {3, 1, -1}, {5, 1, -3}},
        {GAction::MoveTo(2, {10, 2, 2}, true), position, {2, 1, 1}, {3, 1, 1}, {5, 1, 1}},
        {GAction::BezierTo(2, {}, {0, 64, 0}, {64, 64, 0}, {64, 0, 0}), position, {10, 36, 0}, {32, 48, 0}, {64, 0, 0}},
        {GAction::RotateBy(2, 200), angles, {0, 0, 80}, {0, 0, 130}, {0, 0, 230}},
        {GAction::RotateTo(2, 350), angles, {0, 0, 20}, {0, 0, 10}, {0, 0, 350}},
        {GAction::RotateBy3d(2, 60, 0, 0), angles, {25, 0, 0}, {40, 0, 0}, {70, 0, 0}},
        {GAction::RotateBy3d(2, 0, 40, 80), angles, {0, 30, 40}, {0, 40, 60}, {0, 60, 100}},
        {GAction::ScaleTo(2, 6, 2, 0), &Transform::LocalScale, {3, 2, 3}, {4, 2, 2}, {6, 2, 0}},
        {GAction::ScaleBy(2, 3, 1, 0.5f), &Transform::LocalScale, {3, 2, 3.5f}, {4, 2, 3}, {6, 2, 2}},
    };
    // The parent's scale of 2 separates world from local moves. A world move by 8 along x is 4 in
    // local units, so x goes from 1 to 5, and the world goal (10, 2, 2) is (5, 1, 1) locally. The
    // rotation to 350 degrees starts at 30 and takes the short way down, through 20 and 10.
    const auto parent = Support::Instantiate(R"({"scale": [2, 2, 2]})");
    for (int index = 0; const auto& [action, read, atQuarter, atHalf, atEnd] : cases) {
        SCOPED_TRACE(index++);
        action->Ease(EaseType::QuadIn);
        // The clone is made before the eased action plays, so it copies an action that has not run
        // yet.
        for (const auto& [played, halfway] : {std::pair(action, atQuarter), std::pair(action->Clone(), atHalf)}) {
            // Every run gets a fresh object, as the previous one stands at its end pose.
            fish = Support::Instantiate(R"({"position": [1, 1, 1], "rotation": [10, 20, 30], "scale": [2, 2, 4]})",
                                        parent->GetTransform());
            Begin(played);
            Step(1);
            EXPECT_THAT((Pose().*read)(), IsNear(halfway, 1e-3f));
            // This goes far past the remaining second, so the action has to stop at its end value
            // instead of overshooting.
            Step(5);
            EXPECT_THAT((Pose().*read)(), IsNear(atEnd, 1e-3f));
        }
    }
}

// Moves that run together each add only their own change, so (2, 0) and (0, 3) give (2, 3). A move
// to a goal has to land on it even though another move pushed the object on the way.
TEST_F(Actions, MovesAddUpButAMoveToEndsAtItsGoal) {
    GActionManager::Run(fish, GAction::MoveBy(1, {2, 0}, false));
    Finish(GAction::MoveBy(2, {0, 3}, false));
    EXPECT_THAT(Pose().LocalPosition(), IsNear(Vector3(2, 3, 0)));

    GActionManager::Run(fish, GAction::MoveBy(1, {2, 0}, false));
    Finish(GAction::MoveTo(2, {0.1f, 0.2f, 0.3f}, false));
    // Exact equality is meant here: adding up differences would leave rounding errors in values
    // such as 0.1.
    EXPECT_EQ(Pose().LocalPosition(), Vector3(0.1f, 0.2f, 0.3f));
}

TEST_F(Actions, FadesTakeTheirOwnComponentOrElseTheGraphic) {
    Finish(GAction::FadeTo(0.1f, 0));  // There is nothing to fade yet.
    fish = SceneObject::CreateWithRect("panel");
    const auto graphic = fish->AddComponent<Graphic>();
    Finish(GAction::FadeTo(1, 0.5f)->Clone());
    EXPECT_THAT(graphic->GetColor(), IsNear(Color(1, 1, 1, 0.5f)));
    Finish(GAction::CanvasGroupAlphaFadeTo(1, 0.25f)->Clone());
    EXPECT_THAT(graphic->GetColor(), IsNear(Color(1, 1, 1, 0.25f)));

    const auto sprite = fish->AddComponent<SpriteRenderer>();
    const auto group = fish->AddComponent<CanvasGroup>();
    GActionManager::Run(fish, GAction::CanvasGroupAlphaFadeTo(2, 0.2f));
    Begin(GAction::FadeTo(2, 0)->Ease(EaseType::QuadIn));
    // Changing green in the middle of the fade shows that only alpha is written. After 1 s of 2
    // the eased alpha is 1 - 0.25 = 0.75, and the group, without an ease, is halfway from 1 to
    // 0.2, at 0.6.
    sprite->Tint.g = 0;
    Step(1);
    EXPECT_THAT(sprite->Tint, IsNear(Color(1, 0, 1, 0.75f)));
    EXPECT_FLOAT_EQ(group->Alpha, 0.6f);
    EXPECT_THAT(graphic->GetColor(), IsNear(Color(1, 1, 1, 0.25f)));
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

// Halfway, red has gone from 1 to 0.5. With the ease applied it would still be 0.75. Alpha starts
// at 0 and heads for 1, though the action is given only three colour values.
TEST_F(Actions, ATintIgnoresItsEaseAndTurnsOpaque) {
    const auto sprite = fish->AddComponent<SpriteRenderer>();
    sprite->Tint = {1, 1, 0, 0};
    Begin(GAction::TintTo(2, 0, 1, 1)->Clone()->Ease(EaseType::QuadIn));
    Step(1);
    EXPECT_THAT(sprite->Tint, IsNear(Color(0.5f, 1, 0.5f, 0.5f)));
}

// One blend to 0.2 runs over five material slots and three child sprites, and after half its time
// each alpha is midway between its own start and 0.2. `_Alpha` goes before `_Color` in slot 2:
// (0.6 + 0.2) / 2 = 0.4. Slot 3 goes from 0.8 to 0.5 and slot 4 from 1 to 0.6. The slot without
// properties and the null slot are passed over.
TEST_F(Actions, ABlendReachesEachMaterialInItsOwnSlot) {
    const auto mesh = fish->AddComponent<MeshRenderer>();
    const auto standard = MaterialWith({"vec4 _Color 1 0 0 0.8", "vec4 _TintColor 1 1 1 1"}, "FishStandard");
    mesh->SetSharedMaterials({MaterialWith({}), nullptr, MaterialWith({"float _Alpha 0.6", "vec4 _Color 1 1 1 1"}),
                              standard, MaterialWith({"vec4 _TintColor 0 1 0 1"})});
    const auto addSprite = [&](const char* json) {
        return Support::Instantiate(json, Pose())->GetComponent<SpriteRenderer>();
    };
    const auto shown = addSprite(R"({"components": [{"type": "SpriteRenderer", "color": [0, 0, 1]}]})");
    const auto disabled = addSprite(R"({"components": [{"type": "SpriteRenderer", "enabled": false}]})");
    const auto inactive = addSprite(R"({"active": false, "components": [{"type": "SpriteRenderer"}]})");

    Begin(GAction::BlendTo(2, 0.2f)->Clone());
    Step(1);
    EXPECT_EQ(mesh->PropertyBlock(0).Find("_Alpha"), nullptr);
    EXPECT_FLOAT_EQ(mesh->PropertyBlock(2).GetFloat("_Alpha"), 0.4f);
    EXPECT_EQ(mesh->PropertyBlock(2).Find("_Color"), nullptr);
    EXPECT_THAT(mesh->PropertyBlock(3).GetColor("_Color"), IsNear(Color(1, 0, 0, 0.5f)));
    EXPECT_THAT(mesh->PropertyBlock(4).GetColor("_TintColor"), IsNear(Color(0, 1, 0, 0.6f)));
    EXPECT_THAT(shown->Tint, IsNear(Color(0, 0, 1, 0.6f)));
    EXPECT_EQ(disabled->Tint.a, 1);
    EXPECT_EQ(inactive->Tint.a, 1);

    // The render state is changed on a material of the renderer's own, so `standard`, which others
    // may share, keeps its queue of 2000.
    const Material& own = *mesh->SharedMaterials()[3];
    EXPECT_EQ(own.GetTag("RenderType"), "Transparent");
    EXPECT_EQ(Vector3(own.GetFloat("_Mode"), own.GetFloat("_SrcBlend"), own.GetFloat("_DstBlend")), Vector3(3, 5, 10));
    EXPECT_TRUE(own.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(own.RenderQueue(), 3000);
    EXPECT_EQ(standard->RenderQueue(), 2000);
    EXPECT_EQ(mesh->SharedMaterials()[4]->RenderQueue(), 2000);

    // Losing the mesh halfway must not end the blend for the sprites, which still reach 0.2.
    DestroyImmediate(mesh);
    Step(1);
    EXPECT_FLOAT_EQ(shown->Tint.a, 0.2f);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

// The overlay runs from its own blue to the hit colour red at 0.2 s and on to white at 0.4 s,
// while the multiple goes from 1 to 5 and back. At 0.1 s that is midway: (0.5, 0, 0.5) and 3. The
// first material has only a hit colour and gets no overlay.
TEST_F(Actions, AFlashPeaksHalfwayAndForgetsItsLastTarget) {
    const auto mesh = fish->AddComponent<MeshRenderer>();
    mesh->SetSharedMaterials({MaterialWith({"vec4 _HitColor 1 0 0 1"}),
                              MaterialWith({"vec4 _HitColor 1 0 0 1", "float _HitMultiple 5",
                                            "float _HitColorChannel 2", "vec4 _OverlayColor 0 0 1 1"})});
    const auto flash = GAction::Flash()->Clone();
    Begin(flash);
    const std::pair<Color, float> everyTenth[] = {
        {{0.5f, 0, 0.5f}, 3}, {{1, 0, 0}, 5}, {{1, 0.5f, 0.5f}, 3}, {Color::White(), 1}};
    for (const auto& [color, multiple] : everyTenth) {
        Step(0.1);
        EXPECT_THAT(mesh->PropertyBlock(1).GetColor("_OverlayColor"), IsNear(color));
        EXPECT_NEAR(mesh->PropertyBlock(1).GetFloat("_OverlayMultiple"), multiple, 1e-4);
    }
    EXPECT_EQ(mesh->PropertyBlock(0).Find("_OverlayColor"), nullptr);

    Step(0.1);
    fish = SceneObject::Create("without a renderer");
    // The same flash starts again on an object without a renderer, so nothing of the first target
    // may be kept from the earlier run.
    Begin(flash);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

}  // namespace
