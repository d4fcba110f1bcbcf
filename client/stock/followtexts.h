// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <functional>

class FormField;

/// Calls `rewrite` while `receiver` lives whenever the texts a view-model writes when they are
/// read may read otherwise: the interface language changed, or the way dates are written did.
/// QML reads such a text again only when its property's signal fires or its row's dataChanged
/// comes, so `rewrite` announces them.
void followTexts(QObject *receiver, const std::function<void()> &rewrite);

/// On the same changes, each of `fields` that shows an error checks its text again, so the
/// error reads in the new language. Only for fields whose errors are all the client's own: a
/// server's refusal shown at a field would give way to the field's own check.
void recheckShownErrors(QObject *receiver, const QList<FormField *> &fields);
