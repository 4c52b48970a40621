// resgen: draws every picture of the image manifest into the resource folder.
//
//   resgen MANIFEST OUTPUT_FOLDER
//
// Each picture is written as "<name>@<scale>x.<png|jpg>" under its canonical name and under every
// other base name screens use for it, and "images.json" lists each base name with its size in
// points for the application's resource resolver. Files of pictures no longer listed are removed.

#include "resources/generator/ImageEncoder.h"
#include "resources/generator/ImagePainter.h"
#include "resources/generator/ImageSpec.h"

#include <nlohmann/json.hpp>

#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace fs = std::filesystem;
using resgen::ImageSpec;

namespace {

// Writes to a neighbouring name and renames it over the target, so a write that fails here returns
// with the earlier file still in place.
bool writeFile(const fs::path& path, const std::string& bytes) {
    fs::path temporary = path;
    temporary += ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

// The encoded file of one picture, or empty with `error` set.
std::string drawPicture(const ImageSpec& spec, std::string& error) {
    bool opaque = spec.format == "jpg";
    cairo_surface_t* surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                          spec.pixelWidth(), spec.pixelHeight());
    cairo_t* cr = cairo_create(surface);
    // RGB24 has no alpha and a new surface starts out black, so a white ground is laid for
    // whatever the picture leaves uncovered.
    if (opaque) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    std::string bytes;
    if (resgen::ImagePainter(cr, spec).paint(error))
        bytes = opaque ? resgen::ImageEncoder::jpeg(surface) : resgen::ImageEncoder::png(surface);
    // The encoder calls are not handed `error`, so an empty result from them gets its message
    // here; a message from the painter is kept.
    if (bytes.empty() && error.empty()) error = spec.name + ": cannot encode";
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return bytes;
}

// A picture this generator writes: "name@2x.png", "name@3x.jpg".
bool isGeneratedPicture(const std::string& name) {
    for (const char* ending : {"@2x.png", "@3x.png", "@2x.jpg", "@3x.jpg"})
        if (name.ends_with(ending)) return true;
    return false;
}

void removeStaleFiles(const fs::path& folder, const std::set<std::string>& written) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && isGeneratedPicture(name) && !written.count(name))
            fs::remove(entry.path());
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* const usage = "usage: resgen MANIFEST OUTPUT_FOLDER\n"
                              "  draws the pictures the manifest lists into the folder (run by the build)\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    // A leading dash is taken for an unknown option, not a path. Wrong usage exits with 2, a
    // failed manifest, picture or write with 1.
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    std::string error;
    auto specs = resgen::loadManifest(argv[1], error);
    if (!specs) {
        std::cerr << "resgen: " << error << "\n";
        return 1;
    }
    fs::path folder = argv[2];
    fs::create_directories(folder);

    nlohmann::json sizes = nlohmann::json::object();
    std::set<std::string> written;
    // A failure in this loop returns before the clean-up and the index below, so stale files and
    // the earlier images.json stay, though pictures already written have been replaced.
    for (const ImageSpec& spec : *specs) {
        std::string bytes = drawPicture(spec, error);
        if (bytes.empty()) {
            std::cerr << "resgen: " << error << "\n";
            return 1;
        }
        // The picture is drawn and encoded once; the same bytes go out under each of its base
        // names.
        for (const std::string& base : spec.baseNames()) {
            std::string file = spec.fileName(base);
            if (!writeFile(folder / file, bytes)) {
                std::cerr << "resgen: cannot write " << (folder / file).string() << "\n";
                return 1;
            }
            written.insert(file);
            // Two numbers in braces become a JSON array, so a picture of 33.5 by 20 points is
            // listed as [33.5, 20.0]. These are points, not pixels, whatever the scale.
            sizes[base] = {spec.width, spec.height};
        }
    }
    // Must wait until `written` is complete, or it would delete current pictures the loop had not
    // reached yet.
    removeStaleFiles(folder, written);
    // Comes last, so the index is replaced only once the pictures it names have been written.
    if (!writeFile(folder / "images.json", sizes.dump(1) + "\n")) {
        std::cerr << "resgen: cannot write images.json\n";
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "resgen: " << specs->size() << " pictures, " << written.size() << " files in " << seconds
              << " s\n";
    return 0;
}
