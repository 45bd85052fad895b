/*
 * Runs state graphs described in JSON and checks the actions that read cached JSON, reach game or
 * host members by name and compare lists. Run writes the description to a file, builds an object
 * with a GraphRunner and a FlowGraphComponent, and steps one frame; Do wraps single actions into a
 * graph with the states "work" and "done". Results are read from graph variables, from the
 * FlowGraphComponent's object cache, from the log or from the state reached. In a graph made by
 * Do, "done" means that the actions finished, and staying in "work" means that one of them met a
 * fault.
 */
#include "GameFixture.h"
#include "engine/math/Color.h"
#include "engine/plugins/graph/ArrayListProxy.h"
#include "engine/plugins/graph/GraphRunner.h"
#include "engine/reflect/DataNode.h"
#include "engine/ui/Text.h"
#include "shell/audio/AudioManager.h"
#include "shell/core/EventCenter.h"
#include "shell/core/RoleData.h"
#include "shell/logic/graph/FlowGraphComponent.h"

using namespace Engine;
using namespace Support;
using testing::AllOf, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith;

namespace {

// The gold is above the 32-bit range, so it needs a 64-bit read. The list mixes objects with an
// array that holds a number as text, which tests the conversions at the end of a path.
constexpr const char* Message = R"({"gold": 5000000000, "rate": 0.5, "open": true, "name": "Dot", "none": null,
    "list": [{"id": 3}, ["8", true], {"id": 5}]})";

class Graphs : public WithGame {
protected:
    Graphs() { AssetSource::Register("files", std::make_shared<FolderSource>(content.Path())); }

