#include "gateway/store/Schema.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>
#include <vector>

namespace gateway {

namespace {

// The last number handed out of each kind of id that must never be handed out again ("address").
const char* const kIdCounters = R"(CREATE TABLE IF NOT EXISTS id_counters (
        name TEXT PRIMARY KEY,
        value INTEGER NOT NULL))";

const char* const kTables[] = {
    // Simulator settings that survive a restart of the demo (version state, limits, rewards): one JSON text.
    R"(CREATE TABLE IF NOT EXISTS config (
        key TEXT PRIMARY KEY,
        value TEXT NOT NULL))",

    // Customers: login by mobile number and password digest; real name, trade password and card.
    R"(CREATE TABLE IF NOT EXISTS customers (
        userid TEXT PRIMARY KEY,
        phone TEXT NOT NULL UNIQUE,
        password_digest TEXT NOT NULL,
        created_at INTEGER NOT NULL,
        inviter_userid TEXT REFERENCES customers(userid),
        real_name TEXT,
        id_number TEXT,
        id_number_key TEXT UNIQUE,
        real_name_at INTEGER,
        trade_password_digest TEXT,
        trade_wrong_count INTEGER NOT NULL DEFAULT 0,
        trade_frozen_until INTEGER,
        trade_verified_at INTEGER,
        bank_card TEXT NOT NULL DEFAULT '',
        bank_name TEXT NOT NULL DEFAULT '',
        old_bank_card TEXT NOT NULL DEFAULT '',
        first_trade_at INTEGER,
        trade_verified_token TEXT NOT NULL DEFAULT ''))",
    // The highest customer number, read when the next customer is numbered, without a scan.
    "CREATE INDEX IF NOT EXISTS customers_by_number ON customers(CAST(userid AS INTEGER))",

    // Balances in grams; gold_all is their sum and is not stored.
    R"(CREATE TABLE IF NOT EXISTS balances (
        userid TEXT PRIMARY KEY REFERENCES customers(userid),
        gold_active TEXT NOT NULL DEFAULT '0',
        gold_solid TEXT NOT NULL DEFAULT '0',
        gold_freeze TEXT NOT NULL DEFAULT '0',
        profit_yes TEXT NOT NULL DEFAULT '0',
        profit_all TEXT NOT NULL DEFAULT '0'))",

    // Every movement of current gold, newest last: the current-gold record list.
    R"(CREATE TABLE IF NOT EXISTS gold_ledger (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        userid TEXT NOT NULL REFERENCES customers(userid),
        at INTEGER NOT NULL,
        kind TEXT NOT NULL,
        type_name TEXT NOT NULL,
        direction TEXT NOT NULL CHECK (direction IN ('+', '-')),
        grams TEXT NOT NULL,
        gold_price TEXT NOT NULL DEFAULT '',
        type_code TEXT NOT NULL DEFAULT '',
        ref_id TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX IF NOT EXISTS gold_ledger_by_customer ON gold_ledger(userid, id)",

    // Daily interest on current gold: the profit list.
    R"(CREATE TABLE IF NOT EXISTS profits (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        userid TEXT NOT NULL REFERENCES customers(userid),
        day TEXT NOT NULL,
        grams TEXT NOT NULL,
        UNIQUE (userid, day)))",

    // Session tokens: one live token per customer; a newer login supersedes, a logout ends.
    R"(CREATE TABLE IF NOT EXISTS sessions (
        token TEXT PRIMARY KEY,
        userid TEXT NOT NULL REFERENCES customers(userid),
        issued_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL,
        state TEXT NOT NULL CHECK (state IN ('live', 'superseded', 'ended'))))",
    "CREATE INDEX IF NOT EXISTS sessions_by_customer ON sessions(userid, state)",

    // Wrong login passwords in a row by customer; a number locked by too many waits until locked_until.
    R"(CREATE TABLE IF NOT EXISTS login_attempts (
        userid TEXT PRIMARY KEY REFERENCES customers(userid),
        wrong_count INTEGER NOT NULL DEFAULT 0,
        locked_until INTEGER))",

    // SMS codes by number and purpose ("0" registration, "1" trade password, "2" login password, "" any),
    // with the peer address that asked for each.
    R"(CREATE TABLE IF NOT EXISTS sms_codes (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        phone TEXT NOT NULL,
        purpose TEXT NOT NULL,
        code TEXT NOT NULL,
        issued_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL,
        used INTEGER NOT NULL DEFAULT 0,
        wrong_count INTEGER NOT NULL DEFAULT 0,
        source TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX IF NOT EXISTS sms_codes_by_phone ON sms_codes(phone, id)",
    // The codes sent within the last minute, in all and by the address that asked.
    "CREATE INDEX IF NOT EXISTS sms_codes_by_time ON sms_codes(issued_at)",
    "CREATE INDEX IF NOT EXISTS sms_codes_by_source ON sms_codes(source, issued_at)",
    // Wrong SMS codes in a row by number, whatever the purpose; a number locked by too many waits until
    // locked_until.
    R"(CREATE TABLE IF NOT EXISTS sms_attempts (
        phone TEXT PRIMARY KEY,
        wrong_count INTEGER NOT NULL DEFAULT 0,
        locked_until INTEGER))",

    // The gold price in yuan per gram and its history; the current price is the latest row.
    R"(CREATE TABLE IF NOT EXISTS prices (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        at INTEGER NOT NULL,
        price TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS prices_by_time ON prices(at, id)",

    // Fee rates by code: activeG (buy), returnG (sell, with a minimum fee), solidG (fixed term).
    R"(CREATE TABLE IF NOT EXISTS fee_rates (
        rate_code TEXT PRIMARY KEY,
        rate TEXT NOT NULL,
        min_line TEXT NOT NULL DEFAULT ''))",

    // Purchase orders of current gold, fixed-term gold and physical gold.
    R"(CREATE TABLE IF NOT EXISTS orders (
        id TEXT PRIMARY KEY,
        userid TEXT NOT NULL REFERENCES customers(userid),
        buy_type TEXT NOT NULL,
        cast_price_type TEXT NOT NULL DEFAULT '',
        input_value TEXT NOT NULL DEFAULT '',
        gold_price TEXT NOT NULL,
        grams TEXT NOT NULL DEFAULT '0',
        fee_grams TEXT NOT NULL DEFAULT '0',
        money_due TEXT NOT NULL DEFAULT '0',
        coupon_id TEXT NOT NULL DEFAULT '',
        active_gold_used TEXT NOT NULL DEFAULT '0',
        term_product_id TEXT NOT NULL DEFAULT '',
        product_id TEXT NOT NULL DEFAULT '',
        amount INTEGER NOT NULL DEFAULT 1,
        take_type TEXT NOT NULL DEFAULT '',
        address_id TEXT NOT NULL DEFAULT '',
        bank_card TEXT NOT NULL DEFAULT '',
        coupon_grams TEXT NOT NULL DEFAULT '0',
        coupon_value TEXT NOT NULL DEFAULT '',
        fee_money TEXT NOT NULL DEFAULT '0',
        state TEXT NOT NULL CHECK (state IN ('PENDING_PAYMENT', 'PAID', 'CANCELLED', 'EXPIRED')),
        created_at INTEGER NOT NULL,
        paid_at INTEGER,
        expires_at INTEGER NOT NULL DEFAULT 0,
        pay_token TEXT UNIQUE,
        receiver TEXT NOT NULL DEFAULT '',
        receiver_phone TEXT NOT NULL DEFAULT '',
        receiver_address TEXT NOT NULL DEFAULT '',
        form TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX IF NOT EXISTS orders_by_customer ON orders(userid, created_at)",
    "CREATE INDEX IF NOT EXISTS orders_by_state ON orders(state, expires_at)",

    // Sales of current gold for money paid to the bound card.
    R"(CREATE TABLE IF NOT EXISTS sales (
        id TEXT PRIMARY KEY,
        userid TEXT NOT NULL REFERENCES customers(userid),
        created_at INTEGER NOT NULL,
        grams TEXT NOT NULL,
        gold_price TEXT NOT NULL,
        rate TEXT NOT NULL,
        fee TEXT NOT NULL,
        income TEXT NOT NULL,
        arrival_at INTEGER NOT NULL,
        status TEXT NOT NULL DEFAULT '1'))",

    // Fixed-term products and the holdings bought from them.
    R"(CREATE TABLE IF NOT EXISTS term_products (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        rate TEXT NOT NULL,
        days INTEGER NOT NULL,
        max_grams TEXT NOT NULL,
        sold_grams TEXT NOT NULL DEFAULT '0',
        once_only INTEGER NOT NULL DEFAULT 0,
        sort INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS term_holdings (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        userid TEXT NOT NULL REFERENCES customers(userid),
        product_id TEXT NOT NULL REFERENCES term_products(id),
        order_id TEXT NOT NULL DEFAULT '',
        grams TEXT NOT NULL,
        rate TEXT NOT NULL,
        begin_at INTEGER NOT NULL,
        end_at INTEGER NOT NULL,
        expected_profit TEXT NOT NULL,
        settled INTEGER NOT NULL DEFAULT 0))",

    // Coupon campaigns (offers) and the coupons issued to customers.
    R"(CREATE TABLE IF NOT EXISTS coupon_offers (
        id TEXT PRIMARY KEY,
        title TEXT NOT NULL,
        content TEXT NOT NULL,
        url TEXT NOT NULL DEFAULT '',
        is_invitation INTEGER NOT NULL DEFAULT 0,
        coupon_name TEXT NOT NULL DEFAULT '',
        coupon_type TEXT NOT NULL DEFAULT '2',
        cost_type TEXT NOT NULL DEFAULT '1',
        cost TEXT NOT NULL DEFAULT '0',
        coupon_content TEXT NOT NULL DEFAULT '',
        product_types TEXT NOT NULL DEFAULT '1,2,3',
        min_order TEXT NOT NULL DEFAULT '0',
        validity_days INTEGER NOT NULL DEFAULT 30,
        sort INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS offer_claims (
        offer_id TEXT NOT NULL REFERENCES coupon_offers(id),
        userid TEXT NOT NULL REFERENCES customers(userid),
        claimed_at INTEGER NOT NULL,
        PRIMARY KEY (offer_id, userid)))",
    R"(CREATE TABLE IF NOT EXISTS coupons (
        id TEXT PRIMARY KEY,
        userid TEXT NOT NULL REFERENCES customers(userid),
        offer_id TEXT NOT NULL DEFAULT '',
        name TEXT NOT NULL,
        coupon_type TEXT NOT NULL,
        cost_type TEXT NOT NULL,
        cost TEXT NOT NULL,
        content TEXT NOT NULL DEFAULT '',
        product_types TEXT NOT NULL DEFAULT '1,2,3',
        min_order TEXT NOT NULL DEFAULT '0',
        issued_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL,
        state TEXT NOT NULL DEFAULT 'unused' CHECK (state IN ('unused', 'used', 'expired')),
        used_order_id TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX IF NOT EXISTS coupons_by_customer ON coupons(userid, state)",

    // Red packets: a sending splits its total into shares that friends claim by phone and then open.
    R"(CREATE TABLE IF NOT EXISTS red_packets (
        id TEXT PRIMARY KEY,
        sender_userid TEXT NOT NULL REFERENCES customers(userid),
        type TEXT NOT NULL CHECK (type IN ('1', '2')),
        total_grams TEXT NOT NULL,
        num INTEGER NOT NULL,
        remarks TEXT NOT NULL,
        created_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL,
        refunded_at INTEGER))",
    R"(CREATE TABLE IF NOT EXISTS red_packet_shares (
        id TEXT PRIMARY KEY,
        packet_id TEXT NOT NULL REFERENCES red_packets(id),
        seq INTEGER NOT NULL,
        grams TEXT NOT NULL,
        claimer_phone TEXT,
        claimed_at INTEGER,
        opened_at INTEGER,
        status TEXT NOT NULL DEFAULT '0' CHECK (status IN ('0', '1', '2')),
        UNIQUE (packet_id, seq)))",
    "CREATE INDEX IF NOT EXISTS red_packet_shares_by_claimer ON red_packet_shares(claimer_phone)",

    // Invitations: who brought whom, and the reward once the friend's first trade is done.
    R"(CREATE TABLE IF NOT EXISTS invitations (
        invitee_userid TEXT PRIMARY KEY REFERENCES customers(userid),
        inviter_userid TEXT NOT NULL REFERENCES customers(userid),
        registered_at INTEGER NOT NULL,
        reward_value TEXT NOT NULL DEFAULT '',
        rewarded_at INTEGER))",

    kIdCounters,

    // Delivery addresses.
    R"(CREATE TABLE IF NOT EXISTS addresses (
        id TEXT PRIMARY KEY,
        userid TEXT NOT NULL REFERENCES customers(userid),
        name TEXT NOT NULL,
        phone TEXT NOT NULL,
        address TEXT NOT NULL,
        idnumber TEXT NOT NULL DEFAULT '',
        post_code TEXT NOT NULL DEFAULT '',
        created_at INTEGER NOT NULL))",

    // Cities and stores for pick-up, and visit bookings.
    R"(CREATE TABLE IF NOT EXISTS cities (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        sort INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS stores (
        id TEXT PRIMARY KEY,
        city_id TEXT NOT NULL REFERENCES cities(id),
        name TEXT NOT NULL,
        phone TEXT NOT NULL,
        address TEXT NOT NULL,
        opentime TEXT NOT NULL,
        sort INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS store_bookings (
        userid TEXT NOT NULL REFERENCES customers(userid),
        store_id TEXT NOT NULL REFERENCES stores(id),
        day TEXT NOT NULL,
        booked_at INTEGER NOT NULL,
        PRIMARY KEY (userid, store_id)))",

    // Physical gold products.
    R"(CREATE TABLE IF NOT EXISTS products (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        des TEXT NOT NULL DEFAULT '',
        product_type TEXT NOT NULL,
        quality TEXT NOT NULL DEFAULT '',
        weight TEXT NOT NULL,
        labour TEXT NOT NULL DEFAULT '0',
        carriage TEXT NOT NULL DEFAULT '0',
        insureance TEXT NOT NULL DEFAULT '0',
        content TEXT NOT NULL DEFAULT '',
        size TEXT NOT NULL DEFAULT '',
        valuation_type INTEGER NOT NULL DEFAULT 2,
        market_price TEXT NOT NULL DEFAULT '',
        sort INTEGER NOT NULL DEFAULT 0))",

    // Delivery orders made by paid physical-gold orders, with their progress steps.
    R"(CREATE TABLE IF NOT EXISTS delivery_orders (
        id TEXT PRIMARY KEY,
        order_id TEXT NOT NULL REFERENCES orders(id),
        userid TEXT NOT NULL REFERENCES customers(userid),
        product_id TEXT NOT NULL REFERENCES products(id),
        num INTEGER NOT NULL,
        grams TEXT NOT NULL,
        user_gold TEXT NOT NULL DEFAULT '0',
        user_coupon TEXT NOT NULL DEFAULT '',
        user_cash TEXT NOT NULL DEFAULT '0',
        total_price TEXT NOT NULL DEFAULT '0',
        take_type TEXT NOT NULL,
        receiver TEXT NOT NULL,
        phone TEXT NOT NULL,
        address TEXT NOT NULL,
        status_text TEXT NOT NULL,
        created_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS delivery_steps (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        delivery_id TEXT NOT NULL REFERENCES delivery_orders(id),
        des TEXT NOT NULL,
        at INTEGER NOT NULL))",

    // Daily sign-ins (Beijing calendar days).
    R"(CREATE TABLE IF NOT EXISTS sign_ins (
        userid TEXT NOT NULL REFERENCES customers(userid),
        day TEXT NOT NULL,
        reward TEXT NOT NULL,
        at INTEGER NOT NULL,
        PRIMARY KEY (userid, day)))",

    // Price alerts ("0" on, "1" off) per customer, with the device they were set from.
    R"(CREATE TABLE IF NOT EXISTS price_alerts (
        userid TEXT PRIMARY KEY REFERENCES customers(userid),
        device_id TEXT NOT NULL DEFAULT '',
        maxpriceon TEXT NOT NULL,
        maxprice TEXT NOT NULL,
        minpriceon TEXT NOT NULL,
        minprice TEXT NOT NULL,
        updated_at INTEGER NOT NULL))",

    // Feedback texts.
    R"(CREATE TABLE IF NOT EXISTS feedback (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        userid TEXT NOT NULL REFERENCES customers(userid),
        text TEXT NOT NULL,
        at INTEGER NOT NULL))",

    // News articles ("1" gold news, "0" expert reviews), served as pages and listed by the news actions.
    R"(CREATE TABLE IF NOT EXISTS news (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        news_type TEXT NOT NULL,
        title TEXT NOT NULL,
        published_at INTEGER NOT NULL,
        body TEXT NOT NULL))",

    // The home screens' promotional images ("1" account tab, "2" game, other: a web page).
    R"(CREATE TABLE IF NOT EXISTS banners (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        sort INTEGER NOT NULL,
        image_path TEXT NOT NULL,
        type TEXT NOT NULL,
        skip_url TEXT NOT NULL))",
};

