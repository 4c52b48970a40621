#pragma once

#include <map>
#include <optional>
#include <string>

// The addresses of the device's network interfaces. Order bodies send the fixed address of
// UntitlyFile instead; this stands ready.
class GetIPObject {
public:
    using AddressList = std::map<std::string, std::string>; // "interface/ipv4" or "interface/ipv6" -> address

    // The addresses of every interface that is up, IPv4 and IPv6; nothing when there is none.
    static std::optional<AddressList> getIPAddresses();
    // The first address under "utun0", "en0", "pdp_ip0" (in that order), IPv4 before IPv6 when
    // `preferIPv4`, else IPv6 first; "0.0.0.0" when none is found.
    static std::string getIPAddress(bool preferIPv4);
    // The same choice from a given list.
    static std::string pickAddress(const std::optional<AddressList>& addresses, bool preferIPv4);
};
