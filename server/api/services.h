// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Authenticator;
class BusinessClock;
class Database;
class Outbox;
class PasswordPool;
class RateLimiter;
struct ServerConfig;

/// What the route handlers work with; owned by OvraServer, shared by every worker thread.
struct Services
{
    Database &database;
    const ServerConfig &config;
    const BusinessClock &clock;
    Authenticator &auth;
    RateLimiter &limiter;
    const Outbox &outbox;
    PasswordPool &passwords;
};
