// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

struct Caller;

/// The customers of an organisation: a head manages them all, the others the
/// ones they registered; a deleted customer is kept, inactive.
class CustomerRecords
{
public:
    struct NewCustomer
    {
        QString name;
        QString phone;
        std::optional<QString> address;
        std::optional<QString> note;
    };
    /// Registered by `caller`.
    static qint64 add(const QSqlDatabase &db, const Caller &caller, const NewCustomer &customer, const QDateTime &at);

    /// The customer's name, once the caller may change it: 404 when there is
    /// none in the organisation, 403 unless a head or the one who registered it.
    static QString requireEditable(const QSqlDatabase &db, const Caller &caller, qint64 id);

    /// What a change sets; the rest stays.
    struct Change
    {
        std::optional<QString> name;
        std::optional<QString> phone;
        bool setNote = false;
        std::optional<QString> note;
        bool setAddress = false;
        std::optional<QString> address;
    };
    static void update(const QSqlDatabase &db, qint64 id, const Change &change, const QDateTime &at);
    static void remove(const QSqlDatabase &db, qint64 id, const QDateTime &at);
};
