// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/storeform.h"

#include "client/shop/storecontroller.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
// Runs one form for both adding and editing a store, with editing() telling which. startAdd() and
// startEdit() set the store id and fill the fields, and send() then picks the request. A new store
// is sent with all three fields, an edited one with only the fields that were changed.
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.trimmed().isEmpty() ? std::nullopt : std::optional(text);
}

// Trimming serves the test only: a text of blanks becomes null, while " Main " keeps its outer
// spaces.
QJsonValue textOrNull(const QString &text)
{
    const auto value = unlessEmpty(text);
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
} // namespace

StoreForm::StoreForm(QObject *parent)
    : Form(parent),
      m_name([](const QString &text) { return FieldValidator::required(tr("required")).check(text); }, this),
      m_type([](const QString &text) { return FieldValidator::required(typeRequiredText()).check(text); }, this),
      m_address(QList<FieldValidator>{}, this)
{
    m_stores.onChange([this] { Q_EMIT storesChanged(); });
    addField(m_name);
    addField(m_type);
    addField(m_address);
}

void StoreForm::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

QString StoreForm::typeRequiredText()
{
    return tr("Choose Shop or Storage");
}

QStringList StoreForm::typeOptions()
{
    QStringList options;
    for (const StoreType type : allMembers<StoreType>())
        options.append(label(type));
    return options;
}

void StoreForm::setStoreId(qint64 storeId)
{
    // Read before the id changes, since the signal is about the mode: going from one edited store
    // to another does not emit it.
    const bool wasEditing = editing();
    m_storeId = storeId;
    if (wasEditing != editing())
        Q_EMIT editingChanged();
}

void StoreForm::startAdd()
{
    setStoreId(-1);
    Form::reset();
}

void StoreForm::startEdit(qint64 storeId)
{
    const std::optional<Store> found = m_stores ? m_stores->storeById(storeId) : std::nullopt;
    // Without a controller or a matching store the form falls back to adding, so an id that was
    // not found is never kept for send().
    if (!found) {
        startAdd();
        return;
    }
    setStoreId(storeId);
    m_name.reset(found->name.value_or(QString()));
    m_type.reset(found->type ? label(*found->type) : QString());
    m_address.reset(found->address.value_or(QString()));
}

QCoro::Task<bool> StoreForm::send()
{
    QPointer<StoreController> stores = m_stores.get();
    if (!editing()) {
        auto added = stores->addStore(m_name.text(), unlessEmpty(m_address.text()), unlessEmpty(m_type.text()));
        co_return co_await added;
    }
    QJsonObject changes;
    if (m_name.edited())
        changes.insert(u"name"_s, m_name.text());
    // An emptied type is left out of the changes, unlike an emptied address, which is sent as
    // null.
    if (m_type.edited() && unlessEmpty(m_type.text()))
        changes.insert(u"type"_s, m_type.text());
    if (m_address.edited())
        changes.insert(u"address"_s, textOrNull(m_address.text()));
    auto edited = stores->editStore(m_storeId, changes);
    co_return co_await edited;
}
