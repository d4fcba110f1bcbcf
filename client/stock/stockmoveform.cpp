// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/stockmoveform.h"

#include "client/kit/followtexts.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/stock/itemservice.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

// Keeps the picked item as an id and finds its name by searching the catalogue, which start()
// reads asynchronously after resetting the fields. Until that read ends, itemNames() and
// itemName() work from the previous catalogue, empty at first. Changes in the linked services are
// passed on as signals, and a store change also runs storesUpdated(), the hook for derived forms.
StockMoveForm::StockMoveForm(QObject *parent)
    : Form(parent),
      m_quantity(
          [](const QString &text) {
              return firstError({FieldValidator::required(tr("Quantity Required!")), FieldValidator::number()}, text);
          },
          this),
      m_note(QList<FieldValidator>{}, this)
{
    recheckShownErrors(this, {&m_quantity});
    m_inventory.onChange([this] { Q_EMIT servicesChanged(); });
    m_stores
        .follow(&StoreController::storesChanged, this,
                [this] {
                    Q_EMIT storeEntriesChanged();
                    storesUpdated();
                })
        .onChange([this] {
            Q_EMIT servicesChanged();
            Q_EMIT storeEntriesChanged();
            storesUpdated();
        });
    m_items.onChange([this] { Q_EMIT servicesChanged(); });
}

void StockMoveForm::setInventory(InventoryService *inventory)
{
    m_inventory.set(inventory);
}

void StockMoveForm::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

void StockMoveForm::setItems(ItemService *items)
{
    m_items.set(items);
}

QStringList StockMoveForm::itemNames() const
{
    QStringList names;
    names.reserve(m_catalogue.size());
    for (const Item &item : m_catalogue)
        names.append(item.name.value_or(QString()));
    return names;
}

QString StockMoveForm::itemName() const
{
    for (const Item &item : m_catalogue) {
        // Two empty optionals compare equal, so without the first test an item lacking an id would
        // match while none is picked.
        if (m_itemId && item.id == m_itemId)
            return item.name.value_or(QString());
    }
    return {};
}

QVariantList StockMoveForm::storeEntries() const
{
    QVariantList entries;
    if (!m_stores)
        return entries;
    for (const Store &store : m_stores->stores().value()) {
        if (!store.id)
            continue;
        // The id travels as text because storeIdOf() parses it back from the field: 12 becomes
        // "12" and then 12 again.
        entries.append(
            QVariantMap{{u"value"_s, QString::number(*store.id)}, {u"text"_s, store.name.value_or(QString())}});
    }
    return entries;
}

void StockMoveForm::pickItem(const QString &name)
{
    for (const Item &item : std::as_const(m_catalogue)) {
        // An item without a name matches nothing, not even empty text, and an unknown name leaves
        // the earlier pick in place.
        if (item.name == name) {
            setItemId(item.id);
            return;
        }
    }
}

void StockMoveForm::setItemId(std::optional<qint64> itemId)
{
    m_itemId = itemId;
    Q_EMIT itemChanged();
}

void StockMoveForm::start(qint64 itemId)
{
    Form::reset();
    setItemId(itemId < 0 ? std::nullopt : std::optional(itemId));
    if (!m_items)
        return;
    // If start() runs twice, the reads are numbered 1 and 2; should 1 end last, it no longer
    // equals m_catalogueRead and is dropped.
    const int read = ++m_catalogueRead;
    QPointer<StockMoveForm> self(this);
    // The lambda captures nothing because it is gone once this statement ends, while its
    // parameters live on in the coroutine across the wait.
    [](QPointer<StockMoveForm> self, QPointer<ItemService> items, int read) -> QCoro::Task<> {
        auto cached = items->cachedItems();
        QList<Item> catalogue = co_await cached;
        if (!self || read != self->m_catalogueRead)
            co_return;
        self->m_catalogue = std::move(catalogue);
        Q_EMIT self->catalogueChanged();
        // The id was set before the names arrived, so itemName may only now have a value.
        Q_EMIT self->itemChanged();
    }(self, m_items.get(), read);
}

std::optional<qint64> StockMoveForm::storeIdOf(const FormField &field)
{
    bool ok = false;
    const qint64 id = field.text().toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

std::optional<QString> StockMoveForm::noteValue() const
{
    // Trimming only decides whether the note is blank; a note with text keeps its outer spaces.
    return m_note.text().trimmed().isEmpty() ? std::nullopt : std::optional(m_note.text());
}
