// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Authenticator;
class BusinessClock;
class Database;
class ListCache;
class Outbox;
class PasswordPool;
class RateLimiter;

/// The options of the server that the routes read.
struct ApiSettings
{
    bool signupOpen = true;
    bool hideCostsFromEmployees = false;
    QString minClientVersion; // empty: every version is accepted
};

/// What the route handlers work with; owned by OvraServer, shared by every worker thread.
struct Services
{
    Database &database;
    const ApiSettings &config;
    const BusinessClock &clock;
    Authenticator &auth;
    RateLimiter &limiter;
    const Outbox &outbox;
    PasswordPool &passwords;
    ListCache &lists;
};
