#pragma once
// What a finished run's report says about how the run ended: whether it reached
// "END OF ANALYSIS", which problems were analysed, and the message it closed with.

#include <string>
#include <string_view>
#include <vector>

namespace torven_cli {

struct ReportEnd {
  bool reached_end = false;  // the report holds "END OF ANALYSIS"
  int problems = 0;          // problems begun (one control echo each)
  int analysed = 0;          // problems whose analysis completed
  // What to tell the user when not every problem was analysed: the outcome lines of each failed
  // analysis ("problem n: ...") and the message the run closed with, trimmed.
  std::vector<std::string> messages;

  bool every_problem_analysed() const { return reached_end && analysed == problems; }
};

// From the report's text, and from the report file itself.
ReportEnd read_report_end(std::string_view report);
ReportEnd read_report_end_of(const std::string& path);

}  // namespace torven_cli
