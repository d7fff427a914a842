// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// Reads the command line before any window or display is needed: --help and
// --version print to standard output, and anything the program does not
// know prints the usage to standard error. Returns the status to exit with
// then, or none when the program is to start.
std::optional<int> answerCommandLine(int& argc, char* argv[]);
