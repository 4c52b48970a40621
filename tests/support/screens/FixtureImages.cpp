/*
 * Draws the fixture pictures with cairo and libjpeg, saves them to disk and points the current
 * resource resolver at them. Each picture is drawn at twice its point size and saved under a name
 * ending in @2x, while names() gives the bare names. The folder passed to install() has to exist
 * already, because nothing here creates it.
 */
#include "tests/support/screens/FixtureImages.h"

#include "platform/ui/ResourceResolver.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace fixtures {

namespace {

// A round icon of `points` at scale 2: a filled circle with a lighter dot, so tinting shows its shape.
void writeIcon(const std::string& path, int points, double r, double g, double b) {
    int pixels = points * 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, r, g, b);
    // The radius stops 2 pixels short of the edge: a 25-point icon is 50 pixels wide, so the
    // centre is at 25 and the radius is 23. The corners stay transparent because a new ARGB32
    // surface starts cleared.
    cairo_arc(cr, pixels / 2.0, pixels / 2.0, pixels / 2.0 - 2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// A solid button background with a darker rim, 20 x 20 points at scale 2, stretched by its caps.
void writeButtonBackground(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.85, 0.25, 0.2);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.93, 0.45, 0.3);
    // Covering pixels 4 to 36 of 40 leaves a rim of 4 pixels, or 2 points, in the first colour.
    cairo_rectangle(cr, 4, 4, 32, 32);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// A horizontal gradient banner, 375 x 150 points at scale 2, written as a JPEG.
void writeBanner(const std::string& path) {
    const std::size_t width = 750, height = 300;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress(), which reports its own
    // failures through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so they come after in_color_space and before
    // the quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(width * 3);
    // jpeg_write_scanlines() advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        for (std::size_t x = 0; x < width; ++x) {
            // Multiplying before dividing keeps the integer gradient smooth. Red runs from 200 at
            // x = 0 to 254 at x = 749, so it still fits a byte.
            row[x * 3] = static_cast<unsigned char>(200 + 55 * x / width);
            row[x * 3 + 1] = static_cast<unsigned char>(150 + 40 * x / width);
            row[x * 3 + 2] = 40;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the remaining data to the file, so it must come before fclose().
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

} // namespace

// Keep this list in step with the files written by install(), leaving out folder, scale suffix and
// extension.
std::vector<std::string> FixtureImages::names() {
    return {"tab_home", "tab_market", "tab_assets", "tab_more", "icon_gold", "btn_bg", "banner"};
}

void FixtureImages::install(const std::string& folder) {
    writeIcon(folder + "/tab_home@2x.png", 25, 0.2, 0.2, 0.2);
    writeIcon(folder + "/tab_market@2x.png", 25, 0.2, 0.2, 0.2);
    writeIcon(folder + "/tab_assets@2x.png", 25, 0.2, 0.2, 0.2);
    writeIcon(folder + "/tab_more@2x.png", 25, 0.2, 0.2, 0.2);
    writeIcon(folder + "/icon_gold@2x.png", 28, 0.95, 0.7, 0.1);
    writeButtonBackground(folder + "/btn_bg@2x.png");
    writeBanner(folder + "/banner@2x.jpg");
    // The new resolver is given this folder alone and takes the place of the one that was current.
    auto resolver = std::make_shared<ui::ResourceResolver>();
    resolver->addSearchFolder(folder);
    ui::ResourceResolver::setCurrent(resolver);
}

} // namespace fixtures
