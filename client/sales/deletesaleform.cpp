// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/deletesaleform.h"

#include "client/kit/fieldvalidator.h"
#include "client/sales/salesservice.h"

#include <QJsonValue>

using namespace Qt::StringLiterals;

// Takes the reason for deleting one sale and sends the deletion through the linked service. start
// names the sale, and send uses the service and the id untested, so it may run only after
// checkForm has passed. The reason's validator reads m_reasonRequired each time it runs, so one
// field serves both the required and the optional case.
DeleteSaleForm::DeleteSaleForm(QObject *parent)
    : Form(parent), m_reason(
                        [this](const QString &text) -> std::optional<QString> {
                            if (!m_reasonRequired)
                                return std::nullopt;
                            return FieldValidator::required().check(text);
                        },
                        this)
{
    m_sales.onChange([this] { Q_EMIT salesServiceChanged(); });
    addField(m_reason);
}

void DeleteSaleForm::setSalesService(SalesService *sales)
{
    m_sales.set(sales);
}

void DeleteSaleForm::start(const QString &saleDay, qint64 saleId, bool reasonRequired)
{
    // A text that is not an ISO date gives an invalid QDate, which checkForm refuses.
    m_day = QDate::fromString(saleDay, Qt::ISODate);
    m_saleId = saleId;
    m_reasonRequired = reasonRequired;
    Form::reset();
    Q_EMIT saleChanged();
    Q_EMIT validChanged();
}

void DeleteSaleForm::reset()
{
    Form::reset();
}

bool DeleteSaleForm::checkForm()
{
    // A sale without an id or a day cannot be named in the request.
    return m_sales.get() != nullptr && m_saleId.has_value() && m_day.isValid();
}

QCoro::Task<bool> DeleteSaleForm::send()
{
    QPointer<SalesService> sales = m_sales.get();
    const QJsonValue reason = m_reason.edited() ? QJsonValue(m_reason.text()) : QJsonValue(QJsonValue::Null);
    auto deleted = sales->deleteSale(m_day, *m_saleId, reason);
    co_return co_await deleted;
}
