/*
 * Turns a JSON manifest into checked picture descriptions and derives the pixel sizes and file
 * names that follow from them. loadManifest parses the file, hands each entry to readEntry and
 * stops at the first fault, so a caller gets the complete list, or nothing and a message.
 * pixelWidth, pixelHeight and fileName do no checks of their own and rely on what readEntry has
 * accepted. The base name, stripped of extension and scale suffix, is the key that keeps pictures
 * apart.
 */
#include "resources/generator/ImageSpec.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>

namespace resgen {

namespace {

// The length test must come first: with a tail longer than the text the unsigned subtraction would
// wrap round.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads an optional colour member; false when present but not a colour.
bool readColour(const nlohmann::json& entry, const char* key, std::optional<Colour>& out) {
    // A missing member is fine and leaves `out` empty, while null or a number counts as present
    // and fails.
    if (!entry.contains(key)) return true;
    if (!entry[key].is_string()) return false;
    out = Colour::parse(entry[key].get<std::string>());
    return out.has_value();
}

// A member of another type gives the fallback and does not throw, unlike entry.value() in
// readEntry.
std::string readText(const nlohmann::json& entry, const char* key, const std::string& fallback = {}) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::optional<ImageSpec> readEntry(const nlohmann::json& entry, std::string& error) {
    ImageSpec spec;
    spec.name = readText(entry, "name");
    if (spec.name.empty()) {
        error = "an entry without a name";
        return std::nullopt;
    }
    auto fail = [&](const std::string& what) {
        error = spec.name + ": " + what;
        return std::nullopt;
    };
    const auto& size = entry.value("size", nlohmann::json());
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number())
        return fail("size must be [width, height]");
    spec.width = size[0].get<double>();
    spec.height = size[1].get<double>();
    spec.scale = entry.value("scale", 2);
    if (spec.width <= 0 || spec.height <= 0 || (spec.scale != 2 && spec.scale != 3))
        return fail("bad size or scale");
    // Fractional points are accepted only if they land on whole pixels: 33.5 at scale 2 gives 67,
    // but at scale 3 it gives 100.5 and is refused. The tolerance absorbs floating-point rounding.
    if (std::abs(spec.width * spec.scale - std::round(spec.width * spec.scale)) > 1e-9 ||
        std::abs(spec.height * spec.scale - std::round(spec.height * spec.scale)) > 1e-9)
        return fail("size is not a whole number of pixels");
    for (const auto& spelling : entry.value("spellings", nlohmann::json::array())) {
        if (!spelling.is_string()) return fail("spellings must be texts");
        spec.spellings.push_back(spelling.get<std::string>());
    }
    spec.format = readText(entry, "format", "png");
    if (spec.format != "png" && spec.format != "jpg") return fail("format must be png or jpg");
    spec.kind = readText(entry, "kind");
    spec.shape = readText(entry, "shape");
    spec.radius = entry.value("radius", -1.0);
    spec.inset = entry.value("inset", 0.0);
    spec.motif = readText(entry, "motif");
    spec.symbol = readText(entry, "symbol");
    spec.text = readText(entry, "text");
    spec.subtitle = readText(entry, "subtitle");
    // Read through an optional because spec.ink is a plain colour, whose black default must
    // survive when the member is absent.
    std::optional<Colour> ink;
    if (!readColour(entry, "fill", spec.fill) || !readColour(entry, "fill2", spec.fill2) ||
        !readColour(entry, "border", spec.border) || !readColour(entry, "ink", ink) ||
        !readColour(entry, "ink2", spec.ink2))
        return fail("a colour is not #RRGGBB or #RRGGBBAA");
    if (ink) spec.ink = *ink;
    return spec;
}

} // namespace

// Rounds because the product may fall a hair below the whole number, where a bare cast would lose
// a pixel.
int ImageSpec::pixelWidth() const {
    return static_cast<int>(std::lround(width * scale));
}

int ImageSpec::pixelHeight() const {
    return static_cast<int>(std::lround(height * scale));
}

std::string ImageSpec::baseName(const std::string& spelling) {
    std::string base = spelling;
    for (const char* ext : {".png", ".jpg", ".jpeg"})
        if (endsWith(base, ext)) {
            base.resize(base.size() - std::char_traits<char>::length(ext));
            break;
        }
    if (endsWith(base, "@2x") || endsWith(base, "@3x")) base.resize(base.size() - 3);
    return base;
}

std::vector<std::string> ImageSpec::baseNames() const {
    std::vector<std::string> bases{baseName(name)};
    for (const auto& spelling : spellings) {
        std::string base = baseName(spelling);
        bool known = false;
        for (const auto& b : bases)
            known = known || b == base;
        if (!known) bases.push_back(base);
    }
    return bases;
}

std::string ImageSpec::fileName(const std::string& base) const {
    return base + "@" + std::to_string(scale) + "x." + format;
}

std::optional<std::vector<ImageSpec>> loadManifest(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test below.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("images") || !json["images"].is_array()) {
        error = path + " is not a manifest";
        return std::nullopt;
    }
    std::vector<ImageSpec> specs;
    std::set<std::string> bases;
    for (const auto& entry : json["images"]) {
        if (!entry.is_object()) {
            error = "an entry is not an object";
            return std::nullopt;
        }
        std::optional<ImageSpec> spec;
        try {
            spec = readEntry(entry, error);
        } catch (const nlohmann::json::exception&) {
            // The throw left `spec` empty, so the check below ends the load.
            error = readText(entry, "name") + ": a member has the wrong type";
        }
        if (!spec) return std::nullopt;
        for (const auto& base : spec->baseNames())
            if (!bases.insert(base).second) {
                error = "the name " + base + " is given to two pictures";
                return std::nullopt;
            }
        specs.push_back(std::move(*spec));
    }
    return specs;
}

} // namespace resgen
