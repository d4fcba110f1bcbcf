// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/kit/rowsmodel.h"
#include "client/model/sale.h"
#include "client/sales/saletexts.h"
#include "client/storage/observablevalue.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

/// The sale cards of one list of the records sheet: the "Records" tab (live sales), the
/// "Deleted" tab, or one seller's sheet (that seller's live sales). A tab keeps the day's
/// full list (every store, as cached when it opened) for its search and shows the day list
/// it follows (the chosen store's sales) while nothing is searched. Rows are ordered newest
/// "created_at" first (a seller's sheet: the day list reversed); sales without one come last.
/// The card texts of a row are worked out when the view first asks for them.
class SaleListModel : public ROWS_MODEL(int)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the records sheet.")

    Q_PROPERTY(QString header READ header NOTIFY shownChanged)
    /// False until the tab's list has a value: the tab shows its loading indicator.
    Q_PROPERTY(bool loaded READ loaded NOTIFY shownChanged)
    Q_PROPERTY(QString query READ query WRITE search NOTIFY queryChanged)
    /// A seller's sheet: the tiles, each written as a grouped amount and a space.
    Q_PROPERTY(QString profitTile READ profitTile NOTIFY shownChanged)
    Q_PROPERTY(QString cashTile READ cashTile NOTIFY shownChanged)
    Q_PROPERTY(QString quantityTile READ quantityTile NOTIFY shownChanged)
    Q_PROPERTY(QString typesTile READ typesTile NOTIFY shownChanged)
    /// Only a head sees profit and cash tiles and opens a sale's details.
    Q_PROPERTY(bool head READ head NOTIFY viewerChanged)
    /// What the list's area says when it shows no cards.
    Q_PROPERTY(ListStatus *status READ status CONSTANT)

public:
    enum class Kind { Records, Deleted, Seller };

    enum Role {
        SaleIdRole = Qt::UserRole + 1,
        SaleDayRole, ///< the day key of the sale's own "date", for deleting and restoring it
        StoreNameRole,
        SellerNameRole,
        TimeRole,
        HasNoteRole,
        ItemNameRole,
        QuantityRole,
        UnitPriceRole,
        TotalPriceRole,
        TimesColorRole,
        OwnRole, ///< the signed-in member sold it: the stripe and the slide action
        CanOpenRole,
        DetailsTitleRole,
        SellerFullNameRole,
        DetailsTimesColorRole,
        UnitProfitLabelRole,
        UnitProfitRole,
        UnitLossRole,
        TotalProfitLabelRole,
        TotalProfitRole,
        TotalLossRole,
        HasDeleteReasonRole,
        DeleteReasonRole,
        HasNoteSectionRole,
        NoteRole,
        ReasonRequiredRole, ///< deleting it needs a reason: the viewer is not a head
        CreditRole,         ///< "Credit • Meron Girma" for a sale on credit, empty otherwise
        CreditBalanceRole,  ///< what the customer still owes of it: "Balance 60 BR"
    };
    Q_ENUM(Role)

    explicit SaleListModel(Kind kind, QObject *parent = nullptr);

    /// Whether the sale was made on credit: it names a customer and less than its total was paid.
    static bool onCredit(const Sale &sale);

    Kind kind() const { return m_kind; }
    /// Who looks: their own sales carry the slide action; a head opens details.
    void setViewer(std::optional<qint64> memberId, bool head);
    /// The seller whose sales a seller's sheet shows (absent: the sales without a seller).
    void setSeller(std::optional<qint64> sellerId) { m_sellerId = sellerId; }
    /// Whether the day shown is today, and whether its list could not be had (nothing cached,
    /// the server failed): the empty list then reads "Error Occured!".
    void setDayContext(bool today, bool failed);

    /// Opening a tab: `full` becomes the full and the shown list, then the tab follows
    /// `dayList`, which replays its value at once and again on every change.
    void open(QList<Sale> full, ObservableValue<QList<Sale>> &dayList);
    /// Shows `dayList` now and after every change (a seller's sheet does only this).
    void follow(ObservableValue<QList<Sale>> &dayList);
    void setFull(QList<Sale> full);
    void setShown(QList<Sale> shown);
    /// Keeps the full list's sales whose "item_name" starts with `text`, letter case aside;
    /// an empty text shows the full list.
    void search(const QString &text);

    QString query() const { return m_query; }
    bool loaded() const { return m_shown != nullptr; }
    QString header() const;
    QString profitTile() const;
    QString cashTile() const;
    QString quantityTile() const;
    QString typesTile() const;
    bool head() const { return m_head; }
    ListStatus *status() { return &m_status; }

    const Sale &saleAt(int row) const { return m_shown->sales.at(rowAt(row)); }

Q_SIGNALS:
    void shownChanged();
    void queryChanged();
    void viewerChanged();

private:
    /// A list with what every rebuild needs, worked out once: the newest-first order and,
    /// on the first search, the lower-cased names.
    struct Prepared
    {
        QList<Sale> sales;
        std::vector<int> newestFirst;
        mutable std::vector<QString> lowerNames;
    };

    /// A row is the index of its sale in the shown list.
    QVariant rowData(const int &saleIndex, int index, int role) const override;
    static std::shared_ptr<const Prepared> prepare(QList<Sale> sales);
    bool belongs(const Sale &sale) const;
    void show(std::shared_ptr<const Prepared> list, const QString &prefix);
    const SaleTexts &textsAt(int row) const;
    void updateStatus();

    Kind m_kind;
    std::optional<qint64> m_memberId;
    bool m_head = false;
    std::optional<qint64> m_sellerId;
    std::shared_ptr<const Prepared> m_full;
    std::shared_ptr<const Prepared> m_shown;
    mutable std::vector<std::optional<SaleTexts>> m_texts;
    QString m_query;
    Subscription m_dayList;
    bool m_today = true;
    bool m_failed = false;
    ListStatus m_status{QStringLiteral("sale")};
};
