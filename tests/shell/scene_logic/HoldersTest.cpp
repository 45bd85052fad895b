#include "GameFixture.h"
#include "engine/scene/ComponentSearch.h"
#include "shell/logic/DataHolders.h"
#include "shell/logic/DynamicProperties.h"
#include "shell/logic/EventMaker.h"
#include "shell/logic/JsonExtensions.h"
#include "shell/logic/MonoBase.h"

using namespace Engine;
using namespace Support;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith;

namespace {

using Placeholder = WithGame;

TEST_F(Placeholder, BecomesTheGamesComponentWithThePublicFieldsThatFit) {
    const auto object = Instantiate(R"({"children": [{"name": "barrel"}], "components": [
        {"type": "DozaRovi.CannonPlaceholder", "hotLogic": "DozaRovi.Cannon",
         "Power": 9, "Skin": "gold", "Lost": 2, "Misfit": "x", "Barrel": "./barrel", "Hidden": 5}]})");
    StepFrames();

    const auto cannon = FindComponentByTypeName(*object, "DozaRovi.Cannon");
    const auto field = [&](const char* name) {
        return CLRManager::Instance().GetFieldValue(cannon, "DozaRovi.Cannon", name, 0, false);
    };
    EXPECT_FALSE(object->GetComponent<MonoBase>());
    EXPECT_EQ(log.Count("Cannon wakes with power 1"), 1);
    EXPECT_EQ(field("Power"), Value(9));
    EXPECT_EQ(field("Skin"), Value("gold"));
    EXPECT_EQ(field("Barrel").As<Ref<SceneObject>>()->Name(), "barrel");
    EXPECT_EQ(field("Hidden"), Value(1));
    EXPECT_THAT(log.Warnings(),
                ElementsAre(StartsWith("Field copy failed: Lost\n"), StartsWith("Field copy failed: Misfit\n")));
}

TEST_F(Placeholder, StaysUnlessItNamesAComponentOfTheGame) {
    const std::pair<const char*, bool> cases[] = {
        {"DozaRovi.Cannon", false}, {"", true}, {"Camera", true}, {"DozaRovi.Wallet", true}};
    for (const auto& [name, stays] : cases) {
        const auto object =
            Instantiate(fmt::format(R"({{"components": [{{"type": "MonoBase", "hotLogic": "{}"}}]}})", name));
        StepFrames();
        EXPECT_EQ(bool(object->GetComponent<MonoBase>()), stays) << name;
        EXPECT_EQ(object->Components().size(), 2u) << name;
    }
    EXPECT_THAT(log.Errors(), ElementsAre("not found class Camera", HasSubstr("DozaRovi.Wallet")));
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST(DataHolders, AreFilledFromATemplate) {
    const auto object = Instantiate(R"({"rect": {}, "components": [
        {"type": "ShakeNode", "SceneRoot": ".", "SceneRootCameraObj": "./eye", "SceneCamera": "./eye"},
        {"type": "CommonView", "GameObjects": [null], "Transforms": ["./eye"], "TimeAdaptEffects": [], "CodeRefObjects": ["."]},
        {"type": "AnimationCurves", "Curve": [[0, 2], [1, 4]]},
        {"type": "CameraBehaviour", "CameraType": 2, "SortingGo": ".", "SortingOrder": 3, "DefaultPosition": [1, 2, 3],
         "DefaultRoation": [0, 90, 0], "UserData": "boss", "FullScreenState": true},
        {"type": "UIOffset", "offset": [1, 2], "rectTransform": ".", "originalPosition": [3, 4]},
        {"type": "PanelBehaviour", "ClassName": "Shop"},
        {"type": "PanelManifest", "ReferencesAtlas": [{}]},
        {"type": "TurntablePreset", "AnimationCurves": [[[0, 1]]], "Duration": 4, "MinCircles": 2, "MaxCircles": 5},
        {"type": "UIDebugRaycastOutline", "LineThickness": 2, "LineColor": "#FF0000"},
        {"type": "UIElementNode"}, {"type": "BehaviourCoroutine"}],
        "children": [{"name": "eye", "components": [{"type": "Camera"}]}]})");

    EXPECT_EQ(object->GetComponent<ShakeNode>()->SceneCamera->Owner().Name(), "eye");
    EXPECT_EQ(object->GetComponent<AnimationCurves>()->Curve.Evaluate(1), 4);
    EXPECT_EQ(object->GetComponent<CameraBehaviour>()->UserData, Value("boss"));
    EXPECT_EQ(object->GetComponent<TurntablePreset>()->MaxCircles, 5);
}

TEST(EventMaker, IsReadWithItsTimeline) {
    const TempFolder content;
    content.Write("boss.json", R"({"markerTrack": {"markers": [
        {"type": "EventMaker", "time": 2.5, "EventName": "eventShake", "EventParam": "1|2"}]}})");
    const auto timeline = std::make_shared<FolderSource>(content.Path())->Load<TimelineAsset>("boss.json");
    const auto& marker = dynamic_cast<EventMaker&>(*timeline->Markers->Markers.at(0));
    EXPECT_EQ(std::tie(marker.Time, marker.EventName, marker.EventParam), std::tuple(2.5, "eventShake", "1|2"));
}