    /// Starts the graph, from a file, on an object whose cache holds `Message` as "msg".
    void Run(const std::string& description, bool preview = false) {
        // The count gives each run in a test a file of its own. The first is graph1.json, a name
        // that the test on shared files relies on.
        const std::string file = fmt::format("graph{}.json", ++_files);
        content.Write(file, description);
        // Two lists lie on the chest: "got" starts empty and "wanted" holds 5. The lid has a
        // single list without a name, which one of the fault cases needs.
        graph = Instantiate(R"({"name": "chest", "components": [
            {"type": "GraphRunner", "graph": "files:)" +
                            file + R"("}, {"type": "FlowGraphComponent"},
            {"type": "ArrayListProxy", "referenceName": "got"},
            {"type": "ArrayListProxy", "referenceName": "wanted", "items": [5]}],
            "children": [{"name": "label", "rect": {}, "components": [{"type": "Text"}], "children": [{"name": "dot"}]},
                         {"name": "lid", "components": [{"type": "ArrayListProxy"}]}]})")
                    ->GetComponent<GraphRunner>();
        flow = graph->GetComponent<FlowGraphComponent>();
        // The preview flag and the cached message must be in place before the frame is stepped,
        // because that is when the graph starts.
        flow->Preview = preview;
        flow->SetObject("msg", ParseJson(Message));
        StepFrames();
    }

    /// A graph that does the actions in the state "work", and then goes to "done".
    void Do(const std::string& actions, bool preview = false) {
        // The first values also fix the kinds: storing an int into "yes" is a fault, as one of the
        // fault cases shows.
        Run(R"({"variables": {"n": 0, "x": 0.0, "yes": false, "text": "", "mode": {"enum": "TextAnchor"}},
            "states": [{"name": "work", "transitions": {"FINISHED": "done"}, "actions": [)" +
                actions + R"(]}, {"name": "done"}]})",
            preview);
    }

    Value Variable(const std::string& name) const { return graph->GetVariable(name).Get(); }

    Ref<GraphRunner> graph;
    Ref<FlowGraphComponent> flow;

private:
    int _files = 0;
};

TEST_F(Graphs, SetAFieldCallAnOverloadReadAPathAndBranch) {
    // In "read", index 2 leads to msg/list/2/id, which is 5. It is added to the empty list "got",
    // which then equals "wanted", so the event "same" leads to "pay". The jump leaves the state at
    // once, and the action after it, with the class NeverReached, is left out.
    Run(R"({"variables": {"id": 0, "index": 2, "said": "", "item": "net", "gift": ""}, "states": [
        {"name": "read", "transitions": {"same": "pay", "other": "refuse"}, "actions": [
            {"type": "ParseJson", "keys": ["msg", "list", {"variable": "index"}, "id"], "storeResult": {"variable": "id"}},
            {"type": "CallCLRMethod", "isMainAssemblyType": true, "className": "SceneObject", "methodName": "GetComponent",
             "parameters": [{"type": "GameObject", "value": "."}, "ArrayListProxy"], "hasResult": true, "storeResult": "got"},
            {"type": "CallCLRMethod", "isMainAssemblyType": true, "className": "ArrayListProxy", "methodName": "Add",
             "targetKey": "got", "parameters": [{"variable": "id"}]},
            {"type": "ArrayListCompare", "reference": "got", "reference2": "wanted", "Equal": "same", "NotEqual": "other"},
            {"type": "GetObjectType", "className": "NeverReached"}]},
        {"name": "pay", "actions": [
            {"type": "CallCLRMethod", "className": "DozaRovi.Wallet", "methodName": "Open", "targetKey": "none",
             "hasResult": true, "storeResult": "wallet"},
            {"type": "SetCLRProperty", "className": "DozaRovi.Wallet", "methodName": "Coins", "isField": true,
             "targetKey": "wallet", "properType": "Int", "para": 100},
            {"type": "CallCLRMethod", "className": "DozaRovi.Wallet", "methodName": "Add", "targetKey": "wallet",
             "useParamTypes": true, "parameterTypes": [{"type": "Int"}], "parameters": [{"variable": "id"}],
             "hasResult": true, "storeResult": {"variable": "said"}},
            {"type": "CallCLRMethod", "className": "DozaRovi.Wallet", "methodName": "Add", "targetKey": "wallet",
             "useParamTypes": true, "parameterTypes": [{"variable": "item"}], "parameters": ["hook"],
             "hasResult": true, "storeResult": {"variable": "gift"}},
            {"type": "GetObjectType", "className": "DozaRovi.Wallet", "hasResult": true, "storeResult": "walletType"},
            {"type": "CallCLRMethod", "className": "DozaRovi.Wallet", "methodName": "Add", "targetKey": "wallet",
             "useParamTypes": true, "parameterTypes": ["walletType"], "parameters": ["wallet"],
             "hasResult": true, "storeResult": "sum"}]},
        {"name": "refuse"}],
        "transitions": {"again": "read"}})");
    // Nothing is cached as "none", so Open is called without a target. Coins is set to 100 and
    // adding 5 gives 105. The type of the variable "item", a string, picks the overload that
    // answers "a hook", and the cached type picks the one that takes a wallet: added to itself it
    // makes 210.
    EXPECT_EQ(graph->StateName(), "pay");
    EXPECT_EQ(Variable("said"), Value("105 coins"));
    EXPECT_EQ(Variable("gift"), Value("a hook"));
    // A plain string as storeResult names a place in the object cache, while an object with
    // "variable" names a graph variable.
    EXPECT_EQ(flow->GetObject("sum"), Value("210 coins together"));
    EXPECT_EQ(log.Count("parsejson id id  5  5"), 1);

    // With index 0 the id is 3, and the cleared list becomes [3], as long as [5] but unequal. The
    // event "again" is declared for the whole graph, so it works from "pay", and the new state is
    // reached inside SendMessage, without a frame.
    graph->GetVariable("index").Set(0);
    graph->GetComponent<ArrayListProxy>()->Clear();
    graph->Owner().SendMessage("SendEvent", "again");
    EXPECT_EQ(graph->StateName(), "refuse");
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Graphs, PassEachKindOfArgument) {
    // Each argument is paired with a piece of what Describe reports for it. A bare string is
    // looked up in the cache, so "msg" passes the object, while "plain", which is not there,
    // passes itself. The text "null" counts as no value, like JSON's null. The target "absent"
    // isn't cached either, and the call still goes through.
    const std::pair<std::string, std::string> cases[] = {
        {"7", "int 7"},
        {R"({"type": "Float", "value": 7})", "float 7"},
        {"true", "bool True"},
        {R"("null")", "void "},
        {"null", "void "},
        {R"("plain")", "> plain"},
        {R"("msg")", "\"gold\""},
        {R"({"type": "Vector2", "value": [1, 2]})", "(1.00, 2.00)"},
        {R"({"type": "GameObject", "value": "./lid"})", "Engine::SceneObject"},
        {R"({"type": "Object", "value": {"path": "./label", "component": "Graphic"}})", "Engine::Text"},
        {R"({"type": "Texture", "value": "resources:ui/panel.png"})", "Engine::Texture2D"},
        {R"({"enum": "TextAnchor", "value": "MiddleLeft"})", "int 3"},
    };
    for (const auto& [slot, described] : cases) {
        Do(R"({"type": "CallCLRMethod", "className": "DozaRovi.Wallet", "methodName": "Describe", "targetKey": "absent",
               "hasResult": true, "storeResult": {"variable": "text"}, "parameters": [)" +
           slot + "]}");
        EXPECT_THAT(Variable("text").ToString(), HasSubstr(described)) << slot;
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Graphs, ReachTheHostEvenInAPreview) {
    Values heard;
    // The array in the action is handed over as the event's arguments, so the listener hears 1 and
    // "a" as two values rather than as one list.
    EventCenter::Listen("EVT_OPEN", [&](const Values& args) { heard = args; });
    RoleData::userType = 6;
    // isMainAssemblyType sends the lookup to the host's own classes instead of the game assembly,
    // and those calls run in a preview as well. The label's Text is put in the cache by one action
    // and colored by the next, so their order counts.
    Do(R"(
        {"type": "SetCLRProperty", "isMainAssemblyType": true, "className": "Global", "methodName": "lang",
         "isField": true, "properType": "String", "para": "TW"},
        {"type": "GetCLRProperty", "isMainAssemblyType": true, "className": "RoleData", "methodName": "userType",
         "isField": true, "storeResult": {"variable": "n"}},
        {"type": "CallCLRMethod", "isMainAssemblyType": true, "className": "GameLogger", "methodName": "LogWarning",
         "parameters": ["Opened"]},
        {"type": "CallCLRMethod", "isMainAssemblyType": true, "className": "EventCenter", "methodName": "Trigger",
         "parameters": ["EVT_OPEN", [1, "a"]]},
        {"type": "CallCLRMethod", "isMainAssemblyType": true, "className": "AudioManager", "methodName": "Initialize"},
        {"type": "CallCLRMethod", "isMainAssemblyType": true, "className": "AudioManager", "methodName": "SetSoundVolume",
         "parameters": [0.25]},
        {"type": "CallCLRMethod", "isMainAssemblyType": true, "className": "SceneObject", "methodName": "GetComponent",
         "parameters": [{"type": "GameObject", "value": "./label"}, "Text"], "hasResult": true, "storeResult": "label"},
        {"type": "SetCLRProperty", "isMainAssemblyType": true, "className": "Text", "methodName": "color",
         "targetKey": "label", "properType": "Color", "para": {"type": "Color", "value": "#FF0000"}})",
       true);
    EXPECT_EQ(graph->StateName(), "done");
    EXPECT_EQ(Global::lang, "TW");
    EXPECT_EQ(Variable("n"), Value(6));
    EXPECT_EQ(log.Count("Opened"), 1);
    EXPECT_EQ(heard, (Values{1, "a"}));
    EXPECT_EQ(AudioManager::SoundVolume(), 0.25f);
    EXPECT_EQ(graph->Owner().GetComponentInChildren<Text>()->GetColor(), Color(1, 0, 0));
}

