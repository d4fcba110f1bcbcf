// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/saleformmodel.h"

#include "client/kit/followtexts.h"
#include "client/kit/noticecenter.h"
#include "client/kit/numberfield.h"
#include "client/model/item.h"
#include "client/model/itembarcodes.h"
#include "client/model/listdecoder.h"
#include "client/money/amountformat.h"
#include "client/sales/bulksalesqueue.h"
#include "client/sales/salesservice.h"
#include "client/sales/salestripchips.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/storage/settingscontroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The fields get no validators: what they hold is checked in send() and creditProblem(), because a
// queued sale may lack amounts that an online one needs. The connections made here keep the
// derived state current: the name's text drives the search, the amounts drive the owed text, and
// the selection and the sale store drive canAdd.
SaleFormModel::SaleFormModel(QObject *parent)
    : Form(parent), m_name(QList<FieldValidator>{}, this), m_quantity(QList<FieldValidator>{}, this),
      m_price(QList<FieldValidator>{}, this), m_note(QList<FieldValidator>{}, this),
      m_paid(QList<FieldValidator>{}, this)
{
    m_stores.follow(&StoreController::storesChanged, this, &SaleFormModel::storeLineChanged)
        .follow(&StoreController::chosenStoreChanged, this, &SaleFormModel::storeLineChanged)
        .onChange([this] {
            Q_EMIT servicesChanged();
            Q_EMIT storeLineChanged();
        });
    addField(m_name);
    addField(m_quantity);
    addField(m_price);
    addField(m_note);
    addField(m_paid);
    for (FormField *amount : {&m_quantity, &m_price, &m_paid})
        connect(amount, &FormField::textChanged, this, &SaleFormModel::creditAmountsChanged);
    connect(&m_name, &FormField::textChanged, this, &SaleFormModel::searchName);
    // Typing an amount hides the proposals; the selected row stays.
    for (FormField *amount : {&m_quantity, &m_price}) {
        // scan() and reset() raise m_clearing while they write the fields, so only a change from
        // elsewhere hides the proposals, and emptying an amount does not.
        connect(amount, &FormField::textChanged, this, [this, amount] {
            if (!m_clearing && !amount->text().isEmpty())
                m_suggestions.clear();
        });
    }
    connect(this, &SaleFormModel::saleStoreChanged, this, &SaleFormModel::canAddChanged);
    connect(this, &SaleFormModel::selectionChanged, this, &SaleFormModel::canAddChanged);
    // These texts are translated when they are read, so the signals make the view read them again
    // in the new language.
    followTexts(this, [this] {
        Q_EMIT creditChanged();
        Q_EMIT creditAmountsChanged();
        Q_EMIT selectionChanged();
        Q_EMIT zeroPriceQuestionChanged();
    });
}

QString SaleFormModel::missingAmountsText()
{
    return tr("Enter both the quantity and the price");
}

QString SaleFormModel::unknownCodeText(const QString &code)
{
    return tr("No item has the barcode %1.").arg(code);
}

QString SaleFormModel::notQueuedText(const QString &itemName)
{
    return tr("The sale of %1 was not saved to the records: this computer could not write it. Try again.")
        .arg(itemName);
}

// The checks go from the customer to the paid amount to the total, and the first failure is the
// one told. The total is compared only when both amounts can be read, since a queued sale may go
// without them. For 2 at 30, paying 60 gives 600000 against 600000 and passes; 60.01 gives 600100
// and is refused. Rounding to whole numbers first keeps tiny floating-point differences from
// refusing an exact payment.
std::optional<QString> SaleFormModel::creditProblem(bool hasCustomer, const QString &paid,
                                                    const std::optional<Number> &quantity,
                                                    const std::optional<Number> &price)
{
    if (!hasCustomer)
        return tr("Choose the customer who buys on credit");
    const std::optional<Number> paidNow = NumberField::parse(paid.trimmed());
    if (!paidNow)
        return tr("Enter what is paid now (0 when nothing)");
    // In ten-thousandths, as the server compares them.
    if (quantity && price &&
        std::llround(paidNow->toDouble() * 10000) > std::llround(quantity->toDouble() * price->toDouble() * 10000))
        return tr("Paid must not be more than the sale's total");
    return std::nullopt;
}

