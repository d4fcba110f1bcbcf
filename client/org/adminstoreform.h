// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "client/org/staffcontroller.h"
#include "client/shop/storecontroller.h"

/// "Add admin to store" and "Remove admin from store": one store of the organisation to
/// add the account to (those it does not work in yet) or to take it off (those it works
/// in). When there is no such store the sheet says so instead of offering a choice.
class AdminStoreForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(StaffController *staff READ staff WRITE setStaff NOTIFY inputsChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY inputsChanged REQUIRED)
    Q_PROPERTY(FormField *store READ store CONSTANT)
    Q_PROPERTY(bool removing READ removing NOTIFY accountChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY accountChanged)
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY accountChanged)
    Q_PROPERTY(bool hasCandidates READ hasCandidates NOTIFY accountChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY accountChanged)

public:
    explicit AdminStoreForm(QObject *parent = nullptr);

    StaffController *staff() const { return m_staff; }
    void setStaff(StaffController *staff);
    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);

    FormField *store() { return &m_store; }
    bool removing() const { return m_removing; }
    QString heading() const { return m_heading; }
    QVariantList candidates() const { return m_candidates; }
    bool hasCandidates() const { return !m_candidates.isEmpty(); }
    QString emptyText() const;

    /// Starts the form for the account with this id: to add it to a store, or to remove it from one.
    Q_INVOKABLE void start(qint64 adminId, bool removing);
    /// Words the line of no store afresh in the interface language of now.
    void retranslate() { Q_EMIT accountChanged(); }
    void reset() override;

Q_SIGNALS:
    void inputsChanged();
    void accountChanged();

protected:
    bool checkForm() override;
    QCoro::Task<bool> send() override;

private:
    ServiceLink<StaffController> m_staff;
    ServiceLink<StoreController> m_stores;
    qint64 m_adminId = -1;
    bool m_removing = false;
    QString m_heading;
    QVariantList m_candidates;
    FormField m_store;
};
