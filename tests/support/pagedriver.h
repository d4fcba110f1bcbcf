// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/app/clientapp.h"
#include "tests/support/serverlauncher.h"

#include <QDir>
#include <QString>

#include <memory>

class QQuickItem;
class QQuickWindow;
class QTemporaryDir;

/// Drives the real client offscreen against a real ovra-server with its demo organisation:
/// starts both, finds items by object name, clicks, types, waits for pages, sheets and
/// dialogs, and saves pictures into $OVRA_TEST_ARTIFACTS (or the temporary folder) under
/// the test's own folder. A page test derives from it beside QObject, so the helpers read
/// as the test's own; it owns the server for the whole test case.
class PageDriver
{
protected:
    PageDriver() = default;
    ~PageDriver();
    PageDriver(const PageDriver &) = delete;
    PageDriver &operator=(const PageDriver &) = delete;

    /// For initTestCase: software rendering, the Material style and the app's fonts, a demo
    /// server, and the picture folder `folder`. False, with the reason logged, if any fails.
    bool startDemo(const QString &folder);
    /// For init: any QML warning fails the test function.
    static void failOnQmlWarnings();
    /// Animations run four times faster than the clock, from startDemo on: a suite waits for
    /// them to end, not for their pace. A case that needs a transition's own length asks for
    /// animateInRealTime (and init for animateBriskly again).
    static void animateBriskly();
    static void animateInRealTime();

    ServerLauncher &server() const { return *m_server; }
    QString headPassword() const { return m_server->demoHeadPassword(); }
    static QString headEmail();

    /// A client of its own (settings, cache) in `documents`, started against the server.
    std::unique_ptr<ClientApp> startClient(const QTemporaryDir &documents) const;
    /// As startClient, then signed in (the demo head unless told) with the stores fetched.
    std::unique_ptr<ClientApp> signedInClient(const QTemporaryDir &documents, const QString &email = {},
                                              const QString &password = {}) const;
    /// Sizes the window, waits until it is shown and switches the theme; true once the
    /// window's surface has the theme's colour.
    static bool showAt(ClientApp &client, int width, ThemeModes mode);
    /// Goes to `location` and waits until the item `pageName` is there and no page moves.
    static bool openPage(ClientApp &client, const QString &location, const QString &pageName);

    /// For a _data function: the columns "width" and "mode" with a row for each picture
    /// size and theme ("420-light" … "1100-dark").
    static void addScreenRows();
    /// The current data row's tag, to end picture names with.
    static QString screenTag();

    /// By object name, in the object tree or else the visual one (where views and
    /// repeaters put their delegates and popups their content).
    static QQuickItem *item(QQuickWindow *window, const QString &name);
    /// As item(), but only a visible one.
    static QQuickItem *visibleItem(QQuickWindow *window, const QString &name);
    static QQuickItem *visualChild(QQuickItem *parent, const QString &name, bool visibleOnly = false);
    /// The first visible item of this class whose `text` reads `text`.
    static QQuickItem *withText(QQuickItem *parent, const char *className, const QString &text);
    static QQuickItem *contentOf(QObject *popup);

    /// Waits until no page is coming in or going out.
    static bool settle(QQuickWindow *window);
    /// Waits until the picture stands still: three frames drawn one after another are the
    /// same, so no transition, highlight or fade is under way.
    static bool still(QQuickWindow *window);
    /// Waits until the client is done with its cache (its operations run in order, so a
    /// read of its own comes back after theirs) and has no request in flight: a request not
    /// made by then was not made by anything before.
    static bool quiet(ClientApp &client);
    static void click(QQuickWindow *window, QQuickItem *target);
    static void doubleClick(QQuickWindow *window, QQuickItem *target);
    /// Types into a text field, or the text field inside a form field, replacing what it held.
    static void type(QQuickWindow *window, QQuickItem *field, const QString &text);
    /// Key presses into whatever has the focus.
    static void typeKeys(QQuickWindow *window, const QString &text);
    /// Picks the entry `text` of the drop-down inside a form field.
    static void choose(QQuickWindow *window, QQuickItem *field, const QString &text);
    /// Clicks a swipe action where it shows.
    static void trigger(QQuickItem *button);
    /// Slides a row open by hand on its leading or trailing side and returns the action `action`.
    static QQuickItem *openActions(QQuickItem *row, bool leading, const QString &action);

    /// A sheet has risen when settled with its bottom on the window's.
    static bool risen(QQuickWindow *window, QObject *sheet);
    /// Of the sheets named `name` (a page and its dialog may each hold one), the one that has
    /// settled, once there is one; null if none does.
    static QObject *settledSheet(QQuickWindow *window, const QString &name);
    /// A popup has finished coming in.
    static bool shown(QObject *popup);
    static bool closed(QObject *popup);

    /// Saves the window as <name>.png in the picture folder.
    bool save(QQuickWindow *window, const QString &name) const;
    /// Opens a sheet, drawer or dialog, waits until it is in place, saves it and closes it.
    bool shoot(QQuickWindow *window, QObject *popup, const QString &name) const;

private:
    std::unique_ptr<ServerLauncher> m_server;
    QDir m_shots;
};