TEST_F(Graphs, OnlyLogWhatNeedsTheGameInAPreview) {
    // Without isMainAssemblyType, calls and properties are only written to the log. The JSON
    // actions don't read in a preview either: msg/list/0/id is 3, but the log shows 0.
    Do(R"(
        {"type": "SetCLRProperty", "className": "DozaRovi.Wallet", "methodName": "Level", "isField": true,
         "properType": "Int", "para": 4},
        {"type": "GetCLRProperty", "className": "Shop", "methodName": "Price"},
        {"type": "CallCLRMethod", "className": "Shop", "methodName": "Buy"},
        {"type": "GetObjectType", "className": "Shop"},
        {"type": "ParseJson", "keys": ["msg", "list", 0, "id"], "storeResult": {"variable": "n"}},
        {"type": "ParseJsonValueCount", "keys": ["msg", "list"], "storeResult": {"variable": "n"}},
        {"type": "DeactiveChildren", "target": {"type": "GameObject", "value": "."}, "active": false})",
       true);
    // Seven actions leave six lines: DeactiveChildren is silent here, and the dot must still be
    // active afterwards.
    EXPECT_THAT(log.Lines(),
                ElementsAre("set property  DozaRovi.Wallet Level False 4", "get property  Shop Price False",
                            "call method Shop Buy False", "call method Shop False", "parsejson id n  0  0",
                            "ParseJsonValueCount list n  0  "));
    EXPECT_EQ(CLRManager::Instance().GetFieldValue({}, "DozaRovi.Wallet", "Level", 0, false), Value(0));
    EXPECT_EQ(graph->Owner().Hierarchy().size(), 1u);
    EXPECT_TRUE(graph->GetTransform().Find("label/dot")->Owner().ActiveSelf());
}