// Switching off forgets the customer, so a later sale on credit cannot take over the previous
// buyer. The picker is asked for last, when the view has already heard that credit is on.
void SaleFormModel::setOnCredit(bool onCredit)
{
    if (m_onCredit == onCredit)
        return;
    m_onCredit = onCredit;
    if (onCredit)
        m_paid.reset(u"0"_s);
    else
        m_customer.reset();
    Q_EMIT creditChanged();
    Q_EMIT creditAmountsChanged();
    if (onCredit && !m_customer)
        Q_EMIT customerPickerAsked();
}

void SaleFormModel::toggleCredit()
{
    setOnCredit(!m_onCredit);
}

// The switch is raised here directly rather than through setOnCredit(), and the picker is not
// asked for again. The paid amount stored with the customer is only a placeholder: send() fills it
// from the field.
void SaleFormModel::chooseCustomer(int customerId, const QString &name, const QString &phonenumber)
{
    m_customer = SaleCredit{customerId, name, phonenumber, Number()};
    if (!m_onCredit) {
        m_onCredit = true;
        m_paid.reset(u"0"_s);
    }
    Q_EMIT creditChanged();
}

QString SaleFormModel::creditLine() const
{
    return m_customer ? tr("Credit • %1").arg(m_customer->customerName) : tr("Choose the customer");
}

// Both sides are rounded to ten-thousandths before subtracting, as in creditProblem(). For 2 at 45
// with 30 paid, 900000 - 300000 = 600000, shown as 60. A paid text that cannot be read counts as 0
// here, though send() refuses it.
QString SaleFormModel::creditOwedText() const
{
    const std::optional<Number> quantity = NumberField::parse(m_quantity.text());
    const std::optional<Number> price = NumberField::parse(m_price.text());
    const std::optional<Number> paid = NumberField::parse(m_paid.text().trimmed());
    if (!m_onCredit || !quantity || !price)
        return QString();
    const qint64 owed = std::llround(quantity->toDouble() * price->toDouble() * 10000) -
                        (paid ? std::llround(paid->toDouble() * 10000) : 0);
    return tr("Owes %1 BR of this sale").arg(formatAmount(double(owed) / 10000));
}

void SaleFormModel::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

void SaleFormModel::setSaleDay(const QDateTime &day)
{
    if (m_saleDay == day)
        return;
    m_saleDay = day;
    Q_EMIT saleDayChanged();
}

bool SaleFormModel::notToday() const
{
    return m_clock && m_saleDay.isValid() && m_saleDay.date() != m_clock->now().date();
}

SaleFormModel::StoreLine SaleFormModel::storeLine() const
{
    if (!m_stores || m_stores->count() == 1)
        return StoreLine::None;
    return m_stores->noneChosen() ? StoreLine::Pick : StoreLine::Chosen;
}

QString SaleFormModel::chosenStoreName() const
{
    return m_stores ? m_stores->chosenStoreName() : QString();
}

// storeNames(), pickedStoreIndex() and chooseSaleStore() all count places in this filtered list.
// An index into the full list of stores would name another shop as soon as a storage stands before
// it.
QList<Store> SaleFormModel::shops() const
{
    QList<Store> shops;
    if (m_stores) {
        // Sales are made in shops only: the server refuses a storage.
        for (const Store &store : m_stores->stores().value()) {
            if (store.type != StoreType::storage)
                shops.append(store);
        }
    }
    return shops;
}

QStringList SaleFormModel::storeNames() const
{
    QStringList names;
    // A shop without a name still gets an entry, an empty one, so that the places match those in
    // shops().
    for (const Store &store : shops())
        names.append(store.name.value_or(QString()));
    return names;
}

