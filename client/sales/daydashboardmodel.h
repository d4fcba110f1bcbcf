// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/servicelink.h"
#include "client/model/sale.h"
#include "client/sales/daysummary.h"
#include "client/sales/salelistmodel.h"
#include "client/sales/salesrecordssheet.h"
#include "client/sales/salesservice.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/creditservice.h"
#include "client/shop/storecontroller.h"
#include "client/storage/observablevalue.h"
#include "client/storage/settingscontroller.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

/// One seller on the dashboard's sellers strip.
struct SellerChip
{
    QString name;
    double quantity = 0;

    /// The day's live sales (newest first) grouped by seller, the most items first; each
    /// takes the seller name written on its earliest sale.
    static QList<SellerChip> of(const QList<Sale> &shown);
};

/// One day's dashboard on the sales page: the day list it publishes (the chosen store's
/// sales of that day, from the cache and then from the server), and what the page shows of
/// it: the greeting, the summary cards, the two latest sales, the records button and the
/// sellers. The profit and cash cards are masked until a double tap, for every dashboard
/// alike and for the whole run. Work that finishes after the dashboard closed changes nothing.
class DayDashboardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(SalesService *sales MEMBER m_sales NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(SettingsController *settings MEMBER m_settings NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(AppClock *clock READ clock WRITE setClock NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(QDateTime day READ day WRITE setDay NOTIFY dayChanged)
    /// The day's payments, for the cash and the credit card; without it only sales count.
    Q_PROPERTY(CreditService *credit READ credit WRITE setCredit NOTIFY servicesChanged)

    Q_PROPERTY(bool isToday READ isToday NOTIFY dayChanged)
    /// The day as a day key, for the sheets that take one.
    Q_PROPERTY(QString dayKey READ dayKey NOTIFY dayChanged)
    /// "Welcome, " and the member's first name; shown on today's tab only.
    Q_PROPERTY(QString greeting READ greeting NOTIFY rightsChanged)
    Q_PROPERTY(bool head READ head NOTIFY rightsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool hasStores READ hasStores NOTIFY storesChanged)

    Q_PROPERTY(QString profitLabel READ profitLabel NOTIFY summaryChanged)
    Q_PROPERTY(QString profitText READ profitText NOTIFY summaryChanged)
    Q_PROPERTY(bool profitNegative READ profitNegative NOTIFY summaryChanged)
    Q_PROPERTY(QString cashText READ cashText NOTIFY summaryChanged)
    /// Whether profit and cash show their figures or their masks ("#,###").
    Q_PROPERTY(bool profitVisible READ profitShown NOTIFY summaryChanged)
    Q_PROPERTY(bool cashVisible READ cashShown NOTIFY summaryChanged)
    Q_PROPERTY(QString typesText READ typesText NOTIFY summaryChanged)
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY summaryChanged)
    Q_PROPERTY(QString percentageText READ percentageText NOTIFY summaryChanged)
    Q_PROPERTY(bool percentageNegative READ percentageNegative NOTIFY summaryChanged)
    /// The credit the day's sales gave and the payments received that day, beside the cash
    /// and masked with it; shown once either is more than 0.
    Q_PROPERTY(QString creditGivenText READ creditGivenText NOTIFY summaryChanged)
    Q_PROPERTY(QString paymentsText READ paymentsText NOTIFY summaryChanged)
    Q_PROPERTY(bool showCredit READ showCredit NOTIFY summaryChanged)

    Q_PROPERTY(bool hasSales READ hasSales NOTIFY summaryChanged)
    Q_PROPERTY(int salesCount READ salesCount NOTIFY summaryChanged)
    /// "Records  " and the number of live sales.
    Q_PROPERTY(QString recordsText READ recordsText NOTIFY summaryChanged)
    /// The two latest sales, as sale cards.
    Q_PROPERTY(SaleListModel *latest READ latest CONSTANT)
    /// Maps with "name" and "badge" ("12 items"), for heads on a day with sales.
    Q_PROPERTY(QVariantList sellers READ sellers NOTIFY summaryChanged)
    Q_PROPERTY(bool showSellers READ showSellers NOTIFY summaryChanged)

public:
    explicit DayDashboardModel(QObject *parent = nullptr);
    ~DayDashboardModel() override;

    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);
    SessionController *session() const { return m_session; }
    void setSession(SessionController *session);
    AppClock *clock() const { return m_clock; }
    void setClock(AppClock *clock);
    QDateTime day() const { return m_day; }
    QString dayKey() const { return m_day.date().toString(Qt::ISODate); }
    void setDay(const QDateTime &day);
    CreditService *credit() const { return m_credit; }
    void setCredit(CreditService *credit);
    QString creditGivenText() const;
    QString paymentsText() const;
    bool showCredit() const { return m_summary.creditGiven > 0 || m_summary.paymentsReceived > 0; }

    /// The chosen store's sales of the day, as last published; the records sheet follows it.
    ObservableValue<QList<Sale>> &dayList() { return m_dayList; }
    const QList<Sale> &shown() const { return m_shown; }
    const DaySummary &summary() const { return m_summary; }

    bool isToday() const;
    QString greeting() const;
    bool head() const;
    bool loading() const { return m_loading; }
    bool hasStores() const;
    QString profitLabel() const { return m_summary.profitLabel(); }
    QString profitText() const;
    bool profitNegative() const { return m_summary.profit < 0; }
    QString cashText() const;
    QString typesText() const { return m_summary.typesText(); }
    QString quantityText() const { return m_summary.quantityText(); }
    QString percentageText() const { return m_summary.percentageText(); }
    bool percentageNegative() const { return m_summary.percentage < 0; }
    bool hasSales() const { return !m_shown.isEmpty(); }
    int salesCount() const { return static_cast<int>(m_shown.size()); }
    QString recordsText() const;
    SaleListModel *latest() { return &m_latest; }
    QVariantList sellers() const;
    bool showSellers() const { return head() && hasSales(); }

    static bool profitShown() { return s_showProfit; }
    static bool cashShown() { return s_showCash; }

    /// On screen: the day from the cache and then, silently, from the server; and from now on
    /// the cache again each time the chosen store changes.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    /// The cache, then (with `fetch`, while online) the server.
    Q_INVOKABLE void reload(bool fetch = false, bool silent = false);
    /// A sale card's callback: the day again from the server, then the stock, silently.
    Q_INVOKABLE void reloadAfterCardChange();
    Q_INVOKABLE void toggleProfit();
    Q_INVOKABLE void toggleCash();
    /// The records sheet of this day, following its day list; replaces the one opened before.
    Q_INVOKABLE SalesRecordsSheet *openRecords();

Q_SIGNALS:
    void servicesChanged();
    void dayChanged();
    void rightsChanged();
    void loadingChanged();
    void storesChanged();
    void summaryChanged();
    /// A reload has published what it found.
    void reloaded();

private:
    QCoro::Task<> runReload(bool fetch, bool silent);
    QCoro::Task<> runCardReload();
    /// The day's payments from the cache, then quietly from the server: the sales' fetch speaks
    /// for the day when the server cannot be reached.
    QCoro::Task<> reloadPayments(bool fetch);
    void summarise();
    void publish(QList<Sale> sales);
    void setLoading(bool loading);
    /// The day shown could not be had from the server on its last fetch.
    bool dayFailed() const { return m_failedDay.isValid() && m_failedDay == m_day.date(); }
    static void flagsChanged();

    SalesService *m_sales = nullptr;
    ServiceLink<StoreController> m_stores;
    SettingsController *m_settings = nullptr;
    ServiceLink<SessionController> m_session;
    ServiceLink<AppClock> m_clock;
    ServiceLink<CreditService> m_credit;
    QDateTime m_day;
    QMetaObject::Connection m_dayCached;

    ObservableValue<QList<Sale>> m_dayList;
    QList<Sale> m_shown;
    QList<Payment> m_payments; ///< the day's payments, every store's, deleted ones too
    DaySummary m_summary;
    QList<SellerChip> m_sellers;
    SaleListModel m_latest{SaleListModel::Kind::Records};
    QPointer<SalesRecordsSheet> m_sheet;
    Subscription m_summaryFeed;
    Subscription m_following;
    bool m_open = false;
    bool m_loading = false;
    QDate m_failedDay; ///< the day whose last fetch brought no list

    static inline bool s_showProfit = false;
    static inline bool s_showCash = false;
    static inline QList<DayDashboardModel *> s_live;
};
