// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

class ApiClient;
class NoticeSink;

/// The server's CSV exports of the sales, the stock and the expenses, saved where the user
/// chose, as the server sends them: the file is written while the answer arrives and appears
/// only when it came whole. One export at a time. UI thread only.
class ExportService : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    /// Today, as the application's clock has it.
    using Today = std::function<QDate()>;

    ExportService(ApiClient &api, NoticeSink &notices, Today today, QObject *parent = nullptr);

    bool busy() const { return m_busy; }

    /// "sales", "stock" or "expenses" over the days `from` to `to` (ignored for the stock,
    /// which is as it is now), written to `fileName`. Whether the file was saved.
    QCoro::Task<bool> save(QString what, QDate from, QDate to, QString fileName);

    /// The days of the "day", "month" or "year" around `day` (a day key), with the file name
    /// offered for them: `{ from, to, fileName }`, days as day keys.
    /// Today as a day key: the day the stock export is named after and the ranges start around.
    Q_INVOKABLE QString today() const { return m_today().toString(Qt::ISODate); }
    Q_INVOKABLE QVariantMap range(const QString &what, const QString &span, const QString &day) const;
    /// `range` for the days `from` to `to` as they are (day keys); an empty map when either is
    /// not a day or `from` is after `to`.
    Q_INVOKABLE QVariantMap rangeOfDays(const QString &what, const QString &from, const QString &to) const;
    /// Where the save dialog starts: the user's documents folder.
    Q_INVOKABLE QUrl documentsFolder() const;
    /// For QML: `file` as a file dialog gives it. Resolves to whether it was saved.
    Q_INVOKABLE QCoro::QmlTask saveTo(const QString &what, const QString &from, const QString &to, const QUrl &file);

    /// The name offered for an export: "sales-2019-04.csv" for a whole month, "sales-2019.csv"
    /// for a whole year, "sales-2019-04-12.csv" for a day, both days for any other range.
    static QString fileNameFor(const QString &what, QDate from, QDate to);

Q_SIGNALS:
    void busyChanged();

private:
    void setBusy(bool busy);

    ApiClient &m_api;
    NoticeSink &m_notices;
    Today m_today;
    bool m_busy = false;
};
