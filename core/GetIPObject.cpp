/*
 * Collects the addresses of the interfaces that are up into a map keyed by interface and family,
 * then picks one by a fixed preference. Collecting and choosing are separate steps, so the choice
 * also works on a list made elsewhere.
 */
#include "core/GetIPObject.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <array>

namespace {

constexpr std::array<const char*, 3> kInterfaces = {"utun0", "en0", "pdp_ip0"};

} // namespace

std::optional<GetIPObject::AddressList> GetIPObject::getIPAddresses() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return std::nullopt;
    AddressList addresses;
    for (ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP)) continue;
        char text[INET6_ADDRSTRLEN] = {};
        int family = entry->ifa_addr->sa_family;
        if (family == AF_INET) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            // A later address with the same interface and family replaces the earlier one.
            if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
                addresses[std::string(entry->ifa_name) + "/ipv4"] = text;
        } else if (family == AF_INET6) {
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            if (inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text))
                addresses[std::string(entry->ifa_name) + "/ipv6"] = text;
        }
    }
    // The texts are copied into the map by now, so the system's list can be released before either
    // return.
    freeifaddrs(interfaces);
    if (addresses.empty()) return std::nullopt;
    return addresses;
}

std::string GetIPObject::getIPAddress(bool preferIPv4) {
    return pickAddress(getIPAddresses(), preferIPv4);
}

std::string GetIPObject::pickAddress(const std::optional<AddressList>& addresses, bool preferIPv4) {
    if (addresses) {
        for (const char* name : kInterfaces) {
            // The interface outranks the family: with `preferIPv4` and only "en0/ipv6" and
            // "pdp_ip0/ipv4" in the list, the result is the en0 address.
            for (const char* family : preferIPv4 ? std::array{"ipv4", "ipv6"} : std::array{"ipv6", "ipv4"}) {
                auto found = addresses->find(std::string(name) + "/" + family);
                if (found != addresses->end()) return found->second;
            }
        }
    }
    return "0.0.0.0";
}
