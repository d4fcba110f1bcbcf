// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/salerows.h"

#include "client/sales/salelistmodel.h"

QVariantMap SaleRows::copy(const QObject *row)
{
    QVariantMap values;
    if (!row)
        return values;
    static const QList<QByteArray> names = SaleListModel(SaleListModel::Kind::Records).roleNames().values();
    for (const QByteArray &name : names)
        values.insert(QString::fromLatin1(name), row->property(name.constData()));
    return values;
}
