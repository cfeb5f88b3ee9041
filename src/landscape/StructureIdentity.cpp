// SPDX-License-Identifier: GPL-3.0-or-later
#include "landscape/StructureIdentity.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quendrel::landscape {

namespace {

Point3 Minus(const Point3& a, const Point3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double Dot(const Point3& a, const Point3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Norm(const Point3& a) {
    return std::sqrt(Dot(a, a));
}

Point3 Scaled(const Point3& a, double s) {
    return {a[0] * s, a[1] * s, a[2] * s};
}

Point3 Cross(const Point3& a, const Point3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Distance(const Point3& a, const Point3& b) {
    return Norm(Minus(a, b));
}

Point3 MeanOf(const std::vector<Point3>& points) {
    Point3 sum{0, 0, 0};
    for (const Point3& p : points) {
        for (int k = 0; k < 3; ++k) {
            sum[k] += p[k];
        }
    }
    return points.empty() ? sum : Scaled(sum, 1.0 / static_cast<double>(points.size()));
}

// Every allowed motion fixes the held points, and so their centre; with none
// held, the moving points' centre is where the two structures are laid on
// each other.
Point3 CentreOf(const StructureShape& shape, const LawSymmetry& symmetry) {
    return symmetry.held.empty() ? MeanOf(shape.points) : MeanOf(symmetry.held);
}

std::vector<Point3> Centred(const std::vector<Point3>& points, const Point3& centre) {
    std::vector<Point3> centred;
    centred.reserve(points.size());
    for (const Point3& p : points) {
        centred.push_back(Minus(p, centre));
    }
    return centred;
}

double SizeOf(const std::vector<Point3>& centred) {
    double size = 0;
    for (const Point3& p : centred) {
        size = std::max(size, Norm(p));
    }
    return size;
}

int ClassOf(const LawSymmetry& symmetry, std::size_t point, bool swapped) {
    const int pointClass = symmetry.pointClass[point];
    return swapped ? 1 - pointClass : pointClass;
}

bool DistancesAgree(const std::vector<double>& a, const std::vector<double>& b, double tolerance) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (std::abs(a[k] - b[k]) > tolerance) {
            return false;
        }
    }
    return true;
}

// An orthonormal frame (rows) whose first axis points at p0 and whose second
// lies in the plane of p0 and p1 (any perpendicular when p1 is on p0's line).
using Frame = std::array<Point3, 3>;

Frame FrameOf(const Point3& p0, const Point3* p1) {
    const Point3 e1 = Scaled(p0, 1.0 / Norm(p0));
    Point3 towards = p1 != nullptr ? *p1 : Point3{0, 0, 0};
    Point3 across = Minus(towards, Scaled(e1, Dot(towards, e1)));
    if (p1 == nullptr || Norm(across) == 0) {
        // The axis least aligned with e1 gives a well-defined perpendicular.
        Point3 axis{0, 0, 0};
        int least = 0;
        for (int k = 1; k < 3; ++k) {
            if (std::abs(e1[k]) < std::abs(e1[least])) {
                least = k;
            }
        }
        axis[least] = 1;
        across = Minus(axis, Scaled(e1, Dot(axis, e1)));
    }
    const Point3 e2 = Scaled(across, 1.0 / Norm(across));
    return {e1, e2, Cross(e1, e2)};
}

using Rotation = Eigen::Matrix3d;

// The motion that takes frame a onto frame b, or onto b mirrored in its
// first two axes.
Rotation FrameMotion(const Frame& a, const Frame& b, bool mirrored) {
    Rotation motion = Rotation::Zero();
    for (int k = 0; k < 3; ++k) {
        const double sign = mirrored && k == 2 ? -1.0 : 1.0;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                motion(row, column) += sign * b[k][row] * a[k][column];
            }
        }
    }
    return motion;
}

Point3 Moved(const Rotation& motion, const Point3& p) {
    const Eigen::Vector3d moved = motion * Eigen::Vector3d(p[0], p[1], p[2]);
    return {moved[0], moved[1], moved[2]};
}

// The two structures laid on each other about their centres.
struct Alignment {
    std::vector<Point3> a, b;
    std::vector<Point3> held;  // centred as both structures are
    const LawSymmetry* symmetry = nullptr;
    bool swapped = false;
    double tolerance = 0;  // of a point's distance from its partner
};

// Each point of a paired with the nearest point of b of its class once moved;
// none when two share a partner or a partner is farther than reach.
std::optional<std::vector<std::size_t>> Partners(const Alignment& alignment, const Rotation& motion,
                                                 double reach) {
    const std::size_t n = alignment.a.size();
    std::vector<std::size_t> partner(n);
    std::vector<bool> taken(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const Point3 moved = Moved(motion, alignment.a[i]);
        const int wanted = ClassOf(*alignment.symmetry, i, alignment.swapped);
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < n; ++j) {
            const double d = Distance(moved, alignment.b[j]);
            if (alignment.symmetry->pointClass[j] == wanted && d < nearest) {
                nearest = d;
                partner[i] = j;
            }
        }
        if (nearest > reach || taken[partner[i]]) {
            return std::nullopt;
        }
        taken[partner[i]] = true;
    }
    return partner;
}

