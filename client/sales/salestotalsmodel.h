// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/kit/rowsmodel.h"
#include "client/model/sale.h"
#include "client/storage/observablevalue.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// The sums of a group of live sales: one item's in the "Combined" tab, one seller's in the
/// "Sellers" tab. Missing amounts count as 0.
struct SalesTotal
{
    std::optional<qint64> key; ///< the item id or the seller id; absent ids form one group
    QString name;
    double quantity = 0;
    double cash = 0;
    double profit = 0;
    int types = 0; ///< distinct item ids
    QList<Sale> sales;

    /// Groups the live sales by `keyOf`, in the order each group first appears, then orders
    /// the groups by profit, highest first. The group takes the name `nameOf` its first sale.
    template<typename Key, typename Name>
    static QList<SalesTotal> grouped(const QList<Sale> &sales, Key keyOf, Name nameOf);
};

/// One of the two totals tabs of the records sheet. "Combined" groups by item, searches the
/// full list of every store by item name and shows the tab's list otherwise, as the
/// "Records" tab does; "Sellers" groups the day list by seller and has no search.
class SalesTotalsModel : public ROWS_MODEL(SalesTotal)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the records sheet.")

    Q_PROPERTY(QString header READ header NOTIFY rowsChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY rowsChanged)
    Q_PROPERTY(QString query READ query WRITE search NOTIFY queryChanged)
    /// Only a head sees the "Profit"/"Loss" cell of a Combined row.
    Q_PROPERTY(bool showProfit READ showProfit NOTIFY rowsChanged)
    /// What the list's area says when it shows no rows.
    Q_PROPERTY(ListStatus *status READ status CONSTANT)

public:
    enum class Kind { Combined, Sellers };

    enum Role {
        NameRole = Qt::UserRole + 1,
        KeyRole,
        ProfitLabelRole, ///< "Profit", or "Loss" below 0
        ProfitRole,
        ProfitColorRole,
        AmountRole, ///< the summed quantity
        CashRole,
        SubtitleRole, ///< Sellers: the summed quantity and " Items"
    };
    Q_ENUM(Role)

    explicit SalesTotalsModel(Kind kind, QObject *parent = nullptr);

    void setHead(bool head);
    void open(QList<Sale> full, ObservableValue<QList<Sale>> &dayList);
    void follow(ObservableValue<QList<Sale>> &dayList);
    void setShown(const QList<Sale> &shown);
    void search(const QString &text);

    QString query() const { return m_query; }
    bool loaded() const { return m_loaded; }
    ListStatus *status() { return &m_status; }
    /// Whether the day shown is today, and whether its list could not be had (nothing cached,
    /// the server failed): the empty list then reads "Error Occured!".
    void setDayContext(bool today, bool failed);
    QString header() const;
    bool showProfit() const { return m_head && m_kind == Kind::Combined; }
    const SalesTotal &totalAt(int row) const { return rowAt(row); }

    /// The wording and colour of a Combined row's profit cell: a profit of 0 (or not a number) is a profit.
    static QString profitLabel(double profit) { return profit < 0 ? tr("Loss") : tr("Profit"); }
    static QColor profitColor(double profit);

Q_SIGNALS:
    void rowsChanged();
    void queryChanged();

private:
    QVariant rowData(const SalesTotal &total, int index, int role) const override;
    void rebuild(const QList<Sale> &sales);
    void updateStatus();

    Kind m_kind;
    bool m_head = false;
    bool m_loaded = false;
    QList<Sale> m_full;
    QString m_query;
    Subscription m_dayList;
    bool m_today = true;
    bool m_failed = false;
    ListStatus m_status{QStringLiteral("sale")};
};
