// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/geezdate.h"
#include "client/kit/servicelink.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/stock/movementlistmodel.h"
#include "client/stock/movementservice.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

/// "History": the stock movements by day, loaded a week at a time going back from today.
/// A load steps back over weeks that bring nothing (or fail) until one brings movements or
/// the organisation's creation is reached, telling of a failure once per load; days already
/// shown are replaced by a newer answer, never removed. Work that ends after the page has closed changes nothing.
class MovementHistoryModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(MovementService *movements READ movements WRITE setMovements NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(AppClock *clock READ clock WRITE setClock NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(MovementListModel *list READ list CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// Older movements may exist: the oldest loaded day is later than the organisation's creation.
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY oldestChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY endTextChanged)
    /// The span shown, as day keys for the date pickers: from the oldest loaded day to the
    /// newest (today unless a range was chosen); and the earliest day there can be.
    Q_PROPERTY(QString fromDay READ fromDay NOTIFY oldestChanged)
    Q_PROPERTY(QString toDay READ toDay NOTIFY oldestChanged)
    Q_PROPERTY(QString firstDay READ firstDay NOTIFY oldestChanged)

public:
    explicit MovementHistoryModel(QObject *parent = nullptr);

    MovementService *movements() const { return m_movements; }
    void setMovements(MovementService *movements);
    SessionController *session() const { return m_session; }
    void setSession(SessionController *session);
    AppClock *clock() const { return m_clock; }
    void setClock(AppClock *clock);
    MovementListModel *list() { return &m_list; }
    bool loading() const { return m_loading; }
    bool canLoadMore() const;
    static QString endText() { return tr("No More Inventory Movements History Found!"); }

    /// The organisation's creation, or now when it is not known.
    QDateTime historyLimit() const;
    GeezDate oldestLoadedDay() const { return m_oldest; }

    /// The page is on screen: loads the week before today.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    /// "Load More": the week before the oldest loaded day.
    Q_INVOKABLE void loadMore();
    /// Pull-down: the latest week again, keeping the older days shown; after a chosen range,
    /// the history as it opens, from the latest week.
    Q_INVOKABLE void reload();
    /// The movements of the days `from` to `to` (day keys, in either order) in place of what
    /// is shown; "Load More" then goes on back from `from`. Ignored for a key that names no day.
    Q_INVOKABLE void showRange(const QString &from, const QString &to);

    QString fromDay() const;
    QString toDay() const;
    QString firstDay() const { return historyLimit().date().toString(Qt::ISODate); }

    /// Steps back a week at a time from `from`; resolves when the load ends.
    QCoro::Task<> load(GeezDate from);

Q_SIGNALS:
    void servicesChanged();
    void loadingChanged();
    void oldestChanged();
    void endTextChanged();

private:
    void setLoading(bool loading);
    GeezDate today() const;
    QCoro::Task<> loadRange(GeezDate from, GeezDate dayAfter);

    ServiceLink<MovementService> m_movements;
    ServiceLink<SessionController> m_session;
    ServiceLink<AppClock> m_clock;
    MovementListModel m_list;
    MovementService::DayGroups m_groups;
    GeezDate m_oldest{0, 1, 1};
    /// The last day of a chosen range; invalid while the history runs to today.
    QDate m_newest;
    /// Counts the choices of a range and the returns from one: an answer to an older load
    /// changes nothing.
    int m_generation = 0;
    bool m_started = false;
    bool m_open = false;
    bool m_loading = false;
};
