#include "geometry/CoastlineFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/CoastlineAlignment.h"
#include "geometry/CoastlineChamfer.h"
#include "geometry/CoastlineSamples.h"
#include "geometry/EdgeMap.h"

namespace maputil {
namespace {

// How far the search reaches from the start: a little beyond what it promises to find, so that
// a calibration at the very edge is found from inside the box and not at its wall.
constexpr double kZeroReach = 64.0;
constexpr double kRatioReach = 0.22;
// A map of about the whole world: 300 to 360 degrees wide and 140 to 180 high, with a margin,
// and never more than this many degrees beyond the date line or the poles.
constexpr double kWorldWidest = 365.0, kWorldNarrowest = 295.0;
constexpr double kWorldTallest = 185.0, kWorldShortest = 135.0;
constexpr double kWorldOverhang = 8.0;

// The coarse grid's step in pixels, and how many of its best cells go on to the finer search.
constexpr double kCoarseStep = 12.0;
constexpr std::size_t kCandidates = 5;
// A candidate whose share on the sparser samples is under this part of the best's is not
// refined on the dense ones (a rival needs kMostShareOfRival of the best's).
constexpr double kLeastShareToRefine = 0.7;

// What a result must show: enough coast on the image, most of it on an edge, edges that are
// there for the coast and not everywhere (the same calibration a few pixels off finds far
// fewer), and no other calibration that fits about as well.
constexpr int kLeastCoastSamples = 40;
constexpr double kLeastShare = 0.4;
constexpr double kMostMeanDistance = 0.8;
constexpr double kShiftTest = 5.0;
constexpr double kMostShareShifted = 0.75;
// Edges on the coasts against edges 3 and 4 pixels beside them, across the coasts.
constexpr double kLeastContrast = 1.45;
constexpr double kMostShareOfRival = 0.85;
constexpr double kLeastSpread = 0.3;
constexpr double kLeastShareOfNinth = 0.6;
constexpr std::size_t kLeastStrongEdges = 50;

// One axis of a search box: the ratio's range, and the zero point's, which may depend on the
// ratio (lo = loBase + loPerRatio * ratio, and so for hi).
struct Axis {
    double ratioLo = 0, ratioHi = 0;
    double loBase = 0, loPerRatio = 0, hiBase = 0, hiPerRatio = 0;

