// SPDX-License-Identifier: GPL-3.0-or-later
// quendrel._engine: the engine's model for Python. A call that computes lets
// go of the interpreter's lock before it takes the engine lock and then its
// model's, so that a thread waiting for the engine never holds the
// interpreter; a run takes the interpreter's lock back only when a signal
// came (SignalWatch.h). A call that reads or sets a model's own fields takes
// that model's lock alone: it does not wait for another model's computation.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <pthread.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "SignalWatch.h"
#include "model/Version.h"
#include "session/BoundSession.h"
#include "session/StateBytes.h"
#include "structure/ModeDisplay.h"

namespace py = pybind11;

namespace quendrel::python {

// Each model is a session bound to its own state.
using EngineModel = session::BoundSession;
using session::EngineLock;
using session::FileFailure;
using session::NotAStateImage;
using session::NotNumbersOfRun;
using session::PointTable;
using session::SlotFlags;
using session::StepFailure;

namespace {

using LongDoubles = py::array_t<long double, py::array::c_style | py::array::forcecast>;

// A model of the module: a session bound to its own state, and the lock of
// that state. The engine's variables are one set, so computations take turns
// under the engine lock; the state of each model is its own.
struct Model {
    // The mutex below makes a Model impossible to copy as a whole, so CopyModel copies the session
    // alone and each model keeps its own lock.
    EngineModel session;
    // Mutable because readers take a const Model and must lock it too.
    mutable std::mutex fields;
};

// Runs work(session) on the engine with the interpreter's lock let go: the
// engine lock first, then the model's.
template <typename Work>
auto Compute(Model& model, Work&& work) {
    // Declared first, hence destroyed last: both mutexes are free again before this thread waits
    // for the interpreter's lock. Until then work must not touch Python objects, so callers
    // convert their arguments before and their results after.
    py::gil_scoped_release release;
    std::lock_guard<std::mutex> engine(EngineLock());
    std::lock_guard<std::mutex> fields(model.fields);
    return work(model.session);
}

// Runs work(session) on the model's own fields under the model's lock alone.
// The interpreter's lock is let go only while that lock is busy (with a
// computation of this very model, which may want the interpreter to look for
// signals).
template <typename SomeModel, typename Work>
auto Fields(SomeModel& model, Work&& work) {
    // The usual case, a free lock, costs no hand-over of the interpreter. Blocking here with the
    // interpreter held could deadlock, as the computation that owns the lock may need the
    // interpreter before it can finish.
    std::unique_lock<std::mutex> lock(model.fields, std::try_to_lock);
    if (!lock.owns_lock()) {
        py::gil_scoped_release release;
        // The release ends with this block, so the interpreter's lock is taken back while the
        // model's is held. That cannot lock up, because threads in this module let go of the
        // interpreter before they block on a model's lock.
        lock.lock();
    }
    return work(model.session);
}

void CopyModel(Model& model, const Model& other) {
    // Copying a model onto itself would lock the same mutex twice, which std::mutex does not
    // allow.
    if (&model == &other)
        return;
    // Either model may be busy with a long computation, so the interpreter is let go before
    // waiting.
    py::gil_scoped_release release;
    // scoped_lock takes the two with deadlock avoidance, so one thread copying a to b and another
    // copying b to a cannot each hold one lock and wait for the other.
    std::scoped_lock both(model.fields, other.fields);
    model.session = other.session;
}

// A numpy.longdouble holding value exactly (a Python float would round it).
py::object Scalar(long double value) {
    // Python's own float has only double precision, so the value travels through an array of one
    // long double; indexing that array gives the numpy scalar.
    LongDoubles one(1);
    one.mutable_at(0) = value;
    return one[py::int_(0)];
}

// Whether value is one real number: a Python or numpy integer or float (not a
// bool), or a numpy array of one of those with no dimension.
bool IsRealNumber(const py::handle& value) {
    // Looked up once and kept for later calls. numbers.Real covers Python's int and float and the
    // numpy scalar types registered with it.
    static const py::object real = py::module_::import("numbers").attr("Real");
    // Python's bool is a subclass of int and would pass the Real test below, so it must be refused
    // first.
    if (py::isinstance<py::bool_>(value) ||
        py::isinstance(value, py::module_::import("numpy").attr("bool_")))
        return false;
    if (py::isinstance(value, real))
        return true;
    if (!py::isinstance<py::array>(value))
        return false;
    const auto array = py::reinterpret_borrow<py::array>(value);
    const char kind = array.dtype().kind();
    // Kinds i, u and f are signed integers, unsigned integers and floats. An array of shape (1,)
    // is refused, since only one with no dimension counts as a number.
    return array.ndim() == 0 && (kind == 'i' || kind == 'u' || kind == 'f');
}

// Reads one number in full long double precision. The argument what is the name the error message
// shows, such as "dt" or "A1", so the caller sees which value was refused.
long double ScalarFrom(const py::handle& value, const char* what) {
    if (!IsRealNumber(value))
        throw py::type_error(std::string(what) + " must be a real number, not " +
                             std::string(py::str(py::type::of(value).attr("__name__"))));
    const LongDoubles array = LongDoubles::ensure(value);
    // ensure gives back an empty object instead of throwing when the conversion fails, so that has
    // to be tested before the data is read.
    if (!array || array.size() != 1)
        throw py::type_error(std::string(what) + " must be one number");
    return *array.data();
}

// A largest force for Relax and the stability analysis: a positive number,
// as quendrel-run --fmax takes it; the default when none is given.
long double ForceLimitFrom(const py::object& value) {
    if (value.is_none())
        return kDefaultFmax;
    const long double fmax = ScalarFrom(value, "fmax");
    // Written as a negation so that NaN is refused too: each comparison with NaN is false, and
    // fmax <= 0 would let it through. Infinity passes the first test and is stopped by the second.
    if (!(fmax > 0) || !std::isfinite(fmax))
        throw py::value_error("fmax must be a positive number");
    return fmax;
}

// An array the caller reads: writing into it raises, as it would not reach
// the model.
template <typename Array>
Array ReadOnly(Array array) {
    array.attr("flags").attr("writeable") = false;
    return array;
}

LongDoubles TableToArray(const PointTable& table) {
    // A fresh array of its own, so the caller's copy stays as it is when the model moves on. The
    // unchecked access below skips bounds tests, which the shape given here makes unnecessary.
    LongDoubles array({kMaxTaons, 3});
    auto cells = array.mutable_unchecked<2>();
    for (int i = 0; i < kMaxTaons; ++i) {
        for (int axis = 0; axis < 3; ++axis)
            cells(i, axis) = table[i][axis];
    }
    return array;
}

// The (60, 3) table of one of the model's own fields, read-only.
template <typename Read>
LongDoubles FieldTable(const Model& model, Read&& read) {
    // The lock is held only while read copies the table out; the numpy array is built afterwards.
    return ReadOnly(TableToArray(Fields(model, read)));
}

PointTable TableFrom(const py::handle& value, const char* what) {
    // Lists, other number types and other memory layouts are converted to a C-ordered long double
    // array first. A failed conversion and a wrong shape raise the same ValueError.
    const LongDoubles array = LongDoubles::ensure(value);
    if (!array || array.ndim() != 2 || array.shape(0) != kMaxTaons || array.shape(1) != 3)
        throw py::value_error(std::string(what) + " must have the shape (60, 3)");
    // Filled completely before the caller takes any lock, so a bad argument never leaves a model
    // half changed.
    PointTable table{};
    auto cells = array.unchecked<2>();
    for (int i = 0; i < kMaxTaons; ++i) {
        for (int axis = 0; axis < 3; ++axis)
            table[i][axis] = cells(i, axis);
    }
    return table;
}

py::array_t<bool> FlagsToArray(const SlotFlags& flags) {
    py::array_t<bool> array(kMaxTaons);
    for (int i = 0; i < kMaxTaons; ++i)
        array.mutable_at(i) = flags[i];
    return array;
}

// The 60 flags of one of the model's own fields, read-only.
template <typename Read>
py::array_t<bool> FieldFlags(const Model& model, Read&& read) {
    return ReadOnly(FlagsToArray(Fields(model, read)));
}

SlotFlags FlagsFrom(const py::handle& value) {
    // Numbers are cast to flags by numpy's rule: 0 is false and any other number, such as 2, is
    // true. The shape must be exactly one dimension of 60, so a (60, 1) array is refused.
    const auto array = py::array_t<bool, py::array::c_style | py::array::forcecast>::ensure(value);
    if (!array || array.ndim() != 1 || array.shape(0) != kMaxTaons)
        throw py::value_error("present must hold 60 flags");
    SlotFlags flags{};
    for (int i = 0; i < kMaxTaons; ++i)
        flags[i] = array.at(i);
    return flags;
}

// The bytes of a path given as str, bytes or os.PathLike, as the file system
// takes them (os.fsencode). A NUL byte would cut the name short: ValueError.
std::string PathFrom(const py::handle& path) {
    const std::string name = py::bytes(py::module_::import("os").attr("fsencode")(path));
    if (name.find('\0') != std::string::npos)
        throw py::value_error("a path must not hold a NUL byte");
    return name;
}

// A path of the engine as Python shows it (os.fsdecode).
py::object PathText(const std::string& path) {
    // os.fsdecode keeps bytes that do not decode as surrogate escapes on POSIX systems, so a file
    // name in another encoding can still be shown in an error.
    return py::module_::import("os").attr("fsdecode")(py::bytes(path));
}

// The exception classes of the module, made once at import.
PyObject* quendrelError = nullptr;
PyObject* lawError = nullptr;
PyObject* stepError = nullptr;
PyObject* notNumberWarning = nullptr;

// The exception object is built here instead of being left to Python, because the step attribute
// has to be set on the instance before it is raised.
void RaiseWithStep(const StepFailure& failure) {
    py::object error = py::reinterpret_borrow<py::object>(stepError)(failure.what());
    error.attr("step") = failure.step();
    PyErr_SetObject(stepError, error.ptr());
}

// Called by pybind11 with an exception that left a bound function. Handlers are tried from the top
// down, so a class has to stand before any base of it, with the general QuendrelError last. An
// exception that matches none leaves this function and goes on to the next translator.
void TranslateErrors(std::exception_ptr thrown) {
    try {
        if (thrown)
            std::rethrow_exception(thrown);
    } catch (const FileFailure& failure) {
        // With a tuple as its value, OSError is called with these as errno, message and file name.
        // Python then picks the subclass from errno, so ENOENT arrives as FileNotFoundError and
        // EACCES as PermissionError.
        const py::tuple args =
            py::make_tuple(failure.ErrnoValue(), failure.what(), PathText(failure.path()));
        PyErr_SetObject(PyExc_OSError, args.ptr());
    } catch (const StepFailure& failure) {
        RaiseWithStep(failure);
    } catch (const NotAStateImage& error) {
        PyErr_SetString(PyExc_ValueError, error.what());
    } catch (const FloatingPointError& error) {
        PyErr_SetString(lawError, error.what());
    } catch (const QuendrelError& error) {
        PyErr_SetString(quendrelError, error.what());
    }
}

// Makes an exception class and adds it to the module. The module takes a reference of its own, so
// the one from the creation stays with the returned pointer, which the translator uses for the
// life of the process.
PyObject* NewError(py::module_& module, const char* name, PyObject* base, const char* doc) {
    const std::string qualified = std::string("quendrel._engine.") + name;
    PyObject* type = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, base, nullptr);
    if (type == nullptr)
        throw py::error_already_set();
    module.add_object(name, py::handle(type));
    return type;
}

void AddErrors(py::module_& module) {
    quendrelError = NewError(module, "QuendrelError", PyExc_RuntimeError,
                             "An error of the engine, with the program's own text.");
    lawError = NewError(module, "LawError", PyExc_ArithmeticError,
                        "Division by zero, an invalid operation or an overflow in the law.");
    // Has LawError as its base, so lawError must be made first, and an except clause for LawError
    // catches a failed step as well.
    stepError = NewError(module, "StepError", lawError,
                         "A floating-point error of the law in a step; .step names the "
                         "model's step that failed. The model keeps the last completed step.");
    // Registered only now because the translator reads the class pointers set above, which are
    // null before.
    py::register_exception_translator(TranslateErrors);
    notNumberWarning =
        NewError(module, "NotNumberWarning", PyExc_RuntimeWarning,
                 "Values of a model that are not numbers (NaN): the model runs, but its results "
                 "are worth nothing. The text is quendrel-run's warning.");
}

// A1 .. D3 in the order of the model file.
py::dict Parameters(const Model& model) {
    // The whole model state is copied under the lock, and the Python objects are made from the
    // copy once the lock is free again.
    const ModelState state = Fields(model, [](const EngineModel& m) { return m.state().model; });
    py::dict parameters;
    // Counting starts at 1 here and in SetParameters: entry 0 of kStateNumbers is not one of the
    // parameters.
    for (std::size_t k = 1; k < kStateNumberCount; ++k)
        parameters[kStateNumbers[k].name] = Scalar(state.*kStateNumbers[k].member);
    return parameters;
}

// Sets the parameters a mapping names; any other name is refused, and then
// none is set.
void SetParameters(Model& model, const py::dict& values) {
    // All names and values are checked and converted into this map first; the model is touched
    // only when every one has passed. With A1 valid and a second name unknown, A1 keeps its old
    // value.
    std::map<std::size_t, long double> taken;
    for (const auto& [key, value] : values) {
        const std::string name = py::str(key);
        std::size_t k = 1;
        while (k < kStateNumberCount && name != kStateNumbers[k].name)
            ++k;
        // The search ran to the end without a match, so the name is none of the parameters.
        if (k == kStateNumberCount)
            throw py::key_error("no parameter " + name +
                                " (A1, B1, A2, B2, C2, D2, A3, B3, C3, D3)");
        taken[k] = ScalarFrom(value, name.c_str());
    }
    // One hold of the lock covers all assignments, so another thread sees either none or all of
    // the new values.
    Fields(model, [&](EngineModel& m) {
        for (const auto& [k, value] : taken)
            m.state().model.*kStateNumbers[k].member = value;
    });
}

void SetScope(Model& model, const std::string& scope) {
    // Compared exactly, including case. The model stores a single flag, so any other text has to
    // be refused here or it would count as "gravoscope".
    if (scope != "taoscope" && scope != "gravoscope")
        throw py::value_error("scope must be \"taoscope\" or \"gravoscope\"");
    Fields(model, [&](EngineModel& m) { m.state().model.Taoscope = scope == "taoscope"; });
}

// Runs a long computation, call(session, stopNow), with signals watched: it
// ends at the next stopNow after Ctrl+C and KeyboardInterrupt is raised. Then
// the values it found not to be numbers are warned of in quendrel-run's words.
template <typename Call>
auto Watched(Model& model, Call&& call) {
    SignalWatch signals;
    NotNumbersOfRun found;
    auto result = Compute(model, [&](EngineModel& session) {
        auto done = call(session, [&signals] { return signals.Raised(); });
        // Read inside the same Compute as the computation, while the locks are still held, so no
        // other thread's work on this model can come between.
        found = session.NotNumbersFound();
        return done;
    });
    // Compute has returned, so the interpreter's lock is held again, as raising needs. This comes
    // before the warnings: an interrupted call raises KeyboardInterrupt and does not warn. What
    // the computation did to the model stays either way.
    signals.ThrowIfRaised();
    for (const std::string& warning : session::RunWarnings(found)) {
        // A nonzero result means that the user's warning filters turn this warning into an
        // exception, which Python has already set. The call then raises and its result is lost,
        // but the model keeps its changes.
        if (PyErr_WarnEx(notNumberWarning, warning.c_str(), 1) != 0)
            throw py::error_already_set();
    }
    return result;
}

// Runs steps; Ctrl+C ends the run after the step under way and raises
// KeyboardInterrupt with that step kept.
void Run(Model& model, std::int64_t steps, bool cool, bool warm) {
    // Tested before any lock is taken. 0 is allowed.
    if (steps < 0)
        throw py::value_error("steps must not be negative");
    // The count of completed steps is dropped here; the step_number property tells a caller how
    // far the model got.
    Watched(model, [&](EngineModel& session, const std::function<bool()>& stopNow) {
        return session.Run(steps, cool, warm, stopNow);
    });
}

// These texts are what Python callers compare with, so changing one changes the interface. The
// switch has no default, which lets a compiler warn when a new outcome has no case; CannotEvaluate
// leaves it for the return at the end, so every path returns a text.
const char* OutcomeName(RelaxOutcome outcome) {
    switch (outcome) {
        case RelaxOutcome::Converged:
            return "converged";
        case RelaxOutcome::OutOfReach:
            return "out of reach";
        case RelaxOutcome::IterationLimit:
            return "iteration limit";
        case RelaxOutcome::NoProgress:
            return "no progress";
        case RelaxOutcome::CannotEvaluate:
            break;
    }
    return "cannot evaluate";
}

// Built like OutcomeName: no default, and the last verdict falls through to the final return. A
// new Verdict needs a case here and a place in the doc text of the verdict property.
const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Minimum:
            return "minimum";
        case Verdict::Saddle:
            return "saddle";
        case Verdict::Flat:
            return "flat";
        case Verdict::NotAtRest:
            return "not at rest";
        case Verdict::NoMovingPoints:
            return "no moving points";
        case Verdict::AtRestAnywhere:
            return "at rest anywhere";
        case Verdict::CannotEvaluate:
            break;
    }
    return "cannot evaluate";
}

