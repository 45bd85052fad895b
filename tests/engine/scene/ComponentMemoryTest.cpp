/*
 * Checks the allocator beneath components, by address arithmetic on one thread, by load from four
 * threads at once, and at last through a real component. Free is given the same size that Allocate
 * was asked for.
 */
#include "engine/scene/ComponentMemory.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/scene/Component.h"

using namespace Engine;

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif

struct Counter final : Component {
    int count = 0;
};

TEST(ComponentMemory, KeepsBlocksOfOneSizeSideBySideAndTakesAFreedOneAgain) {
    if (!Pooled) GTEST_SKIP() << "The address sanitizer's build takes every component from the heap";
    constexpr size_t Size = 40;  // Rounded up to 48.
    auto* first = static_cast<std::byte*>(ComponentMemory::Allocate(Size));
    auto* second = static_cast<std::byte*>(ComponentMemory::Allocate(Size));
    auto* third = static_cast<std::byte*>(ComponentMemory::Allocate(Size));
    // The casts to std::byte make these differences count bytes, and they hold only if the three
    // blocks are cut one after another.
    EXPECT_EQ(second - first, 48);
    EXPECT_EQ(third - second, 48);

    ComponentMemory::Free(second, Size);
    EXPECT_EQ(ComponentMemory::Allocate(Size), second);
    for (void* block : {first, second, third})
        ComponentMemory::Free(block, Size);
}

TEST(ComponentMemory, ServesComponentsOfAnySizeFromAnyThread) {
    const auto object = SceneObject::Create("counter");
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([] {
            for (int round = 0; round < 1000; ++round) {
                for (size_t size : {8, 100, 1000, 5000}) {
                    void* block = ComponentMemory::Allocate(size);
                    // Filling the whole block makes one that is too short, or in use by two
                    // threads at once, overwrite something else.
                    std::memset(block, 0xAB, size);
                    ComponentMemory::Free(block, size);
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Added after the threads have ended, so this also needs the allocator to work on once they
    // are gone.
    const auto counter = object->AddComponent<Counter>();
    counter->count = 3;
    EXPECT_EQ(object->GetComponent<Counter>()->count, 3);
    DestroyImmediate(object);
}

}  // namespace