// The best orthogonal motion for the pairs found (Kabsch), the held points
// weighted so heavily that a motion which can fix them does.
Rotation FittedMotion(const Alignment& alignment, const std::vector<std::size_t>& partner) {
    Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero();
    auto add = [&covariance](const Point3& from, const Point3& to, double weight) {
        covariance += weight * Eigen::Vector3d(to[0], to[1], to[2]) *
                      Eigen::Vector3d(from[0], from[1], from[2]).transpose();
    };
    for (std::size_t i = 0; i < partner.size(); ++i) {
        add(alignment.a[i], alignment.b[partner[i]], 1.0);
    }
    const double heldWeight = 1e6 * static_cast<double>(partner.size() + 1);
    for (const Point3& h : alignment.held) {
        add(h, h, heldWeight);
    }
    const Eigen::JacobiSVD<Eigen::Matrix3d> svd(covariance,
                                                Eigen::ComputeFullU | Eigen::ComputeFullV);
    return svd.matrixU() * svd.matrixV().transpose();
}

// The root-mean-square displacement of the motion where it fixes every held
// point and leaves every point within the tolerance of its partner.
std::optional<double> Displacement(const Alignment& alignment, const Rotation& motion,
                                   const std::vector<std::size_t>& partner) {
    for (const Point3& h : alignment.held) {
        if (Distance(Moved(motion, h), h) > alignment.tolerance) {
            return std::nullopt;
        }
    }
    double sum = 0;
    for (std::size_t i = 0; i < partner.size(); ++i) {
        const double d = Distance(Moved(motion, alignment.a[i]), alignment.b[partner[i]]);
        if (d > alignment.tolerance) {
            return std::nullopt;
        }
        sum += d * d;
    }
    return partner.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(partner.size()));
}

std::optional<double> TryMotion(const Alignment& alignment, const Rotation& guess) {
    // The guess comes from two points that may each be off by the tolerance,
    // so it is refined on the pairs it finds before it is judged.
    const auto partner = Partners(alignment, guess, 10 * alignment.tolerance);
    if (!partner) {
        return std::nullopt;
    }
    return Displacement(alignment, FittedMotion(alignment, *partner), *partner);
}

// The point farthest from the centre, and the one farthest from its line.
struct ReferencePoints {
    std::size_t first = 0;
    std::optional<std::size_t> second;
};

ReferencePoints ReferencesOf(const std::vector<Point3>& points, double tolerance) {
    ReferencePoints refs;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (Norm(points[i]) > Norm(points[refs.first])) {
            refs.first = i;
        }
    }
    const Point3 axis = Scaled(points[refs.first], 1.0 / Norm(points[refs.first]));
    double widest = tolerance;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double across = Norm(Cross(axis, points[i]));
        if (across > widest) {
            widest = across;
            refs.second = i;
        }
    }
    return refs;
}

// Every frame of b that may correspond to a's reference points: points of the
// same classes at the same distances from the centre and from each other.
std::optional<double> SearchFrames(const Alignment& alignment) {
    const std::vector<Point3>& a = alignment.a;
    const std::vector<Point3>& b = alignment.b;
    const double slack = 2 * alignment.tolerance;
    if (a.empty() || SizeOf(a) <= alignment.tolerance) {
        return TryMotion(alignment, Rotation::Identity());
    }
    const ReferencePoints refs = ReferencesOf(a, alignment.tolerance);
    const Frame frameA = FrameOf(a[refs.first], refs.second ? &a[*refs.second] : nullptr);
    const auto& symmetry = *alignment.symmetry;
    auto candidate = [&](std::size_t from, std::size_t to) {
        return symmetry.pointClass[to] == ClassOf(symmetry, from, alignment.swapped) &&
               std::abs(Norm(b[to]) - Norm(a[from])) <= slack;
    };
    std::optional<double> best;
    auto tryFrame = [&](const Frame& frameB) {
        for (bool mirrored : {false, true}) {
            const auto found = TryMotion(alignment, FrameMotion(frameA, frameB, mirrored));
            if (found && (!best || *found < *best)) {
                best = found;
            }
        }
    };
    for (std::size_t j0 = 0; j0 < b.size() && !best; ++j0) {
        if (!candidate(refs.first, j0)) {
            continue;
        }
        if (!refs.second) {
            tryFrame(FrameOf(b[j0], nullptr));
            continue;
        }
        const double span = Distance(a[refs.first], a[*refs.second]);
        for (std::size_t j1 = 0; j1 < b.size() && !best; ++j1) {
            if (j1 != j0 && candidate(*refs.second, j1) &&
                std::abs(Distance(b[j0], b[j1]) - span) <= 2 * slack) {
                tryFrame(FrameOf(b[j0], &b[j1]));
            }
        }
    }
    return best;
}

