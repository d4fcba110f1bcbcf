// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/edititemform.h"

#include "client/kit/followtexts.h"
#include "client/kit/numberfield.h"
#include "client/model/itembarcodes.h"
#include "client/stock/itemservice.h"

using namespace Qt::StringLiterals;

// Edits an existing item by keeping a copy of it beside the fields. startEdit() fills both, and
// send() picks for each value between the field and the copy, depending on whether the field was
// edited. A barcode refusal in the reply is shown at the barcode field.
EditItemForm::EditItemForm(QObject *parent)
    : Form(parent),
      m_name([](const QString &text) { return firstError({FieldValidator::required(tr("Name is required"))}, text); },
             this),
      m_minRestock(QList<FieldValidator>{}, this), m_description(QList<FieldValidator>{}, this),
      m_barcodes(&ItemBarcodes::fieldProblem, this)
{
    m_service.onChange([this] { Q_EMIT serviceChanged(); });
    // The barcodes' errors may be the server's, which stay as it wrote them.
    recheckShownErrors(this, {&m_name});
    addField(m_name);
    addField(m_minRestock);
    addField(m_description);
    addField(m_barcodes);
}

// serviceChanged is emitted by the callback registered in the constructor, not here.
void EditItemForm::setService(ItemService *service)
{
    m_service.set(service);
}

// The whole item is kept because send() falls back on it and reset() starts again from it. reset()
// passes m_item itself, so item may be the very object assigned to. Absent values appear as empty
// fields.
void EditItemForm::startEdit(const Item &item)
{
    m_item = item;
    m_name.reset(item.name.value_or(QString()));
    m_minRestock.reset(NumberField::textOf(item.minRestock));
    m_description.reset(item.description.value_or(QString()));
    m_barcodes.reset(ItemBarcodes::joined(item.barcodes.value_or(QList<QString>{})));
}

// A record that holds no Item gives a blank one without an id, which checkForm() then refuses to
// send.
void EditItemForm::startEditRecord(const QVariant &record)
{
    startEdit(record.canConvert<Item>() ? record.value<Item>() : Item());
}

QCoro::Task<bool> EditItemForm::send()
{
    // A field holds the item's own value until it is edited, so a number the server sent
    // as 2.0 goes back as 2.0 and an absent description stays absent.
    const std::optional<Number> minRestock =
        m_minRestock.edited() ? NumberField::parse(m_minRestock.text()) : m_item.minRestock;
    // Absent and empty differ: an untouched absent description goes as nullopt, one the user typed
    // and then cleared goes as an empty string.
    const std::optional<QString> description =
        m_description.edited() ? std::optional(m_description.text()) : m_item.description;
    const std::optional<QStringList> barcodes =
        m_barcodes.edited() ? std::optional(ItemBarcodes::split(m_barcodes.text())) : std::nullopt;
    QPointer<EditItemForm> self(this);
    // Dereferencing the id relies on checkForm(), which requires both a service and an id.
    auto updated = m_service->updateItem(*m_item.id, m_name.text(), minRestock, description, barcodes);
    const ItemWrite write = co_await updated;
    if (self && !write.barcodeRefusal.isEmpty())
        m_barcodes.setError(write.barcodeRefusal);
    co_return write.ok;
}
