// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/kit/servicelink.h"
#include "client/storage/observablevalue.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"

/// One row of the "Branches" sheet: a group's heading or a store.
struct BranchRow
{
    bool heading = false;
    QString title;
    QString subtitle;
    qint64 storeId = -1;
    bool chosen = false;
    bool storage = false;
    QString typeLabel;
    QString address;
};

/// What the "Branches" sheet shows: the stores grouped by type (shops first, then
/// storages), each group under its heading, the chosen store marked; which title-row
/// actions the member sees; and what a tap on a row does. Rebuilds whenever the stores,
/// the chosen store or the session change.
class BranchesModel : public ROWS_MODEL(BranchRow)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY inputsChanged)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY inputsChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY countChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsRebuilt)
    /// Only for a head: the add button and the "Edit" slide action on each row.
    Q_PROPERTY(bool canManage READ canManage NOTIFY inputsChanged)
    /// Only when there is not exactly one store and one is chosen.
    Q_PROPERTY(bool showAllStores READ showAllStores NOTIFY rowsRebuilt)

public:
    enum Role {
        HeadingRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        StoreIdRole,
        ChosenRole,
        TypeLabelRole,
        AddressRole,
    };
    Q_ENUM(Role)

    /// What the sheet does after a tap on a row.
    enum class TapOutcome { Nothing, Close, CloseAndOpenStock };
    Q_ENUM(TapOutcome)

    explicit BranchesModel(QObject *parent = nullptr);

    StoreController *stores() const { return m_stores; }
    SessionController *session() const { return m_session; }
    void setStores(StoreController *stores);
    void setSession(SessionController *session);

    bool empty() const { return count() == 0; }
    static QString emptyText() { return tr("No shops found! please create 1 to preceed!"); }
    bool canManage() const;
    bool showAllStores() const;

    /// Chooses the store of `row` unless it is the chosen one already.
    Q_INVOKABLE TapOutcome tap(int row);
    /// Words the headings and lines afresh in the interface language of now.
    void retranslate() { rebuild(); }

Q_SIGNALS:
    void inputsChanged();
    void rowsRebuilt();

private:
    using Row = BranchRow;

    QVariant rowData(const Row &row, int index, int role) const override;
    void subscribe();
    void rebuild();

    ServiceLink<StoreController> m_stores;
    ServiceLink<SessionController> m_session;
    Subscription m_inputs;
};
