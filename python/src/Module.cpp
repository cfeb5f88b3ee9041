// SPDX-License-Identifier: GPL-3.0-or-later
// quendrel._engine: the engine's model for Python. Every call lets go of the
// interpreter's lock before it takes the engine lock, so that a thread waiting
// for the engine never holds the interpreter; a run takes the interpreter's
// lock back only to look for signals between its steps.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "model/ModelState.h"
#include "python/src/EngineModel.h"

namespace py = pybind11;

namespace quendrel::python {
namespace {

using LongDoubles = py::array_t<long double, py::array::c_style | py::array::forcecast>;

// Runs work on the engine with the interpreter's lock let go.
template <typename Work>
auto Engine(Work&& work) {
    py::gil_scoped_release release;
    std::lock_guard<std::mutex> lock(EngineLock());
    return work();
}

// A numpy.longdouble holding value exactly (a Python float would round it).
py::object Scalar(long double value) {
    LongDoubles one(1);
    one.mutable_at(0) = value;
    return one[py::int_(0)];
}

long double ScalarFrom(const py::handle& value, const char* what) {
    const LongDoubles array = LongDoubles::ensure(value);
    if (!array || array.size() != 1)
        throw py::type_error(std::string(what) + " must be one number");
    return *array.data();
}

LongDoubles TableToArray(const PointTable& table) {
    LongDoubles array({kMaxTaons, 3});
    auto cells = array.mutable_unchecked<2>();
    for (int i = 0; i < kMaxTaons; ++i) {
        for (int axis = 0; axis < 3; ++axis)
            cells(i, axis) = table[i][axis];
    }
    return array;
}

PointTable TableFrom(const py::handle& value, const char* what) {
    const LongDoubles array = LongDoubles::ensure(value);
    if (!array || array.ndim() != 2 || array.shape(0) != kMaxTaons || array.shape(1) != 3)
        throw py::value_error(std::string(what) + " must have the shape (60, 3)");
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

SlotFlags FlagsFrom(const py::handle& value) {
    const auto array = py::array_t<bool, py::array::c_style | py::array::forcecast>::ensure(value);
    if (!array || array.ndim() != 1 || array.shape(0) != kMaxTaons)
        throw py::value_error("present must hold 60 flags");
    SlotFlags flags{};
    for (int i = 0; i < kMaxTaons; ++i)
        flags[i] = array.at(i);
    return flags;
}

std::string PathFrom(const py::handle& path) {
    return py::str(py::module_::import("os").attr("fspath")(path));
}

// The exception classes of the module, made once at import.
PyObject* quendrelError = nullptr;
PyObject* lawError = nullptr;
PyObject* stepError = nullptr;

void RaiseWithStep(const StepFailure& failure) {
    py::object error = py::reinterpret_borrow<py::object>(stepError)(failure.what());
    error.attr("step") = failure.step();
    PyErr_SetObject(stepError, error.ptr());
}

void TranslateErrors(std::exception_ptr thrown) {
    try {
        if (thrown)
            std::rethrow_exception(thrown);
    } catch (const FileFailure& failure) {
        const py::tuple args = py::make_tuple(failure.ErrnoValue(), failure.what(), failure.path());
        PyErr_SetObject(PyExc_OSError, args.ptr());
    } catch (const StepFailure& failure) {
        RaiseWithStep(failure);
    } catch (const FloatingPointError& error) {
        PyErr_SetString(lawError, error.what());
    } catch (const QuendrelError& error) {
        PyErr_SetString(quendrelError, error.what());
    }
}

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
    stepError = NewError(module, "StepError", lawError,
                         "A floating-point error of the law in a step; .step names the "
                         "model's step that failed. The model keeps the last completed step.");
    py::register_exception_translator(TranslateErrors);
}

// A1 .. D3 in the order of the model file.
py::dict Parameters(const EngineModel& model) {
    const ModelState state = Engine([&] { return model.state().model; });
    py::dict parameters;
    for (std::size_t k = 1; k < kStateNumberCount; ++k)
        parameters[kStateNumbers[k].name] = Scalar(state.*kStateNumbers[k].member);
    return parameters;
}

// Sets the parameters a mapping names; any other name is refused, and then
// none is set.
void SetParameters(EngineModel& model, const py::dict& values) {
    std::map<std::size_t, long double> taken;
    for (const auto& [key, value] : values) {
        const std::string name = py::str(key);
        std::size_t k = 1;
        while (k < kStateNumberCount && name != kStateNumbers[k].name)
            ++k;
        if (k == kStateNumberCount)
            throw py::key_error("no parameter " + name +
                                " (A1, B1, A2, B2, C2, D2, A3, B3, C3, D3)");
        taken[k] = ScalarFrom(value, name.c_str());
    }
    Engine([&] {
        for (const auto& [k, value] : taken)
            model.state().model.*kStateNumbers[k].member = value;
    });
}

void SetScope(EngineModel& model, const std::string& scope) {
    if (scope != "taoscope" && scope != "gravoscope")
        throw py::value_error("scope must be \"taoscope\" or \"gravoscope\"");
    Engine([&] { model.state().model.Taoscope = scope == "taoscope"; });
}

// Runs steps; Ctrl+C ends the run after the step under way and raises
// KeyboardInterrupt with that step kept.
void Run(EngineModel& model, std::int64_t steps, bool cool, bool warm) {
    if (steps < 0)
        throw py::value_error("steps must not be negative");
    bool interrupted = false;
    Engine([&] {
        return model.Run(steps, cool, warm, [&interrupted] {
            py::gil_scoped_acquire interpreter;
            interrupted = PyErr_CheckSignals() != 0;
            return interrupted;
        });
    });
    if (interrupted)
        throw py::error_already_set();
}

void AddModel(py::module_& module) {
    py::class_<EngineModel>(module, "Model", R"(One Quendrel model with its own copy of the engine's
whole state: 60 point slots, dt, the ten parameters, the scope and "Construction".
Model() is an empty model (no point present, every number 0).)")
        .def(py::init<>())
        .def(
            "_read",
            [](EngineModel& model, const py::object& path) {
                const std::string name = PathFrom(path);
                Engine([&] { model.Read(name); });
            },
            py::arg("path"), "Replaces this model by the model file at path.")
        .def(
            "write",
            [](EngineModel& model, const py::object& path) {
                const std::string name = PathFrom(path);
                Engine([&] { model.Write(name); });
            },
            py::arg("path"),
            "Writes the model file as the window's Save does (the same bytes, through a "
            "temporary file that replaces the target only when complete).")
        .def(
            "_copy_from",
            [](EngineModel& model, const EngineModel& other) { Engine([&] { model = other; }); },
            py::arg("other"), "Makes this model a copy of other.")
        .def_property(
            "positions",
            [](const EngineModel& model) {
                return TableToArray(Engine([&] { return model.Positions(); }));
            },
            [](EngineModel& model, const py::object& value) {
                const PointTable table = TableFrom(value, "positions");
                Engine([&] { model.SetPositions(table); });
            },
            "The positions, numpy.longdouble of shape (60, 3), row i for slot i + 1 (a copy; "
            "assign to change them).")
        .def_property(
            "velocities",
            [](const EngineModel& model) {
                return TableToArray(Engine([&] { return model.Velocities(); }));
            },
            [](EngineModel& model, const py::object& value) {
                const PointTable table = TableFrom(value, "velocities");
                Engine([&] { model.SetVelocities(table); });
            },
            "The velocities, numpy.longdouble of shape (60, 3), row i for slot i + 1.")
        .def_property(
            "present",
            [](const EngineModel& model) {
                return FlagsToArray(Engine([&] { return model.Present(); }));
            },
            [](EngineModel& model, const py::object& value) {
                const SlotFlags flags = FlagsFrom(value);
                Engine([&] { model.SetPresent(flags); });
            },
            "Which slots hold a point: bool array of 60.")
        .def_property_readonly(
            "held",
            [](const EngineModel& model) {
                return FlagsToArray(Engine([&] { return model.Held(); }));
            },
            "The slots the steps do not move: the last 4, the last 8 with construction.")
        .def_property(
            "dt",
            [](const EngineModel& model) {
                return Scalar(Engine([&] { return model.state().model.TimeStep; }));
            },
            [](EngineModel& model, const py::object& value) {
                const long double dt = ScalarFrom(value, "dt");
                Engine([&] { model.state().model.TimeStep = dt; });
            },
            "The time step, numpy.longdouble.")
        .def_property(
            "_parameters", [](const EngineModel& model) { return Parameters(model); },
            &SetParameters, "A1 .. D3 as a dict of numpy.longdouble.")
        .def_property(
            "scope",
            [](const EngineModel& model) {
                return Engine([&] { return model.state().model.Taoscope; }) ? "taoscope"
                                                                            : "gravoscope";
            },
            &SetScope, "\"taoscope\" or \"gravoscope\".")
        .def_property(
            "construction",
            [](const EngineModel& model) {
                return Engine([&] { return model.state().model.Construction; });
            },
            [](EngineModel& model, bool on) {
                Engine([&] { model.state().model.Construction = on; });
            },
            "\"Construction\": the last 8 slots are held instead of the last 4.")
        .def_property(
            "step_number",
            [](const EngineModel& model) {
                return Engine([&] { return model.state().model.StepNumber; });
            },
            [](EngineModel& model, Integer step) {
                Engine([&] { model.state().model.StepNumber = step; });
            },
            "The step counter (32 bits, wrapping as the window's does).")
        .def("run", &Run, py::arg("steps"), py::arg("cool") = false, py::arg("warm") = false,
             R"(Advances the model steps steps of the program's step, bit for bit those of
the window and quendrel-run, with "Cool" and "Warm" as given. Other threads run
Python meanwhile; Ctrl+C raises KeyboardInterrupt after the step under way,
with that step kept. StepError on a floating-point error of the law, with the
last completed step kept.)")
        .def(
            "_energy",
            [](EngineModel& model) {
                const auto figures = Engine([&] { return model.Energy(); });
                return py::make_tuple(Scalar(figures[0]), Scalar(figures[1]), Scalar(figures[2]));
            },
            "K, V and E of the model as numpy.longdouble.")
        .def(
            "forces",
            [](EngineModel& model) { return TableToArray(Engine([&] { return model.Forces(); })); },
            "The accelerations of the present points by the law (unit masses), numpy.longdouble "
            "(60, 3); 0 in the rows of empty slots. LawError on a floating-point error.");
}

}  // namespace
}  // namespace quendrel::python

PYBIND11_MODULE(_engine, module) {
    module.doc() = "The compiled part of quendrel: the engine's model.";
    quendrel::python::AddErrors(module);
    quendrel::python::AddModel(module);
}
