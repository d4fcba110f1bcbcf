// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/salerows.h"

#include "client/sales/salelistmodel.h"
#include "client/session/sessioncontroller.h"

#include <QJSValue>

// Turns one sale into a plain map of role names to values, which a sheet can keep. copy takes a
// row from QML as a script object, a map or a QObject, while fromSale runs a single sale through a
// temporary records model to get the same keys. Input of another type gives an empty map.
QVariantMap SaleRows::copy(const QVariant &model)
{
    // From QML such values come as a script object.
    if (model.metaType() == QMetaType::fromType<QJSValue>())
        return model.value<QJSValue>().toVariant().toMap();
    if (model.metaType() == QMetaType::fromType<QVariantMap>())
        return model.toMap();
    QVariantMap values;
    const QObject *row = model.value<QObject *>();
    if (!row)
        return values;
    // The names come once from a throwaway model, so the map follows the model's roles without a
    // second list to maintain.
    static const QList<QByteArray> names = SaleListModel(SaleListModel::Kind::Records).roleNames().values();
    for (const QByteArray &name : names)
        values.insert(QString::fromLatin1(name), row->property(name.constData()));
    return values;
}

QVariantMap SaleRows::fromSale(const QVariant &sale, SessionController *session)
{
    QVariantMap values;
    if (sale.metaType() != QMetaType::fromType<Sale>())
        return values;
    // A list of one, so that every value is the records' own.
    SaleListModel list(SaleListModel::Kind::Records);
    const auto &record = session ? session->session().value() : std::nullopt;
    list.setViewer(record ? record->admin.id : std::nullopt, session && session->isHead());
    list.setShown({sale.value<Sale>()});
    // The model decides whether the sale is shown, and index(0) below needs a row.
    if (list.rowCount() != 1)
        return values;
    const QModelIndex row = list.index(0);
    const QHash<int, QByteArray> names = list.roleNames();
    for (auto name = names.cbegin(); name != names.cend(); ++name)
        values.insert(QString::fromLatin1(name.value()), list.data(row, name.key()));
    return values;
}
