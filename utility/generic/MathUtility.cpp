/*
 * Computes small stateless results: interpolation, line crossings, angle conversion, ratio
 * reduction, time text, rule of three, clamping and distance. Two file-local helpers carry the
 * bounds: the Between overloads pass their ratio through one, the Clamp overloads pass each
 * component through the other. Nothing is kept between calls, so call order does not matter.
 */
#include "utility/generic/MathUtility.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/base/Check.hpp"

namespace Kitrell::GenericUti {

namespace {
float ClampRatio(float ratio) {
    if (ratio < 0.0f) {
        return 0.0f;
    }
    if (ratio > 1.0f) {
        return 1.0f;
    }
    return ratio;
}

// The lower bound is tested first, so the result stays defined even when min is greater than max,
// which std::clamp does not allow.
float ClampComponent(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

// At least two digits, the sign in front ("05", "-05", "123").
std::string TwoDigits(long long value) {
    char text[32];
    // The minus is part of the format because "%02lld" would count it as one of the two places and
    // print -5 as "-5".
    std::snprintf(text, sizeof(text), value < 0 ? "-%02lld" : "%02lld", value < 0 ? -value : value);
    return text;
}
}  // namespace

// min may be the larger end: Between(20, 10, 0.25) is (10 - 20) * 0.25 + 20 = 17.5.
float MathUtility::Between(float min, float max, float ratio) {
    return (max - min) * ClampRatio(ratio) + min;
}

glm::vec3 MathUtility::Between(const glm::vec2& min, const glm::vec2& max, float ratio) {
    const glm::vec2 v = min + (max - min) * ClampRatio(ratio);
    return {v.x, v.y, 0.0f};
}

glm::vec3 MathUtility::Between(const glm::vec3& min, const glm::vec3& max, float ratio) {
    return min + (max - min) * ClampRatio(ratio);
}

std::optional<glm::vec2> MathUtility::GetIntersection(const Line& lineA, const Line& lineB) {
    const glm::vec2 a = lineA.p1;
    const glm::vec2 b = lineA.p2;
    const glm::vec2 c = lineB.p1;
    const glm::vec2 d = lineB.p2;
    // Cross product of the two directions, zero when they are parallel. For (0,0)-(2,2) and
    // (0,2)-(2,0) it is -8, crossA is 0 and crossB is -4, which puts the crossing at (1, 1).
    const float determinant = (a.x - b.x) * (c.y - d.y) - (a.y - b.y) * (c.x - d.x);
    // Parallel lines (or a line given by one point twice) have no single crossing.
    if (determinant == 0.0f) {
        return std::nullopt;
    }
    const float crossA = a.x * b.y - a.y * b.x;
    const float crossB = c.x * d.y - c.y * d.x;
    const glm::vec2 p{(crossA * (c.x - d.x) - (a.x - b.x) * crossB) / determinant,
                      (crossA * (c.y - d.y) - (a.y - b.y) * crossB) / determinant};
    // Nearly parallel lines can leave a tiny determinant that overflows the quotient, and NaN
    // coordinates pass the zero test above; both end here.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        return std::nullopt;
    }
    return p;
}

glm::vec2 MathUtility::ToVector2(float angle) {
    const float radians = glm::radians(angle);
    return {std::cos(radians), std::sin(radians)};
}

// The result lies in -180 to 180 and the vector's length does not matter: (0, -3) gives -90.
float MathUtility::ToAngle(const glm::vec2& vector) {
    return glm::degrees(std::atan2(vector.y, vector.x));
}

float MathUtility::GetAngle(const glm::vec2& from, const glm::vec2& to) {
    return ToAngle(to - from);
}

glm::vec2 MathUtility::NewVector2(float value) {
    return glm::vec2(value);
}
glm::vec3 MathUtility::NewVector3(float value) {
    return glm::vec3(value);
}

std::vector<int> MathUtility::GetRatio(const std::vector<int>& list) {
    if (list.empty()) {
        throw std::out_of_range("MathUtility::GetRatio: the list is empty, there is no ratio to reduce");
    }
    // With each entry above zero the divisor below is at least 1, so the division cannot fail.
    if (*std::min_element(list.begin(), list.end()) <= 0) {
        return list;
    }
    // Zero is the neutral start, since gcd(0, n) is n. For 12, 18, 30 the divisor runs 12, 6, 6
    // and the ratio is 2, 3, 5.
    int divisor = 0;
    for (int value : list) {
        divisor = std::gcd(divisor, value);
    }
    std::vector<int> ratio;
    ratio.reserve(list.size());
    for (int value : list) {
        ratio.push_back(value / divisor);
    }
    return ratio;
}

std::string MathUtility::SecondsToTimeString(float seconds) {
    // Out-of-range floats have no whole number; keep the conversion defined.
    constexpr double LIMIT = std::numeric_limits<int>::max();
    // Done in double because a float cannot hold the largest int exactly. NaN and infinity become
    // 0 and print "00:00"; 3725 prints "62:05".
    const double whole =
        std::isfinite(seconds) ? std::clamp(std::trunc(double{seconds}), -LIMIT, LIMIT) : 0.0;
    const auto s = static_cast<long long>(whole);
    return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

// The position of the pointer argument selects the overload. yTotal must not be zero; totals of
// 200 and 4 with yCurrent 3 write 150.
void MathUtility::CrossOp(float xTotal, float yTotal, float yCurrent, float* xCurrent) {
    Halden::Check(xCurrent != nullptr, "MathUtility::CrossOp: no place to write xCurrent");
    *xCurrent = xTotal * yCurrent / yTotal;
}

void MathUtility::CrossOp(float* xTotal, float xCurrent, float yTotal, float yCurrent) {
    Halden::Check(xTotal != nullptr, "MathUtility::CrossOp: no place to write xTotal");
    *xTotal = xCurrent * yTotal / yCurrent;
}

glm::vec2 MathUtility::Clamp(const glm::vec2& value, float min, float max) {
    return {ClampComponent(value.x, min, max), ClampComponent(value.y, min, max)};
}

glm::vec2 MathUtility::Clamp(const glm::vec2& value, const glm::vec2& min, const glm::vec2& max) {
    return {ClampComponent(value.x, min.x, max.x), ClampComponent(value.y, min.y, max.y)};
}

float MathUtility::Distance(const glm::vec3& a, const glm::vec3& b, DistanceCalcMode mode) {
    switch (mode) {
        case DistanceCalcMode::XY:
            return glm::length(glm::vec2(a.x, a.y) - glm::vec2(b.x, b.y));
        case DistanceCalcMode::XZ:
            return glm::length(glm::vec2(a.x, a.z) - glm::vec2(b.x, b.z));
        case DistanceCalcMode::YZ:
            return glm::length(glm::vec2(a.y, a.z) - glm::vec2(b.y, b.z));
        case DistanceCalcMode::XYZ:
            return glm::length(a - b);
    }
    // Reached only by a value cast from outside the enum, as each named mode returns above.
    return 0.0f;
}

}  // namespace Kitrell::GenericUti
