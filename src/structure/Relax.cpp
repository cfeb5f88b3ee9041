// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/Relax.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_math.h>
#include <gsl/gsl_multimin.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "model/Global.h"
#include "structure/Stability.h"

namespace quendrel {

namespace {

// The first trial step of the line search, in model lengths: small beside the
// distances between neighbours (about 0.3), so a first trial seldom jumps
// over a well.
constexpr double kFirstStep = 1e-3;
// A restart that brought no progress tries again with a first step this much
// shorter, at most kRestartsWithoutProgress times in a row.
constexpr double kStepShrink = 0.01;
constexpr int kRestartsWithoutProgress = 3;
// The value a refused trial is given, above every accepted one (which are at
// most 0 relative to the start). GSL's line search turns +inf into steps
// that are not numbers, so the value is finite; its gradient is 0.
constexpr double kRefusedValue = 1e30;
// Below this largest force a restart follows the work of the forces (see
// Minimiser::ChangeOf), begun afresh from the best point every
// kWorkRestartEvery iterations, where the trapezoid rule is exact enough.
constexpr Extended kWorkFromForce = 1e-3L;
constexpr int kWorkRestartEvery = 40;
// The line search's accuracy: GSL's advice for vector_bfgs2; after a
// restart, near the end, where V can tell little apart and each step must
// count, a close search along the line.
constexpr double kLineTolerance = 0.1;
constexpr double kCloseLineTolerance = 1e-4;
// A step with a new Hessian must at least halve the largest force, or Newton
// is not yet where its model holds; a step with an older one must cut it to
// this share, or the Hessian is formed anew where the step ended.
constexpr Extended kNewtonContraction = 0.5L;
constexpr Extended kChordContraction = 0.25L;
constexpr Extended kNewtonReach = 0.3L;
constexpr int kNewtonCuts = 5;
// Newton's V is compared within the rounding of V's sum of about 1,800 pair
// terms; within it, the work of the forces along the step decides.
constexpr Extended kPotentialRounding = 1e-14L;

// GSL reports its errors through a handler that aborts by default; the
// minimiser's codes are read where they are returned instead.
struct QuietGslErrors {
    QuietGslErrors() { previous = gsl_set_error_handler_off(); }
    ~QuietGslErrors() { gsl_set_error_handler(previous); }
    gsl_error_handler_t* previous;
};

}  // namespace

// The GSL minimiser with its function, and the last evaluation of the law in
// extended precision, so that the point the minimiser accepts is not
// evaluated twice.
struct Relaxation::Minimiser {
    // scale multiplies V - startPotential and its gradient: the line search
    // gives up where a step would lower its value by less than a double's
    // epsilon, so near a minimum the value must not be tiny.
    Minimiser(const LawProbe& probe, std::vector<Extended> start, Extended startPotential,
              Extended scale, double firstStep, double lineTolerance, int& refused,
              std::vector<Extended> startForce = {})
        : probe(probe),
          start(std::move(start)),
          origin(startPotential),
          scale(scale),
          startForce(std::move(startForce)),
          refused(refused) {
        const std::size_t n = this->start.size();
        state = gsl_multimin_fdfminimizer_alloc(gsl_multimin_fdfminimizer_vector_bfgs2, n);
        x = gsl_vector_calloc(n);
        function.n = n;
        function.f = &Minimiser::Value;
        function.df = &Minimiser::Gradient;
        function.fdf = &Minimiser::ValueAndGradient;
        function.params = this;
        const QuietGslErrors quiet;
        gsl_multimin_fdfminimizer_set(state, &function, x, firstStep, lineTolerance);
    }
    ~Minimiser() {
        gsl_multimin_fdfminimizer_free(state);
        gsl_vector_free(x);
    }
    Minimiser(const Minimiser&) = delete;
    Minimiser& operator=(const Minimiser&) = delete;

    std::vector<Extended> PositionsAt(const gsl_vector* displacement) const {
        std::vector<Extended> positions = start;
        for (std::size_t k = 0; k < positions.size(); ++k)
            positions[k] += static_cast<Extended>(gsl_vector_get(displacement, k));
        return positions;
    }

    // The law at start + displacement, from the last evaluation when it was
    // made at the very same displacement.
    const LawValues& At(const gsl_vector* displacement) {
        std::vector<double> key(displacement->size);
        for (std::size_t k = 0; k < key.size(); ++k)
            key[k] = gsl_vector_get(displacement, k);
        if (!haveLast || key != lastKey) {
            last = probe.At(PositionsAt(displacement));
            lastChange = last.valid ? ChangeOf(last, key) : 0;
            lastKey = std::move(key);
            haveLast = true;
            refused += last.valid ? 0 : 1;
        }
        return last;
    }