// What model.relax() gives back.
struct RelaxReport {
    RelaxResult result;
    // The limit this Relax was given, default included, because RelaxSummary needs it again
    // whenever the summary or repr is asked for.
    long double fmax;
};

void AddRelaxReport(py::module_& module) {
    py::class_<RelaxReport>(module, "RelaxResult", "What a Relax of a model found.")
        .def_property_readonly(
            "outcome", [](const RelaxReport& r) { return OutcomeName(r.result.outcome); },
            "\"converged\", \"out of reach\", \"iteration limit\", \"no progress\" or "
            "\"cannot evaluate\".")
        .def_property_readonly(
            "converged", [](const RelaxReport& r) { return r.result.converged; },
            "Whether the largest force is at most fmax (or no point feels another).")
        .def_property_readonly(
            "iterations", [](const RelaxReport& r) { return r.result.iterations; },
            "Iterations of the minimiser.")
        .def_property_readonly(
            "moving_points", [](const RelaxReport& r) { return r.result.movingPoints; },
            "The points Relax moved.")
        .def_property_readonly(
            "start_potential", [](const RelaxReport& r) { return Scalar(r.result.startPotential); },
            "V before Relax, numpy.longdouble.")
        .def_property_readonly(
            "potential", [](const RelaxReport& r) { return Scalar(r.result.potential); },
            "V after Relax, numpy.longdouble.")
        .def_property_readonly(
            "largest_force", [](const RelaxReport& r) { return Scalar(r.result.largestForce); },
            "The largest force on a moving point after Relax, numpy.longdouble.")
        .def_property_readonly(
            "summary", [](const RelaxReport& r) { return RelaxSummary(r.result, r.fmax); },
            "The result in one sentence, as the window says it.")
        .def("__repr__", [](const RelaxReport& r) {
            // Uses the same sentence as the summary property, so the two cannot drift apart.
            return "<quendrel.RelaxResult: " + RelaxSummary(r.result, r.fmax) + ">";
        });
}

