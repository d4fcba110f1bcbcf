// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/analytics/chartbarsmodel.h"
#include "client/analytics/chartrules.h"
#include "client/analytics/overviewservice.h"
#include "client/analytics/periodsummary.h"
#include "client/kit/servicelink.h"
#include "client/shop/storecontroller.h"
#include "client/storage/observablevalue.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

/// The state of one profit chart (a week of days or a year of months) and everything it
/// shows: which period, whether it is loading, the figures summed for the chosen store,
/// the header, scale, bars, tooltip and legend. It decides between the cached figures and
/// a fetch, and reads the cache again when the chosen store or the period's sync mark
/// changes. Its work stops with it: nothing that finishes afterwards touches it.
class PeriodChart : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(OverviewService *overview READ overview WRITE setOverview NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(Period period READ period WRITE setPeriod NOTIFY periodChanged)
    /// The theme's text colours, for the styled texts.
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY coloursChanged)
    Q_PROPERTY(QColor mutedColor READ mutedColor WRITE setMutedColor NOTIFY coloursChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool masked READ masked NOTIFY figuresChanged)
    Q_PROPERTY(int touchedIndex READ touchedIndex NOTIFY touchedIndexChanged)
    Q_PROPERTY(QDateTime shownDate READ shownDate NOTIFY shownDateChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY shownDateChanged)
    /// The shown date as a day key, for the date picker.
    Q_PROPERTY(QString shownDay READ shownDay NOTIFY shownDateChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY figuresChanged)
    /// The header's title and figures as one plain line, for a screen reader.
    Q_PROPERTY(QString headerAccessibleText READ headerAccessibleText NOTIFY figuresChanged)
    Q_PROPERTY(double maximum READ maximum NOTIFY figuresChanged)
    Q_PROPERTY(int leftLabelWidth READ leftLabelWidth NOTIFY figuresChanged)
    /// The left axis: a list of { value, text } from 0 to the maximum.
    Q_PROPERTY(QVariantList axisTicks READ axisTicks NOTIFY figuresChanged)
    Q_PROPERTY(ChartBarsModel *bars READ bars CONSTANT)
    /// The available width divided by this is the width of one bar.
    Q_PROPERTY(int barDivisor READ barDivisor NOTIFY periodChanged)
    Q_PROPERTY(bool tooltipVisible READ tooltipVisible NOTIFY tooltipChanged)
    Q_PROPERTY(QString tooltipTitle READ tooltipTitle NOTIFY tooltipChanged)
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY tooltipChanged)
    Q_PROPERTY(QString tooltipAccessibleText READ tooltipAccessibleText NOTIFY tooltipChanged)
    Q_PROPERTY(QString legendText READ legendText NOTIFY coloursChanged)

public:
    enum class Period { Week, Year };
    Q_ENUM(Period)

    struct LoadOptions
    {
        std::optional<QDateTime> date = std::nullopt; ///< the shown date when not given
        bool cacheOnly = false;
        bool force = false;
    };

    explicit PeriodChart(QObject *parent = nullptr);
    ~PeriodChart() override;

    OverviewService *overview() const { return m_overview; }
    void setOverview(OverviewService *overview);
    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);
    Period period() const { return m_period; }
    void setPeriod(Period period);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &colour);
    QColor mutedColor() const { return m_mutedColor; }
    void setMutedColor(const QColor &colour);

    /// Subscribes to the chosen store and the sync mark and loads from the cache; QML calls
    /// it once the services are set.
    void open();
    /// The loading rules: cached figures when the period is complete in the cache, a fetch
    /// when it is not (unless cache-only) or when forced.
    QCoro::Task<> load(LoadOptions options);
    /// The navigation: ignored while loading.
    QCoro::Task<> goTo(QDateTime date);

    bool loading() const { return m_loading; }
    bool masked() const { return m_masked; }
    int touchedIndex() const { return m_touchedIndex; }
    QDateTime shownDate() const { return m_shownDate; }
    const PeriodEntries &shownPeriod() const { return m_shown.value(); }
    ObservableValue<PeriodEntries> &shown() { return m_shown; }
    QList<ChartRules::Slot> slots() const { return m_slots; }
    ChartRules::Totals totals() const { return ChartRules::totalsOf(m_slots); }
    ChartRules::Scale scale() const { return m_scale; }
    QList<ChartRules::Span> headerSpans() const;
    QList<ChartRules::Span> tooltipSpans() const;

    QString rangeText() const;
    QString shownDay() const { return m_shownDate.date().toString(Qt::ISODate); }
    QString headerText() const;
    QString headerAccessibleText() const;
    double maximum() const { return m_scale.maximum; }
    int leftLabelWidth() const { return m_scale.labelWidth; }
    QVariantList axisTicks() const;
    ChartBarsModel *bars() { return &m_bars; }
    int barDivisor() const { return m_period == Period::Year ? 17 : 11; }
    bool tooltipVisible() const;
    QString tooltipTitle() const;
    QString tooltipText() const;
    QString tooltipAccessibleText() const;
    QString legendText() const;

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void showCurrent();
    /// The period holding a day chosen in the date picker (a day key); ignored while loading.
    Q_INVOKABLE void showDay(const QString &dayKey);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleMask();
    /// A touch on a bar group sets its index; -1 for anything else.
    Q_INVOKABLE void touch(int index);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void servicesChanged();
    void periodChanged();
    void coloursChanged();
    void loadingChanged();
    void figuresChanged();
    void touchedIndexChanged();
    void shownDateChanged();
    void tooltipChanged();

private:
    ChartRules::Period rulesPeriod() const;
    QCoro::Task<> loadWeek(QDateTime date, bool cacheOnly, bool force);
    QCoro::Task<> loadYear(QDateTime date, bool cacheOnly, bool force);
    void start(LoadOptions options);
    void setLoading(bool loading);
    void setShownDate(const QDateTime &date);
    void publish(PeriodEntries entries);
    qint64 chosenStoreId() const;
    /// Sums the shown period again for the chosen store.
    void resum();
    QDateTime now() const;

    ServiceLink<OverviewService> m_overview;
    ServiceLink<StoreController> m_stores;
    Period m_period = Period::Week;
    QColor m_textColor{Qt::black};
    QColor m_mutedColor{Qt::gray};
    bool m_opened = false;

    QDateTime m_shownDate;
    bool m_loading = false;
    ObservableValue<PeriodEntries> m_shown;
    QList<ChartRules::Slot> m_slots;
    ChartRules::Scale m_scale = ChartRules::scaleFor(0);
    int m_touchedIndex = -1;
    bool m_masked = false;
    ChartBarsModel m_bars;
    Subscription m_subscriptions;
};