double PositionTolerance(const std::vector<Point3>& centred, const IdentityTolerances& tolerances) {
    return tolerances.position * std::max(1.0, SizeOf(centred));
}

std::optional<double> AlignedWith(const StructureShape& a, const StructureShape& b,
                                  const LawSymmetry& symmetry, const IdentityTolerances& tolerances,
                                  bool swapped) {
    if (a.points.size() != b.points.size() || a.points.size() != symmetry.pointClass.size()) {
        return std::nullopt;
    }
    Alignment alignment;
    alignment.symmetry = &symmetry;
    alignment.swapped = swapped;
    const Point3 centreA = CentreOf(a, symmetry);
    alignment.a = Centred(a.points, centreA);
    alignment.b = Centred(b.points, CentreOf(b, symmetry));
    alignment.held = Centred(symmetry.held, centreA);
    alignment.tolerance = PositionTolerance(alignment.a, tolerances);
    return SearchFrames(alignment);
}

bool SwapAllowed(const LawSymmetry& symmetry, bool swapped) {
    return !swapped || symmetry.classesExchange;
}

}  // namespace

LawSymmetry SymmetryOf(bool taoscope, const std::vector<int>& movingSlots,
                       const std::vector<Point3>& held) {
    LawSymmetry symmetry;
    symmetry.held = held;
    int odd = 0;
    for (int slot : movingSlots) {
        const int pointClass = taoscope ? slot % 2 : 0;
        symmetry.pointClass.push_back(pointClass);
        odd += pointClass;
    }
    const int even = static_cast<int>(movingSlots.size()) - odd;
    symmetry.classesExchange = taoscope && held.empty() && odd == even && odd > 0;
    return symmetry;
}

Fingerprint FingerprintOf(const StructureShape& shape, const LawSymmetry& symmetry,
                          bool classesSwapped) {
    // Lists 0-2: pairs of classes (0,0), (0,1), (1,1); then per held point
    // the distances of class 0 and of class 1.
    Fingerprint fingerprint;
    fingerprint.distances.resize(3 + 2 * symmetry.held.size());
    const auto& points = shape.points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int ci = ClassOf(symmetry, i, classesSwapped);
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const int cj = ClassOf(symmetry, j, classesSwapped);
            fingerprint.distances[static_cast<std::size_t>(ci + cj)].push_back(
                Distance(points[i], points[j]));
        }
        for (std::size_t h = 0; h < symmetry.held.size(); ++h) {
            fingerprint.distances[3 + 2 * h + static_cast<std::size_t>(ci)].push_back(
                Distance(points[i], symmetry.held[h]));
        }
    }
    for (auto& list : fingerprint.distances) {
        std::sort(list.begin(), list.end());
    }
    return fingerprint;
}

std::optional<double> AlignedDisplacement(const StructureShape& a, const StructureShape& b,
                                          const LawSymmetry& symmetry,
                                          const IdentityTolerances& tolerances) {
    std::optional<double> best;
    for (bool swapped : {false, true}) {
        if (!SwapAllowed(symmetry, swapped)) {
            continue;
        }
        const auto found = AlignedWith(a, b, symmetry, tolerances, swapped);
        if (found && (!best || *found < *best)) {
            best = found;
        }
    }
    return best;
}

bool SameStructure(const StructureShape& a, const StructureShape& b, const LawSymmetry& symmetry,
                   const IdentityTolerances& tolerances) {
    const double scale = std::max(1.0, std::abs(a.potential));
    if (!(std::abs(a.potential - b.potential) <= tolerances.potential * scale)) {
        return false;
    }
    const Fingerprint fingerprintA = FingerprintOf(a, symmetry);
    const double slack =
        2 * PositionTolerance(Centred(a.points, CentreOf(a, symmetry)), tolerances);
    for (bool swapped : {false, true}) {
        if (!SwapAllowed(symmetry, swapped)) {
            continue;
        }
        const Fingerprint fingerprintB = FingerprintOf(b, symmetry, swapped);
        bool agree = true;
        for (std::size_t k = 0; k < fingerprintA.distances.size() && agree; ++k) {
            agree = DistancesAgree(fingerprintA.distances[k], fingerprintB.distances[k], slack);
        }
        if (agree && AlignedWith(a, b, symmetry, tolerances, swapped)) {
            return true;
        }
    }
    return false;
}

}  // namespace quendrel::landscape
