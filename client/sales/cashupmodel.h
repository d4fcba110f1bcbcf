// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/kit/servicelink.h"
#include "client/sales/salesservice.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"

#include <QDate>
#include <QJsonArray>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/// "Cash-up" of one day in the chosen store: each seller's expected cash (what their sales
/// were paid and the payments they took), and their cash-up when it is recorded, with the
/// difference told in words as well as in colour. The server decides whom a member sees (an
/// employee only themselves). A head also sees every cash-up of the last 30 days.
class CashUpModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(SalesService *sales READ sales WRITE setSales NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY servicesChanged REQUIRED)
    /// The day, a day key.
    Q_PROPERTY(QString day READ day WRITE setDay NOTIFY dayChanged)
    /// The day as the screen writes dates (Ethiopian).
    Q_PROPERTY(QString dayText READ dayText NOTIFY dayChanged)
    /// One map per seller: adminId, name, expected, expectedText, recorded, cashupId, countedText,
    /// difference, differenceWord, differenceSign (-1 short, 0 even, 1 over), note, corrected.
    Q_PROPERTY(QVariantList sellers READ sellers NOTIFY sellersChanged)
    Q_PROPERTY(ListStatus *status READ status CONSTANT)
    Q_PROPERTY(bool canCorrect READ canCorrect NOTIFY servicesChanged)
    Q_PROPERTY(bool canSeeHistory READ canSeeHistory NOTIFY servicesChanged)
    /// The last 30 days' cash-ups: day, dayText, storeName, name and the figures as in `sellers`.
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
    Q_PROPERTY(ListStatus *historyStatus READ historyStatus CONSTANT)

public:
    explicit CashUpModel(QObject *parent = nullptr);

    SalesService *sales() const { return m_sales; }
    void setSales(SalesService *sales) { m_sales.set(sales); }
    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores) { m_stores.set(stores); }
    SessionController *session() const { return m_session; }
    void setSession(SessionController *session) { m_session.set(session); }
    QString day() const { return m_day.toString(Qt::ISODate); }
    void setDay(const QString &day);
    QString dayText() const { return displayDay(m_day); }
    /// A day as the screen writes dates: ".D, .M .d, .Y" in the Ethiopian calendar.
    static QString displayDay(QDate day);

    QVariantList sellers() const { return m_sellers; }
    ListStatus *status() { return &m_status; }
    QVariantList history() const { return m_history; }
    ListStatus *historyStatus() { return &m_historyStatus; }
    bool canCorrect() const { return m_session && m_session->isHeadOrManager(); }
    bool canSeeHistory() const { return m_session && m_session->isHead(); }

    /// The day's figures from the server; with notices when `loud`.
    Q_INVOKABLE QCoro::QmlTask reload(bool loud = false);
    Q_INVOKABLE QCoro::QmlTask reloadHistory(bool loud = false);
    QCoro::Task<> load(bool loud);
    QCoro::Task<> loadHistory(bool loud);

    /// The figures of one cash-up (or of a seller's day without one) as the view shows them.
    static QVariantMap figures(double expected, const QJsonValue &cashup);
    /// counted − expected in words: "+120 over", "-50 short", "even".
    static QString differenceWord(double difference);
    static int differenceSign(double difference);

Q_SIGNALS:
    void servicesChanged();
    void dayChanged();
    void sellersChanged();
    void historyChanged();

private:
    ServiceLink<SalesService> m_sales;
    ServiceLink<StoreController> m_stores;
    ServiceLink<SessionController> m_session;
    QDate m_day;
    QVariantList m_sellers;
    QVariantList m_history;
    bool m_hasSellers = false;
    bool m_hasHistory = false;
    ListStatus m_status{QStringLiteral("seller")};
    ListStatus m_historyStatus{QStringLiteral("cash-up")};
    int m_generation = 0;
};
