// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/session/accountservice.h"

#include <QtQml/qqmlregistration.h>

/// `Accounts` in QML: the account service handed to the engine, for the sign-in, registration
/// and password sheets and the shell's logout.
struct AccountsSingleton
{
    Q_GADGET
    QML_FOREIGN(AccountService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Accounts)

public:
    static AccountService *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<AccountService>(engine);
    }
};
