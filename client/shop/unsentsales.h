// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// Sales made here that the server has not recorded yet. Logging out erases the cache and
/// them with it, so the logout asks this first; whoever keeps such sales (the offline queue)
/// implements it, and the logout need not know who that is.
class UnsentSales : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Implemented by the application's sale queue, which pages reach as the BulkSales singleton.")

    /// The number of unsent sales.
    Q_PROPERTY(int count READ count NOTIFY unsentChanged)
    /// The body of the confirmation that losing them asks for: "3 unsent sales will be lost."
    Q_PROPERTY(QString lossText READ lossText NOTIFY lossTextChanged)

public:
    explicit UnsentSales(QObject *parent = nullptr);

    virtual int count() const = 0;
    QString lossText() const { return lossText(count()); }
    static QString lossText(int unsent);

Q_SIGNALS:
    void unsentChanged();
    /// With the number, and when the interface language changes.
    void lossTextChanged();
};
