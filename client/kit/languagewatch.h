// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

/// Says when the interface language changes. A C++ text is translated where it is read,
/// but QML reads a property again only when its signal fires (retranslating the engine
/// refreshes just the bindings that call qsTr), so an object with such texts emits its
/// change signal on `changed`. The application is told of every translator installed or
/// removed; this watch hears it from there. UI thread only.
class LanguageWatch : public QObject
{
    Q_OBJECT

public:
    /// The one watch of the application, made on first use.
    static LanguageWatch &instance();
    /// Calls `onChange` on each change of the language while `receiver` lives.
    static void follow(QObject *receiver, std::function<void()> onChange);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LanguageWatch(QObject *parent);
};
