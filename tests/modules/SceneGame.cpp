// A game module with classes for placeholders and graphs to reach.

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "shell/logic/MonoBase.h"

using namespace Engine;

namespace DozaRovi {

// The fields match those of Cannon by name. Power, Skin and Barrel agree in type, Misfit is a
// string here and an int there, and Lost has no partner.
struct CannonPlaceholder final : MonoBase {
    int Power = 0;
    std::string Skin;
    int Lost = 0;
    std::string Misfit;
    Ref<SceneObject> Barrel;
    int Hidden = 0;
};

// The ints start at 1 and the placeholder's at 0, so a value carried over can be told from one
// left alone.
struct Cannon final : Component {
    // The power logged is the one held at this moment; a value set later does not show.
    void Awake() override { Log::Info(Format("Cannon wakes with power {0}", Power)); }

    int Power = 1;
    std::string Skin;
    int Misfit = 1;
    Ref<SceneObject> Barrel;
    int Hidden = 1;
};

struct Wallet {
    static inline int Level = 0;

    static std::shared_ptr<Wallet> Open() { return std::make_shared<Wallet>(); }
    // The type's name comes first, so the text shows as what type an argument arrived.
    static std::string Describe(const Value& value) { return Demangle(value.TypeId().name()) + " " + value.ToString(); }
    static void Jam() { throw 42; }  // What is no exception.

    std::string AddCoins(int coins) { return Format("{0} coins", Coins += coins); }
    std::string AddItem(const std::string& item) { return "a " + item; }
    // Only this wallet changes: with 2 here and 3 in the other, the answer is "5 coins together"
    // and the other keeps 3.
    std::string AddWallet(const Wallet& other) { return AddCoins(other.Coins) + " together"; }

    int Coins = 0;
};

}  // namespace DozaRovi

ENGINE_REFLECT(DozaRovi::CannonPlaceholder) {
    using Self = DozaRovi::CannonPlaceholder;
    type.Base<MonoBase>().Field("Power", &Self::Power).Field("Skin", &Self::Skin).Field("Lost", &Self::Lost);
    // Hidden is registered as private here, but as an ordinary field in Cannon.
    type.Field("Misfit", &Self::Misfit).Field("Barrel", &Self::Barrel).PrivateField("Hidden", &Self::Hidden);
}

ENGINE_REFLECT(DozaRovi::Cannon) {
    using Self = DozaRovi::Cannon;
    type.Base<Component>().Field("Power", &Self::Power).Field("Skin", &Self::Skin).Field("Misfit", &Self::Misfit);
    type.Field("Barrel", &Self::Barrel).Field("Hidden", &Self::Hidden);
}

ENGINE_REFLECT(DozaRovi::Wallet) {
    using Self = DozaRovi::Wallet;
    type.Field("Level", &Self::Level).Field("Coins", &Self::Coins);
    type.Method("Open", &Self::Open).Method("Describe", &Self::Describe).Method("Jam", &Self::Jam);
    type.Method("Add", &Self::AddCoins).Method("Add", &Self::AddItem).Method("Add", &Self::AddWallet);
}