const char* const kTableNames[] = {
    "config",
    "customers",
    "balances",
    "gold_ledger",
    "profits",
    "sessions",
    "sms_codes",
    "sms_attempts",
    "prices",
    "fee_rates",
    "orders",
    "sales",
    "term_products",
    "term_holdings",
    "coupon_offers",
    "offer_claims",
    "coupons",
    "red_packets",
    "red_packet_shares",
    "invitations",
    "id_counters",
    "addresses",
    "cities",
    "stores",
    "store_bookings",
    "products",
    "delivery_orders",
    "delivery_steps",
    "sign_ins",
    "price_alerts",
    "feedback",
    "news",
    "banners",
};

// What brings a store of each earlier version one version up; tables that are new in a version come
// from kTables, which createSchema runs after the steps.
struct Migration {
    int from;
    std::vector<const char*> statements;
};

const Migration kMigrations[] = {
    // Orders keep a copy of their receiver; pending physical-gold orders take it from their address or
    // store as it is now.
    {2,
     {"ALTER TABLE orders ADD COLUMN receiver TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE orders ADD COLUMN receiver_phone TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE orders ADD COLUMN receiver_address TEXT NOT NULL DEFAULT ''",
      "UPDATE orders SET receiver = a.name, receiver_phone = a.phone, receiver_address = a.address "
      "FROM addresses AS a WHERE orders.buy_type = '3' AND orders.take_type = '2' "
      "AND a.id = orders.address_id AND a.userid = orders.userid",
      "UPDATE orders SET receiver = s.name, receiver_phone = s.phone, receiver_address = s.address "
      "FROM stores AS s WHERE orders.buy_type = '3' AND orders.take_type = '1' AND s.id = orders.address_id",
      // Address ids go on from the highest one given so far.
      kIdCounters,
      "INSERT INTO id_counters (name, value) SELECT 'address', MAX(CAST(id AS INTEGER)) FROM addresses "
      "HAVING COUNT(*) > 0"}},
    // Wrong SMS codes are counted by code (sms_attempts, by number, is new); a trade-password check names
    // its session (a check made before is taken by no session).
    {3,
     {"ALTER TABLE sms_codes ADD COLUMN wrong_count INTEGER NOT NULL DEFAULT 0",
      "ALTER TABLE customers ADD COLUMN trade_verified_token TEXT NOT NULL DEFAULT ''"}},
    // Orders keep their terms and figures, not the request that placed them, and name the form of body
    // that did (pending orders are priced again when paid); the form is read from the request while it
    // is still there. Physical gold: the older delivery form is the shape of its body ("goldNum" and no
    // "netMoney"). Current and fixed-term gold: the older long form came by an action of its own, and
    // its body may carry any of the current form's keys; the current form's order kept the reading its
    // body named ("buyCastPriceType", "buyPrice"), so any other body is the long form's.
    {4,
     {"ALTER TABLE orders ADD COLUMN form TEXT NOT NULL DEFAULT ''",
      "UPDATE orders SET form = 'older' WHERE buy_type = '3' AND json_valid(request_body) AND "
      "json_extract(request_body, '$.netMoney') IS NULL AND json_extract(request_body, '$.goldNum') IS NOT "
      "NULL",
      "UPDATE orders SET form = 'long' WHERE buy_type IN ('1', '2') AND json_valid(request_body) AND "
      "(json_extract(request_body, '$.goldNum') IS NOT NULL OR "
      "json_extract(request_body, '$.originalPrice') IS NOT NULL) AND "
      "NOT coalesce(json_extract(request_body, '$.buyCastPriceType') = cast_price_type AND "
      "json_extract(request_body, '$.buyPrice') = input_value, 0)",
      "ALTER TABLE orders DROP COLUMN request_body",
      // The base data's newcomer offers named no kind of order, so their coupons fitted none: the 5-yuan
      // one is for current gold, the 0.05 g one for every kind.
      "UPDATE coupon_offers SET product_types = CASE id WHEN 'OF2' THEN '1' ELSE '1,2,3' END "
      "WHERE id IN ('OF2', 'OF3') AND product_types = ''",
      "UPDATE coupons SET product_types = CASE offer_id WHEN 'OF2' THEN '1' ELSE '1,2,3' END "
      "WHERE offer_id IN ('OF2', 'OF3') AND product_types = ''"}},
    // SMS codes name the address that asked for them (codes sent before name none).
    {5, {"ALTER TABLE sms_codes ADD COLUMN source TEXT NOT NULL DEFAULT ''"}},
};

} // namespace

int oldestMigratableVersion() {
    return kMigrations[0].from;
}

void migrateSchema(SQLite::Database& db, int from) {
    SQLite::Transaction transaction(db);
    for (const Migration& step : kMigrations) {
        if (step.from < from) continue;
        for (const char* statement : step.statements)
            db.exec(statement);
    }
    for (const char* statement : kTables)
        db.exec(statement);
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.commit();
}

void createSchema(SQLite::Database& db) {
    SQLite::Transaction transaction(db);
    for (const char* statement : kTables)
        db.exec(statement);
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.commit();
}

void dropSchema(SQLite::Database& db) {
    db.exec("PRAGMA foreign_keys = OFF");
    SQLite::Transaction transaction(db);
    for (const char* table : kTableNames)
        db.exec(std::string("DROP TABLE IF EXISTS ") + table);
    db.exec("PRAGMA user_version = 0");
    transaction.commit();
    db.exec("PRAGMA foreign_keys = ON");
}

int storedSchemaVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

} // namespace gateway
