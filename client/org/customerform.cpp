// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/customerform.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
// Takes in a customer's details, either to add a new one or to change a known one. The stored
// customer id decides which: a negative id means adding, any other means updating. startAdd() and
// startEdit() set the id before they fill the fields, and send() picks the controller call by it.
std::optional<QString> nameCheck(const QString &text)
{
    // Only an empty name is refused here; the server trims and judges the rest.
    return text.isEmpty() ? std::optional(CustomerForm::tr("Name required!")) : std::nullopt;
}

std::optional<QString> phoneCheck(const QString &text)
{
    // "09" and eight digits make ten: 0912345678 passes, while 091234567 is one digit short and
    // gets the message.
    static const QRegularExpression phone(u"09[0-9]{8}"_s);
    return phone.match(text).hasMatch() ? std::nullopt
                                        : std::optional(CustomerForm::tr("Phonenumber must be in 09######## format!"));
}
} // namespace

CustomerForm::CustomerForm(QObject *parent)
    : Form(parent), m_name(nameCheck, this), m_phonenumber(phoneCheck, this), m_address(QList<FieldValidator>{}, this),
      m_note(QList<FieldValidator>{}, this)
{
    m_customers.onChange([this] { Q_EMIT customersChanged(); });
    addField(m_name);
    addField(m_phonenumber);
    addField(m_address);
    addField(m_note);
}

void CustomerForm::setCustomers(CustomerController *customers)
{
    m_customers.set(customers);
}

void CustomerForm::setCustomerId(qint64 customerId)
{
    const bool wasEditing = editing();
    m_customerId = customerId;
    // Going from customer 5 to customer 8 stays silent; going from -1 to 5 signals.
    if (wasEditing != editing())
        Q_EMIT editingChanged();
}

void CustomerForm::startAdd()
{
    setCustomerId(-1);
    // The base class must be named here: this class's reset() calls startAdd(), so a plain reset()
    // would recurse without end.
    Form::reset();
}

void CustomerForm::startEdit(qint64 customerId)
{
    const std::optional<Customer> found = m_customers ? m_customers->customerById(customerId) : std::nullopt;
    // An unknown id, or no controller, falls back to adding, so nothing of the customer edited
    // before stays in the form.
    if (!found) {
        startAdd();
        return;
    }
    setCustomerId(customerId);
    m_name.reset(found->name.value_or(QString()));
    m_phonenumber.reset(found->phonenumber.value_or(QString()));
    m_address.reset(found->address.value_or(QString()));
    m_note.reset(found->note.value_or(QString()));
}

QCoro::Task<bool> CustomerForm::send()
{
    QPointer<CustomerController> customers = m_customers.get();
    // Both calls take the note before the address, unlike the order of the fields. All are texts,
    // so the compiler would not catch a swap.
    auto sent = editing()
                    ? customers->updateCustomer(m_customerId, m_name.text(), m_phonenumber.text(), m_note.text(),
                                                m_address.text())
                    : customers->addCustomer(m_name.text(), m_phonenumber.text(), m_note.text(), m_address.text());
    co_return co_await sent;
}