TEST(GameObjectList, FindsTheFirstThatLivesAndWarnsOfAMiss) {
    const LogCapture log;
    const auto list =
        Instantiate(R"({"components": [{"type": "GameObjectList", "CacheObjects": [null, "./a", "./b/a"]}],
        "children": [{"name": "a"}, {"name": "b", "children": [{"name": "a"}]}]})")
            ->GetComponent<GameObjectList>();
    DestroyImmediate(list->GetCacheObject("a"));

    EXPECT_EQ(list->GetCacheObject("a")->ParentObject()->Name(), "b");
    EXPECT_EQ(list->GetCacheObject(2), list->GetCacheObject("a"));
    EXPECT_FALSE(list->GetCacheObject(0) || list->GetCacheObject("b") || list->GetCacheObject(3) ||
                 list->GetCacheObject(-1));
    EXPECT_THAT(log.Warnings(),
                ElementsAre("Not found cached game object by name: b", "Not found cached game object by index: 3",
                            "Not found cached game object by index: -1"));
}

TEST(DynamicProperties, PickTheFieldByTheTypeAskedFor) {
    const LogCapture log;
    const auto bag = Instantiate(R"({"components": [{"type": "DynamicProperties", "properties": [
        {"propertyName": "hp", "type": "Int", "intValue": 3, "floatValue": 0.5, "boolListValue": [true, false],
         "gameObjectValue": ".", "spriteListValue": ["ui/panel.json"], "textAssetValue": "layers.json"},
        {"propertyName": "hp", "intValue": 4}]}]})")
                         ->GetComponent<DynamicProperties>();
    bag->AddProperty("name", DynamicProperties::PropertyType::String);

    EXPECT_EQ(bag->GetProperty("hp", 0), 3);
    EXPECT_EQ(bag->GetProperty("hp", 0.0f), 0.5f);
    EXPECT_THAT(bag->GetProperty<std::vector<bool>>("hp"), ElementsAre(true, false));
    EXPECT_EQ(bag->GetProperty<Ref<SceneObject>>("hp").Get(), &bag->Owner());
    EXPECT_EQ(bag->GetProperty<std::vector<std::shared_ptr<Sprite>>>("hp").at(0)->Name(), "panel");
    EXPECT_EQ(bag->GetProperty<std::string>("name", "unset"), "");
    EXPECT_EQ(bag->GetProperty("HP", 7), 7);
    EXPECT_EQ(bag->GetProperty("hp", 8.0), 8.0);
    EXPECT_THAT(log.Warnings(), ElementsAre("Property 'HP' not found! Returning default.",
                                            "Type mismatch for property 'hp'. Returning default."));
    EXPECT_THAT([&] { bag->properties[0].GetValue<double>(); },
                testing::ThrowsMessage<InvalidCastError>(testing::StrEq("Unsupported type: double")));
}

TEST(JsonAccessors, ConvertAMemberOrAnswerTheDefault) {
    using Get = JsonObjectExtensions;
    const Json json = ParseJson(R"({"n": 7, "text": " 12 ", "half": 2.5, "yes": true, "word": "TRUE", "none": null,
        "big": 9007199254740993, "huge": 18446744073709551615, "far": 1e19, "vast": 1e300, "list": []})");

    EXPECT_TRUE(Get::HasProperty(json, "none"));
    EXPECT_EQ(Get::GetStringValue(json, "n", "-") + Get::GetStringValue(json, "none", "-") +
                  Get::GetStringValue(json, "word", "-") + Get::GetStringValue(json, "absent", "-"),
              "7TRUE-");
    for (const auto& [name, number] : {std::pair("n", 7), {"text", 12}, {"half", 2}, {"yes", 1}, {"absent", -1}}) {
        EXPECT_EQ(Get::GetIntValue(json, name, -1), number) << name;
    }
    EXPECT_EQ(Get::GetLongValue(json, "big"), 9007199254740993);
    EXPECT_EQ(Get::GetFloatValue(json, "half"), 2.5f);
    EXPECT_EQ(Get::GetDoubleValue(json, "absent", 0.1f), double{0.1f});
    EXPECT_TRUE(Get::GetBoolValue(json, "word") && Get::GetBoolValue(json, "n"));

    EXPECT_THROW(Get::GetIntValue(json, "big"), OutOfRangeError);
    EXPECT_THROW(Get::GetLongValue(json, "huge"), OutOfRangeError);
    EXPECT_THROW(Get::GetLongValue(json, "far"), OutOfRangeError);
    EXPECT_THAT([&] { Get::GetFloatValue(json, "vast"); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr("The member \"vast\" must be a number")));
    EXPECT_THROW(Get::GetIntValue(json, "word"), FormatError);
    EXPECT_THROW(Get::GetIntValue(json, "none"), InvalidCastError);
    EXPECT_THROW(Get::GetBoolValue(json, "list"), InvalidCastError);
}

TEST(JsonAccessors, ConvertTheTextOfEachElement) {
    using Get = JsonArrayExtensions;
    EXPECT_THAT(Get::ToListValues<int>(ParseJson(R"(["1", 2])")), ElementsAre(1, 2));
    EXPECT_THAT(Get::ToListValues<std::string>(ParseJson(R"(["a", 2, true])")), ElementsAre("a", "2", "True"));
    EXPECT_THAT(Get::ToListValues<int>(Json()), IsEmpty());
    EXPECT_THROW(Get::ToListValues<int>(ParseJson(R"(["1", "2", "x"])")), FormatError);
}

}  // namespace
