// The device's network reachability, as the game polls it once a second to
// notice a lost network. Providers answer from the caller's clock so the
// headless backend and tests never wait for wall time.
#pragma once

#include <functional>

namespace engine {

/// How the device can reach the network.
enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

/// Source of the current reachability.
class ReachabilityProvider {
public:
    virtual ~ReachabilityProvider() = default;
    /// The reachability at nowSeconds of the caller's clock.
    virtual NetworkReachability Current(double nowSeconds) = 0;
};

/// Reports whatever it was last set to (headless runs and tests); ViaLocalAreaNetwork at first.
class SettableReachability final : public ReachabilityProvider {
public:
    /// Makes later Current() calls report value.
    void Set(NetworkReachability value) { m_value = value; }
    /// The value last set.
    NetworkReachability Current(double nowSeconds) override;

private:
    NetworkReachability m_value = NetworkReachability::ViaLocalAreaNetwork;
};

/// Asks the network interfaces (getifaddrs) at most once per interval of the caller's clock and reuses the answer in
/// between.
class InterfaceReachability final : public ReachabilityProvider {
public:
    using Query = std::function<NetworkReachability()>;

    /// Polls query (default QueryInterfaceReachability) at most once per intervalSeconds.
    explicit InterfaceReachability(double intervalSeconds = 1.0, Query query = {});
    /// The cached answer, refreshed when intervalSeconds have passed since the last query (or the clock went back).
    NetworkReachability Current(double nowSeconds) override;

private:
    double m_intervalSeconds;
    Query m_query;
    bool m_asked = false;
    double m_askedAtSeconds = 0.0;
    NetworkReachability m_cached = NetworkReachability::NotReachable;
};

/// ViaLocalAreaNetwork when an interface other than loopback is up and running with a routable IPv4 or IPv6
/// address (link-local addresses do not count), else NotReachable. One getifaddrs call.
NetworkReachability QueryInterfaceReachability();

}  // namespace engine