    // V relative to the start, so that the double the minimiser sees keeps
    // the digits of what changes; +inf where the law raised.
    // The change of V from the start: the difference of the two sums, or,
    // given the forces at the start, the work of the mean force along the
    // displacement (the trapezoid rule, exact where V is quadratic), which
    // carries the rounding of the forces instead of that of V's sum of
    // about 1,800 terms, and so still tells steps apart near a minimum.
    Extended ChangeOf(const LawValues& values, const std::vector<double>& displacement) const {
        if (startForce.empty())
            return values.potential - origin;
        Extended work = 0;
        for (std::size_t k = 0; k < displacement.size(); ++k)
            work += (startForce[k] + values.force[k]) * static_cast<Extended>(displacement[k]);
        return -work / 2;
    }
    bool FollowsWork() const { return !startForce.empty(); }
    double ValueOf(const LawValues& values) const {
        return values.valid ? static_cast<double>(scale * lastChange) : kRefusedValue;
    }
    void GradientOf(const LawValues& values, gsl_vector* gradient) const {
        for (std::size_t k = 0; k < gradient->size; ++k)
            gsl_vector_set(gradient, k,
                           values.valid ? -static_cast<double>(scale * values.force[k]) : 0.0);
    }

    static double Value(const gsl_vector* x, void* self) {
        auto* m = static_cast<Minimiser*>(self);
        return m->ValueOf(m->At(x));
    }
    static void Gradient(const gsl_vector* x, void* self, gsl_vector* gradient) {
        auto* m = static_cast<Minimiser*>(self);
        m->GradientOf(m->At(x), gradient);
    }
    static void ValueAndGradient(const gsl_vector* x, void* self, double* value,
                                 gsl_vector* gradient) {
        auto* m = static_cast<Minimiser*>(self);
        const LawValues& values = m->At(x);
        *value = m->ValueOf(values);
        m->GradientOf(values, gradient);
    }