TEST_F(Graphs, PutEachKindOfJsonValueInItsPlace) {
    // The order matters, as the seventh action reads from "list", which the sixth has put in the
    // cache. Float, bool, string and the count go into graph variables, while long, double, array
    // and object go into the cache.
    Do(R"({"type": "ParseJson", "keys": ["msg", "rate"], "valueType": "FLOAT", "storeResult": {"variable": "x"}},
          {"type": "ParseJson", "keys": ["msg", "open"], "valueType": "BOOL", "storeResult": {"variable": "yes"}},
          {"type": "ParseJson", "keys": ["msg", "name"], "valueType": "STRING", "storeResult": {"variable": "text"}},
          {"type": "ParseJson", "keys": ["msg", "gold"], "valueType": "LONG", "storeResult": "gold"},
          {"type": "ParseJson", "keys": ["msg", "rate"], "valueType": "DOUBLE", "storeResult": "rate"},
          {"type": "ParseJson", "keys": ["msg", "list"], "valueType": "JArray", "storeResult": "list"},
          {"type": "ParseJson", "keys": ["list", 2], "valueType": "JObject", "storeResult": "third"},
          {"type": "ParseJsonValueCount", "keys": ["msg", "list"], "storeResult": {"variable": "n"}})");
    EXPECT_EQ((Values{Variable("x"), Variable("yes"), Variable("text"), Variable("n")}),
              (Values{0.5f, true, "Dot", 3}));
    EXPECT_EQ((Values{flow->GetObject("gold"), flow->GetObject("rate")}), (Values{int64_t{5000000000}, 0.5}));
    EXPECT_EQ(flow->ParseJsonIntValue({"third", "id"}), 5);

    // The text "8" is read as the number 8.
    EXPECT_EQ(flow->ParseJsonIntValue({"msg", "list", 1, 0}), 8);
    EXPECT_TRUE(flow->ParseJsonBoolValue({"list", 1, 1}));
    // A null key is skipped, so this is the path msg/list/0/id.
    EXPECT_EQ(flow->ParseJsonIntValue({"msg", nullptr, "list", 0, "id"}), 3);
    // A last key that is absent gives 0. It becomes a fault only when further keys have to be
    // followed from it, as in the next test.
    EXPECT_EQ(flow->ParseJsonIntValue({"msg", "list", 2, "absent"}), 0);
    // An object has no text and a string has no elements, so these two give empty results without
    // a fault.
    EXPECT_EQ(flow->ParseJsonStringValue({"msg"}), "");
    EXPECT_EQ(flow->ParseJsonValueCount({"msg", "name"}), 0);
    EXPECT_EQ(*flow->ParseJObjectValue({"msg"}), ParseJson(Message));
    // Called directly, these give null; the ParseJson action reports a fault when its keys lead to
    // no array, as the next test shows.
    EXPECT_FALSE(flow->ParseJArrayValue({"msg"}) || flow->ParseJObjectValue({"msg", "absent"}));
}

