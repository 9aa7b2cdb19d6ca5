// The Python exception classes are written in Python (they are plain
// exception classes); the translator builds their instances from the C++
// exceptions.
#include "errors.h"

#include <pybind11/eval.h>

#include "value_bridge.h"

namespace wendro::python {
namespace {

// Owned by the module's namespace, which outlives every call.
py::handle automation_error_type;
// These handles hold no reference of their own and are null until RegisterErrors has filled them.
py::handle member_error_type;
py::handle range_error_type;

// In both subclasses AutomationError comes first among the bases, so its __init__ and __str__ are
// the ones used, while the second base makes "except AttributeError" or "except OverflowError"
// match.
constexpr const char* kClasses = R"py(
class AutomationError(Exception):
    """A failure reported by a Wendro object: .number is the classic runtime
    error number (5, 6, 9, 13, 91, 438, 450, ...), .description its text and
    .where the member that failed ("CField.Precision"), when known."""

    def __init__(self, number, description, where=None):
        super().__init__(number, description)
        self.number = number
        self.description = description
        self.where = where

    def __str__(self):
        text = f"[{self.number}] {self.description}"
        return f"{text} (in {self.where})" if self.where else text


class MemberError(AutomationError, AttributeError):
    """Error 438: the object has no member of that name."""


class RangeError(AutomationError, OverflowError):
    """Error 6: a number outside the range of the type it must fit."""
)py";

// The number and description of a Python exception raised in a callback.
std::pair<ErrorNumber, Text> Describe(const py::error_already_set& error) {
  const py::object& value = error.value();
  // A callback that raises an AutomationError keeps its own number, so the library sees a 9 as a 9
  // and can react to it as to a failure of its own.
  if (py::isinstance(value, automation_error_type)) {
    return {static_cast<ErrorNumber>(value.attr("number").cast<int32_t>()),
            ToText(py::str(value.attr("description")))};
  }
  // Any other exception becomes text under the general number: ValueError("bad") gives 440 with
  // "ValueError: bad".
  std::string text = py::str(error.type().attr("__name__")).cast<std::string>() + ": " +
                     py::str(value).cast<std::string>();
  return {static_cast<ErrorNumber>(kPythonErrorNumber), FromUtf8(text)};
}

// Maps 438 and 6 to their subclasses and all other numbers to the base class, which therefore
// catches every library error in Python.
py::handle ExceptionType(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::MemberNotSupported:
      return member_error_type;
    case ErrorNumber::Overflow:
      return range_error_type;
    default:
      return automation_error_type;
  }
}

void SetPythonError(const AutomationError& e, py::object where) {
  py::handle type = ExceptionType(e.Code());
  // Calling the class runs its Python __init__, which sets the attributes; a where of None leaves
  // the "(in ...)" part out of the message.
  py::object instance = type(e.Number(), ToPyStr(e.Description()), where);
  PyErr_SetObject(type.ptr(), instance.ptr());
}

}  // namespace

// Delegates so that Describe can read the exception before it is moved. The private constructor
// takes an rvalue reference, so std::move here only casts, and the real move happens when error_
// is initialised, after the description has been made.
PythonCallbackError::PythonCallbackError(py::error_already_set error)
    : PythonCallbackError(Describe(error), std::move(error)) {}

PythonCallbackError::PythonCallbackError(std::pair<ErrorNumber, Text> described,
                                         py::error_already_set&& error)
    : AutomationError(described.first, std::move(described.second)), error_(std::move(error)) {}

void PythonCallbackError::Restore() const {
  error_.restore();
}

void RaiseAutomationError(const AutomationError& e, const std::string& where) {
  // A Python exception passing through is restored unchanged, and where is dropped, since the
  // callback's own type and traceback say more than the member that called it.
  if (auto* callback = dynamic_cast<const PythonCallbackError*>(&e)) {
    callback->Restore();
  } else {
    SetPythonError(e, py::str(where));
  }
  // The exception object takes over the error indicator when it is constructed, so one of the
  // branches above must have set the indicator first.
  throw py::error_already_set();
}

void Raise(PyObject* type, const std::string& message) {
  PyErr_SetString(type, message.c_str());
  throw py::error_already_set();
}

void RegisterErrors(py::module_& module) {
  // Running the source in the module's own dictionary makes the classes module attributes, which
  // the lookups below need, and lets them report the module as their __module__.
  py::exec(kClasses, module.attr("__dict__"));
  automation_error_type = module.attr("AutomationError");
  member_error_type = module.attr("MemberError");
  range_error_type = module.attr("RangeError");
  // An exception that neither handler catches leaves the lambda again, and pybind11 passes it on
  // to the next translator. PythonCallbackError has to be caught first: it derives from
  // AutomationError, whose handler would otherwise build a new exception and lose the original.
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const PythonCallbackError& e) {
      e.Restore();
    } catch (const AutomationError& e) {
      // Errors arrive here when the binding did not pass them through RaiseAutomationError, for
      // example an unknown class name given to create(), so no member is known.
      SetPythonError(e, py::none());
    }
  });
}

}  // namespace wendro::python
