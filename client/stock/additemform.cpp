// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/additemform.h"

#include "client/kit/followtexts.h"
#include "client/model/itembarcodes.h"
#include "client/stock/itemservice.h"

using namespace Qt::StringLiterals;

// Collects the texts for a new item and turns them into one createItem() call. The constructor
// gives each field its check and registers it with the base form, and send() reads the fields. A
// barcode refusal in the reply comes back as an error on the barcode field.
AddItemForm::AddItemForm(QObject *parent)
    : Form(parent),
      m_name([](const QString &text) { return firstError({FieldValidator::required(tr("Name is required"))}, text); },
             this),
      m_description(QList<FieldValidator>{}, this), m_barcodes(&ItemBarcodes::fieldProblem, this)
{
    m_service.onChange([this] { Q_EMIT serviceChanged(); });
    // The barcodes' errors may be the server's, which stay as it wrote them.
    recheckShownErrors(this, {&m_name});
    addField(m_name);
    addField(m_description);
    addField(m_barcodes);
}

void AddItemForm::setService(ItemService *service)
{
    m_service.set(service);
}

// Uses m_service without a test, so it relies on checkForm() having turned down a null service.
QCoro::Task<bool> AddItemForm::send()
{
    // The name goes as typed; only the check trims it.
    const std::optional<QString> description =
        m_description.edited() ? std::optional(m_description.text()) : std::nullopt;
    // The form may be destroyed during the await. self is then null and the field is left alone,
    // while write, which the coroutine holds itself, still gives the result.
    QPointer<AddItemForm> self(this);
    auto created = m_service->createItem(m_name.text(), description, ItemBarcodes::split(m_barcodes.text()));
    const ItemWrite write = co_await created;
    if (self && !write.barcodeRefusal.isEmpty())
        m_barcodes.setError(write.barcodeRefusal);
    co_return write.ok;
}
