// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/exportservice.h"

#include "client/net/apiclient.h"
#include "client/net/noticesink.h"

#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Turns a choice of days into a CSV download and a notice of how it ended. range() widens one day
// to its month or year, and rangeOfDays() checks the two ends and adds a file name. saveTo() takes
// the days and the chosen file from QML and parses them for save(), which does the download. Days
// travel as ISO text such as 2019-04-12, both in the maps for QML and in the request.
QString key(QDate day)
{
    return day.toString(Qt::ISODate);
}

} // namespace

ExportService::ExportService(ApiClient &api, NoticeSink &notices, Today today, QObject *parent)
    : QObject(parent), m_api(api), m_notices(notices), m_today(std::move(today))
{
}

void ExportService::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QString ExportService::fileNameFor(const QString &what, QDate from, QDate to)
{
    if (what == "stock"_L1)
        return u"stock-%1.csv"_s.arg(key(from));
    QString span;
    // From 2019-04-01 to 2019-04-30 gives `2019-04`, as 30 is that month's last day; ending on
    // 2019-04-29 matches no whole span and gives `2019-04-01-2019-04-29`.
    if (from == to)
        span = key(from);
    else if (from.day() == 1 && to.month() == from.month() && to.year() == from.year() && to.day() == to.daysInMonth())
        span = from.toString(u"yyyy-MM"_s);
    else if (from == QDate(from.year(), 1, 1) && to == QDate(from.year(), 12, 31))
        span = QString::number(from.year());
    else
        span = key(from) + u'-' + key(to);
    return u"%1-%2.csv"_s.arg(what, span);
}

QVariantMap ExportService::rangeOfDays(const QString &what, const QString &from, const QString &to) const
{
    const QDate first = QDate::fromString(from, Qt::ISODate);
    const QDate last = QDate::fromString(to, Qt::ISODate);
    if (!first.isValid() || !last.isValid() || first > last)
        return {};
    return {{u"from"_s, key(first)}, {u"to"_s, key(last)}, {u"fileName"_s, fileNameFor(what, first, last)}};
}

QVariantMap ExportService::range(const QString &what, const QString &span, const QString &day) const
{
    const QDate at = QDate::fromString(day, Qt::ISODate);
    if (!at.isValid())
        return {};
    QDate first = at;
    QDate last = at;
    // Any other span, "day" included, leaves both ends on the day itself. For 2020-02-10, "month"
    // gives 2020-02-01 to 2020-02-29.
    if (span == "month"_L1) {
        first = QDate(at.year(), at.month(), 1);
        last = QDate(at.year(), at.month(), at.daysInMonth());
    } else if (span == "year"_L1) {
        first = QDate(at.year(), 1, 1);
        last = QDate(at.year(), 12, 31);
    }
    return rangeOfDays(what, key(first), key(last));
}

QCoro::Task<bool> ExportService::save(QString what, QDate from, QDate to, QString fileName)
{
    // A call during a running export, or without a file name, ends here with false and no notice.
    if (m_busy || fileName.isEmpty())
        co_return false;
    QString path = u"/export/"_s + what;
    if (what != "stock"_L1)
        path += u"?from=%1&to=%2"_s.arg(key(from), key(to));
    // Set before the first wait, so that a second save() made meanwhile meets the check above.
    setBusy(true);
    QPointer<ExportService> self(this);
    auto downloading = m_api.download(path, fileName);
    const ApiClient::Download outcome = co_await downloading;
    // The service may have been destroyed during the download, and then no member may be touched.
    if (!self)
        co_return false;
    // Every outcome passes here, a refused one too, so the next export can start.
    setBusy(false);
    const QString shown = QFileInfo(fileName).fileName();
    switch (outcome) {
    case ApiClient::Download::saved:
        m_notices.showNotice(tr("Saved %1.").arg(shown), ToastTypes::success);
        co_return true;
    case ApiClient::Download::fileError:
        m_notices.showNotice(tr("%1 could not be written.").arg(shown), ToastTypes::error);
        co_return false;
    case ApiClient::Download::refused:
        // The server's message, or the connection's, has been shown.
        co_return false;
    }
    co_return false;
}

QCoro::QmlTask ExportService::saveTo(const QString &what, const QString &from, const QString &to, const QUrl &file)
{
    // A local URL becomes a plain path; any other is passed on as its full text.
    const QString fileName = file.isLocalFile() ? file.toLocalFile() : file.toString();
    return save(what, QDate::fromString(from, Qt::ISODate), QDate::fromString(to, Qt::ISODate), fileName);
}

QUrl ExportService::documentsFolder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