// What model.modes() gives back: the analysis and its table, written while
// the model's dt was in place.
struct ModesReport : StabilityResult {
    // Kept as finished text because it cannot be written later from the result alone: it needs the
    // session as well.
    std::string csv;
};

// Binds the report as a read-only Python class. ModesReport inherits from StabilityResult, so its
// plain members are bound directly, while long double values go through Scalar to keep their
// precision.
void AddStability(py::module_& module) {
    py::class_<ModesReport>(module, "Modes",
                            "The stability analysis of a model: the eigenvalues w^2 and "
                            "the eigenvectors of the Hessian of V over the moving points.")
        .def_property_readonly(
            "verdict", [](const ModesReport& r) { return VerdictName(r.verdict); },
            "\"minimum\", \"saddle\", \"flat\", \"not at rest\", \"no moving points\" or "
            "\"cannot evaluate\".")
        .def_property_readonly(
            "text", [](const ModesReport& r) { return VerdictText(r); },
            "The verdict in words, as the window says it.")
        .def_readonly("slots", &StabilityResult::slotList,
                      "The moving points, in coordinate order.")
        .def_property_readonly(
            "omega2",
            [](const ModesReport& r) {
                // A new array is made at each access, so writing into it does not change the
                // report. Entry k belongs to the same mode as entry k of kinds and vectors.
                LongDoubles values(static_cast<py::ssize_t>(r.modes.size()));
                for (std::size_t k = 0; k < r.modes.size(); ++k)
                    values.mutable_at(static_cast<py::ssize_t>(k)) = r.modes[k].omega2;
                return values;
            },
            "The eigenvalues w^2, ascending, numpy.longdouble.")
        .def_property_readonly(
            "kinds",
            [](const ModesReport& r) {
                // One name for each mode in the order of r.modes, so the list lines up with
                // omega2.
                std::vector<std::string> kinds;
                for (const Mode& mode : r.modes)
                    kinds.push_back(ModeKindName(mode.kind));
                return kinds;
            },
            "\"internal\", \"translation\" or \"rotation\" for each mode.")
        .def_property_readonly(
            "vectors",
            [](const ModesReport& r) {
                const auto modes = static_cast<py::ssize_t>(r.modes.size());
                const auto points = static_cast<py::ssize_t>(r.slotList.size());
                // The second dimension follows the slots property: index n is the point in
                // slots[n], not slot n + 1. Held and empty slots therefore have no row here.
                LongDoubles vectors({modes, points, py::ssize_t{3}});
                auto cells = vectors.mutable_unchecked<3>();
                for (py::ssize_t k = 0; k < modes; ++k) {
                    for (py::ssize_t n = 0; n < points; ++n) {
                        // Each mode's vector is flat with x, y and z of a point side by side.
                        // Point n = 2, axis 1 is element 3 * 2 + 1 = 7; with 4 moving points the
                        // elements run from 0 to 11.
                        for (py::ssize_t axis = 0; axis < 3; ++axis)
                            cells(k, n, axis) = r.modes[k].vector[3 * n + axis];
                    }
                }
                return vectors;
            },
            "The unit eigenvectors, numpy.longdouble (modes, moving points, 3).")
        .def_readonly("unstable_count", &StabilityResult::unstableCount,
                      "Internal modes with w^2 below -tolerance.")
        .def_readonly("flat_count", &StabilityResult::flatCount,
                      "Internal modes with w^2 within the tolerance of 0.")
        .def_readonly("rigid_count", &StabilityResult::rigidCount,
                      "Translations and rotations split off.")
        .def_property_readonly(
            "tolerance", [](const ModesReport& r) { return Scalar(r.tolerance); },
            "How close to 0 a w^2 counts as 0.")
        .def_property_readonly(
            "largest_force", [](const ModesReport& r) { return Scalar(r.largestForce); },
            "The largest force on a moving point.")
        .def_readonly("csv", &ModesReport::csv,
                      "The eigenvalues as the window and quendrel-run --modes write them.")
        .def("__repr__",
             [](const ModesReport& r) { return "<quendrel.Modes: " + VerdictText(r) + ">"; });
}

