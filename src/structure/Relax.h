// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Relax: the potential energy V minimised over the positions of the moving
// points (MovingPoints.h), finished with Newton steps on the exact Hessian
// (NewtonStep.h). While the largest force is large, GSL's vector BFGS
// minimiser moves double-precision displacements added to the extended
// starting positions; below a few units of force L-BFGS (Lbfgs.h) goes on in
// extended precision. V and the forces are always those of the law in
// extended precision, the gradient minus the accelerations (unit masses). A
// trial where the law raises is answered as too high, so the line search
// backs off; it never ends the command.
//
// Once the largest force is below kNewtonFrom, Relax forms the Hessian by
// central differences (2 x 3m force passes, one column per iteration of the
// command, so that a stop request is heard between two columns) and steps to
// the minimum of its quadratic model, again with the same Hessian while the
// force falls fast, with a new one when it falls slowly. A Hessian that is
// not positive definite on the internal motions, or a first step that does
// not lower V or leaves much of the force, hands back to the minimiser, and
// Newton is tried again a decade of force lower, first with the Hessian it
// had.
//
// Relax stops when the largest force on a moving point (the norm of its
// acceleration) is at most fmax, after the given number of iterations, or
// when the minimiser can lower V no further. Where it stops with forces
// within the flat bound (Verdict.h), it judges the rest it reached by the
// stability analysis' rule.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "structure/Hessian.h"
#include "structure/LawProbe.h"
#include "structure/Lbfgs.h"
#include "structure/NewtonStep.h"
#include "structure/Verdict.h"

namespace quendrel {

// A relaxed lattice60 run for 1,000 steps at its dt then moves no point by
// more than 1e-6 of its extent (docs/structures.md).
inline constexpr Extended kDefaultFmax = 1e-6L;
inline constexpr int kDefaultMaxIterations = 5000;
// The largest force below which Relax first tries Newton steps. On lattice60
// the Hessian is positive definite from about 1 on, but its soft modes
// (w^2 = 0.037) take Newton's steps beyond the shell walls until the force is
// about 0.01.
inline constexpr Extended kNewtonFrom = 0.01L;

struct RelaxOptions {
    Extended fmax = kDefaultFmax;
    int maxIterations = kDefaultMaxIterations;
};

enum class RelaxOutcome {
    Converged,       // the largest force is at most fmax
    OutOfReach,      // at rest anywhere: no moving points, no internal mode or flat
    IterationLimit,  // maxIterations done, the forces still above fmax
    NoProgress,      // the minimiser found no lower V, the forces above fmax
    CannotEvaluate,  // the law raises at the starting positions: nothing moved
};

struct RelaxProgress {
    int iteration = 0;
    Extended potential = 0;     // V of the accepted positions
    Extended largestForce = 0;  // of the accepted positions
};

struct RelaxResult {
    RelaxOutcome outcome = RelaxOutcome::Converged;
    bool converged = false;  // Converged or OutOfReach
    int iterations = 0;
    int movingPoints = 0;
    int refusedTrials = 0;      // trials where the law raised, the Hessian's included
    long forceEvaluations = 0;  // evaluations of the law, the Hessian's included
    Extended startPotential = 0;
    Extended potential = 0;
    Extended largestForce = 0;
    // The rest reached, where Relax judged it (forces within the flat bound).
    std::optional<RestVerdict> rest;
};

// What a result says, in one sentence for the user.
std::string RelaxSummary(const RelaxResult& result, Extended fmax);

// One Relax of the published state, iteration by iteration, so that the
// window can run it in slices. Reads the state when made; changes nothing of
// it until Apply.
class Relaxation {
  public:
    explicit Relaxation(const RelaxOptions& options,
                        LawProbe probe = LawProbe(CurrentMovingPoints()));
    ~Relaxation();
    Relaxation(const Relaxation&) = delete;
    Relaxation& operator=(const Relaxation&) = delete;

    bool Done() const { return done_; }
    // One iteration of the minimiser; nothing once Done.
    void Iterate();
    RelaxProgress Progress() const { return progress_; }
    // The result so far (final once Done).
    RelaxResult Result() const;
    // The best positions found, laid out as MovingPositions.
    const std::vector<Extended>& Positions() const { return best_; }
    // Writes the positions into the published, working and view copies and
    // stops the moving points (velocity 0).
    void Apply() const;

  private:
    struct Minimiser;
    enum class Phase { Minimising, FormingHessian, Newton };
    void Accept(const LawValues& values, const std::vector<Extended>& positions);
    void Finish(RelaxOutcome outcome);
    // Finishes when the forces are at most fmax or the iterations are used up.
    void FinishIfDone();
    // A fresh GSL minimiser centred on the best positions, scaled to their
    // forces.
    void Restart();
    // GSL's minimiser or, below kLbfgsBelow, L-BFGS from the best positions.
    void StartMinimiser();
    void MinimiserIteration();
    void LbfgsIteration();
    // After an accepted iteration: finished, or on to Newton below newtonBelow_.
    void Accepted();
    void BeginHessian();
    void FormHessianColumn();
    void NewtonIteration();
    // Back to the minimiser from the best point; Newton again a decade lower.
    void FallBack();

    RelaxOptions options_;
    LawProbe probe_;
    std::unique_ptr<Minimiser> minimiser_;  // GSL's, while the forces are large
    std::unique_ptr<Lbfgs> lbfgs_;
    std::vector<Extended> start_;
    std::vector<Extended> best_;
    RelaxProgress progress_;
    RelaxResult result_;
    bool done_ = false;
    int restartsWithoutProgress_ = 0;
    LawValues bestValues_;     // the law at best_
    Extended bestChange_ = 0;  // the change of V the minimiser has accepted
    Phase phase_ = Phase::Minimising;
    Extended newtonBelow_;  // the largest force below which Newton is tried
    std::unique_ptr<HessianColumns> columns_;
    std::unique_ptr<NewtonStep> newton_;
    bool freshHessian_ = false;  // no step taken with newton_ yet
    int stepsWithHessian_ = 0;
};

// Relaxes the published state to the end and writes the result into it
// (unless the law cannot be evaluated there). progress is told of every
// iteration; more is asked after each one that did not finish, and ends
// Relax with the best positions found when it says no.
RelaxResult Relax(const RelaxOptions& options,
                  const std::function<void(const RelaxProgress&)>& progress = {},
                  const std::function<bool()>& more = {});

}  // namespace quendrel
