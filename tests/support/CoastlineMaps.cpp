/*
 * Draws made-up pictures whose true coastline is known, and others that hold no map. LandMask
 * fills the coastline rings in pixel space; RenderMap and CityLightsPicture then colour pixels by
 * that mask, so both agree exactly with the calibration they are given. Blank supplies a zeroed,
 * hence black, buffer, and most drawing goes through Put, which clips. Each random picture seeds
 * its own generator with a fixed number, so a repeated call gives the same picture; adding,
 * dropping or reordering a draw changes what follows it.
 */
#include "support/CoastlineMaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace maputil::testing {
namespace {

using Rgb = std::array<int, 3>;

// Pixels outside the picture are dropped, so callers may run grid lines, labels and shapes over
// the edge unchecked.
void Put(TestPicture& p, int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) {
        return;
    }
    std::uint8_t* px = p.bytes.data() + (static_cast<std::size_t>(y) * p.width + x) * p.channels;
    // A grey picture has one channel and takes c[0] alone, so the caller must have put the grey
    // level there.
    for (int i = 0; i < p.channels; ++i) {
        px[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0, 255));
    }
}

TestPicture Blank(int width, int height, int channels) {
    return {width, height, channels,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * channels)};
}

// Each 8 x 8 block's cosine transform quantised in steps of `step`, as a JPEG of low quality.
void Compress(TestPicture& p, double step) {
    // The factors sqrt(1/8) for k = 0 and 1/2 otherwise make the basis orthonormal, so the same
    // function serves the transform and its inverse with no further scaling.
    const auto basis = [](int k, int n) {
        return (k == 0 ? std::sqrt(0.125) : 0.5) *
               std::cos((2 * n + 1) * k * std::numbers::pi / 16);
    };
    // Only whole blocks are treated. At a width of 635, 79 blocks cover 632 columns and the last 3
    // stay as they were.
    for (int by = 0; by + 8 <= p.height; by += 8) {
        for (int bx = 0; bx + 8 <= p.width; bx += 8) {
            for (int c = 0; c < p.channels; ++c) {
                const auto at = [&](int x, int y) -> std::uint8_t& {
                    return p
                        .bytes[(static_cast<std::size_t>(by + y) * p.width + bx + x) * p.channels +
                               c];
                };
                // The whole block's coefficients are gathered before the inverse below starts to
                // overwrite its pixels through `at`.
                double f[8][8] = {};
                for (int u = 0; u < 8; ++u) {
                    for (int v = 0; v < 8; ++v) {
                        double s = 0;
                        for (int y = 0; y < 8; ++y) {
                            for (int x = 0; x < 8; ++x) {
                                s += basis(u, x) * basis(v, y) * (at(x, y) - 128.0);
                            }
                        }
                        // The step grows with frequency: at step 40 it is 40 for u = v = 0 but 320
                        // for u = v = 7. A coefficient of 50 becomes 40 in the first case and 0 in
                        // the second, which blurs fine detail and leaves ripples at edges.
                        const double q = step * (1 + (u + v) / 2.0);
                        f[v][u] = std::round(s / q) * q;
                    }
                }
                for (int y = 0; y < 8; ++y) {
                    for (int x = 0; x < 8; ++x) {
                        // Puts back the 128 that was subtracted before the transform.
                        double s = 128;
                        for (int u = 0; u < 8; ++u) {
                            for (int v = 0; v < 8; ++v) {
                                s += basis(u, x) * basis(v, y) * f[v][u];
                            }
                        }
                        // Rounded coefficients can overshoot the byte range near strong edges, so
                        // clamp before narrowing.
                        at(x, y) = static_cast<std::uint8_t>(std::clamp(std::lround(s), 0L, 255L));
                    }
                }
            }
        }
    }
}

}  // namespace

