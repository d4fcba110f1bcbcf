// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calendar/currentdateoptions.h"
#include "client/credit/customerlinks.h"
#include "client/credit/deletepaymentform.h"
#include "client/credit/ledgermodel.h"
#include "client/credit/loansmodel.h"
#include "client/credit/paymentform.h"
#include "client/shop/creditservice.h"
#include "client/shop/customerbalance.h"
#include "tests/support/clientharness.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {
// Keys are spelled as the server sends them, so the phone number is "phonenumber" in one word. The
// same object is nested in a debt line and in a ledger.
QJsonObject customer(qint64 id, const QString &name, const QString &phone)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"phonenumber"_s, phone}};
}

// One debt as the credit list carries it. The date of the last payment is null here, so a list
// built from these lines also covers a customer who has never paid.
QJsonObject line(qint64 id, const QString &name, const QString &phone, double balance, const QString &oldest)
{
    return {{u"customer"_s, customer(id, name, phone)},
            {u"balance"_s, balance},
            {u"oldest_unpaid_date"_s, oldest},
            {u"last_payment_date"_s, QJsonValue()}};
}

// Two customers in debt, the longest owed first, as GET /credit sends them.
const QJsonArray Owed{line(4, u"Meron Girma"_s, u"0912345678"_s, 1250.5, u"2024-09-01T10:00:00.000"_s),
                      line(7, u"abebe kebede"_s, u"0987654321"_s, 0.1, u"2024-09-10T09:30:00.000"_s)};

// The amount of a sale is its unpaid part, not its price: 4 × 50 with 100 paid gives a total of
// 200 and an amount of 100. The caller passes balanceAfter itself, so it must fit the entries
// below it in the ledger.
QJsonObject sale(qint64 id, const QString &date, const QString &item, double quantity, double price, double paid,
                 double balanceAfter)
{
    const double total = quantity * price;
    return {{u"kind"_s, u"sale"_s},
            {u"id"_s, id},
            {u"date"_s, date},
            {u"amount"_s, total - paid},
            {u"balance_after"_s, balanceAfter},
            {u"isDeleted"_s, false},
            {u"note"_s, QJsonValue()},
            {u"admin_name"_s, u"Hana"_s},
            {u"storeId"_s, 1},
            {u"store_name"_s, u"Bole Shop"_s},
            {u"item_name"_s, item},
            {u"quantity"_s, quantity},
            {u"unit_price"_s, price},
            {u"total_price"_s, total},
            {u"paid"_s, paid},
            {u"balance"_s, total - paid}};
}

// The amount stays positive although a payment lowers the debt; the minus sign seen in the tests
// is added by the ledger model. For a deleted payment, pass the balanceAfter of the entry below
// it, since it moves nothing.
QJsonObject payment(qint64 id, const QString &date, double amount, double balanceAfter, bool deleted = false,
                    const QJsonValue &reason = QJsonValue())
{
    return {{u"deleteReason"_s, reason},
            {u"kind"_s, u"payment"_s},
            {u"id"_s, id},
            {u"date"_s, date},
            {u"amount"_s, amount},
            {u"balance_after"_s, balanceAfter},
            {u"isDeleted"_s, deleted},
            {u"note"_s, u"cash"_s},
            {u"admin_name"_s, u"Hana"_s},
            {u"storeId"_s, 1},
            {u"store_name"_s, u"Bole Shop"_s}};
}

// Newest first: two sales on one day, a payment the next day, and a deleted payment that
// moves nothing.
QJsonObject ledger(double balance = 150)
{
    // Read from the bottom: Rice leaves 100 unpaid, Sugar adds 100 to make 200, the payment of 50
    // brings it to 150, and the deleted 20 leaves 150. The balance argument replaces just the
    // total at the top, so a test that changes it must also rewrite the entries whose running
    // balance it checks.
    return {{u"customer"_s, customer(4, u"Meron Girma"_s, u"0912345678"_s)},
            {u"balance"_s, balance},
            {u"entries"_s, QJsonArray{payment(9, u"2024-09-12T11:00:00.000"_s, 20, 150, true),
                                      payment(8, u"2024-09-12T10:00:00.000"_s, 50, 150),
                                      sale(3, u"2024-09-11T15:00:00.000"_s, u"Sugar"_s, 2, 50, 0, 200),
                                      sale(2, u"2024-09-11T09:00:00.000"_s, u"Rice"_s, 4, 50, 100, 100)}}};
}

