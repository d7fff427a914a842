// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class OnDemandParts;

// The parts the program loads on demand, as linked into this binary: the
// module hands them out, and a program that links them in (the tests)
// installs them with OnDemandParts::install.
OnDemandParts& linkedParts();
