// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/storage/savedserver.h"

#include <QString>
#include <QUrl>

#include <optional>

/// Which server a run talks to: the one named for this run (`ovra --server URL` or OVRA_SERVER),
/// else the one the user chose and the client kept, else the build's address.
struct ServerOrigin
{
    /// Nothing, with `error` set, when the address named for this run cannot be used.
    static std::optional<QUrl> choose(const QString &forThisRun, const std::optional<SavedServer::Choice> &saved,
                                      const QUrl &built, QString *error);
};