// Works by scanline: the rings become one list of edges in degrees, each pixel row is cut with
// them, and the spans between pairs of cuts are filled.
std::vector<std::uint8_t> LandMask(const CoastlineTable& table, const MapCalibration& truth,
                                   int width, int height) {
    struct Edge {
        double lon0, lat0, lon1, lat1;
    };
    std::vector<Edge> edges;
    constexpr double unit = 1.0 / CoastlineUnitsPerDegree;
    for (std::size_t l = 0; l < table.LineCount(); ++l) {
        const auto line = table.Line(l);
        std::vector<std::array<double, 2>> ring;
        for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
            // Values come in pairs, longitude then latitude, in whole units scaled here to
            // degrees. A line must hold at least one point, since front() and back() are taken
            // next.
            ring.push_back({line[i] * unit, line[i + 1] * unit});
        }
        const auto first = ring.front(), last = ring.back();
        // Ends at different longitudes mean the line runs round the pole. Ends at 180 and -180 get
        // the corners (180, -90) and (-180, -90), so the area down to the south pole is enclosed.
        // Ends on one longitude need no corners: the wrap-around edge below joins them.
        if (first != last && first[0] != last[0]) {
            ring.push_back({last[0], -90.0});
            ring.push_back({first[0], -90.0});
        }
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const auto a = ring[i], b = ring[(i + 1) % ring.size()];
            edges.push_back({a[0], a[1], b[0], b[1]});
        }
    }
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height, 0);
    std::vector<double> crossings;
    for (int y = 0; y < height; ++y) {
        // Rows count downwards and latitude upwards, hence the subtraction; 0.5 samples the row's
        // centre. With the zero at 146 and 1.6222 pixels per degree, row 0 lies near 89.7 degrees.
        const double lat = (truth.LatitudeZeroInPixel - (y + 0.5)) / truth.PixelRatioPerDegreeY;
        crossings.clear();
        for (const Edge& e : edges) {
            // An edge counts when exactly one end is above the row. A line passing through a
            // shared corner is thus cut once, not twice, and a level edge is never cut, so the
            // division cannot be by zero.
            if ((e.lat0 > lat) != (e.lat1 > lat)) {
                const double lon = e.lon0 + (lat - e.lat0) / (e.lat1 - e.lat0) * (e.lon1 - e.lon0);
                crossings.push_back(lon * truth.PixelRatioPerDegreeX + truth.LongitudeZeroInPixel);
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Cuts of all rings are paired together, so a ring inside another makes a hole.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A pixel is filled when its centre is at or past the first cut and before the second.
            // Cuts at 10.2 and 12.6 give from = 10 and to = 13, the centres 10.5, 11.5 and 12.5.
            // Spans that meet neither overlap nor leave a gap.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
            const int to = std::min(width, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)));
            for (int x = from; x < to; ++x) {
                mask[static_cast<std::size_t>(y) * width + x] = 1;
            }
        }
    }
    return mask;
}

