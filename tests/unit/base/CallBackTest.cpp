/*
 * Pins down the value behaviour of CallBack: equality goes by target and method, Combine keeps the
 * order of adding, and Remove takes out the last match. Combine and Remove return a new CallBack,
 * so the tests can go on using their operands. The targets append to a list when called, and the
 * order of that list is what gets compared.
 */
#include "base/events/CallBack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Holds a pointer to the caller's list without owning it, so the list must outlive the recorder;
// the tests declare it first.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void Hit(int value) { calls->push_back(name + std::to_string(value)); }
    void Other(int value) { calls->push_back(name + "other" + std::to_string(value)); }
};

// A free function has no object to carry a list, so its calls land in this global, which a test
// must clear before it counts them.
std::vector<std::string> g_freeCalls;
void FreeHit(int value) { g_freeCalls.push_back("free" + std::to_string(value)); }
void FreeOther(int) {}

}  // namespace

TEST(CallBackTest, GivenSameTargetAndMethodWhenComparedThenEqual) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Recorder b{&calls, "b"};
    EXPECT_EQ(CallBack<int>(&a, &Recorder::Hit), CallBack<int>(&a, &Recorder::Hit));
    EXPECT_NE(CallBack<int>(&a, &Recorder::Hit), CallBack<int>(&b, &Recorder::Hit));
    EXPECT_NE(CallBack<int>(&a, &Recorder::Hit), CallBack<int>(&a, &Recorder::Other));
    EXPECT_EQ(CallBack<int>(&FreeHit), CallBack<int>(&FreeHit));
    EXPECT_NE(CallBack<int>(&FreeHit), CallBack<int>(&FreeOther));
    EXPECT_NE(CallBack<int>(&FreeHit), CallBack<int>(&a, &Recorder::Hit));
}

TEST(CallBackTest, GivenCombinedCallBacksWhenInvokedThenCalledInAddedOrder) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Recorder b{&calls, "b"};
    g_freeCalls.clear();
    // b is added before a, so the expected "b7", "a7" can come from the order of adding but not
    // from sorting by name.
    const CallBack<int> both = CallBack<int>::Combine(CallBack<int>(&b, &Recorder::Hit), CallBack<int>(&a, &Recorder::Hit));
    CallBack<int>::Combine(both, CallBack<int>(&FreeHit))(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"b7", "a7"}));
    EXPECT_EQ(g_freeCalls, std::vector<std::string>{"free7"});
}

TEST(CallBackTest, GivenRepeatedCallWhenRemovedThenOnlyLastOccurrenceGoes) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Recorder b{&calls, "b"};
    const CallBack<int> hitA(&a, &Recorder::Hit);
    const CallBack<int> hitB(&b, &Recorder::Hit);
    // The list is a, b, a. Removing hitA must leave a, b; dropping the first match would leave b,
    // a and fail the comparison below.
    const CallBack<int> all = CallBack<int>::Combine(CallBack<int>::Combine(hitA, hitB), CallBack<int>(&a, &Recorder::Hit));
    const CallBack<int> rest = CallBack<int>::Remove(all, hitA);
    EXPECT_EQ(rest, CallBack<int>::Combine(hitA, hitB));
    // Removing something that is not in the list gives back an equal list, while removing the sole
    // entry gives an empty CallBack.
    EXPECT_EQ(CallBack<int>::Remove(rest, CallBack<int>(&a, &Recorder::Other)), rest);
    EXPECT_TRUE(CallBack<int>::Remove(hitA, hitA).IsEmpty());
}

TEST(CallBackTest, GivenNullTargetOrFunctionWhenBuiltThenInvalidArgument) {
    Recorder* none = nullptr;
    void (*noFunction)(int) = nullptr;
    EXPECT_THROW(CallBack<int>(none, &Recorder::Hit), std::invalid_argument);
    // The braces matter: as a statement, CallBack<int>(noFunction) would declare a new variable
    // called noFunction, and the null pointer would not be tested.
    EXPECT_THROW(CallBack<int>{noFunction}, std::invalid_argument);
}

TEST(CallBackTest, GivenArgumentTypesWhenNamedThenReadableName) {
    EXPECT_EQ(TypeName<CallBack<>>(), "CallBack");
    EXPECT_EQ(TypeName<CallBack<int>>(), "CallBack<int>");
    // The extra parentheses keep the macro from splitting its arguments at the commas of the
    // template list.
    EXPECT_EQ((TypeName<CallBack<int, std::string, std::vector<int>>>()),
              "CallBack<int, std::string, std::vector<int>>");
}
