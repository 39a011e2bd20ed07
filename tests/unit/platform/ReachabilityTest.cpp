/*
 * Checks two sources of network reachability: one returns the value last set, the other caches a
 * callback's answer for an interval. The caller passes the time in, so no test has to sleep.
 */
#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>

namespace {

using engine::InterfaceReachability;
using engine::NetworkReachability;
using engine::SettableReachability;

TEST(Reachability, GivenSettableProvider_WhenSet_ThenReportsTheValueSet) {
    SettableReachability provider;
    EXPECT_EQ(provider.Current(0.0), NetworkReachability::ViaLocalAreaNetwork);
    for (const NetworkReachability value : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrierData,
                                            NetworkReachability::ViaLocalAreaNetwork}) {
        provider.Set(value);
        EXPECT_EQ(provider.Current(1.0), value);
    }
}

TEST(Reachability, GivenInterfaceProvider_WhenPolledOftenerThanOnceASecond_ThenQueriesAtMostOnceASecond) {
    int queries = 0;
    NetworkReachability live = NetworkReachability::ViaLocalAreaNetwork;
    // The callback reads live by reference, so changing live alters the next query but not the
    // cached answer.
    InterfaceReachability provider(1.0, [&] {
        ++queries;
        return live;
    });

    EXPECT_EQ(provider.Current(10.0), NetworkReachability::ViaLocalAreaNetwork);
    live = NetworkReachability::NotReachable;
    EXPECT_EQ(provider.Current(10.5), NetworkReachability::ViaLocalAreaNetwork);  // cached
    EXPECT_EQ(provider.Current(10.99), NetworkReachability::ViaLocalAreaNetwork);
    EXPECT_EQ(queries, 1);

    // Exactly one interval after the query at 10.0 already counts as expired.
    EXPECT_EQ(provider.Current(11.0), NetworkReachability::NotReachable);
    EXPECT_EQ(queries, 2);
    // 5.0 lies before the last query at 11.0, so the cached answer's age would be negative.
    EXPECT_EQ(provider.Current(5.0), NetworkReachability::NotReachable);  // clock went back: ask again
    EXPECT_EQ(queries, 3);
}

}  // namespace