int SaleFormModel::pickedStoreIndex() const
{
    if (!m_saleStore)
        return -1;
    const QList<Store> stores = shops();
    for (qsizetype i = 0; i < stores.size(); ++i) {
        if (stores.at(i).id == m_saleStore->id)
            return int(i);
    }
    // Also the answer when the sale store is not among the shops, as with a storage.
    return -1;
}

QVariantList SaleFormModel::chips() const
{
    if (!m_selected)
        return {};
    // Without a session the chips are those for someone who is neither head nor manager; without a
    // clock the computer's own time is used.
    const bool headOrManager = m_session && m_session->isHeadOrManager();
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    return SaleStripChip::toVariant(SaleStripChip::of(*m_selected, headOrManager, now));
}

int SaleFormModel::selectedItemId() const
{
    return m_selected ? int(m_selected->itemId.value_or(-1)) : -1;
}

int SaleFormModel::selectedStoreId() const
{
    return m_selected ? int(m_selected->storeId.value_or(-1)) : -1;
}

QVariant SaleFormModel::selectedItem() const
{
    // A copy through the JSON form, so the sheet never edits the row the form shows.
    if (!m_selected)
        return {};
    if (!m_selected->item)
        return QVariant::fromValue(Item());
    // A row without an item, or one whose JSON form cannot be read back, gives an empty Item; only
    // a missing selection gives an empty QVariant.
    try {
        return QVariant::fromValue(Item::fromJson(m_selected->item->toJson()));
    } catch (const std::exception &) {
        return QVariant::fromValue(Item());
    }
}

QString SaleFormModel::addStockTitle() const
{
    const QString store = m_selected && m_selected->store ? m_selected->store->name.value_or(QString()) : QString();
    return tr("Add To %1").arg(store);
}

QString SaleFormModel::editItemTitle() const
{
    return tr("Update Item '%1'").arg(m_selected ? SaleSuggestions::nameOf(*m_selected) : QString());
}

// The sale store is set before reloadRows(), which reads its id to know whose stock to ask for. A
// single store goes before the chosen one. A second call while the form is open does nothing, so
// the connection and the subscription below are not doubled.
void SaleFormModel::open()
{
    if (m_open || !m_stores)
        return;
    m_open = true;
    setSaleStore(m_stores->singleStore() ? m_stores->singleStore() : m_stores->chosenStore());
    reloadRows();
    followChosenStore();
    if (m_inventory) {
        // Every fresh stock list (after a sale, a purchase, another page's refresh) reaches the proposals.
        connect(m_inventory, &InventoryService::inventoryFetched, this, [this] {
            if (m_open)
                reloadRows();
        });
    }
}

void SaleFormModel::followChosenStore()
{
    // The first call replays the current choice, which open() has already taken.
    auto replayed = std::make_shared<bool>(false);
    // The flag is shared because it must outlive this function and stay one flag even if the
    // callback is copied. m_following holds the subscription until close() ends it.
    m_following.add(m_stores->chosenStoreId().subscribe(this, [this, replayed](qint64) {
        if (!*replayed) {
            *replayed = true;
            return;
        }
        // With one store that store stays the sale store even when "all stores" is chosen,
        // since the form then offers no way to pick it.
        setSaleStore(m_stores->chosenStore() ? m_stores->chosenStore() : m_stores->singleStore());
        reloadRows();
    }));
}

// Lowering m_open makes a stock read that is still waiting drop its answer when it resumes. The
// rows, the selection and the typed fields stay as they are.
void SaleFormModel::close()
{
    m_open = false;
    m_following.close();
    if (m_inventory)
        disconnect(m_inventory, nullptr, this, nullptr);
}

void SaleFormModel::setSaleStore(std::optional<Store> store)
{
    m_saleStore = std::move(store);
    Q_EMIT saleStoreChanged();
}

// Only this form's sale store changes, not the choice kept by the StoreController. The rows are
// read again because those at hand were read for the store before.
void SaleFormModel::chooseSaleStore(int index)
{
    const QList<Store> stores = shops();
    if (index < 0 || index >= stores.size())
        return;
    setSaleStore(stores.at(index));
    reloadRows();
}

