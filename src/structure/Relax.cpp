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
#include "structure/PotentialChange.h"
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
// GSL's advice for vector_bfgs2's line search; after a restart that brought
// nothing, a close search along the line.
constexpr double kLineTolerance = 0.1;
constexpr double kCloseLineTolerance = 1e-4;
// The largest force below which L-BFGS takes over from GSL's minimiser. On
// a rough landscape the path decides which of many minima Relax ends in:
// down to here it is the path Relax has always taken (lattice60 keeps its
// minimum), and L-BFGS, which keeps the curvature of its last steps, then
// needs far fewer evaluations through the soft valleys than GSL's
// memoryless BFGS.
constexpr Extended kLbfgsBelow = 3;
// A step with a new Hessian must at least halve the largest force, or Newton
// is not yet where its model holds; a step with an older one must cut it to
// this share, or the Hessian is formed anew where the step ended. Such a step
// costs about one force pass and a new Hessian 2 x 3m, so the older one
// serves while it converges at all steadily.
constexpr Extended kNewtonContraction = 0.5L;
constexpr Extended kChordContraction = 0.5L;
constexpr Extended kNewtonReach = 0.3L;
constexpr int kNewtonCuts = 5;

// GSL reports its errors through a handler that aborts by default; the
// minimiser's codes are read where they are returned instead.
struct QuietGslErrors {
    QuietGslErrors() { previous = gsl_set_error_handler_off(); }
    ~QuietGslErrors() { gsl_set_error_handler(previous); }
    gsl_error_handler_t* previous;
};

}  // namespace

// GSL's minimiser with its function, and the last evaluation of the law in
// extended precision, so that the point the minimiser accepts is not
// evaluated twice. It moves double-precision displacements added to the
// extended positions it started from.
struct Relaxation::Minimiser {
    // scale multiplies V - startPotential and its gradient: the line search
    // gives up where a step would lower its value by less than a double's
    // epsilon, so near a minimum the value must not be tiny.
    Minimiser(const LawProbe& probe, std::vector<Extended> start, Extended startPotential,
              Extended scale, double firstStep, double lineTolerance)
        : probe(probe), start(std::move(start)), origin(startPotential), scale(scale) {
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
            lastChange = last.valid ? last.potential - origin : 0;
            lastKey = std::move(key);
            haveLast = true;
        }
        return last;
    }

    // V relative to the start, so that the double the minimiser sees keeps
    // the digits of what changes; kRefusedValue where the law raised.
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
    Extended lastChange = 0;
    gsl_multimin_fdfminimizer* state = nullptr;
    gsl_vector* x = nullptr;
    gsl_multimin_function_fdf function{};
    bool haveLast = false;
    std::vector<double> lastKey;
    LawValues last;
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
    StartMinimiser();
    if (options_.maxIterations <= 0)
        Finish(RelaxOutcome::IterationLimit);
}

Relaxation::~Relaxation() = default;

void Relaxation::Accept(const LawValues& values, const std::vector<Extended>& positions) {
    best_ = positions;
    bestValues_ = values;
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
    minimiser_.reset();
    minimiser_ = std::make_unique<Minimiser>(probe_, best_, progress_.potential, scale, firstStep,
                                             lineTolerance);
    bestChange_ = 0;
}

void Relaxation::StartMinimiser() {
    if (progress_.largestForce < kLbfgsBelow)
        lbfgs_ = std::make_unique<Lbfgs>(probe_, best_, bestValues_);
    else
        Restart();
}

void Relaxation::Iterate() {
    if (done_)
        return;
    switch (phase_) {
        case Phase::Minimising:
            if (lbfgs_)
                LbfgsIteration();
            else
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
    if (progress_.largestForce < kLbfgsBelow) {
        minimiser_.reset();
        lbfgs_ = std::make_unique<Lbfgs>(probe_, best_, bestValues_);
    }
    Accepted();
}

void Relaxation::LbfgsIteration() {
    if (!lbfgs_->Iterate()) {
        // Nothing lower along L-BFGS's direction, and then none down the
        // forces either: there is no more progress to make.
        if (++restartsWithoutProgress_ > 1)
            Finish(RelaxOutcome::NoProgress);
        return;
    }
    restartsWithoutProgress_ = 0;
    Accept(lbfgs_->Values(), lbfgs_->Positions());
    Accepted();
}

void Relaxation::Accepted() {
    ++progress_.iteration;
    FinishIfDone();
    if (done_ || progress_.largestForce >= newtonBelow_)
        return;
    if (newton_) {
        // The Hessian of the last Newton try, formed close by: a step with
        // it first, a new one only where that step does not serve.
        phase_ = Phase::Newton;
        freshHessian_ = false;
        stepsWithHessian_ = 1;
    } else {
        BeginHessian();
    }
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

void Relaxation::NewtonIteration() {
    std::vector<Extended> step = newton_->Displacement(bestValues_.force);
    // Along the soft modes the quadratic model reaches far beyond the shell
    // walls it holds within: no point moves further than kNewtonReach.
    const Extended longest = LargestPointNorm(step);
    const bool capped = longest > kNewtonReach;
    Extended length = capped ? kNewtonReach / longest : 1;
    Extended slope = 0;  // of V along the step, per unit of length
    for (std::size_t k = 0; k < step.size(); ++k)
        slope -= bestValues_.force[k] * step[k];
    std::vector<Extended> trial = best_;
    LawValues values;
    bool lowered = false;
    for (int cut = 0; cut <= kNewtonCuts && !lowered; ++cut) {
        for (std::size_t k = 0; k < trial.size(); ++k)
            trial[k] = best_[k] + length * step[k];
        values = probe_.At(trial);
        lowered = LowersPotential(bestValues_, best_, values, trial);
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
    // The Hessian is kept for the next try, a decade of force lower.
    columns_.reset();
    phase_ = Phase::Minimising;
    newtonBelow_ = progress_.largestForce / 10;
    if (!lbfgs_)
        lbfgs_ = std::make_unique<Lbfgs>(probe_, best_, bestValues_);
    else
        lbfgs_->MoveTo(best_, bestValues_);
    minimiser_.reset();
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
    result.refusedTrials = static_cast<int>(probe_.Refused());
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
