// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/app/serverconfig.h"

/// Runs `backup FILE` or `restore FILE` on the database the server would use with `config`, printing
/// what it did or why it could not; returns the process's exit status (0 done, 1 failed, 2 not for
/// this database).
int runDatabaseCommand(const ServerConfig &config);

/// Runs `--bench-seed SIZE`: fills the empty database the server would use with `config` with the
/// benchmarks' organisation and prints how to sign in to it; returns the exit status (0 seeded, 1
/// failed or not empty).
int runBenchSeed(const ServerConfig &config);
