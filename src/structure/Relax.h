// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Relax: the potential energy V minimised over the positions of the moving
// points (MovingPoints.h) by GSL's vector BFGS minimiser. The minimiser moves
// double-precision displacements added to the extended starting positions;
// V and the forces are always those of the law in extended precision, the
// gradient minus the accelerations (unit masses). A trial where the law
// raises is answered with V = +inf and a zero gradient, so the line search
// backs off; it never ends the command. Relax stops when the largest force on
// a moving point (the norm of its acceleration) is at most fmax, after the
// given number of iterations, or when the minimiser can lower V no further.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "structure/LawProbe.h"

namespace quendrel {

// A relaxed lattice60 run for 1,000 steps at its dt then moves no point by
// more than 1e-6 of its extent (docs/structures.md).
inline constexpr Extended kDefaultFmax = 1e-6L;
inline constexpr int kDefaultMaxIterations = 5000;

struct RelaxOptions {
    Extended fmax = kDefaultFmax;
    int maxIterations = kDefaultMaxIterations;
};

enum class RelaxOutcome {
    Converged,       // the largest force is at most fmax
    OutOfReach,      // no moving point feels any other: at rest anywhere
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
    int refusedTrials = 0;  // trials where the law raised
    long forceEvaluations = 0;  // evaluations of the law, the Hessian's included
    Extended startPotential = 0;
    Extended potential = 0;
    Extended largestForce = 0;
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
    void Accept(const LawValues& values, const std::vector<Extended>& positions);
    void Finish(RelaxOutcome outcome);
    // A fresh minimiser centred on the best positions, scaled to their forces.
    void Restart();

    RelaxOptions options_;
    LawProbe probe_;
    std::unique_ptr<Minimiser> minimiser_;
    std::vector<Extended> start_;
    std::vector<Extended> best_;
    RelaxProgress progress_;
    RelaxResult result_;
    bool done_ = false;
    int refused_ = 0;
    int restartsWithoutProgress_ = 0;
    int sinceRestart_ = 0;
    std::vector<Extended> bestForce_;
    Extended bestChange_ = 0;  // the change of V the minimiser has accepted
};

// Relaxes the published state to the end and writes the result into it
// (unless the law cannot be evaluated there). progress is told of every
// iteration; more is asked after each one that did not finish, and ends
// Relax with the best positions found when it says no.
RelaxResult Relax(const RelaxOptions& options,
                  const std::function<void(const RelaxProgress&)>& progress = {},
                  const std::function<bool()>& more = {});

}  // namespace quendrel
