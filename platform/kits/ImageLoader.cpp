/*
 * Serves pictures from a bounded memory cache or, failing that, from an HTTP transfer shared by
 * those who ask for the same address. setImage ties a request to a view and loadImage needs none,
 * but both meet in fetch, which queues completions by address until deliver answers them together.
 * Two counters sort out late answers: the generation tells a view's newest request from an older
 * one, and the epoch marks transfers begun before a reset. A completion can run before the call
 * returns, as on a cache hit.
 */
#include "platform/kits/ImageLoader.h"

#include "platform/ui/ResourceResolver.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

#include <algorithm>

namespace kits {

namespace {

bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The scale a picture's file name announces ("banner@2x.png"), query and fragment aside.
double scaleOfAddress(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    return ui::ResourceResolver::scaleOfName(path.substr(path.find_last_of('/') + 1));
}

} // namespace

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

void ImageLoader::reset() {
    m_cache.clear();
    m_cacheOrder.clear();
    m_waiting.clear();
    m_viewRequests.clear();
    m_transfersStarted = 0;
    // Callbacks already handed out may still arrive; the new epoch makes them return before they
    // touch the emptied maps.
    ++m_epoch;
}

void ImageLoader::setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                           std::shared_ptr<const ui::Image> placeholder, const Completion& completion) {
    if (!view) return;
    // Comes before the early returns, or an older answer could later replace the cached picture or
    // placeholder set here.
    cancel(*view);
    if (auto cached = cachedImage(url)) {
        view->setImage(cached);
        if (completion) completion(cached, {});
        return;
    }
    view->setImage(std::move(placeholder));
    if (!isWebAddress(url)) {
        if (completion) completion(nullptr, url.empty() ? "no address" : "not a web address");
        return;
    }
    pruneViewRequests();
    unsigned generation = ++m_generation;
    // Entered before fetch, which can deliver before it returns when there is neither client nor
    // run loop.
    m_viewRequests[view.get()] = {view, url, generation};
    std::weak_ptr<ui::ImageView> weak = view;
    fetch(url, [this, weak, generation, completion](const std::shared_ptr<const ui::Image>& image,
                                                    const std::string& error) {
        // The map is keyed by raw address, which a later view may occupy, so the weak pointer is
        // checked first and the generation settles the rest. A superseded request gets no
        // completion call, though its picture is still cached.
        auto target = weak.lock();
        if (!target) return;
        auto request = m_viewRequests.find(target.get());
        if (request == m_viewRequests.end() || request->second.generation != generation) return; // superseded
        m_viewRequests.erase(request);
        if (image) target->setImage(image);
        if (completion) completion(image, error);
    });
}

void ImageLoader::cancel(const ui::ImageView& view) {
    m_viewRequests.erase(&view);
}

void ImageLoader::loadImage(const std::string& url, Completion completion) {
    if (auto cached = cachedImage(url)) {
        if (completion) completion(cached, {});
        return;
    }
    if (!isWebAddress(url)) {
        if (completion) completion(nullptr, url.empty() ? "no address" : "not a web address");
        return;
    }
    fetch(url, std::move(completion));
}

void ImageLoader::fetch(const std::string& url, Completion completion) {
    auto& waiting = m_waiting[url];
    waiting.push_back(std::move(completion));
    if (waiting.size() > 1) return; // joins the transfer on its way
    auto& environment = foundation::Environment::current();
    unsigned epoch = m_epoch;
    if (!environment.httpClient) {
        if (environment.runLoop)
            environment.runLoop->post([this, url, epoch] {
                if (epoch == m_epoch) deliver(url, nullptr, "no network");
            });
        else
            deliver(url, nullptr, "no network");
        return;
    }
    ++m_transfersStarted;
    environment.httpClient->get(url, [this, url, epoch](const net::HttpResult& result) {
        if (epoch != m_epoch) return;
        if (!result.succeeded()) {
            deliver(url, nullptr,
                    result.transportFailed() ? result.error : "HTTP " + std::to_string(result.status));
            return;
        }
        auto image = ui::Image::fromData(result.body, scaleOfAddress(url), url);
        // Cached before delivery, so a completion that asks for the same address again is served
        // from memory.
        if (image) remember(url, image);
        deliver(url, image, image ? std::string() : "not a picture");
    });
}

void ImageLoader::deliver(const std::string& url, const std::shared_ptr<const ui::Image>& image,
                          const std::string& error) {
    auto it = m_waiting.find(url);
    if (it == m_waiting.end()) return;
    // Moved out and erased first: a completion may call fetch for this address, which must start a
    // fresh entry instead of growing the list being walked.
    std::vector<Completion> completions = std::move(it->second);
    m_waiting.erase(it);
    for (const auto& completion : completions)
        if (completion) completion(image, error);
}

void ImageLoader::remember(const std::string& url, const std::shared_ptr<const ui::Image>& image) {
    // The order gains an entry only when the cache does, which keeps both in step. Eviction goes
    // by arrival, not by last use: the 101st address pushes out the first.
    if (m_cache.emplace(url, image).second) m_cacheOrder.push_back(url);
    while (m_cacheOrder.size() > kMemoryCacheCapacity) {
        m_cache.erase(m_cacheOrder.front());
        m_cacheOrder.pop_front();
    }
}

std::shared_ptr<const ui::Image> ImageLoader::cachedImage(const std::string& url) const {
    auto it = m_cache.find(url);
    return it == m_cache.end() ? nullptr : it->second;
}

void ImageLoader::clearMemoryCache() {
    m_cache.clear();
    m_cacheOrder.clear();
}

// Forgets requests of views that are gone.
void ImageLoader::pruneViewRequests() {
    std::erase_if(m_viewRequests, [](const auto& entry) { return entry.second.view.expired(); });
}

} // namespace kits
