// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/FastForces.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "dynamics/BothCores.h"
#include "dynamics/Energy.h"
#include "dynamics/FastRadialFactor.h"
#include "dynamics/InteractionLaw.h"
#include "model/Global.h"

namespace quendrel {

namespace {

constexpr int kFailureFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

constexpr int kMaxPairs = kMaxTaons * (kMaxTaons - 1) / 2;

// About 10 microseconds of work: small enough to share out evenly and for the
// caller to redo when the helper loses its core, large enough that handing
// out a chunk costs nothing.
constexpr int kPairsPerChunk = 16;
static_assert((kMaxPairs + kPairsPerChunk - 1) / kPairsPerChunk <= SplitJob::kMaxChunks);

// Two present slots, a < b, of which at least one moves.
struct Pair {
    int a, b;
};

// The force terms of a pair on its point a along X, Y and Z, and the pair
// potential U(r) of its distance.
struct PairTerms {
    Extended axis[3];
    Extended potential;
};

// The caller's results: the terms of every pair, and where each point finds
// the pair it forms with each partner: k + 1 for pair k when the point is its
// a, -(k + 1) when it is its b.
struct CallerTerms {
    PairTerms pair[kMaxPairs];
    std::int16_t pairOf[kMaxTaons + 1][kMaxTaons + 1];
};

CallerTerms& Terms() {
    static CallerTerms terms;
    return terms;
}

// q of the law: PairSign(i, j) * ScopeSign(), the same for (i, j) and (j, i).
Integer PairScale(int i, int j, Integer scopeSign) {
    const Integer pairSign = (i - j) % 2 == 0 ? 1 : -scopeSign;
    return pairSign * scopeSign;
}

// The pair terms of one sub-step: its own copy of the positions and the law's
// constants, so that the helper thread reads nothing the caller changes.
class PairJob final : public SplitJob {
  public:
    // Takes the pairs of this sub-step and what their terms are made of.
    void Load(int lastMoving, bool withPotential) {
        withPotential_ = withPotential;
        ListPairs(lastMoving);
        for (int j = 1; j <= TaonCount; ++j) {
            x_[j] = PosX[j];
            y_[j] = PosY[j];
            z_[j] = PosZ[j];
        }
        law_ = CurrentLawConstants();
        scale_ = A3;
    }

    int ChunkCount() const { return (pairCount_ + kPairsPerChunk - 1) / kPairsPerChunk; }

    // The potential energy of the pairs of this sub-step, pair after pair,
    // from the caller's terms: q A3 U(r) of each.
    Extended PairsPotential(const CallerTerms& terms) const {
        Extended sum = 0;
        for (int k = 0; k < pairCount_; ++k)
            sum += PairScale(pairs_[k].a, pairs_[k].b, law_.scopeSign) * scale_ *
                   terms.pair[k].potential;
        return sum;
    }

    // Tells each point of a pair where to find their terms.
    void IndexPairs(CallerTerms& terms) const {
        for (int k = 0; k < pairCount_; ++k) {
            const auto index = static_cast<std::int16_t>(k + 1);
            terms.pairOf[pairs_[k].a][pairs_[k].b] = index;
            terms.pairOf[pairs_[k].b][pairs_[k].a] = static_cast<std::int16_t>(-index);
        }
    }

    void Compute(int chunk, bool byHelper) override {
        for (int k = Begin(chunk); k < End(chunk); ++k) {
            if (byHelper)
                helperTerms_[k] = TermsOf(pairs_[k]);
            else
                Publish(k, TermsOf(pairs_[k]));
        }
    }

    void TakeOver(int chunk) override {
        for (int k = Begin(chunk); k < End(chunk); ++k)
            Publish(k, helperTerms_[k]);
    }

  private:
    // Every pair the law evaluates in this sub-step, each once.
    void ListPairs(int lastMoving) {
        int n = 0;
        for (int a = 1; a <= TaonCount; ++a) {
            if (!IsGravon[a])
                continue;
            for (int b = a + 1; b <= TaonCount; ++b) {
                if (IsGravon[b] && (a <= lastMoving || b <= lastMoving))
                    pairs_[n++] = {a, b};
            }
        }
        pairCount_ = n;
    }

