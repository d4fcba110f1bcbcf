// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"
#include "client/sales/salesservice.h"

#include <QDate>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// "Delete Sale": the reason a sale is taken back. Staff who are not heads must give
/// one; a head may leave it empty. A reason never typed goes out as null, one typed and
/// cleared as an empty text, so the deleted sale's details can tell the two apart.
class DeleteSaleForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(SalesService *salesService READ salesService WRITE setSalesService NOTIFY salesServiceChanged REQUIRED)
    Q_PROPERTY(FormField *reason READ reason CONSTANT)
    Q_PROPERTY(bool reasonRequired READ reasonRequired NOTIFY saleChanged)

public:
    explicit DeleteSaleForm(QObject *parent = nullptr);

    SalesService *salesService() const { return m_sales; }
    void setSalesService(SalesService *sales);
    FormField *reason() { return &m_reason; }
    bool reasonRequired() const { return m_reasonRequired; }

    /// An empty reason for the sale `saleId` dated `saleDay` (a day key).
    Q_INVOKABLE void start(const QString &saleDay, qint64 saleId, bool reasonRequired);
    void reset() override;

Q_SIGNALS:
    void salesServiceChanged();
    void saleChanged();

protected:
    bool checkForm() override;
    QCoro::Task<bool> send() override;

private:
    ServiceLink<SalesService> m_sales;
    QDate m_day;
    std::optional<qint64> m_saleId;
    bool m_reasonRequired = true;
    FormField m_reason;
};
