// Errors across the edge between Python and the library.
//
// An AutomationError that leaves the library becomes the Python exception
// wendro.AutomationError with .number, .description and, when the module
// knows it, .where (the member that failed). Two numbers get subclasses that
// are also Python's own exceptions, so Python idioms work: 438 (no such
// member) is wendro.MemberError, an AttributeError, for hasattr() and
// getattr() with a default; 6 (overflow) is wendro.RangeError, an
// OverflowError.
//
// Python code that the library calls back (a host object's members, the
// host, an event handler) may raise. Such an exception crosses the library
// as a PythonCallbackError: an AutomationError, so the library handles it
// like any failure of a call it makes, that carries the Python exception
// along; when it comes back out to Python, the original exception is raised
// again with its traceback.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <utility>

#include "wendro/error.h"

namespace wendro::python {

namespace py = pybind11;

// The number a Python exception carries inside the library when it is not a
// wendro.AutomationError: the classic "Automation error".
inline constexpr int32_t kPythonErrorNumber = 440;

class PythonCallbackError : public AutomationError {
 public:
  explicit PythonCallbackError(py::error_already_set error);
  // Sets the Python error indicator to the original exception.
  void Restore() const;

 private:
  PythonCallbackError(std::pair<ErrorNumber, Text> described, py::error_already_set&& error);

  mutable py::error_already_set error_;
};

// Defines wendro.AutomationError and wendro.MemberError in the module and
// installs the translation of the library's exceptions.
void RegisterErrors(py::module_& module);

// Raises the Python form of a library error that happened in `where`
// ("CField.Precision").
[[noreturn]] void RaiseAutomationError(const AutomationError& e, const std::string& where);

// Raises a Python exception of the given type from C++ code.
[[noreturn]] void Raise(PyObject* type, const std::string& message);

// Runs Python code on the library's behalf: any Python exception it raises
// leaves as a PythonCallbackError. The caller holds the GIL.
template <class F>
decltype(auto) CallPython(F&& f) {
  try {
    return std::forward<F>(f)();
  } catch (py::error_already_set& e) {
    throw PythonCallbackError(std::move(e));
  } catch (py::builtin_exception& e) {
    e.set_error();
    throw PythonCallbackError(py::error_already_set());
  }
}

}  // namespace wendro::python