// A successful answer with no message text, for the reads; a test that checks a notice builds its
// envelope itself.
FakeHttpServer::Answer data(const QJsonValue &value)
{
    return FakeHttpServer::envelope(200, QJsonValue(), value);
}

/// A catalogue that knows every text: it writes the context before the source.
class TaggingTranslator : public QTranslator
{
public:
    // Nothing is loaded into this translator, so by default it would count as empty, and Qt
    // announces no language change when an empty translator is installed.
    bool isEmpty() const override { return false; }
    // The disambiguation and the plural number are ignored. The tag shows which class a text was
    // looked up under, and that it was looked up again after the switch.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return u"<%1>"_s.arg(QString::fromUtf8(context)) + QString::fromUtf8(source);
    }
};

// Values are compared as text, so a bool role reads as "true" or "false" and a role without a
// value as an empty string.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, 0), role).toString();
    return values;
}
} // namespace

/// The credit pages against a scripted server: the list of debts with its total and search,
/// a ledger grouped by day with its running balance, a payment and what it reads again, and
/// the addresses that call or message a customer.
class TestCredit : public QObject
{
    Q_OBJECT

    struct Fixture : ClientHarness
    {
        // The harness is the base class, so its api and cache exist before this member is built
        // and outlive it. Each test makes its own fixture, which keeps scripted answers and
        // request counts apart.
        CreditService credit{api, cache};
    };

private Q_SLOTS:
    // Covers the way of the debts from the server to the page: loading, rows, total, search, and
    // then an opening that has the cache alone to show.
    void loansListTheDebtsWithTheirTotalAndSearch()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.server.script({data(Owed)});
        LoansModel loans;
        QAbstractItemModelTester tester(&loans);
        loans.setCredit(&f.credit);
        // Setting the service is not yet a read: the state is Loading until open() has brought an
        // answer, so the page does not claim an empty list too early.
        QCOMPARE(loans.status()->state(), ListStatus::State::Loading);
        loans.open();
        QTRY_COMPARE(loans.count(), 2);
        QCOMPARE(f.server.requests().constFirst().target, "/api/credit"_ba);
        QCOMPARE(column(loans, LoansModel::NameRole), (QStringList{u"Meron Girma"_s, u"abebe kebede"_s}));
        QCOMPARE(column(loans, LoansModel::BalanceTextRole), (QStringList{u"1,250.5 BR"_s, u"0.1 BR"_s}));
        // 1,250.5 + 0.1, written without a trailing zero.
        QCOMPARE(loans.totalText(), u"1,250.6 BR"_s);
        QCOMPARE(loans.countText(), u"2 customers owe"_s);
        // The age is worded in the Ethiopian calendar: September 1, 2024 is the 26th day of the
        // twelfth month of 2016, which the default options write with the name Aug.
        QCOMPARE(loans.data(loans.index(0), LoansModel::SinceTextRole).toString(), u"since Aug 26, 2016"_s);
        QCOMPARE(loans.status()->state(), ListStatus::State::Shown);

        // Part of a phone number is enough to match, here the start of the second customer's.
        loans.setSearch(u"0987"_s);
        QCOMPARE(column(loans, LoansModel::NameRole), QStringList{u"abebe kebede"_s});
        // Capitals make no difference: MERON finds Meron Girma.
        loans.setSearch(u"MERON"_s);
        QCOMPARE(column(loans, LoansModel::NameRole), QStringList{u"Meron Girma"_s});
        QCOMPARE(loans.totalText(), u"1,250.6 BR"_s); // the total is of everyone, whatever the search
        // NoMatch is kept apart from Empty, because there are debts and just the search hides
        // them.
        loans.setSearch(u"zz"_s);
        QCOMPARE(loans.status()->state(), ListStatus::State::NoMatch);