    const LawProbe& probe;
    const std::vector<Extended> start;
    Extended origin;
    Extended scale;
    const std::vector<Extended> startForce;
    Extended lastChange = 0;
    gsl_multimin_fdfminimizer* state = nullptr;
    gsl_vector* x = nullptr;
    gsl_multimin_function_fdf function{};
    bool haveLast = false;
    std::vector<double> lastKey;
    LawValues last;
    int& refused;
};

Relaxation::Relaxation(const RelaxOptions& options, LawProbe probe)
    : options_(options), probe_(std::move(probe)), newtonBelow_(kNewtonFrom) {
    start_ = MovingPositions(probe_.points());
    best_ = start_;
    result_.movingPoints = static_cast<int>(probe_.points().slotList.size());
    const LawValues values = probe_.At(start_);
    if (!values.valid) {
        Finish(RelaxOutcome::CannotEvaluate);
        return;
    }
    result_.startPotential = values.potential;
    Accept(values, start_);
    if (progress_.largestForce <= options_.fmax) {
        Finish(RelaxOutcome::Converged);
        return;
    }
    Restart();
    if (options_.maxIterations <= 0)
        Finish(RelaxOutcome::IterationLimit);
}

Relaxation::~Relaxation() = default;

void Relaxation::Accept(const LawValues& values, const std::vector<Extended>& positions) {
    best_ = positions;
    bestForce_ = values.force;
    progress_.potential = values.potential;
    progress_.largestForce = LargestPointNorm(values.force);
}

void Relaxation::Restart() {
    // Scaled so that V falls by about 1 / (its curvature) over the next step.
    const Extended force = progress_.largestForce;
    const Extended scale = force > 0 ? 1 / (force * force) : 1;
    double firstStep = kFirstStep;
    for (int k = 0; k < restartsWithoutProgress_; ++k)
        firstStep *= kStepShrink;
    const double lineTolerance =
        restartsWithoutProgress_ > 0 ? kCloseLineTolerance : kLineTolerance;
    // The first minimiser follows V itself; a restart, near the end, the
    // work of the forces from its start.
    std::vector<Extended> startForce;
    if (minimiser_ && force < kWorkFromForce)
        startForce = bestForce_;
    sinceRestart_ = 0;
    minimiser_.reset();
    minimiser_ = std::make_unique<Minimiser>(probe_, best_, progress_.potential, scale, firstStep,
                                             lineTolerance, refused_, std::move(startForce));
    bestChange_ = 0;
}

void Relaxation::Iterate() {
    if (done_)
        return;
    switch (phase_) {
        case Phase::Minimising:
            MinimiserIteration();
            break;
        case Phase::FormingHessian:
            FormHessianColumn();
            break;
        case Phase::Newton:
            NewtonIteration();
            break;
    }
}

void Relaxation::FinishIfDone() {
    if (progress_.largestForce <= options_.fmax)
        Finish(RelaxOutcome::Converged);
    else if (progress_.iteration >= options_.maxIterations)
        Finish(RelaxOutcome::IterationLimit);
}

void Relaxation::MinimiserIteration() {
    int status = GSL_SUCCESS;
    {
        const QuietGslErrors quiet;
        status = gsl_multimin_fdfminimizer_iterate(minimiser_->state);
    }
    const gsl_vector* x = gsl_multimin_fdfminimizer_x(minimiser_->state);
    const LawValues* values = status == GSL_SUCCESS ? &minimiser_->At(x) : nullptr;
    // V of an accepted point may not rise: where the double the minimiser
    // compares cannot tell two values apart, extended precision decides.
    if (!values || !values->valid || minimiser_->lastChange > bestChange_) {
        // The minimiser works in doubles around its start: begun afresh from
        // the best point, scaled to the forces there, V and the displacements
        // get their digits back. Where that brings nothing, again and again,
        // there is no more progress to make.
        if (++restartsWithoutProgress_ > kRestartsWithoutProgress) {
            Finish(RelaxOutcome::NoProgress);
            return;
        }
        Restart();
        return;
    }
    bestChange_ = minimiser_->lastChange;
    Accept(*values, minimiser_->PositionsAt(x));
    restartsWithoutProgress_ = 0;
    if (minimiser_->FollowsWork() && ++sinceRestart_ >= kWorkRestartEvery)
        Restart();
    ++progress_.iteration;
    FinishIfDone();
    if (!done_ && progress_.largestForce < newtonBelow_)
        BeginHessian();
}

void Relaxation::BeginHessian() {
    newton_.reset();
    columns_ = std::make_unique<HessianColumns>(probe_, best_);
    phase_ = Phase::FormingHessian;
}

void Relaxation::FormHessianColumn() {
    columns_->Next();
    if (!columns_->Done())
        return;
    newton_ = NewtonStep::Make(columns_->Result(), best_, probe_.points().anyHeld);
    columns_.reset();
    if (!newton_) {
        FallBack();
        return;
    }
    phase_ = Phase::Newton;
    freshHessian_ = true;
    stepsWithHessian_ = 0;
}

bool Relaxation::Lowers(const LawValues& values, const std::vector<Extended>& positions) const {
    if (!values.valid)
        return false;
    if (values.potential < progress_.potential)
        return true;
    if (values.potential >
        progress_.potential + kPotentialRounding * std::fabs(progress_.potential))
        return false;
    Extended work = 0;
    for (std::size_t k = 0; k < positions.size(); ++k)
        work += (bestForce_[k] + values.force[k]) * (positions[k] - best_[k]);
    return work > 0;
}

void Relaxation::NewtonIteration() {
    std::vector<Extended> step = newton_->Displacement(bestForce_);
    // Along the soft modes the quadratic model reaches far beyond the shell
    // walls it holds within: no point moves further than kNewtonReach.
    const Extended longest = LargestPointNorm(step);
    const bool capped = longest > kNewtonReach;
    Extended length = capped ? kNewtonReach / longest : 1;
    Extended slope = 0;  // of V along the step, per unit of length
    for (std::size_t k = 0; k < step.size(); ++k)
        slope -= bestForce_[k] * step[k];
    std::vector<Extended> trial = best_;
    LawValues values;
    bool lowered = false;
    for (int cut = 0; cut <= kNewtonCuts && !lowered; ++cut) {
        for (std::size_t k = 0; k < trial.size(); ++k)
            trial[k] = best_[k] + length * step[k];
        values = probe_.At(trial);
        lowered = Lowers(values, trial);
        if (!lowered) {
            // The minimum of the parabola through V, its slope here and V
            // there, kept between a tenth and a half of the length tried.
            const Extended rise = values.valid ? values.potential - progress_.potential : 0;
            const Extended curvature = rise - slope * length;
            const Extended best =
                curvature > 0 ? -slope * length * length / (2 * curvature) : length / 10;
            length = std::clamp(best, length / 10, length / 2);
        }
    }
    if (!lowered) {
        if (freshHessian_)
            FallBack();
        else
            BeginHessian();
        return;
    }
    const Extended before = progress_.largestForce;
    Accept(values, trial);
    freshHessian_ = false;
    ++stepsWithHessian_;
    ++progress_.iteration;
    FinishIfDone();
    if (done_)
        return;
    // A step with a new Hessian that leaves much of the force is not yet
    // where the quadratic model holds; with an older one it calls for a new
    // Hessian.
    if (stepsWithHessian_ == 1 && (capped || progress_.largestForce > kNewtonContraction * before))
        FallBack();
    else if (progress_.largestForce > kChordContraction * before)
        BeginHessian();
}

void Relaxation::FallBack() {
    newton_.reset();
    columns_.reset();
    phase_ = Phase::Minimising;
    newtonBelow_ = progress_.largestForce / 10;
    Restart();
}

void Relaxation::Finish(RelaxOutcome outcome) {
    if (outcome == RelaxOutcome::Converged && progress_.largestForce <= kFlatBound) {
        const RestVerdict rest = AnalyseStabilityAt(probe_, best_, options_.fmax).Rest();
        result_.rest = rest;
        if (rest.verdict == Verdict::NoMovingPoints || rest.verdict == Verdict::AtRestAnywhere ||
            rest.verdict == Verdict::Flat)
            outcome = RelaxOutcome::OutOfReach;
    }
    result_.outcome = outcome;
    result_.converged = outcome == RelaxOutcome::Converged || outcome == RelaxOutcome::OutOfReach;
    done_ = true;
}

RelaxResult Relaxation::Result() const {
    RelaxResult result = result_;
    result.iterations = progress_.iteration;
    result.potential = progress_.potential;
    result.largestForce = progress_.largestForce;
    result.refusedTrials = refused_;
    result.forceEvaluations = probe_.Evaluations();
    return result;
}

void Relaxation::Apply() const {
    if (result_.outcome == RelaxOutcome::CannotEvaluate)
        return;
    const std::vector<int>& slotList = probe_.points().slotList;
    for (std::size_t n = 0; n < slotList.size(); ++n) {
        const int i = slotList[n];
        PosX[i] = best_[3 * n];
        PosY[i] = best_[3 * n + 1];
        PosZ[i] = best_[3 * n + 2];
        VelX[i] = VelY[i] = VelZ[i] = 0;
        SeedWorkingAndViewCopies(i);
    }
}

RelaxResult Relax(const RelaxOptions& options,
                  const std::function<void(const RelaxProgress&)>& progress,
                  const std::function<bool()>& more) {
    Relaxation relaxation(options);
    while (!relaxation.Done()) {
        relaxation.Iterate();
        if (progress)
            progress(relaxation.Progress());
        if (!relaxation.Done() && more && !more())
            break;
    }
    relaxation.Apply();
    return relaxation.Result();
}

std::string RelaxSummary(const RelaxResult& result, Extended fmax) {
    char figures[160];
    std::snprintf(figures, sizeof figures, "%d iterations, V = %.12Lg, largest force %.3Lg",
                  result.iterations, result.potential, result.largestForce);
    char limitText[32];
    std::snprintf(limitText, sizeof limitText, "%.3Lg", fmax);
    const std::string limit = limitText;
    switch (result.outcome) {
        case RelaxOutcome::Converged:
            return std::string("Relaxed: ") + figures + " (at most " + limit + ")" +
                   (result.rest ? "; " + VerdictText(*result.rest) : std::string()) + ".";
        case RelaxOutcome::OutOfReach: {
            std::string verdict = VerdictText(result.rest.value_or(RestVerdict{Verdict::Flat}));
            verdict[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(verdict[0])));
            return verdict + "; " + figures + ".";
        }
        case RelaxOutcome::IterationLimit:
            return std::string("Not converged: the iteration limit was reached (") + figures +
                   ", above " + limit + ").";
        case RelaxOutcome::NoProgress:
            return std::string("Not converged: the minimiser could lower V no further (") +
                   figures + ", above " + limit + ").";
        case RelaxOutcome::CannotEvaluate:
            return "Not relaxed: the law cannot be evaluated at the model's positions (two "
                   "points at one place, an overflow or values that are not numbers); nothing "
                   "was changed.";
    }
    return {};
}

}  // namespace quendrel
