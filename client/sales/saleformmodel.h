// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/noticecenter.h"
#include "client/kit/servicelink.h"
#include "client/model/inventory.h"
#include "client/model/store.h"
#include "client/sales/bulksalesqueue.h"
#include "client/sales/salesservice.h"
#include "client/sales/salesuggestions.h"
#include "client/sales/scanburst.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/creditservice.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/storage/observablevalue.h"
#include "client/storage/settingscontroller.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// The sale form at the bottom of a day's dashboard, and what it knows: the sale store, that
/// store's cached stock rows, the rows proposed for the typed name and the selected one.
/// Recording sends the sale at once, or queues it while bulk selling is on; either way the
/// fields clear for the next sale and the selection stays. Everything it starts after the
/// dashboard has gone changes nothing.
class SaleFormModel : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(SalesService *sales MEMBER m_sales NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(BulkSalesQueue *queue MEMBER m_queue NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(InventoryService *inventory MEMBER m_inventory NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(SettingsController *settings MEMBER m_settings NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(SessionController *session MEMBER m_session NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(AppClock *clock MEMBER m_clock NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(NoticeCenter *notices MEMBER m_notices NOTIFY servicesChanged REQUIRED)
    /// Told after a sale on credit, so the list of debts is read again.
    Q_PROPERTY(CreditService *credit MEMBER m_credit NOTIFY servicesChanged)
    /// The day the sales are recorded for; only its calendar day counts.
    Q_PROPERTY(QDateTime saleDay READ saleDay WRITE setSaleDay NOTIFY saleDayChanged)

    Q_PROPERTY(FormField *name READ name CONSTANT)
    Q_PROPERTY(FormField *quantity READ quantity CONSTANT)
    Q_PROPERTY(FormField *price READ price CONSTANT)
    Q_PROPERTY(FormField *note READ note CONSTANT)
    /// What the customer pays now for a sale on credit; "0" when the switch goes on.
    Q_PROPERTY(FormField *paid READ paid CONSTANT)
    Q_PROPERTY(bool onCredit READ onCredit WRITE setOnCredit NOTIFY creditChanged)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY creditChanged)
    /// "Credit • Meron Girma", or "Choose the customer" before one is.
    Q_PROPERTY(QString creditLine READ creditLine NOTIFY creditChanged)
    /// "Owes 60 BR of this sale" once quantity and price are typed; empty before.
    Q_PROPERTY(QString creditOwedText READ creditOwedText NOTIFY creditAmountsChanged)
    Q_PROPERTY(SaleSuggestions *suggestions READ suggestions CONSTANT)

    Q_PROPERTY(bool notToday READ notToday NOTIFY saleDayChanged)
    Q_PROPERTY(bool noteOpen READ noteOpen NOTIFY noteOpenChanged)
    Q_PROPERTY(StoreLine storeLine READ storeLine NOTIFY storeLineChanged)
    Q_PROPERTY(QString chosenStoreName READ chosenStoreName NOTIFY storeLineChanged)
    Q_PROPERTY(QStringList storeNames READ storeNames NOTIFY storeLineChanged)
    /// The place in `storeNames` of the store picked in "Select Store", -1 before one is.
    Q_PROPERTY(int pickedStoreIndex READ pickedStoreIndex NOTIFY saleStoreChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY canAddChanged)
    Q_PROPERTY(QString zeroPriceQuestion READ zeroPriceQuestion NOTIFY zeroPriceQuestionChanged)

    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY selectionChanged)
    Q_PROPERTY(int selectedItemId READ selectedItemId NOTIFY selectionChanged)
    Q_PROPERTY(int selectedStoreId READ selectedStoreId NOTIFY selectionChanged)
    /// The selected row's item, a copy, for the item's edit sheet.
    Q_PROPERTY(QVariant selectedItem READ selectedItem NOTIFY selectionChanged)
    Q_PROPERTY(QString addStockTitle READ addStockTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString editItemTitle READ editItemTitle NOTIFY selectionChanged)

public:
    /// What sits above the input row: nothing (one store), the chosen store's name, or the
    /// "Select Store" drop-down (every store chosen).
    enum class StoreLine { None, Chosen, Pick };
    Q_ENUM(StoreLine)
    /// What a key in the Name, Quantity or Price field came to: nothing of its own (the field
    /// takes it; after a name Enter moves on), selected the item of a code, or told that no
    /// item has the code.
    enum class NameEntry { Pass, Scanned, Unknown };
    Q_ENUM(NameEntry)

    explicit SaleFormModel(QObject *parent = nullptr);

    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);
    QDateTime saleDay() const { return m_saleDay; }
    void setSaleDay(const QDateTime &day);

    FormField *name() { return &m_name; }
    FormField *quantity() { return &m_quantity; }
    FormField *price() { return &m_price; }
    FormField *note() { return &m_note; }
    FormField *paid() { return &m_paid; }
    bool onCredit() const { return m_onCredit; }
    void setOnCredit(bool onCredit);
    bool hasCustomer() const { return m_customer.has_value(); }
    const std::optional<SaleCredit> &customer() const { return m_customer; }
    QString creditLine() const;
    QString creditOwedText() const;
    SaleSuggestions *suggestions() { return &m_suggestions; }

    bool notToday() const;
    bool noteOpen() const { return m_noteOpen; }
    StoreLine storeLine() const;
    QString chosenStoreName() const;
    /// The shops among the stores, in their order: what "Select Store" offers.
    QList<Store> shops() const;
    QStringList storeNames() const;
    int pickedStoreIndex() const;
    bool canAdd() const { return m_selected.has_value() && m_saleStore.has_value(); }

    bool hasSelection() const { return m_selected.has_value(); }
    const std::optional<Inventory> &selected() const { return m_selected; }
    const std::optional<Store> &saleStore() const { return m_saleStore; }
    const QList<Inventory> &stockRows() const { return m_rows; }
    QVariantList chips() const;
    /// -1 without a selection.
    int selectedItemId() const;
    int selectedStoreId() const;
    QVariant selectedItem() const;
    QString addStockTitle() const;
    QString editItemTitle() const;

    /// The form is on screen: takes the sale store, reads its stock rows and follows the
    /// chosen store from now on.
    Q_INVOKABLE void open();
    /// The form has left the screen: nothing it started changes anything any more.
    Q_INVOKABLE void close();
    /// Up (-1) or Down (+1) through the proposals; the selected row follows.
    Q_INVOKABLE void moveSelection(int step);
    /// A tap on a proposal.
    Q_INVOKABLE void pick(int index);
    /// Enter in the Name field; `burst` is the code a scanner typed at its end, if one did.
    Q_INVOKABLE NameEntry enterName(const QString &burst);
    /// A key about to reach `field` (the name, quantity or price), told to `burst`, the
    /// field's scanner watch. At Enter the burst it ended is read as a scan: in Name as
    /// `enterName` reads it; in Quantity or Price the field gets its text from before the
    /// burst back and the code is scanned. The view accepts the key unless Pass comes back.
    Q_INVOKABLE NameEntry takeKey(ScanBurst *burst, FormField *field, int key, const QString &text, bool autoRepeat);
    /// A code scanned or typed: its item's row in the sale store becomes the selected row at
    /// once, with the quantity 1 and the item's last price, or one more when it is the item
    /// scanned last; a code no item there has is told. True when the item was found.
    Q_INVOKABLE bool scan(const QString &code);
    /// The text told for a code that no item of the sale store carries.
    static QString unknownCodeText(const QString &code);
    /// "Select Store": the shop at `index` of `storeNames` becomes the sale store.
    Q_INVOKABLE void chooseSaleStore(int index);
    Q_INVOKABLE void toggleNote();
    /// The "On credit" switch: on asks for the customer at once.
    Q_INVOKABLE void toggleCredit();
    /// The customer the picker chose for the sale on credit.
    Q_INVOKABLE void chooseCustomer(int customerId, const QString &name, const QString &phonenumber);
    /// After the add-stock sheet closed: the stock again from the server, then the rows.
    Q_INVOKABLE void refreshStock();
    void reset() override;

    /// The answer to the 0-price question: true records the sale as typed, false keeps the
    /// form as it is.
    Q_INVOKABLE void answerZeroPrice(bool sell);

    /// The text asked for when an online sale lacks its quantity or price.
    static QString missingAmountsText();
    /// The question asked once before a sale at a price of 0 is recorded.
    static QString zeroPriceQuestion() { return tr("Sell at 0 BR?"); }
    /// The text shown when bulk selling could not save the sale of `itemName` on this computer.
    static QString notQueuedText(const QString &itemName);
    /// Why a sale on credit cannot go yet, or nothing: it needs a customer, and what is paid
    /// now must be a number from 0 to the sale's total.
    static std::optional<QString> creditProblem(bool hasCustomer, const QString &paid,
                                                const std::optional<Number> &quantity,
                                                const std::optional<Number> &price);

Q_SIGNALS:
    void servicesChanged();
    void saleDayChanged();
    void noteOpenChanged();
    void creditChanged();
    void creditAmountsChanged();
    /// The switch went on without a customer: the page opens the customer picker.
    void customerPickerAsked();
    void storeLineChanged();
    void saleStoreChanged();
    void canAddChanged();
    void selectionChanged();
    /// A sale went to the server; the dashboard reloads its day.
    void recordedOnline();
    /// The fields were cleared after a sale; the Name field takes the focus.
    void cleared();
    /// The note field opened and takes the focus.
    void noteOpened();
    /// The stock rows were read again.
    void rowsLoaded();
    /// A sale at a price of 0 waits for `answerZeroPrice`; nothing has been sent or queued.
    void zeroPriceAsked();
    /// The interface language changed.
    void zeroPriceQuestionChanged();

protected:
    bool checkForm() override { return canAdd(); }
    QCoro::Task<bool> send() override;

private:
    void searchName();
    void followChosenStore();
    void setSaleStore(std::optional<Store> store);
    void setSelected(std::optional<Inventory> row);
    void setNoteOpen(bool open);
    QCoro::Task<> reloadRows();
    QCoro::Task<> refetchStock();
    void clearAfterSale();
    std::optional<Inventory> rowOfCode(const QString &code) const;

    SalesService *m_sales = nullptr;
    BulkSalesQueue *m_queue = nullptr;
    InventoryService *m_inventory = nullptr;
    ServiceLink<StoreController> m_stores;
    SettingsController *m_settings = nullptr;
    SessionController *m_session = nullptr;
    AppClock *m_clock = nullptr;
    NoticeCenter *m_notices = nullptr;
    CreditService *m_credit = nullptr;
    QDateTime m_saleDay;

    FormField m_name;
    FormField m_quantity;
    FormField m_price;
    FormField m_note;
    FormField m_paid;
    SaleSuggestions m_suggestions;
    bool m_onCredit = false;
    std::optional<SaleCredit> m_customer;

    bool m_open = false;
    bool m_clearing = false;
    bool m_noteOpen = false;
    std::optional<Store> m_saleStore;
    std::optional<Inventory> m_selected;
    QList<Inventory> m_rows;
    quint64 m_rowsAsked = 0; ///< the newest read of the rows; older answers are dropped
    Subscription m_following;
    bool m_zeroPriceAgreed = false; ///< the user said to sell at 0; the next send goes ahead
    bool m_stockAsked = false;      ///< the stock list was fetched because none was cached
    /// The row of the last scan while its sale is being made: scanning it again adds one.
    std::optional<qint64> m_scannedRow;
};
