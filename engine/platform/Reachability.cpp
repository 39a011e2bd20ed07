/*
 * Judges the network by the addresses of the device's interfaces, without sending anything, and
 * caches the answer by the caller's clock. InterfaceReachability::Current runs its query only when
 * the cached answer is stale; the default query stops at the first interface that qualifies.
 */
#include "engine/platform/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// A link-local address comes up on any cable or Wi-Fi without a network behind it.
bool IsRoutable(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        const std::uint32_t host = ntohl(v4->sin_addr.s_addr);
        return (host & 0xFFFF0000U) != 0xA9FE0000U;  // 169.254.0.0/16
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return false;
}

}  // namespace

NetworkReachability SettableReachability::Current(double /*nowSeconds*/) { return m_value; }

InterfaceReachability::InterfaceReachability(double intervalSeconds, Query query)
    : m_intervalSeconds(intervalSeconds), m_query(query ? std::move(query) : Query(&QueryInterfaceReachability)) {}

NetworkReachability InterfaceReachability::Current(double nowSeconds) {
    // With an interval of 1.0 and a query at 5.0, a call at 5.5 reuses the answer and one at 6.0
    // asks again. Without the backwards test, a clock that was reset would keep the old answer
    // until it caught up.
    const bool stale = !m_asked || nowSeconds < m_askedAtSeconds || nowSeconds - m_askedAtSeconds >= m_intervalSeconds;
    if (stale) {
        m_cached = m_query();
        m_asked = true;
        m_askedAtSeconds = nowSeconds;
    }
    return m_cached;
}

NetworkReachability QueryInterfaceReachability() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An entry may have no address, so the null test must come before IsRoutable.
        reachable = entry->ifa_addr != nullptr && (flags & IFF_LOOPBACK) == 0 && (flags & IFF_UP) != 0 &&
                    (flags & IFF_RUNNING) != 0 && IsRoutable(entry->ifa_addr);
    }
    ::freeifaddrs(interfaces);
    return reachable ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
