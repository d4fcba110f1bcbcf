// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Router;

/// Each resource's routes; one file each. Handlers check, in order: role,
/// body fields, referenced records, store membership, business rules.
void addAuthRoutes(Router &router);
void addStoreRoutes(Router &router);
void addAdminRoutes(Router &router);
void addCustomerRoutes(Router &router);
void addCreditRoutes(Router &router);
void addCashUpRoutes(Router &router);
void addExportRoutes(Router &router);
void addItemRoutes(Router &router);
void addInventoryRoutes(Router &router);
void addSaleRoutes(Router &router);
void addExpenseRoutes(Router &router);
void addOverviewRoutes(Router &router);
