/*
 * Compares pins with a calibration's crosses, and derives a new calibration from two pins.
 * MeasureLeftoverError splits the offsets into a common shift and what remains, and takes the
 * ratios from the pins alone through Slope. FitToPins first refuses pairs that coincide on an axis
 * or run the wrong way, then solves each axis by itself in FitAxis, which depends on those checks
 * for its divisions. Candidates are judged with ProjectPoint's own arithmetic and truncation, so a
 * fit is measured by the pixels that would be drawn.
 */
#include "geometry/PinFit.h"

#include <cmath>
#include <limits>

#include "geometry/Projection.h"

namespace maputil {
namespace {

// Least squares slope of pixels over degrees; nullopt where the degrees do not spread.
std::optional<double> Slope(std::span<const double> degrees, std::span<const double> pixels) {
    double meanDegrees = 0.0;
    double meanPixels = 0.0;
    double low = degrees.empty() ? 0.0 : degrees.front();
    double high = low;
    for (std::size_t i = 0; i < degrees.size(); ++i) {
        meanDegrees += degrees[i];
        meanPixels += pixels[i];
        low = std::fmin(low, degrees[i]);
        high = std::fmax(high, degrees[i]);
    }
    // Also turns away an empty list and a single pin, and so keeps the divisions below from
    // dividing by zero.
    if (!(high - low >= PinSeparation)) {
        return std::nullopt;
    }
    meanDegrees /= static_cast<double>(degrees.size());
    meanPixels /= static_cast<double>(degrees.size());
    double covariance = 0.0;
    double variance = 0.0;
    // Degrees 10 and 20 on pixels 100 and 150 give a covariance of 250 and a variance of 50, so a
    // slope of 5 pixels per degree.
    for (std::size_t i = 0; i < degrees.size(); ++i) {
        covariance += (degrees[i] - meanDegrees) * (pixels[i] - meanPixels);
        variance += (degrees[i] - meanDegrees) * (degrees[i] - meanDegrees);
    }
    return covariance / variance;
}

// One axis of the projection: pixel = truncate(zero + sign * degrees * ratio), computed as
// ProjectPoint does (x adds the product, y subtracts it).
struct AxisFit {
    std::int32_t zero = 0;
    float ratio = 0.0f;
    bool onPins = false;
};

// The product of two floats is exact in a double, so truncating this value gives the very pixel
// ProjectPoint would.
double Exact(double sign, float degrees, std::int32_t zero, float ratio) {
    const double product = static_cast<double>(degrees) * static_cast<double>(ratio);
    return sign > 0 ? product + zero : zero - product;
}

constexpr double kGrid = 10000.0;  // "%.4f"

std::optional<AxisFit> FitAxis(double sign, float degrees1, float degrees2, std::int32_t pixel1,
                               std::int32_t pixel2) {
    // With the sign folded into the degrees, both axes obey the same equation, t = zero + u *
    // ratio, and the rest needs no case for latitude.
    const double u1 = sign * degrees1;
    const double u2 = sign * degrees2;
    const double t1 = pixel1 + 0.5;
    const double t2 = pixel2 + 0.5;
    // The line through both pixel centres, followed back to degree zero. Places at 10 and 20 on
    // pixels 100 and 200 give 100.5 - 10 * 100 / 10 = 0.5.
    const double exactZero = t1 - u1 * (t2 - t1) / (u2 - u1);
    const double nearest = std::nearbyint(exactZero);
    std::optional<AxisFit> best;
    double bestScore = std::numeric_limits<double>::infinity();
    // The nearest integer goes first because a later candidate must be strictly better to replace
    // it.
    for (const double zero : {nearest, nearest - 1.0, nearest + 1.0}) {
        // Checked before the cast, which is undefined for a double outside the 32-bit range; NaN
        // is skipped too.
        if (!(zero >= std::numeric_limits<std::int32_t>::min() &&
              zero <= std::numeric_limits<std::int32_t>::max())) {
            continue;
        }
        const auto z = static_cast<std::int32_t>(zero);
        // The ratio through (0, zero) nearest both centres, kept within the ratios that put
        // both places on their pixels where there are any.
        double ratio = (u1 * (t1 - zero) + u2 * (t2 - zero)) / (u1 * u1 + u2 * u2);
        double low = -std::numeric_limits<double>::infinity();
        double high = -low;
        // Each place limits the ratio to those that keep it within its pixel. With zero at 0, 10
        // degrees on pixel 100 allows 10.0 to 10.1 and 20 degrees on pixel 200 allows 10.0 to
        // 10.05, so the overlap is 10.0 to 10.05. A negative u swaps the ends, hence the fmin and
        // fmax. A place at degree 0 sets no limit, as no ratio moves it.
        for (const auto& [u, t] : {std::pair{u1, t1}, std::pair{u2, t2}}) {
            if (u != 0.0) {
                const double a = (t - 0.5 - zero) / u;
                const double b = (t + 0.5 - zero) / u;
                low = std::fmax(low, std::fmin(a, b));
                high = std::fmin(high, std::fmax(a, b));
            }
        }
        // When the limits do not overlap, no ratio reaches both pins with this zero, and the least
        // squares ratio stands.
        if (low <= high) {
            ratio = std::fmin(std::fmax(ratio, low), high);
        }
        // Below 1e15 a double still holds each whole number, so neighbouring grid steps stay
        // distinct.
        if (!(ratio > 0.0 && ratio * kGrid < 1e15)) {
            continue;
        }
        // A few steps either side, for the float the ratio is kept in.
        const double middle = std::nearbyint(ratio * kGrid);
        for (int step = -3; step <= 3; ++step) {
            const double steps = middle + step;
            // Less than one step would be written as 0.0000 or as a negative ratio.
            if (steps < 1.0) {
                continue;
            }
            const auto candidate = static_cast<float>(steps / kGrid);
            const double e1 = Exact(sign, degrees1, z, candidate);
            const double e2 = Exact(sign, degrees2, z, candidate);
            // Tested on the final float, since rounding to the grid can leave the limits and their
            // far end belongs to the next pixel.
            const bool onPins = TruncateToPixel(e1) == pixel1 && TruncateToPixel(e2) == pixel2;
            const double score = (e1 - t1) * (e1 - t1) + (e2 - t2) * (e2 - t2);
            // Landing on both pins comes first, closeness to their centres second.
            const bool better = !best || (onPins != best->onPins ? onPins : score < bestScore);
            if (better) {
                best = AxisFit{z, candidate, onPins};
                bestScore = score;
            }
        }
    }
    return best;
}

}  // namespace

LeftoverError MeasureLeftoverError(const MapCalibration& calibration, std::span<const Pin> pins) {
    LeftoverError error;
    std::vector<PinOffset> offsets;
    std::vector<double> longitudes, latitudes, columns, rows;
    for (const auto& pin : pins) {
        const PixelPoint cross = ProjectPoint(calibration, pin.place);
        // Subtracted as doubles, because a cross without a pixel sits at INT32_MIN and an integer
        // difference could overflow.
        const PinOffset offset{static_cast<double>(pin.pixel.x) - cross.x,
                               static_cast<double>(pin.pixel.y) - cross.y};
        offsets.push_back(offset);
        error.shift.dx += offset.dx;
        error.shift.dy += offset.dy;
        longitudes.push_back(pin.place.longitude);
        // Negated because rows grow southwards; the slope then has the sign the calibration's
        // latitude ratio uses.
        latitudes.push_back(-static_cast<double>(pin.place.latitude));
        columns.push_back(pin.pixel.x);
        rows.push_back(pin.pixel.y);
    }
    if (pins.empty()) {
        return error;
    }
    error.shift.dx /= static_cast<double>(pins.size());
    error.shift.dy /= static_cast<double>(pins.size());
    // Offsets of 4 and 8 pixels give a shift of 6 and residuals of -2 and 2.
    for (const auto& offset : offsets) {
        error.residuals.push_back({offset.dx - error.shift.dx, offset.dy - error.shift.dy});
    }
    error.fittingRatioX = Slope(longitudes, columns);
    error.fittingRatioY = Slope(latitudes, rows);
    return error;
}

std::variant<PinFit, PinFitRefusal> FitToPins(const Pin& first, const Pin& second) {
    const GeoPoint a = first.place;
    const GeoPoint b = second.place;
    // Written so that NaN is refused. Sameness is tested before direction, which would otherwise
    // report equal longitudes as NotEastward.
    if (!(std::fabs(static_cast<double>(a.longitude) - b.longitude) >= PinSeparation)) {
        return PinFitRefusal::SameLongitude;
    }
    if (!(std::fabs(static_cast<double>(a.latitude) - b.latitude) >= PinSeparation)) {
        return PinFitRefusal::SameLatitude;
    }
    // The ratio's sign is the sign of pixel change over degree change along the axis.
    if (!((static_cast<double>(b.longitude) - a.longitude) *
              (static_cast<double>(second.pixel.x) - first.pixel.x) >
          0.0)) {
        return PinFitRefusal::NotEastward;
    }
    // The rows are subtracted the other way round from the columns: latitudes 10 and 20 on rows
    // 300 and 200 give 10 * 100, which passes. Pins on one row give zero and are refused.
    if (!((static_cast<double>(b.latitude) - a.latitude) *
              (static_cast<double>(first.pixel.y) - second.pixel.y) >
          0.0)) {
        return PinFitRefusal::NotNorthward;
    }
    const auto x = FitAxis(1.0, a.longitude, b.longitude, first.pixel.x, second.pixel.x);
    const auto y = FitAxis(-1.0, a.latitude, b.latitude, first.pixel.y, second.pixel.y);
    if (!x || !y) {
        return PinFitRefusal::ZeroBeyondPixels;
    }
    return PinFit{{x->zero, y->zero, x->ratio, y->ratio}, x->onPins && y->onPins};
}

}  // namespace maputil