    double ZeroLo(double r) const { return loBase + loPerRatio * r; }
    double ZeroHi(double r) const { return hiBase + hiPerRatio * r; }
};

struct Box {
    Axis x;
    Axis y;
};

bool Usable(double ratio) {
    return std::isfinite(ratio) && ratio > 0.05 && ratio < 1000.0;
}

// The degrees an axis may show over the pixels 0..size: (pixel - zero) / ratio.
std::pair<double, double> Reach(const Axis& a, double size, double sign) {
    double lo = 1e9, hi = -1e9;
    for (const double r : {a.ratioLo, a.ratioHi}) {
        for (const double z : {a.ZeroLo(r), a.ZeroHi(r)}) {
            for (const double px : {0.0, size}) {
                const double degrees = sign * (px - z) / r;
                lo = std::min(lo, degrees);
                hi = std::max(hi, degrees);
            }
        }
    }
    return {lo - 2.0, hi + 2.0};
}

GeoWindow WindowOf(const Box& box, int width, int height) {
    const auto [west, east] = Reach(box.x, width, 1.0);
    const auto [south, north] = Reach(box.y, height, -1.0);
    return {std::max(-180.0, west), std::min(180.0, east), std::max(-90.0, south),
            std::min(90.0, north)};
}

struct Scored {
    FitParameters p;
    double cost = 0;
    std::size_t order = 0;  // of equal costs, the first made comes first
};

// Every cell of a grid over the box, spaced so that no coast moves more than kCoarseStep
// pixels from one cell to the next, scored by the truncated chamfer distance.
std::vector<Scored> CoarseGrid(const ChamferMap& map, const std::vector<CoastSample>& samples,
                               const Box& box) {
    std::vector<Scored> cells;
    const double growX = 1.0 + kCoarseStep / (map.width / 2.0);
    const double growY = 1.0 + kCoarseStep / (map.height / 2.0);
    // The packed sums hold the distances of this many samples without overflow.
    const std::size_t n = std::min<std::size_t>(
        samples.size(), (1u << ChamferMap::CountShift) / (map.cap * ChamferMap::Units + 1));
    std::vector<float> u(n), v(n);
    std::vector<std::uint32_t> rows(n), sums;
    const std::vector<std::uint32_t>& packed = map.packed;
    const std::uint32_t pw = static_cast<std::uint32_t>(map.width) + 2;
    // Shifted by the border, and clamped onto it beyond the image.
    const float right = static_cast<float>(map.width + 1);
    const float bottom = static_cast<float>(map.height + 1);
    for (double rx = box.x.ratioLo; rx <= box.x.ratioHi * growX; rx *= growX) {
        for (double ry = box.y.ratioLo; ry <= box.y.ratioHi * growY; ry *= growY) {
            for (std::size_t i = 0; i < n; ++i) {
                u[i] = static_cast<float>(samples[i].longitude * rx);
                v[i] = static_cast<float>(-samples[i].latitude * ry);
            }
            std::vector<double> zxs, zys;
            for (double zx = box.x.ZeroLo(rx); zx <= box.x.ZeroHi(rx) + kCoarseStep / 2;
                 zx += kCoarseStep) {
                zxs.push_back(zx);
            }
            for (double zy = box.y.ZeroLo(ry); zy <= box.y.ZeroHi(ry) + kCoarseStep / 2;
                 zy += kCoarseStep) {
                zys.push_back(zy);
            }
            // Row by row of the grid, each sample's row of the map found once for all the
            // cells of that row.
            sums.assign(zxs.size() * zys.size(), 0);
            for (std::size_t j = 0; j < zys.size(); ++j) {
                const float fy = static_cast<float>(zys[j]) + 1.0f;
                for (std::size_t i = 0; i < n; ++i) {
                    rows[i] = static_cast<std::uint32_t>(std::clamp(v[i] + fy, 0.0f, bottom)) * pw;
                }
                for (std::size_t k = 0; k < zxs.size(); ++k) {
                    const float fx = static_cast<float>(zxs[k]) + 1.0f;
                    std::uint32_t sum = 0;
                    for (std::size_t i = 0; i < n; ++i) {
                        sum += packed[rows[i] + static_cast<std::uint32_t>(
                                                    std::clamp(u[i] + fx, 0.0f, right))];
                    }
                    sums[k * zys.size() + j] = sum;
                }
            }
            for (std::size_t k = 0; k < zxs.size(); ++k) {
                for (std::size_t j = 0; j < zys.size(); ++j) {
                    const std::uint32_t sum = sums[k * zys.size() + j];
                    const int count = static_cast<int>(sum >> ChamferMap::CountShift);
                    if (count >= kLeastCoastSamples / 2) {
                        const float distances =
                            static_cast<float>(sum & ChamferMap::DistanceMask) / ChamferMap::Units;
                        cells.push_back(
                            {{zxs[k], zys[j], rx, ry}, distances / count, cells.size()});
                    }
                }
            }
        }
    }
    return cells;
}

// The best cells, no two of them within two steps of each other. Only the best few hundred are
// put in order at first: the rest only when those do not give enough.
std::vector<FitParameters> Best(std::vector<Scored> cells, int width, int height) {
    const auto lower = [](const Scored& a, const Scored& b) {
        return a.cost < b.cost || (a.cost == b.cost && a.order < b.order);
    };
    const auto head = cells.begin() + static_cast<std::ptrdiff_t>(
                                          std::min<std::size_t>(cells.size(), 64 * kCandidates));
    std::partial_sort(cells.begin(), head, cells.end(), lower);
    std::vector<FitParameters> best;
    for (auto cell = cells.begin(); cell != cells.end() && best.size() < kCandidates; ++cell) {
        if (cell == head) {
            std::sort(head, cells.end(), lower);
        }
        if (std::ranges::none_of(best, [&](const FitParameters& b) {
                return Separation(b, cell->p, width, height) < 2 * kCoarseStep;
            })) {
            best.push_back(cell->p);
        }
    }
    return best;
}

struct Candidate {
    FitParameters p;
    EdgeMatch match;
    std::size_t box = 0;  // whose samples the match counted
};

// The file's form: whole pixels for the zero point, the ratios to four decimals. The ratios are
// not fitted again around the rounded zero point: that would tilt them to share out the
// rounding, which moves the far side of the map by more than the rounding itself.
FitParameters AsWritten(FitParameters p) {
    const auto four = [](double r) {
        return static_cast<double>(static_cast<float>(std::round(r * 1e4) / 1e4));
    };
    return {std::round(p.zx), std::round(p.zy), four(p.rx), four(p.ry)};
}

// Why a match cannot be a map's calibration, whatever else fits: too little coast on the image,
// too little of it on edges, or edges found on a part of the image only. None when it can.
CoastlineFitRefusal Implausible(const EdgeMatch& m, double width, double height) {
    if (m.inside < kLeastCoastSamples) {
        return CoastlineFitRefusal::TooLittleCoast;
    }
    if (m.Share() < kLeastShare || m.MeanDistance() > kMostMeanDistance ||
        m.spreadX < kLeastSpread * width || m.spreadY < kLeastSpread * height) {
        return CoastlineFitRefusal::NoMatch;
    }
    // A calibration right in the middle and wrong towards the edges matches in parts only.
    for (std::size_t i = 0; i < m.insideIn.size(); ++i) {
        if (m.insideIn[i] >= m.inside / 20 &&
            m.foundIn[i] < kLeastShareOfNinth * m.Share() * m.insideIn[i]) {
            return CoastlineFitRefusal::NoMatch;
        }
    }
    return CoastlineFitRefusal::None;
}

// The best plausible candidate, if it passes every test of a result; otherwise why not.
CoastlineFitRefusal Judge(const EdgeMap& edges, std::vector<Candidate>& candidates,
                          const std::vector<std::vector<CoastSample>>& fineSamples) {
    const double w = edges.width, h = edges.height;
    // Plausible ones first, each group by share.
    std::vector<CoastlineFitRefusal> why(candidates.size());
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        why[i] = Implausible(candidates[i].match, w, h);
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool pa = why[a] == CoastlineFitRefusal::None,
                   pb = why[b] == CoastlineFitRefusal::None;
        return pa != pb ? pa : candidates[a].match.Share() > candidates[b].match.Share();
    });
    if (why[order.front()] != CoastlineFitRefusal::None) {
        return why[order.front()];
    }
    std::vector<Candidate> sorted;
    for (const std::size_t i : order) {
        sorted.push_back(candidates[i]);
    }
    candidates = std::move(sorted);
    const Candidate& best = candidates.front();
    const EdgeMatch& m = best.match;
    // Edges that are everywhere (noise, texture, stripes) meet the coasts as well beside them.
    if (EdgeContrast(edges, fineSamples[best.box], best.p) < kLeastContrast) {
        return CoastlineFitRefusal::NoMatch;
    }
    const std::array<std::array<double, 2>, 4> shifts = {
        {{kShiftTest, 0}, {-kShiftTest, 0}, {0, kShiftTest}, {0, -kShiftTest}}};
    for (const auto& [dx, dy] : shifts) {
        const FitParameters beside{best.p.zx + dx, best.p.zy + dy, best.p.rx, best.p.ry};
        if (MatchEdges(edges, fineSamples[best.box], beside).Share() >
            kMostShareShifted * m.Share()) {
            return CoastlineFitRefusal::NoMatch;
        }
    }
    // A rival that could itself be the map's calibration, and fits about as well: which one is
    // right, the coasts cannot tell.
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const Candidate& rival = candidates[i];
        if (Separation(rival.p, best.p, edges.width, edges.height) > kCoarseStep &&
            Implausible(rival.match, w, h) == CoastlineFitRefusal::None &&
            rival.match.Share() > kMostShareOfRival * m.Share()) {
            return CoastlineFitRefusal::Ambiguous;
        }
    }
    return CoastlineFitRefusal::None;
}

}  // namespace