// Reads may overlap, so each takes a number before it waits. If read 5 is asked while read 4
// waits, read 4 finds m_rowsAsked at 5 and drops its rows, whichever ends first. After the wait,
// `self` must be tested before any member, as the form may have been destroyed meanwhile.
QCoro::Task<> SaleFormModel::reloadRows()
{
    if (!m_inventory)
        co_return;
    QPointer<SaleFormModel> self(this);
    const quint64 asked = ++m_rowsAsked;
    const std::optional<qint64> storeId = m_saleStore ? m_saleStore->id : std::nullopt;
    auto reading = m_inventory->cachedInventory(storeId);
    std::optional<QList<Inventory>> rows = co_await reading;
    if (!self || !m_open || asked != m_rowsAsked) {
        // A list read for nothing (a newer read asked, the form closed) is as long as one shown.
        if (rows)
            ListDecoder::releaseInBackground(std::move(*rows));
        co_return;
    }
    // No stock list cached at all: it is fetched, and its arrival reads the rows again.
    if (!rows && !m_stockAsked) {
        // Set before the fetch and not lowered again, so this form asks at most once for a missing
        // list. Otherwise an arrival that left nothing cached would start a fetch, whose arrival
        // would start the next.
        m_stockAsked = true;
        m_inventory->fetchInventory(true);
    }
    // A store's stock may run to thousands of rows: the ones shown before are freed off the UI thread.
    ListDecoder::releaseInBackground(std::exchange(m_rows, std::move(rows).value_or(QList<Inventory>{})));
    // The selection and the proposals show the same rows as they now stand, so the strip
    // reads the stock after the last sale rather than before it.
    const auto fresh = [this](const Inventory &old) -> std::optional<Inventory> {
        // Two missing ids compare equal, so a row without one would be matched with an unrelated
        // row.
        if (!old.id)
            return std::nullopt;
        for (const Inventory &row : m_rows) {
            if (row.id == old.id)
                return row;
        }
        return std::nullopt;
    };
    // A selected row that is not in the new list keeps its old copy, so a reload does not take the
    // selection away.
    if (m_selected) {
        if (auto row = fresh(*m_selected))
            setSelected(std::move(*row));
    }
    // Each proposal is replaced in its place, or kept when no new row has its id. Order and number
    // stay the same, and so the selected index still points at the same row.
    if (m_suggestions.count() > 0) {
        QList<Inventory> proposals;
        for (const Inventory &old : m_suggestions.rows())
            proposals.append(fresh(old).value_or(old));
        m_suggestions.setRows(std::move(proposals), m_suggestions.selectedIndex());
    }
    Q_EMIT rowsLoaded();
}

// Runs on each change of the name outside scan() and reset(). The first match is selected at once,
// so the form can be sent without picking a proposal; an empty name or one without a match clears
// both proposals and selection.
void SaleFormModel::searchName()
{
    if (m_clearing)
        return;
    const QString text = m_name.text();
    if (!text.isEmpty() && m_saleStore && m_stores) {
        const std::optional<qint64> chosen =
            m_stores->noneChosen() ? std::nullopt : std::optional(m_stores->chosenStoreIdValue());
        QList<Inventory> found = SaleSuggestions::match(m_rows, chosen, text);
        if (!found.isEmpty()) {
            // Copied before the list is moved into the proposals. When another row than the
            // scanned one comes first, the scan is forgotten, so the next scan of that code starts
            // at 1 instead of adding to the quantity.
            Inventory first = found.constFirst();
            if (first.id != m_scannedRow)
                m_scannedRow.reset();
            m_suggestions.setRows(std::move(found), 0);
            setSelected(std::move(first));
            return;
        }
    }
    m_suggestions.clear();
    setSelected(std::nullopt);
}

// The one place that writes m_selected, so that selectionChanged, and through it canAddChanged,
// follows each change.
void SaleFormModel::setSelected(std::optional<Inventory> row)
{
    m_selected = std::move(row);
    Q_EMIT selectionChanged();
}

