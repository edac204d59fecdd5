#pragma once

namespace qxtest {

// Makes any fault end the process with a list of return addresses, even inside a window procedure, where
// the system might swallow it. scripts/symbolize turns the list into source lines.
void ReportCrashes();

}  // namespace qxtest
