// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

/// Tells the view-models when what their texts are written with changes: the application's
/// translations (Qt sends the application a LanguageChange event each time a translator is
/// installed or removed) or the options dates are written with. A text a view-model writes when
/// it is read must then be told anew (its property's signal, its rows' dataChanged), as a
/// language switch re-evaluates only the QML bindings that translate by themselves. One watch
/// serves the whole application.
class LanguageWatch : public QObject
{
    Q_OBJECT

public:
    /// Calls `onChange` on each such change while `receiver` lives; nothing without an application.
    static void follow(QObject *receiver, std::function<void()> onChange);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LanguageWatch(QObject *application);
    static LanguageWatch *instance();
};