void SaleFormModel::moveSelection(int step)
{
    const int count = m_suggestions.count();
    if (count == 0)
        return;
    // With nothing selected, either direction starts at the first row. The ends do not wrap: from
    // row 4 of 5, a step of +1 gives 5, which is held at 4.
    const int from = m_suggestions.selectedIndex();
    pick(std::clamp(from < 0 ? 0 : from + step, 0, count - 1));
}

void SaleFormModel::pick(int index)
{
    if (index < 0 || index >= m_suggestions.count())
        return;
    m_suggestions.setSelectedIndex(index);
    setSelected(m_suggestions.rows().at(index));
    // Compared after the new selection is in place: picking another row ends the run of scans,
    // while picking the scanned row itself keeps it.
    if (m_selected->id != m_scannedRow)
        m_scannedRow.reset();
}

std::optional<Inventory> SaleFormModel::rowOfCode(const QString &code) const
{
    if (!m_saleStore)
        return std::nullopt;
    // The store is compared although the rows were read for one store: after a change of the sale
    // store the old rows stay until the new read ends. A returned row always has its item, which
    // scan() relies on.
    for (const Inventory &row : m_rows) {
        if (row.storeId == m_saleStore->id && row.item && row.item->barcodes &&
            ItemBarcodes::carries(*row.item->barcodes, code))
            return row;
    }
    return std::nullopt;
}

// The whole text is tried as a code first, then the burst alone. With "Tea" in the field and
// 12345678 scanned behind it, "Tea12345678" matches no code but the burst may. If neither does,
// proposals with a selected row let Enter move on; otherwise the text is told as an unknown code.
SaleFormModel::NameEntry SaleFormModel::enterName(const QString &burst)
{
    const QString typed = m_name.text().trimmed();
    if (typed.isEmpty() && burst.isEmpty())
        return NameEntry::Pass;
    // A code wins over a name it might begin; a scan after what the field held is read alone.
    for (const QString &code : {typed, burst.trimmed()}) {
        if (!code.isEmpty() && rowOfCode(code))
            return scan(code) ? NameEntry::Scanned : NameEntry::Unknown;
    }
    if (m_selected && m_suggestions.count() > 0)
        return NameEntry::Pass;
    // Neither text matched above, so this call is made for its notice only and its result is not
    // needed.
    scan(burst.trimmed().isEmpty() ? typed : burst.trimmed());
    return NameEntry::Unknown;
}

SaleFormModel::NameEntry SaleFormModel::takeKey(ScanBurst *burst, FormField *field, int key, const QString &text,
                                                bool autoRepeat)
{
    if (!burst || !field)
        return NameEntry::Pass;
    // The watch is given the field's text before the key lands in it; that is how it can tell
    // later what stood there before a burst.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        burst->key(text, field->text(), autoRepeat);
        return NameEntry::Pass;
    }
    if (field == &m_name)
        return enterName(burst->take());
    const QString code = burst->take();
    if (code.isEmpty())
        return NameEntry::Pass;
    // The text must be put back before scan(), which reads the quantity to add one. With 3 in
    // Quantity and the last scanned code read again there, the field returns to 3 and then becomes
    // 4; without this step the code's digits would be taken as part of the quantity.
    field->setText(burst->before());
    return scan(code) ? NameEntry::Scanned : NameEntry::Unknown;
}