CoastlineFitResult FitToCoastlines(const ImageView& image, const CoastlineTable& table,
                                   const MapCalibration& start) {
    CoastlineFitResult result;
    if (!image.Valid() || static_cast<double>(image.width) * image.height > 4096.0 * 4096.0) {
        result.refusal = CoastlineFitRefusal::NoImage;
        return result;
    }
    const EdgeMap edges = MakeEdgeMap(image);
    if (edges.strongEdges < kLeastStrongEdges) {
        result.refusal = CoastlineFitRefusal::NoEdges;
        return result;
    }
    const double w = image.width, h = image.height;
    // The coarse grid truncates at its step, and so does the descent's first pattern.
    const ChamferMap chamfer = MakeChamferMap(edges, static_cast<float>(kCoarseStep));

    std::vector<Box> boxes;
    const double rx0 = start.PixelRatioPerDegreeX, ry0 = start.PixelRatioPerDegreeY;
    if (Usable(rx0) && Usable(ry0)) {
        const double zx0 = start.LongitudeZeroInPixel, zy0 = start.LatitudeZeroInPixel;
        // A start within 20 % of the truth puts the truth within start / 1.2 .. start / 0.8.
        boxes.push_back({{rx0 / (1 + kRatioReach), rx0 / (1 - kRatioReach), zx0 - kZeroReach, 0,
                          zx0 + kZeroReach, 0},
                         {ry0 / (1 + kRatioReach), ry0 / (1 - kRatioReach), zy0 - kZeroReach, 0,
                          zy0 + kZeroReach, 0}});
    }
    // Seen as the whole world: the map's left edge lies east of 180 W less the overhang, its
    // right edge west of 180 E plus it, and so for the poles.
    const double halfX = 180.0 + kWorldOverhang, halfY = 90.0 + kWorldOverhang;
    boxes.push_back({{w / kWorldWidest, w / kWorldNarrowest, w, -halfX, 0, halfX},
                     {h / kWorldTallest, h / kWorldShortest, h, -halfY, 0, halfY}});

    // The candidates of both boxes compete: a world map found from its start must still beat
    // whatever the search as a world map finds.
    struct Descended {
        FitParameters p;
        std::size_t box = 0;
        double share = 0;  // on the sparser samples, once aligned on them
    };
    std::vector<Descended> near;
    std::vector<std::vector<CoastSample>> middleSamples, fineSamples;
    middleSamples.reserve(boxes.size());
    fineSamples.reserve(boxes.size());
    for (const Box& box : boxes) {
        const GeoWindow window = WindowOf(box, image.width, image.height);
        const double rx = std::sqrt(box.x.ratioLo * box.x.ratioHi);
        const double ry = std::sqrt(box.y.ratioLo * box.y.ratioHi);
        const auto& fine =
            fineSamples.emplace_back(SampleCoastlines(table, window, {rx, ry, 3000, 1.5, 3.0}));
        const auto coarse = EverySoMany(fine, 160);
        const auto& middle = middleSamples.emplace_back(EverySoMany(fine, 800));
        for (const FitParameters& cell :
             Best(CoarseGrid(chamfer, coarse, box), image.width, image.height)) {
            const FitParameters p = ChamferDescent(chamfer, middle, cell);
            // Another cell that came down to the same place would only find the same edges.
            if (std::ranges::none_of(near, [&](const Descended& d) {
                    return Separation(d.p, p, image.width, image.height) < 1.0;
                })) {
                near.push_back({p, fineSamples.size() - 1});
            }
        }
    }
    // Each aligned on the sparser samples first; only those that come near the best of either
    // box are refined on the dense ones: the others can be no rival.
    double bestNear = 0;
    for (Descended& d : near) {
        d.p = AlignToEdges(edges, middleSamples[d.box], d.p);
        d.share = MatchEdges(edges, middleSamples[d.box], d.p).Share();
        bestNear = std::max(bestNear, d.share);
    }
    std::vector<Candidate> candidates;
    for (const Descended& d : near) {
        FitParameters p = d.p;
        if (d.share >= kLeastShareToRefine * bestNear) {
            p = RefineOnEdges(edges, fineSamples[d.box], p);
        }
        candidates.push_back({p, MatchEdges(edges, fineSamples[d.box], p), d.box});
    }
    if (candidates.empty()) {
        result.refusal = CoastlineFitRefusal::TooLittleCoast;
        return result;
    }
    result.refusal = Judge(edges, candidates, fineSamples);
    if (result.refusal != CoastlineFitRefusal::None) {
        return result;
    }
    const Candidate& best = candidates.front();
    const FitParameters p = AsWritten(best.p);
    const EdgeMatch m = MatchEdges(edges, fineSamples[best.box], p);
    result.calibration =
        MapCalibration{static_cast<std::int32_t>(p.zx), static_cast<std::int32_t>(p.zy),
                       static_cast<float>(p.rx), static_cast<float>(p.ry)};
    result.quality = {m.MeanDistance(), m.Share()};
    return result;
}

}  // namespace maputil
