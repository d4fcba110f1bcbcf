// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/kit/rowsmodel.h"
#include "client/kit/servicelink.h"
#include "client/model/item.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"
#include "client/stock/itemservice.h"

#include <QDate>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>

/// What the "Items" page shows: the catalogue in the server's order (the full list), the
/// rows on screen (the shown list: the full list, or the items whose name starts with the
/// search text, ignoring case, or that carry the code typed or scanned there), whether a
/// refresh is running, and which row actions the member gets. A refresh shows the whole new
/// list even while the search box holds text; the next change of the text filters again.
/// Work that ends after the page is gone changes nothing. UI thread only.
class ItemsModel : public ROWS_MODEL(qsizetype)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ItemService *service READ service WRITE setService NOTIFY inputsChanged REQUIRED)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY inputsChanged)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY inputsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// Only for a head: the plus button and the "Edit" and "Delete" slide actions.
    Q_PROPERTY(bool canManage READ canManage NOTIFY inputsChanged)
    /// The leading "ADD" slide action: for a head, once the organisation has a store.
    Q_PROPERTY(bool canAddStock READ canAddStock NOTIFY inputsChanged)
    /// What the list's area says when it shows no rows.
    Q_PROPERTY(ListStatus *status READ status CONSTANT)

public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        NameRole,
        CreatedTodayRole,
        RecordRole,
    };
    Q_ENUM(Role)

    using Today = std::function<QDate()>;

    /// `today` is the computer's date: "created today" follows the machine's clock.
    explicit ItemsModel(QObject *parent = nullptr, Today today = &QDate::currentDate);

    ItemService *service() const { return m_service; }
    SessionController *session() const { return m_session; }
    StoreController *stores() const { return m_stores; }
    void setService(ItemService *service);
    void setSession(SessionController *session);
    void setStores(StoreController *stores);

    QString search() const { return m_search; }
    /// Filters the full list at once: a prefix of the name, ignoring case; empty shows all.
    void setSearch(const QString &text);
    bool loading() const { return m_loading; }
    bool canManage() const;
    bool canAddStock() const;
    ListStatus *status() { return &m_status; }

    /// Makes `items` both the full and the shown list (the search text stays as it is).
    void showAll(QList<Item> items);
    const QList<Item> &fullList() const { return m_full; }
    /// The item of a shown row.
    const Item &itemAt(int row) const { return m_full.at(rowAt(row)); }

    /// The cached catalogue at once, then the server's, which replaces it when it comes.
    Q_INVOKABLE void refresh(bool silent = false);
    /// The page's refresh as a task, for whoever needs to wait for it.
    QCoro::Task<> refreshTask(bool silent = false);
    /// After the delete confirmation: deletes when confirmed, then refreshes either way.
    Q_INVOKABLE void answerDelete(qint64 itemId, bool confirmed);

Q_SIGNALS:
    void inputsChanged();
    void searchChanged();
    void loadingChanged();

private:
    /// A row is the index of its item in the full list.
    QVariant rowData(const qsizetype &fullIndex, int index, int role) const override;
    void setLoading(bool loading);
    void updateStatus();
    /// Replaces the shown rows by `rows` (indices into the full list) in one reset.
    void showRows(QList<qsizetype> rows);
    /// `showAll` with the names put in lower case on a worker first: for a large catalogue that
    /// takes longer than a frame. A list shown meanwhile wins over this one.
    QCoro::Task<> showAllInBackground(QList<Item> items);
    /// Makes `items`, with their names in lower case, the full and the shown list; the lists
    /// they replace are freed on a worker.
    void show(QList<Item> items, QList<QString> lowerNames);

    Today m_today;
    ServiceLink<ItemService> m_service;
    ServiceLink<SessionController> m_session;
    ServiceLink<StoreController> m_stores;
    QList<Item> m_full;
    /// The full list's names in lower case, made once per list so each keystroke only compares.
    QList<QString> m_lowerNames;
    quint64 m_showing = 0; ///< the number of the list last given to be shown
    QString m_search;
    bool m_loading = false;
    bool m_answered = false; ///< a list was shown or the server has answered
    ListStatus m_status{QStringLiteral("item")};
};