// A code that is not found changes no field and no selection. A missing sale store is told first,
// because rowOfCode() then finds nothing whatever the code is.
bool SaleFormModel::scan(const QString &text)
{
    const QString code = text.trimmed();
    std::optional<Inventory> row = rowOfCode(code);
    if (!row) {
        if (m_notices) {
            // A mistyped EAN or UPC code is told as such, as the item form tells it. Of the
            // rules a code can break, only the check digit's applies to 8, 12 or 13 digits;
            // the problem's words follow the interface language, so they are not looked at.
            const std::optional<QString> problem = ItemBarcodes::problem(code);
            const bool retail = (code.size() == 8 || code.size() == 12 || code.size() == 13) &&
                                std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            const bool checkDigit = problem && retail;
            m_notices->showNotice(!m_saleStore ? tr("Select the store first")
                                  : checkDigit ? *problem
                                               : unknownCodeText(code),
                                  ToastTypes::error);
        }
        return false;
    }
    // Read before the fields are overwritten. Without a readable quantity there is nothing to add
    // to, so even a repeated scan starts again at 1 and with the last price.
    const std::optional<Number> quantity = NumberField::parse(m_quantity.text());
    const bool again = m_scannedRow && row->id == m_scannedRow && quantity;
    // The fields change under the scan, which is no search by name and keeps no proposals.
    m_clearing = true;
    m_name.setText(SaleSuggestions::nameOf(*row));
    // A repeated scan turns 2 into 3 and 2.5 into 3.5, and leaves the price alone, so one typed by
    // hand survives.
    if (again) {
        m_quantity.setText(NumberField::textOf(quantity->isInteger() ? Number(quantity->toInteger() + 1)
                                                                     : Number(quantity->toDouble() + 1)));
    } else {
        m_quantity.setText(u"1"_s);
        // The price comes from the first entry of the item's sales; an item without sales gets an
        // empty price, to be typed.
        const bool sold = row->item->sales && !row->item->sales->isEmpty();
        m_price.setText(sold ? NumberField::textOf(row->item->sales->constFirst().unitPrice) : QString());
    }
    m_clearing = false;
    m_suggestions.clear();
    // Taken before the row is moved into the selection on the next line.
    m_scannedRow = row->id;
    setSelected(std::move(row));
    return true;
}

void SaleFormModel::setNoteOpen(bool open)
{
    if (m_noteOpen == open)
        return;
    // noteOpenChanged goes first, so the view knows the field is open before noteOpened asks it to
    // take the focus.
    m_noteOpen = open;
    Q_EMIT noteOpenChanged();
    if (open)
        Q_EMIT noteOpened();
}

void SaleFormModel::toggleNote()
{
    setNoteOpen(!m_noteOpen);
}

void SaleFormModel::reset()
{
    // Clearing the name is no new search: the selected row and the proposals stay.
    m_clearing = true;
    Form::reset();
    m_clearing = false;
    // A credit sale that is cleared by hand starts again with 0 paid. After a sale,
    // clearAfterSale() has already switched credit off, so this does not apply.
    if (m_onCredit)
        m_paid.reset(u"0"_s);
}

void SaleFormModel::answerZeroPrice(bool sell)
{
    if (!sell)
        return;
    // The agreement is stored and the whole submission starts again, so the other checks run once
    // more on what the form holds now. Answering no stores nothing, and the next try asks again.
    m_zeroPriceAgreed = true;
    submit();
}

// Credit goes off before reset(), which would otherwise put "0" back into the paid field.
// Forgetting the scanned row makes the next buyer's first scan of the same item start at 1. The
// selected row stays.
void SaleFormModel::clearAfterSale()
{
    m_scannedRow.reset();
    // The next buyer is another customer: each sale on credit is asked for anew.
    setOnCredit(false);
    reset();
    setNoteOpen(false);
    Q_EMIT cleared();
    if (m_notices)
        m_notices->hapticPulses(1);
}

void SaleFormModel::refreshStock()
{
    refetchStock();
}

// A successful fetch reaches the rows through the inventoryFetched connection made in open(). Only
// a failed one needs the read here, which falls back on the cached list.
QCoro::Task<> SaleFormModel::refetchStock()
{
    QPointer<SaleFormModel> self(this);
    QPointer<InventoryService> inventory = m_inventory;
    if (!inventory)
        co_return;
    auto fetched = inventory->fetchInventory(false);
    const bool arrived = (co_await fetched).has_value();
    // A fresh list has already been read again on its arrival.
    if (self && !arrived)
        reloadRows();
}

