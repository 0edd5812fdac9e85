/*
 * Gives the math tests predicates that return a gtest AssertionResult, so EXPECT_TRUE can print
 * the values behind a failure. Near measures vectors and SameRotation measures quaternions; both
 * accept a difference equal to the limit.
 */
#pragma once
// Tolerant comparisons for math tests, printing both values on failure.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

inline std::string Show(Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline std::string Show(Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // The tolerance bounds the length of the whole difference, not each component: an error of 0.8
    // in x and 0.8 in y gives about 1.13 and fails a tolerance of 1. A NaN distance fails the
    // comparison too, so it is reported as a failure.
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-5f) {
    if (Vector2::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

// Same rotation (q and -q included) within `degrees`.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float degrees = 1e-2f) {
    // The limit is in degrees, unlike the unitless tolerance of Near.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " degrees: (" << actual.x << ", " << actual.y
           << ", " << actual.z << ", " << actual.w << ") vs (" << expected.x << ", " << expected.y
           << ", " << expected.z << ", " << expected.w << ")";
}