// Paints in layers, later ones covering earlier: base colours, grid, then for the atlas borders,
// rivers and labels. Compression comes last because it must work on finished pixels.
TestPicture RenderMap(const CoastlineTable& table, const MapCalibration& truth, int width,
                      int height, MapStyle style) {
    const auto land = LandMask(table, truth, width, height);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-12, 12);
    const bool grey = style == MapStyle::GreyCompressed;
    TestPicture p = Blank(width, height, grey ? 1 : 3);
    // Patches of land colour: the nearest of a few dozen random centres decides.
    std::vector<std::array<int, 2>> centres(40);
    // Drawn for all styles, though only the atlas uses them, so that the grain that follows is the
    // same in each style.
    for (auto& c : centres) {
        c = {std::uniform_int_distribution<int>(0, width)(random),
             std::uniform_int_distribution<int>(0, height)(random)};
    }
    // A plain search over the centres; on a tie the lower index wins, and -1 marks that none has
    // been measured yet.
    const auto patch = [&](int x, int y) {
        std::size_t best = 0;
        long nearest = -1;
        for (std::size_t i = 0; i < centres.size(); ++i) {
            const long dx = x - centres[i][0], dy = y - centres[i][1];
            if (nearest < 0 || dx * dx + dy * dy < nearest) {
                nearest = dx * dx + dy * dy;
                best = i;
            }
        }
        return best;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool isLand = land[static_cast<std::size_t>(y) * width + x] != 0;
            // Drawn for sea and unused styles too, which keeps the sequence independent of the
            // land. Inverted is therefore the exact complement of Satellite for the same table,
            // calibration and size.
            const int n = grain(random);
            // A slow swell of up to 20 levels, about 70 pixels long across and 90 down. Added to
            // red and taken from green, it turns land from brown (130, 100) to green (90, 140).
            const double wave = 20 * std::sin(x * 0.09) * std::cos(y * 0.07);
            Rgb c{};
            switch (style) {
                case MapStyle::Satellite:
                case MapStyle::GreyCompressed:
                case MapStyle::Inverted:
                    c = isLand ? Rgb{int(110 + wave) + n, int(120 - wave) + n, 60 + n}
                               : Rgb{15 + n / 3, 30 + n / 3, 80 + n / 3};
                    break;
                case MapStyle::Atlas: {
                    const std::size_t k = patch(x, y);
                    // The multipliers spread neighbouring indexes over different colours: k = 2
                    // gives 194, 186, 178. Blue stays at or below 189, well under the sea's 235.
                    c = isLand ? Rgb{180 + int(k * 37 % 60), 160 + int(k * 53 % 80),
                                     120 + int(k * 29 % 70)}
                               : Rgb{170, 205, 235};
                    break;
                }
                case MapStyle::Dark:
                    c = isLand ? Rgb{60, 62, 70} : Rgb{12, 12, 18};
                    break;
            }
            if (style == MapStyle::Inverted) {
                c = {255 - c[0], 255 - c[1], 255 - c[2]};
            }
            if (grey) {
                // A 3:6:1 weighting. Without grain or swell, sea becomes 30 and land 111, so the
                // coast keeps its contrast.
                c[0] = (c[0] * 3 + c[1] * 6 + c[2]) / 10;
            }
            Put(p, x, y, c);
        }
    }
    if (style == MapStyle::Atlas || style == MapStyle::Dark) {
        const Rgb line = style == MapStyle::Atlas ? Rgb{120, 120, 140} : Rgb{140, 140, 150};
        // Lines beyond the picture are left to Put. The cast truncates towards zero: longitude
        // -180 at 1.7639 pixels per degree and zero 317 gives -0.5, which is drawn in column 0.
        for (int lon = -180; lon <= 180; lon += 15) {
            const int x =
                static_cast<int>(lon * truth.PixelRatioPerDegreeX + truth.LongitudeZeroInPixel);
            for (int y = 0; y < height; ++y) {
                Put(p, x, y, line);
            }
        }
        for (int lat = -90; lat <= 90; lat += 15) {
            const int y =
                static_cast<int>(truth.LatitudeZeroInPixel - lat * truth.PixelRatioPerDegreeY);
            for (int x = 0; x < width; ++x) {
                Put(p, x, y, line);
            }
        }
    }
    if (style == MapStyle::Atlas) {
        for (int y = 1; y + 1 < height; ++y) {  // borders between the patches, on land
            for (int x = 1; x + 1 < width; ++x) {
                // Comparing with the diagonal neighbour catches upright and level borders in one
                // test. The land check goes first to spare the sea two searches.
                if (land[static_cast<std::size_t>(y) * width + x] &&
                    patch(x, y) != patch(x + 1, y + 1)) {
                    Put(p, x, y, {90, 60, 60});
                }
            }
        }
        for (int r = 0; r < 30; ++r) {  // rivers: wandering lines
            double x = std::uniform_int_distribution<int>(0, width)(random);
            double y = std::uniform_int_distribution<int>(0, height)(random);
            // Starting headings differ by one radian, so the rivers set off in different
            // directions.
            double heading = r;
            for (int s = 0; s < 60; ++s) {
                heading += std::uniform_real_distribution<double>(-0.5, 0.5)(random);
                x += std::cos(heading);
                y += std::sin(heading);
                const int ix = static_cast<int>(x), iy = static_cast<int>(y);
                // The bounds are checked here, not left to Put, because the mask is indexed. A
                // river that crosses the sea goes on unpainted and may reappear on land.
                if (ix >= 0 && iy >= 0 && ix < width && iy < height &&
                    land[static_cast<std::size_t>(iy) * width + ix]) {
                    Put(p, ix, iy, {60, 90, 200});
                }
            }
        }
        for (int l = 0; l < 60; ++l) {  // labels: rows of dark letters
            const int x0 = std::uniform_int_distribution<int>(0, width)(random);
            const int y0 = std::uniform_int_distribution<int>(0, height)(random);
            for (int letter = 0; letter < 6; ++letter) {
                for (int dy = 0; dy < 7; ++dy) {
                    for (int dx = 0; dx < 4; ++dx) {
                        // dy * 3 drops out of the remainder, so letters are upright strokes:
                        // columns 0 and 3 for letter 0, column 2 for letter 1, column 1 for letter
                        // 2.
                        if ((dx * 7 + dy * 3 + letter) % 3 == 0) {
                            Put(p, x0 + letter * 5 + dx, y0 + dy, {20, 20, 20});
                        }
                    }
                }
            }
        }
    }
    if (grey) {
        Compress(p, 40);
    }
    return p;
}

