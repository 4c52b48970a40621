/*
 * Connects a run to its gateway's silence through two callbacks: the HTTP client reports a request
 * that is slow, and the driver asks whether to give up. Both capture this object, so the
 * destructor clears them, and the driver and the stream must outlive it.
 */
#include "app/GatewayWatch.h"

#include "app/GatewayTrouble.h"

#include "platform/foundation/Environment.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/Driver.h"

namespace {

// Seconds of real time without an answer before the run says that it is still waiting.
constexpr double kGatewayWatchNoticeSeconds = 3;

} // namespace

GatewayWatch::GatewayWatch(harness::Driver& driver, std::ostream& notices)
    : m_driver(driver), m_notices(notices) {
    if (auto client = foundation::Environment::current().httpClient)
        client->setWaitingNotice(kGatewayWatchNoticeSeconds,
                                 [this](const net::RequestRecord& request) { stillWaiting(request); });
    m_driver.setGiveUpCheck([this] { return gaveUp(); });
}

GatewayWatch::~GatewayWatch() {
    m_driver.setGiveUpCheck({});
    if (auto client = foundation::Environment::current().httpClient) client->setWaitingNotice(0, {});
}

bool GatewayWatch::gaveUp() const {
    // Once true, the result is kept and the request log is not searched again.
    if (!m_gaveUp) m_gaveUp = GatewayTrouble::timedOut(m_driver);
    return m_gaveUp;
}

void GatewayWatch::stillWaiting(const net::RequestRecord& request) {
    if (m_saidStillWaiting) return;
    // The flag is set only when a line was written, so a request that yields none leaves the
    // notice available for a later one.
    if (auto line = GatewayTrouble::stillWaiting(m_driver, request, kGatewayWatchNoticeSeconds)) {
        m_notices << *line << std::endl;
        m_saidStillWaiting = true;
    }
}
