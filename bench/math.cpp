// Hot math paths of a frame: transforming points by TRS matrices, composing rotations, turning
// Euler angles into quaternions and back, and smoothing positions.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace {

using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// Measures vector, matrix and quaternion operations one small group at a time. Inputs that don't
// change are built before the timed loop, and the point-based benchmarks share the list from
// MakePoints. Results pass through DoNotOptimize, since the compiler could otherwise drop work
// nobody reads. Where items are reported, an item is one point, so a pass counts 1024.
constexpr int kCount = 1024;

std::vector<Vector3> MakePoints() {
    std::vector<Vector3> points;
    points.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        const float f = static_cast<float>(i);
        // Point 0 is the origin and point 10 about (1, -3, 7), so x and z are never negative and y
        // is never positive.
        points.push_back({f * 0.1f, f * -0.3f, f * 0.7f});
    }
    return points;
}

void BM_TrsAndMultiplyPoint(benchmark::State& state) {
    const std::vector<Vector3> points = MakePoints();
    float angle = 0.0f;
    for (auto _ : state) {
        // A new angle each pass keeps the matrix from being a constant that could be built once
        // outside the loop.
        angle += 1.0f;
        const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, angle, 5), {2, 2, 2});
        Vector3 sum;
        for (const Vector3& p : points) {
            sum += m.MultiplyPoint3x4(p);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TrsAndMultiplyPoint);

void BM_MatrixMultiplyAndInverse(benchmark::State& state) {
    // Inverting the camera's placement gives world to camera space; the scale then flips z, as the
    // right-hand factor applies first.
    const Matrix4x4 view =
        Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::LookAt({0, 5, -5}, {}, Vector3::Up()).Inverse();
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.7f, 0.1f, 100.0f);
    for (auto _ : state) {
        const Matrix4x4 viewProjection = projection * view;
        benchmark::DoNotOptimize(viewProjection.Inverse());
    }
}
BENCHMARK(BM_MatrixMultiplyAndInverse);

void BM_QuaternionRotateVector(benchmark::State& state) {
    const std::vector<Vector3> points = MakePoints();
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    for (auto _ : state) {
        Vector3 sum;
        for (const Vector3& p : points) {
            sum += q * p;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_QuaternionRotateVector);

void BM_EulerRoundTrip(benchmark::State& state) {
    float yaw = 0.0f;
    for (auto _ : state) {
        // Half a degree per pass, so 720 passes make a full turn and the conversion meets all
        // quadrants.
        yaw += 0.5f;
        benchmark::DoNotOptimize(Quaternion::Euler(20, yaw, 10).EulerAngles());
    }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_LookRotationAndSlerp(benchmark::State& state) {
    const std::vector<Vector3> points = MakePoints();
    Quaternion current = Quaternion::Identity();
    std::size_t i = 0;
    for (auto _ : state) {
        // Right keeps the direction from being zero at point 0, where it becomes (1, 0, 0).
        const Quaternion target =
            Quaternion::LookRotation(points[i++ % points.size()] + Vector3::Right());
        // Each pass starts from the last result, so it can't begin before that one is known.
        current = Quaternion::Slerp(current, target, 0.1f);
        benchmark::DoNotOptimize(current);
    }
}
BENCHMARK(BM_LookRotationAndSlerp);

void BM_SmoothDamp(benchmark::State& state) {
    const std::vector<Vector3> targets = MakePoints();
    std::vector<Vector3> positions(kCount);
    std::vector<Vector3> velocities(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            positions[i] = Vector3::SmoothDamp(positions[i], targets[i], velocities[i], 0.3f,
                                               Mathf::Infinity(), 1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SmoothDamp);

}  // namespace