TestPicture CityLightsPicture(const CoastlineTable& table, const MapCalibration& truth, int width,
                              int height) {
    const auto land = LandMask(table, truth, width, height);
    TestPicture p = Blank(width, height, 3);
    std::mt19937 random(5);
    const auto isLand = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               land[static_cast<std::size_t>(y) * width + x] != 0;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!isLand(x, y)) {
                continue;
            }
            // Land within 3 pixels of the sea, straight across or down, is coast. Beyond the
            // picture counts as sea, so land at its edge is lit as densely.
            const bool coast =
                !isLand(x - 3, y) || !isLand(x + 3, y) || !isLand(x, y - 3) || !isLand(x, y + 3);
            // 12 in 100 coastal pixels are lit against 2 in 100 inland. Unlit land stays as black
            // as the sea, so density alone hints at the coast.
            if (std::uniform_int_distribution<int>(0, 99)(random) < (coast ? 12 : 2)) {
                const int b = std::uniform_int_distribution<int>(120, 255)(random);
                Put(p, x, y, {b, b * 9 / 10, b * 6 / 10});
            }
        }
    }
    return p;
}

TestPicture PlainPicture(int width, int height) {
    TestPicture p = Blank(width, height, 3);
    for (std::size_t i = 0; i < p.bytes.size(); i += 3) {
        p.bytes[i] = 40, p.bytes[i + 1] = 90, p.bytes[i + 2] = 160;
    }
    return p;
}

TestPicture NoisePicture(int width, int height) {
    TestPicture p = Blank(width, height, 3);
    std::mt19937 random(3);
    for (auto& b : p.bytes) {
        // Takes the engine's low byte directly, with no distribution, so the bytes are the same
        // with any standard library.
        b = static_cast<std::uint8_t>(random() & 0xff);
    }
    return p;
}

TestPicture StripesPicture(int width, int height) {
    TestPicture p = Blank(width, height, 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bands 9 pixels wide that shift one pixel left every two rows: row 0 is dark in
            // columns 0 to 8, row 2 in columns 0 to 7.
            const bool dark = ((x + y / 2) / 9) % 2 == 0;
            Put(p, x, y, dark ? Rgb{20, 40, 90} : Rgb{120, 130, 70});
        }
    }
    return p;
}

TestPicture ShapesPicture(int width, int height) {
    TestPicture p = Blank(width, height, 3);
    std::mt19937 random(11);
    const auto any = [&](int n) { return std::uniform_int_distribution<int>(0, n)(random); };
    for (int s = 0; s < 40; ++s) {
        const Rgb c{any(255), any(255), any(255)};
        // The radius is 5 to 65 and the centre may lie near an edge; Put cuts off what sticks out.
        // Later shapes cover earlier ones.
        const int x0 = any(width), y0 = any(height), r = 5 + any(60);
        const bool disc = s % 2 == 0;
        for (int y = y0 - r; y <= y0 + r; ++y) {
            for (int x = x0 - r; x <= x0 + r; ++x) {
                if (!disc || (x - x0) * (x - x0) + (y - y0) * (y - y0) <= r * r) {
                    Put(p, x, y, c);
                }
            }
        }
    }
    return p;
}

}  // namespace maputil::testing
