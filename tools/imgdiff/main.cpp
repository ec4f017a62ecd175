// Compares a screenshot with its reference: exits 0 when they match within the
// tolerance, 1 when not (writing a diff image when asked), 2 on bad input.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <optional>

#include "platform/sdl/png_image.hpp"

namespace {

// The part x, y, w, h (pixels, clipped to the image).
engine::RgbaImage crop(const engine::RgbaImage& m_image, const std::array<int, 4>& m_box) {
    // Each end is clamped no lower than its start, so a box outside the image gives an empty part,
    // never a negative size. In an image 100 wide, x 90 with w 20 gives 90..100, and x -5 with w
    // 20 gives 0..15.
    const int x0 = std::clamp(m_box[0], 0, m_image.width);
    const int y0 = std::clamp(m_box[1], 0, m_image.height);
    const int x1 = std::clamp(m_box[0] + m_box[2], x0, m_image.width);
    const int y1 = std::clamp(m_box[1] + m_box[3], y0, m_image.height);
    engine::RgbaImage part{x1 - x0, y1 - y0, {}};
    for (int y = y0; y < y1; ++y) {
        // Rows are packed, 4 bytes a pixel. The cast comes first so that the offset is computed in
        // the wide type.
        const auto row = m_image.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * m_image.width + x0) * 4;
        part.pixels.insert(part.pixels.end(), row, row + static_cast<std::ptrdiff_t>(part.width) * 4);
    }
    return part;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"chipstorm-imgdiff: compare two PNG images within a tolerance"};
    std::string actual_file, expected_file, diff_file;
    double max_mean = 2.0;
    double max_share = 0.01;
    int threshold = 32;
    cli.add_option("actual", actual_file, "the new image")->required();
    cli.add_option("expected", expected_file, "the reference image")->required();
    cli.add_option("--diff", diff_file, "write the differing pixels in red over the reference here");
    cli.add_option("--max-mean", max_mean, "largest mean absolute channel difference (0..255)");
    cli.add_option("--max-share", max_share, "largest share of pixels that differ (0..1)");
    cli.add_option("--threshold", threshold, "a pixel differs when a channel is off by more than this");
    std::optional<std::array<int, 4>> region;
    cli.add_option("--region", region, "compare only this part: X Y W H in pixels")->delimiter(',');
    // Returns from main on a parse error or --help, with CLI11's own exit code.
    CLI11_PARSE(cli, argc, argv);

    std::string error;
    auto actual = engine::read_png(actual_file, error);
    // Read only if the first image loaded, so error still holds the first failure.
    auto expected = actual ? engine::read_png(expected_file, error) : std::nullopt;
    if (!actual || !expected) {
        std::cerr << "chipstorm-imgdiff: " << error << "\n";
        return 2;
    }
    // Images of different size stay whole: cropping both to one box could make them equal in size
    // and hide the mismatch.
    if (region && actual->width == expected->width && actual->height == expected->height) {
        actual = crop(*actual, *region);
        expected = crop(*expected, *region);
    }
    const engine::ImageDifference d = engine::compare_images(*actual, *expected, threshold);
    if (!d.same_size) {
        std::cout << "size differs: " << actual->width << "x" << actual->height << " against "
                  << expected->width << "x" << expected->height << "\n";
        return 1;
    }
    // Both limits must hold, and reaching one exactly still passes. The mean catches a slight
    // shift over the whole image, the share a few strongly wrong pixels: by default 100 of 10000
    // may be off by more than 32.
    const bool match = d.mean_channel_difference <= max_mean && d.differing_share <= max_share;
    char line[160];
    std::snprintf(line, sizeof line,
                  "%s: mean channel difference %.3f (max %.3f), differing pixels %.4f%% (max %.4f%%)",
                  match ? "match" : "MISMATCH", d.mean_channel_difference, max_mean,
                  d.differing_share * 100.0, max_share * 100.0);
    std::cout << line << "\n";
    // Written on a match too. A failed write is reported but leaves the exit code to the
    // comparison.
    if (!diff_file.empty() && !engine::write_png(diff_file, d.diff, error)) {
        std::cerr << "chipstorm-imgdiff: " << error << "\n";
    }
    return match ? 0 : 1;
}
