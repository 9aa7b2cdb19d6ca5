// The error report: one text for every member that shows it.
#include "helpers/error_report.h"

#include <string>

namespace wendro {

Text ErrorReportText(int32_t number, const Text& message) {
  return u"Error: [" + FromUtf8(std::to_string(number)) + u"] " + message;
}

void ShowErrorReport(Host& host, const AutomationError& failure, int32_t icon) {
  host.ShowMessage(ErrorReportText(failure.Number(), failure.Description()), kOkOnly | icon,
                   kApplicationTitle);
}

void ShowErrorReport(Host& host, const RecordedError& error, int32_t icon) {
  host.ShowMessage(ErrorReportText(error.number, error.description), kOkOnly | icon,
                   kApplicationTitle);
}

}  // namespace wendro