        // The next opening shows the cached list before the server answers, and keeps it when
        // the server cannot be reached.
        Fixture offline;
        // The cache entry is the bare array, without the envelope, under the name that the credit
        // service reads.
        QVERIFY(QCoro::waitFor(offline.cache.write(u"credit"_s, Owed)));
        offline.server.script({FakeHttpServer::close()});
        LoansModel again;
        again.setCredit(&offline.credit);
        again.open();
        // The rows can come from nowhere but the cache, since the server closes the connection.
        // The count is checked again afterwards to show that the failed read does not clear them.
        QTRY_COMPARE(again.count(), 2);
        QVERIFY(offline.quiet());
        QCOMPARE(again.count(), 2);
        QCOMPARE(again.status()->state(), ListStatus::State::Shown);
    }

    // An empty array is an answer and gives Empty with a total of 0 BR; a closed connection with
    // no cached list to fall back on gives Failed. The page must not tell a user that nobody owes
    // when it could not ask.
    void anEmptyOrFailedListSaysSo()
    {
        Fixture f;
        f.server.script({data(QJsonArray{})});
        LoansModel loans;
        loans.setCredit(&f.credit);
        loans.open();
        QTRY_COMPARE(loans.status()->state(), ListStatus::State::Empty);
        QCOMPARE(loans.totalText(), u"0 BR"_s);

        Fixture failing;
        failing.server.script({FakeHttpServer::close()});
        LoansModel none;
        none.setCredit(&failing.credit);
        none.open();
        QTRY_COMPARE(none.status()->state(), ListStatus::State::Failed);
    }

    // A thousand balances of 0.1 must come to 100. The value 0.1 has no exact binary form, so the
    // small errors of plain floating-point additions pile up over a long list.
    void totalIsExactOverManySmallBalances()
    {
        QList<CreditLine> lines;
        for (int i = 0; i < 1000; ++i) {
            CreditLine l;
            l.balance = Number(0.1);
            lines.append(l);
        }
        QCOMPARE(LoansModel::totalOf(lines), 100.0);
    }

    void ageCountsCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("since");
        QTest::addColumn<QString>("text");
        const QDateTime now(QDate(2024, 9, 12), QTime(8, 0));
        QTest::addRow("earlier today") << QDateTime(QDate(2024, 9, 12), QTime(7, 0)) << u"Today"_s;
        // Just 9 hours lie between 23:00 and 08:00, yet the date has changed once, so this is 1
        // day.
        QTest::addRow("late yesterday") << QDateTime(QDate(2024, 9, 11), QTime(23, 0)) << u"1 day"_s;
        // 18 days are left in August after the 13th and 12 follow in September, which makes 30,
        // although the last day is an hour short of 24 hours.
        QTest::addRow("a month") << QDateTime(QDate(2024, 8, 13), QTime(9, 0)) << u"30 days"_s;
        // A debt without a date gets no text at all, rather than a count from some default day.
        QTest::addRow("no date") << QDateTime() << QString();
    }

    // The present moment is passed in, so the result does not depend on the day the test runs.
    void ageCountsCalendarDays()
    {
        QFETCH(QDateTime, since);
        QFETCH(QString, text);
        QCOMPARE(LoansModel::ageText(since, QDateTime(QDate(2024, 9, 12), QTime(8, 0))), text);
    }

    // One ledger is read once and then looked at in turn as rows, under other month names, under
    // another language, and from the cache. The order matters: the blocks that change shared
    // settings undo them before the plain texts are checked.
    void ledgerGroupsByDayWithTheRunningBalance()
    {
        Fixture f;
        f.server.script({data(ledger())});
        LedgerModel model;
        // The tester watches the model for as long as it lives and reports inconsistent indexes or
        // signals, also during the changes further down.
        QAbstractItemModelTester tester(&model);
        model.setCredit(&f.credit);
        model.setCustomerId(4);
        model.open();
        QTRY_COMPARE(model.count(), 4);
        QCOMPARE(f.server.requests().constFirst().target, "/api/customers/4/ledger"_ba);
        QCOMPARE(model.name(), u"Meron Girma"_s);
        QCOMPARE(model.balanceText(), u"150 BR"_s);
        QVERIFY(model.owes());
        // Ethiopian days, newest first; the sales of one day share its heading.
        QCOMPARE(column(model, LedgerModel::DayRole), (QStringList{u"Thu, Sep 02, 2017"_s, u"Thu, Sep 02, 2017"_s,
                                                                   u"Wed, Sep 01, 2017"_s, u"Wed, Sep 01, 2017"_s}));
        // True just where the day differs from the row above: with two rows on each of two days
        // that is rows 0 and 2, and these carry the heading.
        QCOMPARE(column(model, LedgerModel::FirstOfDayRole),
                 (QStringList{u"true"_s, u"false"_s, u"true"_s, u"false"_s}));
        {
            // Another way of writing dates (as a new interface language brings) words the
            // headings again in place: the rows stay, so does a row being acted on.
            const auto restore = qScopeGuard([] { CurrentDateOptions::set(DateOptions{}); });
            // A reset would make a view drop its rows and any state tied to them, so the test
            // demands dataChanged and no reset.
            QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
            QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
            // The choice is shared by the whole process, which is why the guard above puts the
            // defaults back; otherwise later tests would see these names.
            CurrentDateOptions::setMonthNames(EthiopianMonthNames::latin);
            QCOMPARE(column(model, LedgerModel::DayRole).constFirst(), u"Thu, Mes 02, 2017"_s);
            QCOMPARE(reset.count(), 0);
            QCOMPARE(changed.count(), 1);
        }
        {
            // So does a new interface language, and the reminder follows it.
            TaggingTranslator tagging;
            QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
            QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
            QCoreApplication::installTranslator(&tagging);
            // Declared after the translator, so it runs first when the block ends and the
            // application never holds a destroyed translator.
            const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&tagging); });
            QVERIFY(changed.count() > 0);
            QCOMPARE(reset.count(), 0);
            // The tag stands once in front of the whole text: the sentence is translated, and the
            // amount is put into it.
            QCOMPARE(column(model, LedgerModel::BalanceAfterTextRole).constFirst(), u"<LedgerModel>Balance 150 BR"_s);
            QCOMPARE(
                QUrlQuery(model.messageAddress()).queryItemValue(u"body"_s, QUrl::FullyDecoded),
                u"<CustomerLinks>Hello Meron Girma, a friendly reminder that your balance is 150 BR. Thank you!"_s);
        }
        QCOMPARE(column(model, LedgerModel::TitleRole),
                 (QStringList{u"Payment"_s, u"Payment"_s, u"Sugar"_s, u"Rice"_s}));
        // The sign follows the kind of entry: a payment lowers the debt, a sale raises it by what
        // was left unpaid (Rice 200 − 100 = 100). The minus is the typographic sign and not a
        // hyphen. The deleted payment still shows its amount.
        QCOMPARE(column(model, LedgerModel::AmountTextRole),
                 (QStringList{u"−20 BR"_s, u"−50 BR"_s, u"+100 BR"_s, u"+100 BR"_s}));
        // These are the server's own running balances, so the deleted payment repeats the 150 of
        // the entry below it.
        QCOMPARE(column(model, LedgerModel::BalanceAfterTextRole),
                 (QStringList{u"Balance 150 BR"_s, u"Balance 150 BR"_s, u"Balance 200 BR"_s, u"Balance 100 BR"_s}));
        // Row 3 is Rice, the oldest entry: quantity × unit price = total, then what was paid at
        // once.
        QCOMPARE(model.data(model.index(3), LedgerModel::DetailRole).toString(), u"4 × 50 = 200 • paid 100"_s);
        QVERIFY(model.data(model.index(0), LedgerModel::IsDeletedRole).toBool());
        // With no reason stored, the text ends at the word itself, with no colon after it.
        QVERIFY(model.data(model.index(0), LedgerModel::DetailRole).toString().endsWith(u"Deleted"_s));

        // The ledger was cached: a second page opens with it although the server is gone.
        QVERIFY(f.quiet());
        // The same fixture is used again on purpose, since its cache holds the ledger that the
        // first model read.
        f.server.script({FakeHttpServer::close()});
        LedgerModel cached;
        cached.setCredit(&f.credit);
        cached.setCustomerId(4);
        cached.open();
        QTRY_COMPARE(cached.count(), 4);
        QVERIFY(f.quiet());
        QCOMPARE(cached.status()->state(), ListStatus::State::Shown);
    }

    // Follows one payment from the form to the request, to the two reads after it, and to a ledger
    // page that was open all the while and is never told to reload by the test.
    void aPaymentIsSentAndTheLedgerAndDebtsReadAgain()
    {
        Fixture f;
        f.server.script({data(ledger())});
        LedgerModel model;
        model.setCredit(&f.credit);
        model.setCustomerId(4);
        model.open();
        QTRY_COMPARE(model.count(), 4);

        // The ledger after the payment: 150 − 50 = 100, with the new entry put in front because
        // the newest comes first.
        QJsonObject after = ledger(100);
        QJsonArray entries = after[u"entries"_s].toArray();
        entries.prepend(payment(10, u"2024-09-13T09:00:00.000"_s, 50, 100));
        after[u"entries"_s] = entries;
        // Answers are handed out in the order of the requests, so they stand as payment, ledger,
        // debts. Another order of reading would give the ledger the list of debts.
        f.server.script(
            {FakeHttpServer::envelope(201, u"Payment of 50 BR from Meron Girma recorded."_s, QJsonObject{},
                                      u"success"_s),
             data(after),
             data(QJsonArray{line(4, u"Meron Girma"_s, u"0912345678"_s, 100, u"2024-09-11T09:00:00.000"_s)})});
        PaymentForm form;
        form.setCredit(&f.credit);
        QSignalSpy submitted(&form, &PaymentForm::submitted);
        QSignalSpy recorded(&f.credit, &CreditService::paymentRecorded);
        // The form is given the balance as finished text, for showing; it does no sums with it.
        form.start(4, model.name(), model.balanceText());
        QCOMPARE(form.owedText(), u"Meron Girma owes 150 BR"_s);
        // The spaces around the number are accepted, and the request below carries the number 50,
        // not the text.
        form.amount()->setText(u" 50 "_s);
        form.note()->setText(u"Friday's cash"_s);
        form.submit();
        QTRY_COMPARE(submitted.size(), 1);
        QCOMPARE(recorded.size(), 1);

        // Counts back from the end, so the ledger read at the opening of the page does not matter:
        // the last three requests are the payment and its two reads.
        const qsizetype base = f.server.requests().size() - 3;
        const auto &post = f.server.requests().at(base);
        QCOMPARE(post.method, "POST"_ba);
        QCOMPARE(post.target, "/api/customers/4/payments"_ba);
        // No store controller was given to the form, so the store is sent as an explicit null
        // rather than left out.
        QCOMPARE(QJsonDocument::fromJson(post.body).object(),
                 (QJsonObject{{u"amount"_s, 50}, {u"note"_s, u"Friday's cash"_s}, {u"store_id"_s, QJsonValue()}}));
        QCOMPARE(f.server.requests().at(base + 1).target, "/api/customers/4/ledger"_ba);
        QCOMPARE(f.server.requests().at(base + 2).target, "/api/credit"_ba);
        // The open page follows: the new payment on top, the lower balance.
        QTRY_COMPARE(model.count(), 5);
        QCOMPARE(model.balanceText(), u"100 BR"_s);
        // This balance comes from the list of debts read last, not from the ledger. A customer who
        // is not in that list, such as 99, owes 0.
        QCOMPARE(f.credit.balanceOf(4), 100.0);
        QCOMPARE(f.credit.balanceOf(99), 0.0);
    }

    void aRefusedPaymentKeepsTheForm()
    {
        Fixture f;
        f.server.script({FakeHttpServer::envelope(422, u"The payment is more than Meron Girma owes (150 BR)."_s,
                                                  QJsonValue(), u"error"_s)});
        PaymentForm form;
        form.setCredit(&f.credit);
        QSignalSpy submitted(&form, &PaymentForm::submitted);
        form.start(4, u"Meron Girma"_s, u"150 BR"_s);
        // 500 passes the form's own check, which asks just for a number above 0. The refusal
        // therefore has to come from the server, and the typed amount must stay for the user to
        // correct.
        form.amount()->setText(u"500"_s);
        form.submit();
        QTRY_VERIFY(!form.busy());
        QVERIFY(f.quiet());
        QCOMPARE(submitted.size(), 0);
        QCOMPARE(form.amount()->text(), u"500"_s);
        QCOMPARE(f.noticeTexts().last(), u"The payment is more than Meron Girma owes (150 BR)."_s);
        QCOMPARE(f.server.requests().size(), 1); // nothing is read again after a refusal
    }

    // The last column separates null from an empty string: a reason never typed is sent as null,
    // one typed and cleared as an empty string.
    void deletingAPayment_data()
    {
        QTest::addColumn<bool>("reasonRequired");
        QTest::addColumn<QString>("typed"); // "-" for a reason never typed
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QJsonValue>("sent");

        // The spaces around the reason are kept in what is sent; they are trimmed when the ledger
        // shows it.
        QTest::newRow("a manager's reason")
            << true << u" Counted twice "_s << 200 << u"Payment deleted."_s << QJsonValue(u" Counted twice "_s);
        QTest::newRow("a head without one") << false << u"-"_s << 200 << u"Payment deleted."_s << QJsonValue();
        QTest::newRow("a head's, typed and cleared")
            << false << u""_s << 200 << u"Payment deleted."_s << QJsonValue(u""_s);
        // The form itself does not know the user's rights: without a required reason the request
        // goes out, and the 403 is the server's.
        QTest::newRow("refused to an employee")
            << false << u"-"_s << 403 << u"Only a head or a manager can delete payments."_s << QJsonValue();
        QTest::newRow("refused as already deleted")
            << true << u"twice"_s << 409 << u"This payment is already deleted."_s << QJsonValue(u"twice"_s);
    }

    // The delete goes out with the reason as typed; once taken, the ledger (the payment marked
    // deleted with its reason, the balance as the server counts it) and the debts are read
    // again; a refusal is the server's notice and leaves the ledger as it was.
    void deletingAPayment()
    {
        QFETCH(bool, reasonRequired);
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QJsonValue, sent);
        Fixture f;
        f.server.script({data(ledger())});
        LedgerModel model;
        model.setCredit(&f.credit);
        model.setCustomerId(4);
        model.open();
        QTRY_COMPARE(model.count(), 4);
        QVERIFY(f.quiet());

        DeletePaymentForm form;
        form.setCredit(&f.credit);
        QSignalSpy submitted(&form, &DeletePaymentForm::submitted);
        QSignalSpy changed(&f.credit, &CreditService::paymentRecorded);
        // The customer's number tells which ledger to read again, the payment's number goes into
        // the address, and the flag decides whether an empty reason is stopped in the form.
        form.start(4, 8, reasonRequired);
        QCOMPARE(form.reasonRequired(), reasonRequired);
        const qsizetype before = f.server.requests().size();
        // The request count must not move here, because no answer has been scripted yet and the
        // request looked at below is the first one after this point.
        if (reasonRequired) {
            form.submit(); // a manager's empty reason is not sent
            QVERIFY(f.quiet());
            QCOMPARE(f.server.requests().size(), before);
            QVERIFY(!form.reason()->error().isEmpty());
        }

        const bool ok = status == 200;
        QJsonObject after = ledger(200);
        // Deleting the payment of 50 puts it back on the debt: 150 + 50 = 200. Index 1 is payment
        // 8; the one above it was deleted already and simply carries the new balance.
        QJsonArray entries = after[u"entries"_s].toArray();
        entries[1] = payment(8, u"2024-09-12T10:00:00.000"_s, 50, 200, true, sent);
        entries[0] = payment(9, u"2024-09-12T11:00:00.000"_s, 20, 200, true);
        after[u"entries"_s] = entries;
        // All three answers are scripted even for a refusal, which must use the first alone; the
        // request count below proves that the other two stay untouched.
        f.server.script(
            {FakeHttpServer::envelope(status, output, QJsonValue(), ok ? u"success"_s : u"error"_s), data(after),
             data(QJsonArray{line(4, u"Meron Girma"_s, u"0912345678"_s, 200, u"2024-09-11T09:00:00.000"_s)})});
        if (typed != u"-"_s) {
            // A first text makes the second call a real change. Setting an empty text on an empty
            // field could not be told from never typing, and the cleared case needs that
            // difference.
            form.reason()->setText(u"x"_s);
            form.reason()->setText(typed);
        }
        form.submit();
        QTRY_VERIFY(!form.busy());
        QVERIFY(f.quiet());

        const auto &patch = f.server.requests().at(before);
        QCOMPARE(patch.method, "PATCH"_ba);
        QCOMPARE(patch.target, "/api/payments/8"_ba);
        QCOMPARE(QJsonDocument::fromJson(patch.body).object(), (QJsonObject{{u"reason"_s, sent}}));
        QCOMPARE(f.noticeTexts().last(), output);
        QCOMPARE(submitted.size(), ok ? 1 : 0);
        QCOMPARE(changed.size(), ok ? 1 : 0);
        // Three requests when taken (the delete, the ledger, the debts), one when refused.
        QCOMPARE(f.server.requests().size(), before + (ok ? 3 : 1));
        QCOMPARE(model.data(model.index(1), LedgerModel::IsDeletedRole).toBool(), ok);
        if (ok) {
            QCOMPARE(f.server.requests().at(before + 1).target, "/api/customers/4/ledger"_ba);
            QCOMPARE(f.server.requests().at(before + 2).target, "/api/credit"_ba);
            QCOMPARE(model.balanceText(), u"200 BR"_s);
            QCOMPARE(f.credit.balanceOf(4), 200.0);
            const QString detail = model.data(model.index(1), LedgerModel::DetailRole).toString();
            // The reason " Counted twice " is shown as "Deleted: Counted twice", while a null and
            // an empty one both leave the bare word.
            const QString reason = sent.toString().trimmed();
            QCOMPARE(detail, reason.isEmpty() ? u"Hana • Deleted"_s : u"Hana • Deleted: "_s + reason);
        } else {
            QCOMPARE(model.balanceText(), u"150 BR"_s);
            QCOMPARE(form.reason()->text(), typed == u"-"_s ? QString() : typed);
        }
    }

    // A restore the customer no longer owes enough for is refused with the server's words and
    // changes nothing; one that is taken reads the ledger and the debts again.
    void restoringAPayment()
    {
        // Payment 9 is the one of 20 that is deleted from the start, so no delete is needed first.
        // The service is called directly, without a form.
        Fixture f;
        f.server.script({data(ledger())});
        LedgerModel model;
        model.setCredit(&f.credit);
        model.setCustomerId(4);
        model.open();
        QTRY_COMPARE(model.count(), 4);
        QVERIFY(f.quiet());
        QSignalSpy changed(&f.credit, &CreditService::paymentRecorded);

        const qsizetype before = f.server.requests().size();
        f.server.script({FakeHttpServer::envelope(422, u"The payment is more than Meron Girma owes (10 BR)."_s,
                                                  QJsonValue(), u"error"_s)});
        // The task's result says whether the server took the restore; the words of the refusal
        // reach the user as a notice.
        auto refused = f.credit.restorePayment(4, 9);
        QVERIFY(!QCoro::waitFor(refused));
        QVERIFY(f.quiet());
        QCOMPARE(f.server.requests().size(), before + 1);
        QCOMPARE(f.server.requests().at(before).target, "/api/payments/9/undelete"_ba);
        QCOMPARE(f.server.requests().at(before).method, "PATCH"_ba);
        QCOMPARE(QJsonDocument::fromJson(f.server.requests().at(before).body).object(), QJsonObject{});
        QCOMPARE(f.noticeTexts().last(), u"The payment is more than Meron Girma owes (10 BR)."_s);
        QVERIFY(model.data(model.index(0), LedgerModel::IsDeletedRole).toBool());
        QCOMPARE(model.balanceText(), u"150 BR"_s);
        QCOMPARE(changed.size(), 0);

        // The restored payment counts again: 150 − 20 = 130.
        QJsonObject after = ledger(130);
        QJsonArray entries = after[u"entries"_s].toArray();
        entries[0] = payment(9, u"2024-09-12T11:00:00.000"_s, 20, 130);
        after[u"entries"_s] = entries;
        f.server.script(
            {FakeHttpServer::envelope(200, u"Payment restored."_s, QJsonObject{}, u"success"_s), data(after),
             data(QJsonArray{line(4, u"Meron Girma"_s, u"0912345678"_s, 130, u"2024-09-11T09:00:00.000"_s)})});
        auto taken = f.credit.restorePayment(4, 9);
        QVERIFY(QCoro::waitFor(taken));
        // The refused call used one request and the second restore another, so its two reads stand
        // at before + 2 and before + 3.
        QCOMPARE(f.server.requests().at(before + 2).target, "/api/customers/4/ledger"_ba);
        QCOMPARE(f.server.requests().at(before + 3).target, "/api/credit"_ba);
        QTRY_VERIFY(!model.data(model.index(0), LedgerModel::IsDeletedRole).toBool());
        QCOMPARE(model.balanceText(), u"130 BR"_s);
        QCOMPARE(f.credit.balanceOf(4), 130.0);
        QCOMPARE(changed.size(), 1);
    }

    // Text that is no number gets the same message as an empty field; zero is a number and gets
    // its own.
    void paymentAmountRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addRow("whole") << u"50"_s << QString();
        QTest::addRow("decimals") << u"0.25"_s << QString();
        QTest::addRow("empty") << u""_s << u"Enter the amount paid"_s;
        QTest::addRow("zero") << u"0"_s << u"The amount must be more than 0"_s;
        QTest::addRow("letters") << u"ten"_s << u"Enter the amount paid"_s;
    }

    void paymentAmountRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        // No value means the amount is accepted; it is turned into an empty string so that one
        // column can hold both outcomes.
        QCOMPARE(PaymentForm::amountCheck(text).value_or(QString()), error);
    }

    // The expected addresses are compared as encoded bytes, since a decoded form would hide a
    // missing escape.
    void addressesAreEncoded_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QByteArray>("message");
        QTest::addRow("plain") << u"0912345678"_s << u"Meron"_s << "tel:0912345678"_ba
                               << "sms:0912345678?body=Hello%20Meron%2C%20a%20friendly%20reminder%20that%20your%20"
                                  "balance%20at%20Bole%20is%20150%20BR.%20Thank%20you%21"_ba;
        // Spaces and dashes are dropped from the number, but the leading plus stays, as it marks
        // an international number.
        QTest::addRow("spaces and a plus in the number") << u"+251 91 234-5678"_s << u"A"_s << "tel:+251912345678"_ba
                                                         << "sms:+251912345678?body=Hello%20A%2C%20a%20friendly%"
                                                            "20reminder%20that%20your%20balance%20at%20Bole%20is%20"
                                                            "150%20BR.%20Thank%20you%21"_ba;
        // The characters &, #, ? and = have a meaning of their own in an address. Unescaped, the &
        // would end the body after "Tom " and the # would cut off the rest as a fragment.
        QTest::addRow("a name that would end the body")
            << u"0912345678"_s << u"Tom & Jerry #2?body=x"_s << "tel:0912345678"_ba
            << "sms:0912345678?body=Hello%20Tom%20%26%20Jerry%20%232%3Fbody%3Dx%2C%20a%20friendly%20reminder%20that%20"
               "your%20balance%20at%20Bole%20is%20150%20BR.%20Thank%20you%21"_ba;
        // Each of the three letters takes three bytes in UTF-8, so three escapes per letter.
        QTest::addRow("an Amharic name")
            << u"0912345678"_s << u"መሮን"_s << "tel:0912345678"_ba
            << "sms:0912345678?body=Hello%20%E1%88%98%E1%88%AE%E1%8A%95%2C%20a%20friendly%20reminder%20that%20your%20"
               "balance%20at%20Bole%20is%20150%20BR.%20Thank%20you%21"_ba;
        // Text that is not a phone number gives an empty address for both, so there is nothing to
        // open.
        QTest::addRow("no number") << u"call me"_s << u"X"_s << QByteArray() << QByteArray();
        // The number is checked as well as encoded: a query hidden in it is refused instead of
        // being carried into the address.
        QTest::addRow("a number with a query") << u"0912345678?body=x"_s << u"X"_s << QByteArray() << QByteArray();
    }

    void addressesAreEncoded()
    {
        QFETCH(QString, phone);
        QFETCH(QString, name);
        QFETCH(QByteArray, call);
        QFETCH(QByteArray, message);
        QCOMPARE(CustomerLinks::telephone(phone).toEncoded(), call);
        const QUrl sms = CustomerLinks::message(phone, CustomerLinks::reminder(name, u"150 BR"_s, u"Bole"_s));
        QCOMPARE(sms.toEncoded(), message);
        // What the handler reads back is the text as written.
        if (sms.isValid())
            QCOMPARE(QUrlQuery(sms).queryItemValue(u"body"_s, QUrl::FullyDecoded),
                     CustomerLinks::reminder(name, u"150 BR"_s, u"Bole"_s));
    }

    // The sheet reads its customer's debt from the shared list. One answer is scripted, and
    // switching to customer 5 is answered from the list already read.
    void aCustomerSheetFollowsTheDebts()
    {
        Fixture f;
        f.server.script({data(Owed)});
        CustomerBalance balance;
        balance.setCredit(&f.credit);
        balance.setCustomerId(4);
        // Before the list has been read, a customer counts as owing nothing.
        QCOMPARE(balance.text(), u"Owes nothing"_s);
        QSignalSpy changed(&balance, &CustomerBalance::changed);
        balance.refresh();
        QTRY_VERIFY(balance.owes());
        QCOMPARE(balance.text(), u"Owes 1,250.5 BR"_s);
        // Customer 5 is not among the debts, so the text must change with the number and not keep
        // the 1,250.5 BR of customer 4.
        balance.setCustomerId(5);
        QCOMPARE(balance.text(), u"Owes nothing"_s);
    }
};

// Runs with a core application alone, so the tests need no display.
QTEST_GUILESS_MAIN(TestCredit)
#include "tst_credit.moc"
