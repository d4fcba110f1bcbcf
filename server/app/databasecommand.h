// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/app/serverconfig.h"

/// Runs `backup FILE` or `restore FILE` on the database the server would use with `config`, printing
/// what it did or why it could not; returns the process's exit status (0 done, 1 failed, 2 not for
/// this database).
int runDatabaseCommand(const ServerConfig &config);
