// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodelbase.h"
#include "client/model/sale.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

class Clock;

/// The yearly profit graph of one item: twelve bars, January to December of the shown
/// year, each the profit and quantity of the item's sales in the Ethiopian month that holds
/// the first day of that Gregorian month. It decides the scale, the bar colours, the axis
/// and month labels, the tooltip of a touched bar and the header's yearly sum; the QML item
/// only draws. The shown year starts at the application clock's and moves a year at a time.
class ItemGraph : public RowsModelBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each item's details make their own graph.")

    Q_PROPERTY(QString yearText READ yearText NOTIFY figuresChanged)
    /// The shown date as a day key, for the year picker.
    Q_PROPERTY(QString shownDay READ shownDay NOTIFY figuresChanged)
    Q_PROPERTY(QString sumText READ sumText NOTIFY figuresChanged)
    /// The header's sum is red below zero, green otherwise.
    Q_PROPERTY(bool sumNegative READ sumNegative NOTIFY figuresChanged)
    /// The left axis from the bottom (0) to the top (the scale's maximum), evenly spaced.
    Q_PROPERTY(QStringList axisLabels READ axisLabels NOTIFY figuresChanged)
    Q_PROPERTY(int axisLabelWidth READ axisLabelWidth NOTIFY figuresChanged)
    Q_PROPERTY(int touchedIndex READ touchedIndex NOTIFY touchedChanged)
    /// The touched month's figures; empty when nothing is touched or the month is empty.
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY touchedChanged)

public:
    enum Role {
        MonthLabelRole = Qt::UserRole + 1,
        HighlightedRole,
        /// The bar's height as a share of the scale's maximum, 0 to 1.
        FractionRole,
        ColourRole,
        ProfitRole,
        QuantityRole,
    };
    Q_ENUM(Role)

    struct Figure
    {
        double profit = 0;
        double quantity = 0;
    };

    struct Scale
    {
        double interval = 0;
        double maximum = 0;
        int labelWidth = 30;
    };

    explicit ItemGraph(QObject *parent = nullptr);

    /// Where "now" comes from; the computer's clock while none is set.
    void setClock(const Clock *clock);
    /// The item's sales; nothing when the item came without a sales list (every month is then empty).
    void setSales(std::optional<QList<Sale>> sales);

    QDateTime shownDate() const { return m_shownDate; }
    QList<QDateTime> monthDates() const;
    /// Nothing when the item has no sales list.
    std::optional<std::array<Figure, 12>> figures() const { return m_figures; }
    Scale scale() const { return m_scale; }

    QString yearText() const;
    QString shownDay() const { return m_shownDate.date().toString(Qt::ISODate); }
    QString sumText() const;
    bool sumNegative() const { return sum() < 0; }
    QStringList axisLabels() const;
    int axisLabelWidth() const { return m_scale.labelWidth; }
    int touchedIndex() const { return m_touched; }
    QString tooltipText() const;

    /// Back 365 days, counted on the Ethiopian calendar.
    Q_INVOKABLE void previousYear();
    Q_INVOKABLE void nextYear();
    /// Back to the application clock's year.
    Q_INVOKABLE void currentYear();
    /// The year of a day chosen in the year picker (a day key); one that names no day is ignored.
    Q_INVOKABLE void showYearOf(const QString &dayKey);
    Q_INVOKABLE void touch(int month);
    Q_INVOKABLE void release() { touch(-1); }

    /// The scale for the largest absolute monthly profit.
    static Scale scaleFor(double largest);
    /// The bar colour of a signed monthly profit.
    static QColor bandColour(double profit);
    /// A left-axis value: thousands as "k", millions as "m", else plain, all grouped.
    static QString axisLabel(double value);
    /// "JA", "FE", … "DE".
    static QString monthLabel(int monthIndex);
    /// The tooltip of a month: empty for a month with no profit and no quantity.
    static QString tooltip(const QDateTime &monthDate, const Figure &figure);

Q_SIGNALS:
    void figuresChanged();
    void touchedChanged();

private:
    /// Always the twelve months; only their figures change.
    int rowTotal() const override { return 12; }
    QVariant dataAt(int month, int role) const override;
    QDateTime now() const;
    double sum() const;
    void showDate(const QDateTime &date);
    void recompute();

    const Clock *m_clock = nullptr;
    std::optional<QList<Sale>> m_sales;
    QDateTime m_shownDate;
    std::optional<std::array<Figure, 12>> m_figures;
    Scale m_scale = scaleFor(0);
    int m_currentMonth = 0;
    int m_touched = -1;
};
