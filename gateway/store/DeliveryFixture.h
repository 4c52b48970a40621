#pragma once

#include <string>

namespace gateway {

class Store;

// The physical-gold reference data: twelve products of the three kinds, six cities and their stores.
void loadDeliveryFixture(Store& store);
// Gives the stores that still have the longer names of earlier demo data (a demo store made before)
// their present names.
void shortenDemoStoreNames(Store& store);
// A delivery address for a customer of the demo.
void addDemoAddress(Store& store, const std::string& userid, long long now);

} // namespace gateway