TEST_F(Graphs, LogAFaultWithItsPlaceAndWaitThere) {
    // Among the rules broken here are a path that leads nowhere before its last key, an index
    // outside the three elements, and a number that would have to be cut to fit, such as 1.5 for
    // an int. Add without parameter types can't be told apart from its overloads, and Jam shows
    // that even a thrown int is caught and reported.
    const struct {
        std::string action, settings, error;
    } cases[] = {
        {"ParseJson", R"("keys": ["absent", "id"])", "the key id has no object"},
        {"ParseJson", R"("keys": ["msg", "absent", 0])", "the key 0 has no array"},
        {"ParseJson", R"("keys": ["msg", "list", "id"])", "msg/list/id, the key list leads to no object"},
        {"ParseJson", R"("keys": ["msg", "none"], "valueType": "JArray")", "leads to no array"},
        {"ParseJson", R"("keys": ["msg", "list", 3, "id"])", "outside an array of 3"},
        {"ParseJsonValueCount", R"("keys": ["msg", "list", -1])", "outside an array of 3"},
        {"ParseJson", R"("keys": [])", "root"},
        {"ParseJson", R"("keys": ["msg", "rate"], "valueType": 8)", "8 is no JsonValueType"},
        {"ParseJson", R"("keys": ["msg", "rate"], "storeResult": {"variable": "yes"})", "Cannot use int as bool"},
        {"SetCLRProperty", R"("properType": "Int", "para": 1.5)", "Cannot use float as int"},
        {"SetCLRProperty", R"("properType": 15)", "15 is no kind"},
        {"CallCLRMethod", R"("useParamTypes": true, "parameterTypes": ["msg"])", "No type is cached as \"msg\""},
        {"CallCLRMethod", R"("className": "DozaRovi.Wallet", "methodName": "Add")", "overloads"},
        {"CallCLRMethod", R"("className": "DozaRovi.Wallet", "methodName": "Jam")", "unknown exception (int)"},
        {"DeactiveChildren", R"("target": 3)", "Cannot use int"},
        {"DeactiveChildren", R"("active": true)", "SceneObject"},
        {"ArrayListCompare", R"("gameObject2": {"type": "GameObject", "value": "./lid"})", "\"lid\" needs a second"},
    };
    for (const auto& [action, settings, error] : cases) {
        // Each case has a capture of its own, so the single error expected can't come from the
        // case before.
        const LogCapture lines;
        Do(fmt::format(R"({{"type": "{}", {}}})", action, settings));
        // Run has stepped one frame already. This second one shows that the fault is reported once
        // and not again in the next frame.
        StepFrames();
        EXPECT_THAT(
            lines.Errors(),
            ElementsAre(AllOf(StartsWith("Graph of \"chest\", state \"work\", action " + action), HasSubstr(error))));
        EXPECT_EQ(graph->StateName(), "work");
        // The fault kept the state from finishing, but the graph still takes events, so the
        // transition can be sent by hand.
        graph->SendEvent("FINISHED");
        EXPECT_EQ(graph->StateName(), "done");
    }
}

TEST_F(Graphs, CompareListsInSpiteOfWrongNames) {
    // No reference names are given, so the comparison falls back to the two lists on the chest, []
    // and [5], which differ. Each name that was not found is still logged as an error.
    Run(R"({"states": [{"name": "a", "transitions": {"no": "b"}, "actions": [{"type": "ArrayListCompare", "NotEqual": "no"}]},
                       {"name": "b"}]})");
    EXPECT_EQ(graph->StateName(), "b");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Wrong reference name for first array (proxy1)"),
                                          HasSubstr("Wrong reference name for second array (proxy2)")));
}