// Both arguments are checked before Watched takes a lock, so a refused call does not wait for a
// running computation and leaves the model as it was.
RelaxReport RelaxModel(Model& model, const py::object& fmaxValue, int maxIterations) {
    RelaxOptions options;
    options.fmax = ForceLimitFrom(fmaxValue);
    if (maxIterations < 1)
        throw py::value_error("max_iterations must be 1 or more");
    options.maxIterations = maxIterations;
    const RelaxResult result =
        Watched(model, [&](EngineModel& session, const std::function<bool()>& stopNow) {
            return session.Relax(options, stopNow);
        });
    // Reached only when no signal came and no warning became an exception; otherwise the model
    // holds the new positions but the caller gets no report.
    return {result, options.fmax};
}

ModesReport ModelModes(Model& model, const py::object& fmaxValue) {
    const long double fmax = ForceLimitFrom(fmaxValue);
    // Uses Compute and not Watched: the analysis takes no stopNow, so it runs to its end before a
    // Ctrl+C can take effect.
    return Compute(model, [fmax](EngineModel& session) {
        // The analysis fills the base part and csv starts empty. Both calls share one Compute, so
        // no other thread can change the model between the analysis and its table.
        ModesReport report{session.Modes(fmax), {}};
        report.csv = session.ModesCsv(report);
        return report;
    });
}

