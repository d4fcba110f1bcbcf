// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

/// Calls `rewrite` while `receiver` lives whenever the texts a view-model writes when they are
/// read may read otherwise: the interface language changed, or the way dates are written did.
/// QML reads such a text again only when its property's signal fires or its row's dataChanged
/// comes, so `rewrite` announces them.
void followTexts(QObject *receiver, const std::function<void()> &rewrite);