// The checks run from cheap to final, and a false result before the sale is saved leaves the
// fields as typed. The clock, the notices and the credit service may be missing; the services
// tested first may not.
QCoro::Task<bool> SaleFormModel::send()
{
    QPointer<SaleFormModel> self(this);
    if (!m_settings || !m_sales || !m_queue || !m_selected || !m_saleStore)
        co_return false;
    // Copies, because the user may select another row or store while the sale is being saved, and
    // the sale must stay the one that was submitted.
    const Inventory row = *m_selected;
    const Store store = *m_saleStore;
    const QDate day =
        (m_saleDay.isValid() ? m_saleDay : (m_clock ? m_clock->now() : QDateTime::currentDateTime())).date();
    const std::optional<Number> quantity = NumberField::parse(m_quantity.text());
    const std::optional<Number> price = NumberField::parse(m_price.text());
    // A note of spaces alone counts as none; any other is sent as typed, with its outer spaces.
    const std::optional<QString> note =
        m_note.text().trimmed().isEmpty() ? std::nullopt : std::optional<QString>(m_note.text());

    // A price of 0 is more often a slip than a gift: it is asked about once, before the
    // sale goes anywhere.
    if (price && price->toDouble() == 0 && !std::exchange(m_zeroPriceAgreed, false)) {
        // This submission ends here as not sent. The answer comes later through answerZeroPrice(),
        // which submits anew with the agreement raised; the test above uses it up.
        Q_EMIT zeroPriceAsked();
        co_return false;
    }
    // An agreement holds for one send only. It is lowered for other prices too, so that a leftover
    // one cannot let a later price of 0 through unasked.
    m_zeroPriceAgreed = false;

    std::optional<SaleCredit> credit;
    if (m_onCredit) {
        if (const std::optional<QString> problem =
                creditProblem(m_customer.has_value(), m_paid.text(), quantity, price)) {
            // With a customer present the problem lies in the paid amount, so that field is
            // marked; without one, the picker opens instead.
            if (m_customer)
                m_paid.setError(*problem);
            if (m_notices)
                m_notices->showNotice(*problem, ToastTypes::error);
            if (!m_customer)
                Q_EMIT customerPickerAsked();
            co_return false;
        }
        // Both values are known to be there: creditProblem() reports a missing customer and a paid
        // text that cannot be read.
        credit = *m_customer;
        credit->paid = *NumberField::parse(m_paid.text().trimmed());
    }

    // The switch as the screen shows it: a sale is queued whenever bulk selling shows on.
    if (m_settings->bulkSalesValue()) {
        // The amounts are handed over even when missing, which is why this branch stands before
        // the check that an online sale needs both.
        auto queued = m_queue->enqueueSale(row, store, quantity, price, note, day, credit);
        const bool saved = co_await queued;
        if (!self)
            co_return false;
        if (!saved) {
            // The form keeps what was typed for another try.
            if (m_notices)
                m_notices->showNotice(notQueuedText(SaleSuggestions::nameOf(row)), ToastTypes::error);
            co_return false;
        }
        if (m_notices)
            m_notices->showNotice(tr("Saved To Records!"), ToastTypes::success, 1000ms);
        clearAfterSale();
        co_return true;
    }
    if (!quantity || !price) {
        // Nothing is sent; the form keeps what was typed.
        if (m_notices)
            m_notices->showNotice(missingAmountsText(), ToastTypes::error);
        co_return false;
    }
    auto recording = m_sales->recordSale(day, row.itemId.value_or(-1), note, *price, *quantity, store.id, credit);
    const bool recorded = co_await recording;
    // The form may have been destroyed during the wait, so `self` comes first. After a failure the
    // fields keep what was typed.
    if (!self || !recorded)
        co_return false;
    // A queued sale does not get this far, so the debts are read again only once the sale has been
    // recorded.
    if (credit && m_credit)
        m_credit->fetchOwed(true);
    clearAfterSale();
    Q_EMIT recordedOnline();
    // Not awaited: the next sale can be typed while the stock is read again.
    refetchStock();
    co_return true;
}
