// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/domainlabels.h"

#include <QCoreApplication>

namespace {
// The labels of the shared tables, for the catalogue; they are looked up by the label itself.
[[maybe_unused]] constexpr const char *Labels[] = {
    QT_TRANSLATE_NOOP("AdminRole", "Head"),        QT_TRANSLATE_NOOP("AdminRole", "Manager"),
    QT_TRANSLATE_NOOP("AdminRole", "Employee"),    QT_TRANSLATE_NOOP("StoreType", "Shop"),
    QT_TRANSLATE_NOOP("StoreType", "Storage"),     QT_TRANSLATE_NOOP("ExpensePeriod", "Daily"),
    QT_TRANSLATE_NOOP("ExpensePeriod", "Monthly"), QT_TRANSLATE_NOOP("ExpensePeriod", "Yearly"),
};

QString translated(const char *context, const QString &label)
{
    return QCoreApplication::translate(context, label.toLatin1().constData());
}
} // namespace

QString DomainLabels::shown(AdminRole role)
{
    return translated("AdminRole", label(role));
}

QString DomainLabels::shown(StoreType type)
{
    return translated("StoreType", label(type));
}

QString DomainLabels::shown(ExpensePeriod period)
{
    return translated("ExpensePeriod", label(period));
}