TEST_F(Graphs, NeedTheirComponent) {
    // The graph is written in place, and its object has no FlowGraphComponent, which the action
    // depends on. The result is a single error that names the action.
    Instantiate(R"({"components": [{"type": "GraphRunner", "graph": {"states": [
        {"name": "work", "actions": [{"type": "GetObjectType"}]}]}}]})");
    StepFrames();
    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("GetObjectType"), HasSubstr("needs a FlowGraphComponent"))));
}

TEST_F(Graphs, AreStoppedWhenTheyNeverRest) {
    // The two states hand over to each other without waiting, so a single frame would not end.
    // After 1000 transitions, an even number, the graph is back in "a", the state the message
    // names. It is then disabled, and the second frame adds no error.
    Run(R"({"states": [{"name": "a", "transitions": {"FINISHED": "b"}}, {"name": "b", "transitions": {"FINISHED": "a"}}]})");
    StepFrames(2);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("state \"a\": stopped after 1000 transitions")));
    EXPECT_FALSE(graph->Enabled());
}

TEST_F(Graphs, EndWithTheirObjectAndStartOverWhenEnabledAgain) {
    // The two actions bring the count to 2. Enabling the graph again starts it over, and its first
    // action brings 3 and destroys the object in the middle of its own call. The second action
    // must not run, or the count would be 4, and the result still waiting to be stored must not
    // reach the dead component.
    int rounds = 0;
    EventCenter::Listen("EVT_ROUND", [&](const Values&) {
        if (++rounds == 3) DestroyImmediate(graph->Owner());
    });
    const std::string round = R"({"type": "CallCLRMethod", "isMainAssemblyType": true, "className": "EventCenter",
        "methodName": "Trigger", "parameters": ["EVT_ROUND", []], "hasResult": true, "storeResult": "result"})";
    Do(round + "," + round);
    EXPECT_EQ(rounds, 2);

    graph->SetEnabled(false);
    graph->SetEnabled(true);
    StepFrames();
    EXPECT_EQ(rounds, 3);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Graphs, FromOneFileShareNoVariables) {
    Do("");
    // The twin has no FlowGraphComponent, which is enough here because the graph has no actions.
    const auto twin = Instantiate(R"({"components": [{"type": "GraphRunner", "graph": "files:graph1.json"}]})");
    // MiddleLeft is 3. The twin, made from the same file, keeps its first value of 0, so each
    // runner holds variables of its own.
    graph->GetVariable("mode").Set(TextAnchor::MiddleLeft);
    EXPECT_EQ(Variable("mode"), Value(3));
    EXPECT_EQ(twin->GetComponent<GraphRunner>()->GetVariable("mode").Get(), Value(0));
}

TEST_F(Graphs, WithAFaultInTheFileAreRefusedWithItsPlace) {
    // These faults are found while the object is being created, so Run throws before the graph
    // starts. The place is a path from the root of the description that counts from 0:
    // /states/1/name is the name of the second state.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name": "a", "transitions": {"go": "b"}})", "/states/0/transitions/go: there is no state \"b\""},
        {R"({"name": "a"}, {"name": "a"})", "/states/1/name: two states"},
        {R"({"name": "a", "actions": [{"type": "Fly"}]})", "/states/0/actions/0: unknown type"},
        {R"({"name": "a", "actions": [{"type": "ParseJson", "keys": [{"variable": "k"}]}]})", "no variable \"k\""},
    };
    for (const auto& [states, error] : cases) {
        const std::string description = R"({"states": [)" + states + "]}";
        EXPECT_THAT([&] { Run(description); },
                    testing::ThrowsMessage<DataError>(AllOf(HasSubstr("/graph"), HasSubstr(error))));
    }
}

}  // namespace
