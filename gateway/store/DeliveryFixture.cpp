/*
 * Fills the store with a fixed catalogue of gold products, cities and pick-up stores, and gives
 * the demo customer a delivery address. loadDeliveryFixture walks the constant tables in order and
 * hands each row to ProductRecords with a running position counted from 1. A store's id comes from
 * that position and its name from its city and district. shortenDemoStoreNames rebuilds the same
 * ids and both forms of the name to update stores saved earlier, so the order of the store table
 * is part of the stored data.
 */
#include "gateway/store/DeliveryFixture.h"

#include "gateway/store/AddressRecords.h"
#include "gateway/store/ProductRecords.h"
#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <string_view>

namespace gateway {

namespace {

// id, name, des, kind, quality, weight, labour, carriage, insurance, size, valuation, market price
const Product kProducts[] = {
    {"1", "Quorvel 金条 5克", "投资金条，小克重入门之选", "2", "Au9999", "5", "8", "20", "1.5", "",
     "15*9*0.5mm", 2, ""},
    {"2", "Quorvel 金条 10克", "投资金条，保值增值", "2", "Au9999", "10", "8", "20", "1.5", "", "20*12*0.8mm",
     2, ""},
    {"3", "Quorvel 金条 20克", "投资金条，经典规格", "2", "Au9999", "20", "6", "20", "2", "", "28*16*1.2mm",
     2, ""},
    {"4", "Quorvel 金条 50克", "投资金条，大克重更划算", "2", "Au9999", "50", "5", "25", "3", "",
     "40*22*1.8mm", 2, ""},
    {"5", "Quorvel 金条 100克", "投资金条，传承之选", "2", "Au9999", "100", "4", "30", "5", "", "50*28*2.4mm",
     2, ""},
    {"6", "生肖纪念金章 10克", "生肖主题，收藏馈赠两相宜", "1", "Au9999", "10", "25", "20", "2", "",
     "直径30mm", 2, ""},
    {"7", "福字金章 8克", "新春纳福，寓意吉祥", "1", "Au9999", "8", "30", "20", "2", "", "直径26mm", 2, ""},
    {"8", "熊猫纪念金币 15克", "限量发行，附收藏证书", "1", "Au999", "15", "0", "20", "3", "", "直径32mm", 1,
     "16999"},
    {"9", "山水画金条 30克", "国画山水，艺术典藏", "1", "Au9999", "30", "20", "25", "3", "", "45*25*1.5mm", 2,
     ""},
    {"10", "如意金元宝 20克", "传统元宝造型，喜庆吉祥", "3", "Au9999", "20", "18", "20", "2", "",
     "32*20*15mm", 2, ""},
    {"11", "平安金豆 1克", "小巧金豆，随手可藏", "3", "Au9999", "1", "12", "15", "0.5", "", "直径6mm", 2, ""},
    {"12", "足金转运珠 3克", "精工足金，佩戴收藏", "3", "Au999", "3", "0", "15", "1", "", "直径10mm", 1,
     "1299"},
};

const City kCities[] = {
    {"110100", "北京"}, {"310100", "上海"}, {"440100", "广州"},
    {"440300", "深圳"}, {"330100", "杭州"}, {"510100", "成都"},
};

struct StorePlace {
    // Has to be one of the ids in kCities, because the city's name is looked up from it for both
    // the store's name and its street address.
    const char* cityId;
    const char* district;
    const char* street;
};

// Five stores in Beijing, Shanghai, Guangzhou and Shenzhen, three in Hangzhou and Chengdu: 26 in all,
// more than one page of the picker.
const StorePlace kStorePlaces[] = {
    {"110100", "东城区", "王府井大街"}, {"110100", "西城区", "西单北大街"},
    {"110100", "朝阳区", "建国路"},     {"110100", "海淀区", "中关村大街"},
    {"110100", "丰台区", "丰台北路"},   {"310100", "黄浦区", "南京东路"},
    {"310100", "静安区", "南京西路"},   {"310100", "浦东新区", "陆家嘴环路"},
    {"310100", "徐汇区", "淮海中路"},   {"310100", "长宁区", "天山路"},
    {"440100", "天河区", "天河路"},     {"440100", "越秀区", "北京路"},
    {"440100", "海珠区", "江南大道"},   {"440100", "荔湾区", "上下九路"},
    {"440100", "白云区", "白云大道"},   {"440300", "福田区", "深南大道"},
    {"440300", "罗湖区", "东门中路"},   {"440300", "南山区", "科技园路"},
    {"440300", "宝安区", "新安路"},     {"440300", "龙岗区", "龙城大道"},
    {"330100", "上城区", "延安路"},     {"330100", "西湖区", "文三路"},
    {"330100", "滨江区", "江南大道"},   {"510100", "锦江区", "春熙路"},
    {"510100", "武侯区", "人民南路"},   {"510100", "青羊区", "宽窄巷子"},
};

// Scans the six cities in turn. An unknown id gives an empty string, not an error, and a store
// name built from it would simply start with the district.
std::string cityName(const std::string& cityId) {
    for (const City& city : kCities)
        if (city.id == cityId) return city.name;
    return {};
}

// A store's name: the city and the district without its "区" or "新区", as "北京东城店", short enough
// for the store list's name label (150 points at 18 points) on every phone.
std::string deliveryFixtureStoreName(const StorePlace& place) {
    std::string district = place.district;
    // The longer suffix has to be tried first: "浦东新区" then becomes "浦东" and the store "上海浦东店",
    // while trying "区" first would leave "浦东新".
    for (std::string_view suffix : {"新区", "区"})
        if (district.ends_with(suffix)) {
            // Both sizes count bytes, so the cut removes the suffix's characters whole although
            // each takes several bytes.
            district.resize(district.size() - suffix.size());
            break;
        }
    return cityName(place.cityId) + district + "店";
}

// The name a store had before, which the store list cut short.
std::string deliveryFixtureLongStoreName(const StorePlace& place) {
    return "Quorvel " + cityName(place.cityId) + place.district + "店";
}

// Position 1 gives "101" and position 26 gives "126". A row inserted in the middle of kStorePlaces
// would shift the ids after it, and the renaming would then look for old names under the wrong
// ids; new stores belong at the end.
std::string deliveryFixtureStoreId(int sort) {
    return std::to_string(100 + sort);
}

} // namespace

void loadDeliveryFixture(Store& store) {
    ProductRecords records(store);
    int sort = 0;
    // Copies the row, since the table is constant and the page path still has to be filled in:
    // product "1" gets "/product/1.html".
    for (Product product : kProducts) {
        product.content = "/product/" + product.id + ".html";
        records.addProduct(product, ++sort);
    }
    sort = 0;
    for (const City& city : kCities)
        records.addCity(city, ++sort);
    sort = 0;
    for (const StorePlace& place : kStorePlaces) {
        ++sort;
        const std::string city = cityName(place.cityId);
        GoldStore goldStore;
        goldStore.id = deliveryFixtureStoreId(sort);
        goldStore.cityId = place.cityId;
        goldStore.name = deliveryFixtureStoreName(place);
        // The position keeps the made-up details distinct: phone endings run from 1001 to 1026 and
        // house numbers from 11 to 36.
        goldStore.phone = "400-800-" + std::to_string(1000 + sort);
        goldStore.address = city + "市" + place.district + place.street + std::to_string(10 + sort) + "号";
        goldStore.opentime = "09:30-21:00";
        records.addStore(goldStore, sort);
    }
}

void shortenDemoStoreNames(Store& store) {
    int sort = 0;
    for (const StorePlace& place : kStorePlaces) {
        // The old name is part of the condition, so a store that already has the short name, or
        // any other name, is left alone and the function can run again without effect.
        Store::Query rename = store.query("UPDATE stores SET name = ? WHERE id = ? AND name = ?");
        rename->bind(1, deliveryFixtureStoreName(place));
        // Counts up before use, as loadDeliveryFixture does, so that the first place maps to "101"
        // in both.
        rename->bind(2, deliveryFixtureStoreId(++sort));
        rename->bind(3, deliveryFixtureLongStoreName(place));
        rename->exec();
    }
}

void addDemoAddress(Store& store, const std::string& userid, long long now) {
    AddressRecords records(store);
    // One existing address of any kind is enough to stop here, which keeps repeated starts from
    // adding duplicates and preserves what the customer entered.
    if (!records.addresses(userid).empty()) return;
    DeliveryAddress address;
    address.userid = userid;
    address.name = "王小明";
    address.phone = "13800138000";
    address.address = "北京北京朝阳区建国路88号院3号楼1201";
    address.idnumber = "11010519491231002X";
    address.postCode = "100022";
    records.add(address, now);
}

} // namespace gateway