// Two rules run through these bindings. Python arguments become plain C++ values before a lock is
// taken, and results become Python objects after it is let go. Work that needs the engine goes
// through Compute and may wait for other models; plain fields go through Fields and wait only for
// their own model.
void AddModel(py::module_& module) {
    py::class_<Model>(module, "Model", R"(One Quendrel model with its own copy of the engine's
whole state: 60 point slots, dt, the ten parameters, the scope and "Construction".
Model() is an empty model (no point present, every number 0).)")
        .def(py::init<>())
        .def(
            "_read",
            [](Model& model, const py::object& path) {
                // Needs the interpreter, as os.fsencode is Python code, so it cannot move into the
                // lambda below.
                const std::string name = PathFrom(path);
                Compute(model, [&](EngineModel& session) { session.Read(name); });
            },
            py::arg("path"), "Replaces this model by the model file at path.")
        .def(
            "write",
            [](Model& model, const py::object& path) {
                const std::string name = PathFrom(path);
                Compute(model, [&](EngineModel& session) { session.Write(name); });
            },
            py::arg("path"),
            "Writes the model file as the window's Save does (the same bytes, through a "
            "temporary file that replaces the target only when complete).")
        .def("_copy_from", &CopyModel, py::arg("other"), "Makes this model a copy of other.")
        .def(
            "_state",
            [](const Model& model) {
                // The bytes are copied out under the lock, so they show the state at one moment
                // and not a mixture from a computation under way.
                return py::bytes(Fields(
                    model, [](const EngineModel& m) { return session::StateBytes(m.state()); }));
            },
            "The model's whole state as bytes, bit for bit (for pickling).")
        .def(
            "_set_state",
            [](Model& model, const py::bytes& bytes) {
                // Decoded in full before the lock is taken: if this throws, the model has not been
                // touched.
                const EngineState state = session::StateFromBytes(std::string_view(bytes));
                Fields(model, [&state](EngineModel& m) { m.state() = state; });
            },
            py::arg("state"), "Makes the model's whole state that of _state()'s bytes.")
        .def_property(
            "positions",
            [](const Model& model) {
                return FieldTable(model, [](const EngineModel& m) { return m.Positions(); });
            },
            [](Model& model, const py::object& value) {
                const PointTable table = TableFrom(value, "positions");
                // Reading the table takes the model's lock alone, but setting it runs on the
                // engine, so an assignment also waits while another model computes.
                Compute(model, [&](EngineModel& session) { session.SetPositions(table); });
            },
            "The positions, numpy.longdouble of shape (60, 3), row i for slot i + 1: a read-only "
            "copy; assign an array to change them.")
        .def_property(
            "velocities",
            [](const Model& model) {
                return FieldTable(model, [](const EngineModel& m) { return m.Velocities(); });
            },
            [](Model& model, const py::object& value) {
                const PointTable table = TableFrom(value, "velocities");
                Compute(model, [&](EngineModel& session) { session.SetVelocities(table); });
            },
            "The velocities, numpy.longdouble of shape (60, 3), row i for slot i + 1: a read-only "
            "copy; assign an array to change them.")
        .def_property(
            "present",
            [](const Model& model) {
                return FieldFlags(model, [](const EngineModel& m) { return m.Present(); });
            },
            [](Model& model, const py::object& value) {
                const SlotFlags flags = FlagsFrom(value);
                // Unlike the positions, the flags are set as plain fields under the model's lock,
                // without the engine.
                Fields(model, [&](EngineModel& m) { m.SetPresent(flags); });
            },
            "Which slots hold a point: bool array of 60, read-only; assign an array to change "
            "them.")
        .def_property_readonly(
            "held",
            [](const Model& model) {
                // There is no setter: which slots are held follows from the construction property.
                return FieldFlags(model, [](const EngineModel& m) { return m.Held(); });
            },
            "The slots the steps do not move: the last 4, the last 8 with construction.")
        .def_property(
            "dt",
            [](const Model& model) {
                return Scalar(
                    Fields(model, [](const EngineModel& m) { return m.state().model.TimeStep; }));
            },
            [](Model& model, const py::object& value) {
                // ScalarFrom raises TypeError for text, bools and arrays with dimensions before
                // the model is touched.
                const long double dt = ScalarFrom(value, "dt");
                Fields(model, [dt](EngineModel& m) { m.state().model.TimeStep = dt; });
            },
            "The time step, numpy.longdouble.")
        .def_property("_parameters", &Parameters, &SetParameters,
                      "A1 .. D3 as a dict of numpy.longdouble.")
        .def_property(
            "scope",
            [](const Model& model) {
                // The reverse of SetScope: the flag is read under the lock and named afterwards.
                return Fields(model, [](const EngineModel& m) { return m.state().model.Taoscope; })
                           ? "taoscope"
                           : "gravoscope";
            },
            &SetScope, "\"taoscope\" or \"gravoscope\".")
        .def_property(
            "construction",
            [](const Model& model) {
                return Fields(model,
                              [](const EngineModel& m) { return m.state().model.Construction; });
            },
            [](Model& model, bool on) {
                Fields(model, [on](EngineModel& m) { m.state().model.Construction = on; });
            },
            "\"Construction\": the last 8 slots are held instead of the last 4.")
        .def_property(
            "step_number",
            [](const Model& model) {
                return Fields(model,
                              [](const EngineModel& m) { return m.state().model.StepNumber; });
            },
            [](Model& model, Integer step) {
                // pybind11 refuses an integer that does not fit the type with a TypeError, so an
                // assigned value is not wrapped; only counting steps wraps.
                Fields(model, [step](EngineModel& m) { m.state().model.StepNumber = step; });
            },
            "The step counter (32 bits, wrapping as the window's does). Read from another "
            "thread, it does not wait for a different model's computation.")
        .def("run", &Run, py::arg("steps"), py::arg("cool") = false, py::arg("warm") = false,
             R"(Advances the model steps steps of the program's step, bit for bit those of
the window and quendrel-run, with "Cool" and "Warm" as given. Other threads run
Python meanwhile; Ctrl+C raises KeyboardInterrupt after the step under way,
with that step kept. StepError on a floating-point error of the law, with the
last completed step kept. NotNumberWarning for values that are not numbers.)")
        .def(
            "_energy",
            [](Model& model) {
                // The three long doubles come back by value, and the numpy scalars are made once
                // the interpreter's lock is held again.
                const auto figures =
                    Compute(model, [](EngineModel& session) { return session.Energy(); });
                return py::make_tuple(Scalar(figures[0]), Scalar(figures[1]), Scalar(figures[2]));
            },
            "K, V and E of the model as numpy.longdouble.")
        .def(
            "forces",
            [](Model& model) {
                // Not passed through ReadOnly as the field tables are: this is a computed result
                // that belongs to the caller, who may write into it.
                return TableToArray(
                    Compute(model, [](EngineModel& session) { return session.Forces(); }));
            },
            "The accelerations of the present points by the law (unit masses), numpy.longdouble "
            "(60, 3); 0 in the rows of empty slots. Bit for bit those of the literal law, at the "
            "cost of the step's fast pass. LawError on a floating-point error.")
        .def("relax", &RelaxModel, py::arg("fmax") = py::none(),
             py::arg("max_iterations") = kDefaultMaxIterations,
             R"(Relax as the window's Relax and quendrel-run --relax, bit for bit: V minimised
over the moving points until the largest force is at most fmax (default 1e-6),
the result written into the model with the moving points at rest. Ctrl+C ends
it after the iteration under way with the best positions so far, then raises
KeyboardInterrupt. NotNumberWarning for values that are not numbers, as
quendrel-run --relax warns of them.)")
        .def("modes", &ModelModes, py::arg("fmax") = py::none(),
             "The stability analysis of the model as the window's (the model is left as it "
             "is): eigenvalues, eigenvectors and the verdict.");
}

}  // namespace
}  // namespace quendrel::python

PYBIND11_MODULE(_engine, module) {
    module.doc() = "The compiled part of quendrel: the engine's model.";
    // The version of the programs the engine was built with.
    module.attr("__version__") = quendrel::kVersion;
    // Only the child handler is given. It is registered at import, so each later fork of this
    // process runs it in the child before fork returns there.
    pthread_atfork(nullptr, nullptr, quendrel::session::AfterForkInChild);
    // The exception classes come first. The two result classes come before Model because pybind11
    // writes a method's signature text when the method is bound, and relax and modes can name
    // their return types only if these are already registered.
    quendrel::python::AddErrors(module);
    quendrel::python::AddRelaxReport(module);
    quendrel::python::AddStability(module);
    quendrel::python::AddModel(module);
}