    static int Begin(int chunk) { return chunk * kPairsPerChunk; }
    int End(int chunk) const { return std::min(Begin(chunk) + kPairsPerChunk, pairCount_); }

    // One radial factor serves both points and all three axes: r is the same
    // both ways, and the term on b is the negated term on a.
    PairTerms TermsOf(const Pair& pair) const {
        const int a = pair.a;
        const int b = pair.b;
        const Extended d[3] = {x_[a] - x_[b], y_[a] - y_[b], z_[a] - z_[b]};
        const Extended r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        PairTerms terms;
        terms.potential = 0;
        const Extended f = FastRadialFactor(r, law_, withPotential_ ? &terms.potential : nullptr);
        const Extended q = PairScale(a, b, law_.scopeSign);
        for (int axis = 0; axis < 3; ++axis)
            terms.axis[axis] = (q * d[axis]) / r * scale_ * f;
        return terms;
    }

    static void Publish(int k, const PairTerms& terms) { Terms().pair[k] = terms; }

    Pair pairs_[kMaxPairs];
    int pairCount_ = 0;
    Extended x_[kMaxTaons + 1], y_[kMaxTaons + 1], z_[kMaxTaons + 1];
    LawConstants law_{};
    bool withPotential_ = true;
    Extended scale_ = 0;
    PairTerms helperTerms_[kMaxPairs];
};

// Two jobs, so that one is always free of a helper that may still be busy
// with the chunk it lost.
PairJob& FreeJob() {
    static PairJob jobs[2];
    return HelperBusyWith(jobs[0]) ? jobs[1] : jobs[0];
}

// The term of a pair on its b from the term on its a. A NaN term is the same
// both ways: the NaN comes out of d or r through operations that pass a NaN
// operand on unchanged (and choose between two by their significands), and
// d's sign is the only thing that differs between the two ways.
Extended OnTheOtherPoint(Extended termOnA) {
    return std::isnan(termOnA) ? termOnA : -termOnA;
}

// The three sums of the law for point i, partner after partner in slot order.
// The term on a pair's b is the negated term on its a: d, and with it every
// rounded product and quotient of the term, changes sign; where d is 0 the
// literal term on b may be a zero of the other sign, which no sum can tell.
void ForceSums(int i, const CallerTerms& terms, Extended (&force)[3]) {
    Extended sum[3] = {0, 0, 0};
    for (int j = 1; j <= TaonCount; ++j) {
        if (!IsGravon[j] || j == i)
            continue;
        const int k = terms.pairOf[i][j];
        const PairTerms& pair = terms.pair[std::abs(k) - 1];
        for (int axis = 0; axis < 3; ++axis)
            sum[axis] = sum[axis] + (k > 0 ? pair.axis[axis] : OnTheOtherPoint(pair.axis[axis]));
    }
    for (int axis = 0; axis < 3; ++axis)
        force[axis] = sum[axis];
}

}  // namespace

Extended PairDistance(int a, int b) {
    const Extended dx = PosX[a] - PosX[b];
    const Extended dy = PosY[a] - PosY[b];
    const Extended dz = PosZ[a] - PosZ[b];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool ComputeForcesFast(int lastMoving, ForceTable& forces, bool withPotential) {
    if (!FastLawDomainHolds())
        return false;
    PairJob& job = FreeJob();
    job.Load(lastMoving, withPotential);
    int flags = RunChunks(job, job.ChunkCount());
    CallerTerms& terms = Terms();
    job.IndexPairs(terms);
    for (int i = 1; i <= lastMoving; ++i) {
        if (IsGravon[i])
            ForceSums(i, terms, forces.force[i]);
    }
    flags |= std::fetestexcept(kFailureFlags);
    if (flags != 0)
        return false;
    forces.potential = 0;
    if (!withPotential)
        return true;
    // The energy's own arithmetic may not be taken for the law's.
    std::fexcept_t lawFlags{};
    std::fegetexceptflag(&lawFlags, FE_ALL_EXCEPT);
    forces.potential = job.PairsPotential(terms) + PairsPotentialFrom(std::max(lastMoving, 0) + 1);
    std::fesetexceptflag(&lawFlags, FE_ALL_EXCEPT);
    return true;
}

}  // namespace quendrel
