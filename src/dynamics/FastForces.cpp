#include "dynamics/FastForces.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "dynamics/BothCores.h"
#include "dynamics/FastRadialFactor.h"
#include "model/Global.h"

namespace quendrel {

namespace {

constexpr int kFailureFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// About 20 microseconds of work: small enough to share out evenly, large
// enough that taking a chunk costs nothing.
constexpr int kPairsPerChunk = 32;

// Two present slots, a < b, of which at least one moves.
struct Pair {
    int a, b;
};

// The work of one sub-step: the pairs, and the force term that each point
// receives from each partner along each axis.
struct PairWork {
    Pair pairs[kMaxTaons * (kMaxTaons - 1) / 2];
    int pairCount = 0;
    Extended term[kMaxTaons + 1][kMaxTaons + 1][3];
    LawConstants law;
    Extended scale;  // A3
};

PairWork& Work() {
    static PairWork work;
    return work;
}

// q of the law: PairSign(i, j) * ScopeSign(), the same for (i, j) and (j, i).
Integer PairScale(int i, int j, Integer scopeSign) {
    const Integer pairSign = (i - j) % 2 == 0 ? 1 : -scopeSign;
    return pairSign * scopeSign;
}

// Every pair the law evaluates in this sub-step, each once.
void ListPairs(int lastMoving, PairWork& work) {
    int n = 0;
    for (int a = 1; a <= TaonCount; ++a) {
        if (!IsGravon[a])
            continue;
        for (int b = a + 1; b <= TaonCount; ++b) {
            if (IsGravon[b] && (a <= lastMoving || b <= lastMoving))
                work.pairs[n++] = {a, b};
        }
    }
    work.pairCount = n;
}

// One radial factor serves both points and all three axes: r is the same both
// ways, and the term on b is the negated term on a (d, and with it every
// rounded product and quotient of the term, changes sign; where d is 0 the
// literal term may be a zero of the other sign, which no sum can tell).
void ComputePairTerms(const Pair& pair, PairWork& work) {
    const int a = pair.a;
    const int b = pair.b;
    const Extended d[3] = {PosX[a] - PosX[b], PosY[a] - PosY[b], PosZ[a] - PosZ[b]};
    const Extended r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const Extended f = FastRadialFactor(r, work.law);
    const Extended q = PairScale(a, b, work.law.scopeSign);
    for (int axis = 0; axis < 3; ++axis) {
        const Extended t = (q * d[axis]) / r * work.scale * f;
        work.term[a][b][axis] = t;
        work.term[b][a][axis] = -t;
    }
}

void ComputeChunk(int chunk, PairWork& work) {
    const int begin = chunk * kPairsPerChunk;
    const int end = std::min(begin + kPairsPerChunk, work.pairCount);
    for (int k = begin; k < end; ++k)
        ComputePairTerms(work.pairs[k], work);
}

// The sum of the law, partner after partner in slot order.
Extended ForceSum(int i, int axis, const PairWork& work) {
    Extended sum = 0;
    for (int j = 1; j <= TaonCount; ++j) {
        if (!IsGravon[j] || j == i)
            continue;
        sum = sum + work.term[i][j][axis];
    }
    return sum;
}

}  // namespace

bool ComputeForcesFast(int lastMoving, ForceTable& table) {
    if (!FastLawDomainHolds())
        return false;
    PairWork& work = Work();
    work.law = CurrentLawConstants();
    work.scale = A3;
    ListPairs(lastMoving, work);

    const int chunks = (work.pairCount + kPairsPerChunk - 1) / kPairsPerChunk;
    int flags = RunChunks(chunks, [&work](int chunk) { ComputeChunk(chunk, work); });
    for (int i = 1; i <= lastMoving; ++i) {
        if (!IsGravon[i])
            continue;
        for (int axis = 0; axis < 3; ++axis)
            table.force[i][axis] = ForceSum(i, axis, work);
    }
    flags |= std::fetestexcept(kFailureFlags);
    return flags == 0;
}

}  // namespace quendrel
